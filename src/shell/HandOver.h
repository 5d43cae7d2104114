#pragma once

#include <QString>
#include <QtGlobal>

// Process-wide hand-over flag. The update dialog sets it to APPVAL_START_UPDATER once the
// user has confirmed a downloaded updater; nothing resets it.
extern quint32 appVal;
constexpr quint32 APPVAL_START_UPDATER = 0x101;

// Where the downloaded updater is saved and started from.
QString lxUpdaterPath(const QString& settingsDir);

// Starts the updater at path only when its signature has been verified. No verification
// exists yet, so every file is refused and nothing is started; returns whether a process
// was started.
bool lxStartVerifiedUpdater(const QString& path);

// Runs after the event loop: when appVal is armed, tries to start the updater from the
// settings directory. Returns whether something was started.
bool lxHandOver(const QString& settingsDir);
