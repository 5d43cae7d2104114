#pragma once

// The user's preferences between runs: the keys of the per-user settings file, read once at
// start and written once at close. The settings object is the toolkit's, in a format of our
// own (IniText.h) that reads and writes the toolkit's INI notation without its data-stream
// decoding, so that no value in the file can make reading or writing it fail.

#include "model/Languages.h"

#include <QByteArray>
#include <QSettings>
#include <QString>
#include <QStringList>

constexpr int PREFERENCES_VERSION = 18100; // version 1.8.100
constexpr int PREFERENCES_MAX_RECENT = 16; // entries of the recent-projects list kept

struct Preferences {
    int version = PREFERENCES_VERSION;
    QByteArray appPos;    // main-window geometry
    QByteArray appState;  // main-window tool-bar state, version 0
    QByteArray helpPos;   // help-window geometry
    QByteArray helpState; // help-window state
    QStringList recentFiles;
    quint32 language = LANGUAGE_GERMAN;
    bool update = false;   // check for a new version at start
    bool autoSave = false; // save the project every 10 s
    QString projectDir;
    QString importDir;
    QString updateServer = QStringLiteral("http://update.ostvald.invalid");
    QString updateKey; // the updater's public key, base64

    bool operator==(const Preferences& o) const;
    bool operator!=(const Preferences& o) const { return !(*this == o); }
};

// The settings format of the program (INI text, extension "ini"), registered on first use.
QSettings::Format preferencesFormat();

// The per-user settings file as the settings object names it: "Ostvald GmbH/Lumentrax.ini" in
// the user's configuration directory (or in the directory QSettings::setPath gave the INI
// format).
QString userPreferencesFile();

// Reads the keys from the file. A key that is missing, or whose value is not of the key's type
// or cannot be decoded, keeps its value from defaults (the recent list: missing keeps the
// default, any other type gives an empty list); a missing file, or one above
// MAX_SETTINGS_FILE_SIZE, gives defaults. The recent list is cut to PREFERENCES_MAX_RECENT.
// Never writes. The file must not be opened with QSettings::IniFormat elsewhere in the
// process: the settings objects share what they read of a file.
Preferences readPreferences(const QString& file, const Preferences& defaults);

// Writes every key, keeping the file's other keys that the reader understood and dropping the
// values it refused (so a damaged file is clean after the first close). Replaces the file in
// one step. False when the file could not be written.
bool writePreferences(const QString& file, const Preferences& prefs);
