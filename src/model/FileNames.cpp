#include "FileNames.h"

#include <QFile>
#include <QTextCodec>

#include <cstring>

namespace {
// The IANA number of UTF-8, as the toolkit numbers its codecs.
constexpr int UTF8_MIB = 106;
} // namespace

QString g_decodeFileName(const char* bytes)
{
    QString name = QFile::decodeName(QByteArray(bytes));
    const QTextCodec* codec = QTextCodec::codecForLocale();
    if (codec && codec->mibEnum() == UTF8_MIB && std::strncmp(bytes, "\xEF\xBB\xBF", 3) == 0)
        name.prepend(QChar(0xFEFF));
    return name;
}
