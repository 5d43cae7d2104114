/*
 * Decides whether an updater is accepted, in a fixed order: trailer, key, signature, version. The
 * first step that fails gives the result, so Authentic is reached only through all of them, and
 * the verdict's version is filled in as soon as a trailer is found.
 */
#include "UpdaterSignature.h"

#include "UpdateRules.h"

#include <sodium.h>

UpdaterVerdict verifyUpdater(const QByteArray& file, const QString& keyBase64, const QString& currentVersion)
{
    UpdaterVerdict verdict;
    const UpdaterTrailer trailer = parseUpdaterTrailer(file);
    if (!trailer.present) {
        verdict.check = UpdaterCheck::NoSignature;
        return verdict;
    }
    verdict.version = trailer.version;
    if (keyBase64.trimmed().isEmpty()) {
        verdict.check = UpdaterCheck::NoKey;
        return verdict;
    }
    const QByteArray key = decodeUpdateKey(keyBase64);
    // A malformed key comes back empty and fails here too; the verification below reads exactly
    // this many bytes.
    if (key.size() != crypto_sign_PUBLICKEYBYTES) {
        verdict.check = UpdaterCheck::BadKey;
        return verdict;
    }
    static_assert(TRAILER_SIGNATURE_SIZE == crypto_sign_BYTES, "trailer holds one Ed25519 signature");
    // sodium_init() returns 1 when the library is already set up, so only a negative value refuses
    // the file.
    if (sodium_init() < 0
        || crypto_sign_verify_detached(reinterpret_cast<const unsigned char*>(trailer.signature.constData()),
               reinterpret_cast<const unsigned char*>(file.constData()), quint64(trailer.signedLength),
               reinterpret_cast<const unsigned char*>(key.constData()))
            != 0) {
        verdict.check = UpdaterCheck::BadSignature;
        return verdict;
    }
    // Only a signed version counts, so the check comes after the signature.
    verdict.check = versionIsNewer(currentVersion, trailer.version) ? UpdaterCheck::Authentic : UpdaterCheck::NotNewer;
    return verdict;
}
