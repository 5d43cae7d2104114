#include "Preferences.h"

#include "IniText.h"

#include <QVariant>

namespace {
const char* const kOrganisation = "Ostvald GmbH";
const char* const kApplication = "Lumentrax";

// Every reader below falls back to its default when the stored value is missing or is not a
// value of the key's type, so a damaged or hand-edited file never stops the program.
QByteArray readBytes(const QSettings& s, const QString& key, const QByteArray& def)
{
    const QVariant v = s.value(key);
    return v.type() == QVariant::ByteArray ? v.toByteArray() : def;
}

QString readString(const QSettings& s, const QString& key, const QString& def)
{
    const QVariant v = s.value(key);
    return v.type() == QVariant::String ? v.toString() : def;
}

QStringList readStringList(const QSettings& s, const QString& key)
{
    const QVariant v = s.value(key);
    if (v.type() == QVariant::StringList)
        return v.toStringList();
    // The INI notation writes a list of one entry as a plain string.
    if (v.type() == QVariant::String && !v.toString().isEmpty())
        return QStringList{v.toString()};
    return QStringList();
}

quint32 readUInt(const QSettings& s, const QString& key, quint32 def)
{
    const QVariant v = s.value(key);
    bool ok = false;
    const uint value = v.toUInt(&ok);
    return ok ? value : def;
}

int readInt(const QSettings& s, const QString& key, int def)
{
    const QVariant v = s.value(key);
    bool ok = false;
    const int value = v.toInt(&ok);
    return ok ? value : def;
}

bool readBool(const QSettings& s, const QString& key, bool def)
{
    const QVariant v = s.value(key);
    if (v.type() == QVariant::Bool)
        return v.toBool();
    if (v.type() != QVariant::String)
        return def;
    const QString text = v.toString().trimmed().toLower();
    if (text == QLatin1String("true") || text == QLatin1String("1"))
        return true;
    if (text == QLatin1String("false") || text == QLatin1String("0"))
        return false;
    return def;
}
} // namespace

bool Preferences::operator==(const Preferences& o) const
{
    return version == o.version && appPos == o.appPos && appState == o.appState && helpPos == o.helpPos
        && helpState == o.helpState && recentFiles == o.recentFiles && language == o.language && update == o.update
        && autoSave == o.autoSave && projectDir == o.projectDir && importDir == o.importDir
        && updateServer == o.updateServer && updateKey == o.updateKey;
}

QSettings::Format preferencesFormat()
{
    static const QSettings::Format format
        = QSettings::registerFormat(QStringLiteral("ini"), &readIniDevice, &writeIniDevice);
    return format;
}

QString userPreferencesFile()
{
    const QSettings store(preferencesFormat(), QSettings::UserScope, QString::fromLatin1(kOrganisation),
        QString::fromLatin1(kApplication));
    return store.fileName();
}

Preferences readPreferences(const QString& file, const Preferences& defaults)
{
    const QSettings s(file, preferencesFormat());
    Preferences p;
    p.version = readInt(s, QStringLiteral("Version"), defaults.version);
    p.appPos = readBytes(s, QStringLiteral("AppPos"), defaults.appPos);
    p.appState = readBytes(s, QStringLiteral("AppState"), defaults.appState);
    p.helpPos = readBytes(s, QStringLiteral("HelpPos"), defaults.helpPos);
    p.helpState = readBytes(s, QStringLiteral("HelpState"), defaults.helpState);
    p.recentFiles = s.contains(QStringLiteral("RecentFiles")) ? readStringList(s, QStringLiteral("RecentFiles"))
                                                              : defaults.recentFiles;
    // A list edited by hand may be longer than the menu holds.
    while (p.recentFiles.size() > PREFERENCES_MAX_RECENT)
        p.recentFiles.removeLast();
    p.language = readUInt(s, QStringLiteral("Language"), defaults.language);
    p.update = readBool(s, QStringLiteral("Update"), defaults.update);
    p.autoSave = readBool(s, QStringLiteral("AutoSave"), defaults.autoSave);
    p.projectDir = readString(s, QStringLiteral("ProjectDir"), defaults.projectDir);
    p.importDir = readString(s, QStringLiteral("ImportDir"), defaults.importDir);
    p.updateServer = readString(s, QStringLiteral("UpdateServer"), defaults.updateServer);
    p.updateKey = readString(s, QStringLiteral("UpdateKey"), defaults.updateKey);
    return p;
}

bool writePreferences(const QString& file, const Preferences& prefs)
{
    QSettings s(file, preferencesFormat());
    s.setValue(QStringLiteral("Version"), prefs.version);
    s.setValue(QStringLiteral("AppPos"), prefs.appPos);
    s.setValue(QStringLiteral("AppState"), prefs.appState);
    s.setValue(QStringLiteral("HelpPos"), prefs.helpPos);
    s.setValue(QStringLiteral("HelpState"), prefs.helpState);
    s.setValue(QStringLiteral("RecentFiles"), prefs.recentFiles);
    s.setValue(QStringLiteral("Language"), prefs.language);
    s.setValue(QStringLiteral("Update"), prefs.update);
    s.setValue(QStringLiteral("AutoSave"), prefs.autoSave);
    s.setValue(QStringLiteral("ProjectDir"), prefs.projectDir);
    s.setValue(QStringLiteral("ImportDir"), prefs.importDir);
    s.setValue(QStringLiteral("UpdateServer"), prefs.updateServer);
    s.setValue(QStringLiteral("UpdateKey"), prefs.updateKey);
    s.sync();
    return s.status() != QSettings::AccessError;
}
