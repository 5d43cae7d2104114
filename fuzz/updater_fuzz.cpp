// The downloaded updater and the key that checks it: the trailer at the updater's end, the
// public key from the settings, and the whole check. The input is one flag byte, the key text,
// the separator, then the updater's bytes. With bit 0 of the flag the harness signs the file
// itself with a key of its own and checks with that key, so that mutations also reach the
// verdicts behind a valid signature (authentic, not newer); with bit 1 the signature is good
// but one byte of the signed part is changed afterwards, which must never pass.

#include "FuzzSupport.h"

#include "update/rules/UpdateRules.h"
#include "update/rules/UpdaterSignature.h"

#include <sodium.h>

#include <cstdio>
#include <cstdlib>

namespace {

[[noreturn]] void fail(const char* what)
{
    std::fprintf(stderr, "updater: %s\n", what);
    std::abort();
}

struct Keys {
    unsigned char pk[crypto_sign_PUBLICKEYBYTES];
    unsigned char sk[crypto_sign_SECRETKEYBYTES];
    Keys()
    {
        if (sodium_init() < 0)
            fail("no signature library");
        // A fixed seed: the same key in every run, so that findings reproduce.
        unsigned char seed[crypto_sign_SEEDBYTES] = {7};
        crypto_sign_seed_keypair(pk, sk, seed);
    }
};

const Keys& keys()
{
    static const Keys k;
    return k;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const quint8 flags = data[0];
    const std::vector<QByteArray> parts = splitFuzzInput(data + 1, size - 1, 2);
    QString key = QString::fromLatin1(parts[0]);
    QByteArray file = parts.size() > 1 ? parts[1] : QByteArray();
    const QString current = lxProgramVersion();

    const QByteArray decoded = decodeUpdateKey(key);
    if (!decoded.isEmpty() && decoded.size() != UPDATE_KEY_SIZE)
        fail("a key of another length taken");

    UpdaterTrailer t = parseUpdaterTrailer(file);
    if (t.present) {
        if (file.size() < TRAILER_SIZE || t.signedLength != file.size() - TRAILER_SIZE + TRAILER_VERSION_SIZE)
            fail("the signed part does not end at the signature");
        if (t.signature.size() != TRAILER_SIGNATURE_SIZE || t.version.size() > TRAILER_VERSION_SIZE
            || t.version.contains(QChar::Null))
            fail("a trailer field of another size");
    }

    bool signedHere = false;
    bool tampered = false;
    if ((flags & 1) && t.present) {
        unsigned char sig[crypto_sign_BYTES];
        crypto_sign_detached(
            sig, nullptr, reinterpret_cast<const unsigned char*>(file.constData()), quint64(t.signedLength), keys().sk);
        file.replace(
            int(t.signedLength), TRAILER_SIGNATURE_SIZE, reinterpret_cast<const char*>(sig), crypto_sign_BYTES);
        key = QString::fromLatin1(
            QByteArray(reinterpret_cast<const char*>(keys().pk), crypto_sign_PUBLICKEYBYTES).toBase64());
        signedHere = true;
        if ((flags & 2) && t.signedLength > 0) {
            const int at = int(quint32(flags >> 2) % quint32(t.signedLength));
            file[at] = char(file.at(at) ^ 0x01);
            tampered = true;
        }
        t = parseUpdaterTrailer(file);
    }

    const UpdaterVerdict v = verifyUpdater(file, key, current);
    const bool passes = v.check == UpdaterCheck::Authentic;
    if (passes && (!t.present || decodeUpdateKey(key).isEmpty()))
        fail("an updater without a trailer or key passes");
    if (passes && tampered)
        fail("a changed updater passes");
    if (passes && !versionIsNewer(current, t.version))
        fail("an updater that is not newer passes");
    if (signedHere && !tampered) {
        const UpdaterCheck expected
            = versionIsNewer(current, t.version) ? UpdaterCheck::Authentic : UpdaterCheck::NotNewer;
        if (v.check != expected)
            fail("a genuinely signed updater gets the wrong verdict");
    }
    if (t.present && v.version != t.version)
        fail("the verdict names another version than the trailer");
    return 0;
}
