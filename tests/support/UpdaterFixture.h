#pragma once

// Signing for the update tests: a key pair of the test's own and the trailer the maker appends
// to every updater it publishes.

#include <QByteArray>
#include <QString>

struct TestSigningKey {
    QByteArray publicKey; // 32 bytes
    QByteArray secretKey; // 64 bytes

    static TestSigningKey generate();
    QString publicBase64() const { return QString::fromLatin1(publicKey.toBase64()); }
};

// The Ed25519 signature (64 bytes) over message.
QByteArray detachedSignature(const QByteArray& message, const TestSigningKey& key);

// program followed by the trailer: version (zero-padded to 8 bytes), the Ed25519 signature
// over program + version field, and the tag.
QByteArray signUpdater(const QByteArray& program, const QByteArray& version, const TestSigningKey& key);

// The bytes of the stand-in updater program (tests/support/MarkerUpdater.cpp).
QByteArray markerProgram();

// A 12-byte version file: the text (zero-padded to 8 bytes) and the size in kB, little-endian.
QByteArray versionFile(const QByteArray& version, qint32 sizeKb);
