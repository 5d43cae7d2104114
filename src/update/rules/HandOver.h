#pragma once

#include <QString>
#include <QtGlobal>

#include <functional>

// Process-wide hand-over flag. The update dialog's successful end sets it to
// APPVAL_START_UPDATER; nothing resets it.
extern quint32 appVal;
constexpr quint32 APPVAL_START_UPDATER = 0x101;

// Where the downloaded updater is saved and started from.
QString lxUpdaterPath(const QString& settingsDir);

// Starts the program open at fd as a detached process: its own session, not waited for, the
// program's environment, argv[0] = path and no other argument, the working directory
// unchanged. True when the program was started.
bool lxExecDetached(int fd, const QString& path);

using UpdaterStarter = std::function<bool(int fd, const QString& path)>;

enum class UpdaterStart {
    Started,
    Unreadable,   // missing, a symbolic link, or a read error
    NotRegular,   // not a regular file
    TooLarge,     // above the download limit
    NotAuthentic, // the signature check refused it
    StartFailed,  // authentic, but it could not be made runnable or started
};

// Opens the updater at path, reads and verifies it from that descriptor, gives that file its
// run bit and starts that same descriptor, so that the bytes that run are the bytes that were
// checked even if the name is replaced meanwhile. start is the seam for tests; a file that is
// not authentic is neither made runnable nor passed to it.
UpdaterStart lxStartVerifiedUpdater(const QString& path, const QString& key, const QString& currentVersion,
    const UpdaterStarter& start = lxExecDetached);

// Runs after the event loop: when appVal is armed, starts the verified updater from the
// settings directory. Returns whether something was started.
bool lxHandOver(const QString& settingsDir, const QString& key);
