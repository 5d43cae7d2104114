#include "CommandLine.h"
#include "model/FileNames.h"

#include <QFile>
#include <QFileInfo>

QString lxProjectArgument(int argc, const char* const* argv)
{
    if (argc != 2 || !argv || !argv[1] || !*argv[1])
        return QString();
    // The bytes of a file name are in the encoding of the system's file names (UTF-8 for what a
    // file manager hands over on most systems); decoded with it, they name the same file again.
    QString path = g_decodeFileName(argv[1]);
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // The title and the recent list keep the path; relative, it would name another file once
    // the program is started from another directory.
    return QFileInfo(path).absoluteFilePath();
}
