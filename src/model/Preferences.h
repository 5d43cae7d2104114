#pragma once

// The user's preferences between runs: the keys of the per-user settings file, read once at
// start and written once at close. The file is read and written here, in the toolkit's INI
// notation (IniText.h) but without the toolkit's settings object: that object opens the file
// as soon as it is made (a pipe at the path would stop the program there), writes through
// links to whatever they name, devices included, and does not notice a failed last write.

#include "model/Languages.h"
#include "model/Version.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// 18100 for version 1.8.100.
constexpr int PREFERENCES_VERSION = LX_VERSION_NUMBER;
constexpr int PREFERENCES_MAX_RECENT = 16; // entries of the recent-projects list kept

// One field per key of the file; the key table in Preferences.cpp names each key with its
// field and its default, and a default-constructed Preferences holds those defaults.
struct Preferences {
    int version;
    QByteArray appPos;    // main-window geometry
    QByteArray appState;  // main-window tool-bar state, version 0
    QByteArray helpPos;   // help-window geometry
    QByteArray helpState; // help-window state
    QStringList recentFiles;
    quint32 language;
    bool update;   // check for a new version at start
    bool autoSave; // save the project every 10 s
    QString projectDir;
    QString importDir;
    QString updateServer;
    QString updateKey; // the updater's public key, base64
    // The climate limits, by data set name and unit (analysis/StoredLimits.h).
    QStringList limits;

    Preferences();
    bool operator==(const Preferences& o) const;
    bool operator!=(const Preferences& o) const { return !(*this == o); }
};

// The keys of the file, in the order of the key table.
QStringList preferenceKeys();

// The per-user settings file as the toolkit's settings objects name it: "Ostvald GmbH/
// Lumentrax.ini" in the user's configuration directory (or in the directory
// QSettings::setPath gave the INI format). Opens no file.
QString userPreferencesFile();

// Name under which a settings file that could not be read is kept when the settings are
// written.
QString unreadablePreferencesFile(const QString& file);

// Reads the keys from the file. A key that is missing, or whose value is not of the key's type
// or cannot be decoded, keeps its value from defaults (the recent list: missing keeps the
// default, any other type gives an empty list). The recent list is cut to
// PREFERENCES_MAX_RECENT. A missing file gives defaults. Only a regular file (or a link to
// one) is read, opened so that nothing at the path can block; anything else, a file above
// MAX_SETTINGS_FILE_SIZE or one that cannot be read gives defaults, and *notice (when given)
// gets a line for standard error that names the file and the reason. Never writes.
Preferences readPreferences(const QString& file, const Preferences& defaults, QString* notice = nullptr);

// Writes every key, keeping the file's other keys that the reader understood and dropping the
// values it refused (so a damaged file is clean after the first close). Replaces the file in
// one step, and only once the new text is complete on the disk, so a full disk leaves the older
// file as it was. Writes only where the path is missing or names a regular file: a link (to
// anything or nothing), a directory, pipe, device or the like is left alone.
// A regular file that could not be read is first renamed to unreadablePreferencesFile(), so
// the user's settings in it are not lost. False when nothing was written; *notice (when given)
// gets the lines for standard error about what was left alone, kept aside or not written.
bool writePreferences(const QString& file, const Preferences& prefs, QString* notice = nullptr);
