/*
 * Builds signed updater images and version files as the tests need them. An image is the program,
 * an 8-byte version field, a signature over both, and an 8-byte trailer. generate() also
 * initialises libsodium, so making the key first prepares the library for signing.
 */
#include "UpdaterFixture.h"

#include <QFile>
#include <QtEndian>

#include <sodium.h>

#include <stdexcept>

TestSigningKey TestSigningKey::generate()
{
    // sodium_init gives 1 when already initialised, so only a negative result is a failure and
    // repeated calls work.
    if (sodium_init() < 0)
        throw std::runtime_error("sodium_init failed");
    TestSigningKey k;
    k.publicKey.resize(crypto_sign_PUBLICKEYBYTES);
    k.secretKey.resize(crypto_sign_SECRETKEYBYTES);
    crypto_sign_keypair(
        reinterpret_cast<unsigned char*>(k.publicKey.data()), reinterpret_cast<unsigned char*>(k.secretKey.data()));
    return k;
}

QByteArray detachedSignature(const QByteArray& message, const TestSigningKey& key)
{
    QByteArray signature(crypto_sign_BYTES, '\0');
    crypto_sign_detached(reinterpret_cast<unsigned char*>(signature.data()), nullptr,
        reinterpret_cast<const unsigned char*>(message.constData()), quint64(message.size()),
        reinterpret_cast<const unsigned char*>(key.secretKey.constData()));
    return signature;
}

QByteArray signUpdater(const QByteArray& program, const QByteArray& version, const TestSigningKey& key)
{
    QByteArray field = version.left(8);
    // "1.2" gets five zero bytes; a version longer than 8 bytes was cut above.
    field.append(QByteArray(8 - field.size(), '\0'));
    const QByteArray message = program + field;
    // The trailer lies outside the signed message.
    return message + detachedSignature(message, key) + QByteArray("LXUPSIG1");
}

QByteArray markerProgram()
{
    QFile f(QStringLiteral(LX_TEST_UPDATER_PATH));
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error("the stand-in updater program is missing");
    return f.readAll();
}

QByteArray versionFile(const QByteArray& version, qint32 sizeKb)
{
    QByteArray v = version.left(8);
    v.append(QByteArray(8 - v.size(), '\0'));
    char size[4];
    // Fixes the byte order whatever the host: 258 becomes 02 01 00 00.
    qToLittleEndian<qint32>(sizeKb, size);
    return v + QByteArray(size, 4);
}
