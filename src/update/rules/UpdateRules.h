#pragma once

// Widget-free rules of the version check and the update: the version file the server
// publishes, the order of version texts, the two addresses on the server and the signed
// trailer that every updater carries.

#include <QByteArray>
#include <QString>
#include <QUrl>
#include <QtGlobal>

// The program's own version, compared with the server's.
QString lxProgramVersion();

// The version file: exactly VERSION_FILE_SIZE bytes, the version text in bytes 0 to 6 (ending
// early at a zero byte), byte 7 unused, the update's size in kB at 8 as little-endian int32.
constexpr int VERSION_FILE_SIZE = 12;
constexpr int VERSION_TEXT_SIZE = 7;
// More is read of the version file than it may hold, so that a longer one is seen as such.
constexpr qint64 VERSION_REPLY_LIMIT = 4096;

struct VersionFile {
    bool valid = false; // false for a body of any other length
    QString version;
    qint32 sizeKb = 0;
};

VersionFile parseVersionFile(const QByteArray& body);

// True when candidate sorts after current by character code, a proper prefix first.
bool versionIsNewer(const QString& current, const QString& candidate);

// The download server's two addresses below its base address (scheme and host, from the
// settings). An empty URL when the base is not an http or https address with a host.
QUrl versionFileUrl(const QString& server);
QUrl updaterUrl(const QString& server);

// Limits of one download. The updater is a few MB; a server that stalls or trickles must not
// hold the dialog, whose buttons are disabled meanwhile.
struct DownloadLimits {
    qint64 maxBytes = 64 * 1024 * 1024;
    int idleMs = 30 * 1000;   // fails when this long passes without a byte
    int totalMs = 150 * 1000; // fails when the whole download takes longer
};

// The trailer at the end of every updater as served: the release's version text (zero-padded),
// the Ed25519 signature over every byte before the signature (the program and the version
// field), and the tag.
constexpr int TRAILER_SIZE = 80;
constexpr int TRAILER_VERSION_SIZE = 8;
constexpr int TRAILER_SIGNATURE_SIZE = 64;
constexpr char TRAILER_TAG[] = "LXUPSIG1";
constexpr int TRAILER_TAG_SIZE = 8;
constexpr int UPDATE_KEY_SIZE = 32;

struct UpdaterTrailer {
    bool present = false;
    QString version;
    QByteArray signature;    // 64 bytes
    qint64 signedLength = 0; // the bytes the signature covers, from the file's start
};

UpdaterTrailer parseUpdaterTrailer(const QByteArray& file);

// The public key from the settings (base64 of 32 bytes); empty when it is not well-formed.
QByteArray decodeUpdateKey(const QString& base64);
