// The version check's network reply: the body of the version file as the server (or whatever
// answers in its place) sends it, and the server address from the settings, from which the
// two addresses of the check and the download are made. Beyond "no crash": a file is taken
// only at its exact size, its version text is at most seven characters without a zero, and
// the two addresses are plain http or https addresses on a host, with nothing after the path.

#include "FuzzSupport.h"

#include "update/rules/UpdateRules.h"

#include <cstdio>
#include <cstdlib>

namespace {

[[noreturn]] void fail(const char* what)
{
    std::fprintf(stderr, "version: %s\n", what);
    std::abort();
}

void checkAddress(const QUrl& url, const QString& path)
{
    if (url.isEmpty())
        return;
    const QString scheme = url.scheme();
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https"))
        fail("an address of another scheme");
    if (url.host().isEmpty() || url.path() != path || url.hasQuery() || url.hasFragment() || !url.isValid())
        fail("an address with another host, path, query or fragment");
    // What the request is made of must read back to the same address.
    if (QUrl(url.toString(QUrl::FullyEncoded), QUrl::StrictMode) != url)
        fail("an address that does not read back");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray body = QByteArray::fromRawData(reinterpret_cast<const char*>(data), int(size));
    const VersionFile v = parseVersionFile(body);
    if (v.valid != (size == size_t(VERSION_FILE_SIZE)))
        fail("a version file of another size taken, or one of the right size refused");
    if (v.valid) {
        if (v.version.size() > VERSION_TEXT_SIZE || v.version.contains(QChar::Null))
            fail("a version text longer than its field or with a zero");
        const QString current = lxProgramVersion();
        if (versionIsNewer(current, v.version) && versionIsNewer(v.version, current))
            fail("two versions each newer than the other");
        if (versionIsNewer(v.version, v.version))
            fail("a version newer than itself");
    }

    // The same bytes as the server address of the settings.
    const QString server = QString::fromUtf8(body);
    checkAddress(versionFileUrl(server), QStringLiteral("/lumentrax/version.upd"));
    checkAddress(updaterUrl(server), QStringLiteral("/lumentrax/LumentraxUpdate.exe"));
    return 0;
}
