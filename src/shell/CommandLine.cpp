#include "CommandLine.h"

QString lxProjectArgument(int argc, const char* const* argv)
{
    if (argc != 2 || !argv || !argv[1])
        return QString();
    QString path = QString::fromLatin1(argv[1]);
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return path;
}
