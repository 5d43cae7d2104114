/*
 * Turns server bytes and settings texts into checked values. Bad input gives an empty result or
 * leaves valid or present false, so callers test that before using the other fields. A trailer is
 * only located here; verifyUpdater checks its signature over signedLength bytes.
 */
#include "UpdateRules.h"

#include "model/Version.h"

#include <QtEndian>

QString lxProgramVersion()
{
    return lxVersion().full;
}

VersionFile parseVersionFile(const QByteArray& body)
{
    VersionFile v;
    if (body.size() != VERSION_FILE_SIZE)
        return v;
    const QByteArray text = body.left(VERSION_TEXT_SIZE);
    const int zero = text.indexOf('\0');
    v.version = QString::fromLatin1(zero < 0 ? text : text.left(zero));
    // The byte order is fixed by the format, not the machine: the bytes 00 08 00 00 give 2048.
    v.sizeKb = qFromLittleEndian<qint32>(body.constData() + 8);
    v.valid = true;
    return v;
}

bool versionIsNewer(const QString& current, const QString& candidate)
{
    // "1.09" sorts before "1.10" because '0' is less than '1' at the third character. Equal texts
    // compare as 0 and are not newer.
    return QString::compare(current, candidate, Qt::CaseSensitive) < 0;
}

namespace {
QUrl serverUrl(const QString& server, const QString& path)
{
    QString base = server.trimmed();
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    QUrl url(base + path, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    // Comparing the path refuses a base with a path of its own, and a base containing "?" or "#",
    // which would swallow the appended path.
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")) || url.host().isEmpty()
        || url.path() != path || url.hasQuery() || url.hasFragment())
        return QUrl();
    // The request is made of the encoded address: it must name the same host. The toolkit
    // drops an invisible character from a host ("http://\u200B.example" gives ".example"),
    // and what is left may be no host at all.
    if (QUrl(url.toString(QUrl::FullyEncoded), QUrl::StrictMode) != url)
        return QUrl();
    return url;
}
} // namespace

QUrl versionFileUrl(const QString& server)
{
    return serverUrl(server, QStringLiteral("/lumentrax/version.upd"));
}

QUrl updaterUrl(const QString& server)
{
    return serverUrl(server, QStringLiteral("/lumentrax/LumentraxUpdate.exe"));
}

UpdaterTrailer parseUpdaterTrailer(const QByteArray& file)
{
    UpdaterTrailer t;
    if (file.size() < TRAILER_SIZE)
        return t;
    // In a file of 1000 bytes the trailer starts at 920: version from 920, signature from 928, tag
    // from 992; signedLength is 928.
    const qint64 start = file.size() - TRAILER_SIZE;
    const char* trailer = file.constData() + start;
    if (QByteArray::fromRawData(trailer + TRAILER_SIZE - TRAILER_TAG_SIZE, TRAILER_TAG_SIZE)
        != QByteArray::fromRawData(TRAILER_TAG, TRAILER_TAG_SIZE))
        return t;
    const QByteArray version(trailer, TRAILER_VERSION_SIZE);
    const int zero = version.indexOf('\0');
    t.version = QString::fromLatin1(zero < 0 ? version : version.left(zero));
    t.signature = QByteArray(trailer + TRAILER_VERSION_SIZE, TRAILER_SIGNATURE_SIZE);
    t.signedLength = start + TRAILER_VERSION_SIZE;
    t.present = true;
    return t;
}

QByteArray decodeUpdateKey(const QString& base64)
{
    // Decoding stops at a foreign character; by default it would be skipped, and a mistyped key
    // could pass as another one.
    const auto result
        = QByteArray::fromBase64Encoding(base64.trimmed().toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!result || result.decoded.size() != UPDATE_KEY_SIZE)
        return QByteArray();
    return result.decoded;
}
