#pragma once

// The authenticity check of a downloaded updater: the signed trailer, the maker's public key
// from the settings, and a signed version newer than the program's own, so that an old,
// genuinely signed updater cannot be replayed.

#include <QByteArray>
#include <QString>

enum class UpdaterCheck {
    Authentic,
    NoSignature,  // no trailer at the end of the file
    NoKey,        // the settings hold no key
    BadKey,       // the key is not base64 of 32 bytes
    BadSignature, // the signature does not verify with the key
    NotNewer,     // genuinely signed, but not newer than the program
};

struct UpdaterVerdict {
    UpdaterCheck check = UpdaterCheck::NoSignature;
    QString version; // the signed version, when a trailer was found
};

UpdaterVerdict verifyUpdater(const QByteArray& file, const QString& keyBase64, const QString& currentVersion);
