#include "LumentraxClass.h"

#include "ProjectRules.h"

#include <QActionGroup>
#include <QCoreApplication>
#include <QFileInfo>
#include <QSettings>

// Preferences kept in the per-user INI file, and the language switch.

namespace {
const char* const kOrganisation = "Ostvald GmbH";
const char* const kApplication = "Lumentrax";
constexpr int kSettingsVersion = 18100;
constexpr quint32 kLanguageGerman = 1;

QSettings* openStore()
{
    return new QSettings(QSettings::IniFormat, QSettings::UserScope, QString::fromLatin1(kOrganisation),
        QString::fromLatin1(kApplication));
}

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

QString LumentraxClass::m_getSettingsDir()
{
    return settingsDir;
}

void LumentraxClass::m_readSettings()
{
    recentGroup = new QActionGroup(this);
    recentFiles.clear();

    QScopedPointer<QSettings> store(openStore());
    const QSettings& s = *store;
    settingsDir = QFileInfo(s.fileName()).absolutePath();

    readUInt(s, QStringLiteral("Version"), kSettingsVersion);
    restoreGeometry(readBytes(s, QStringLiteral("AppPos"), defaultMainGeometry));
    restoreState(readBytes(s, QStringLiteral("AppState"), defaultMainState), 0);
    helpGeometry = readBytes(s, QStringLiteral("HelpPos"), defaultHelpGeometry);
    helpState = readBytes(s, QStringLiteral("HelpState"), defaultHelpState);
    recentFiles = readStringList(s, QStringLiteral("RecentFiles"));
    // A list edited by hand may be longer than the menu holds.
    while (recentFiles.size() > MAX_RECENT_PROJECTS)
        recentFiles.removeLast();
    const quint32 storedLanguage = readUInt(s, QStringLiteral("Language"), kLanguageGerman);
    const bool update = readBool(s, QStringLiteral("Update"), false);
    const bool autoSave = readBool(s, QStringLiteral("AutoSave"), false);
    projectDir = readString(s, QStringLiteral("ProjectDir"), appDir);
    importDir = readString(s, QStringLiteral("ImportDir"), appDir);
    updateServer = readString(s, QStringLiteral("UpdateServer"), QStringLiteral("http://update.ostvald.invalid"));
    updateKey = readString(s, QStringLiteral("UpdateKey"), QString());

    m_syncRecentMenu();
    connect(recentGroup, &QActionGroup::triggered, this, &LumentraxClass::s_openRecentFile);

    if (update)
        ui.actionAutoUpdate->setChecked(true);
    if (autoSave) {
        ui.actionAutoSave->setChecked(true);
        s_autoSave(true);
    }
    if (storedLanguage == kLanguageGerman) {
        language = 0; // so that the switch is not skipped
        s_deutsch();
    } else {
        language = storedLanguage;
    }
}

void LumentraxClass::m_saveSettings()
{
    QScopedPointer<QSettings> store(openStore());
    QSettings& s = *store;
    s.setValue(QStringLiteral("Version"), kSettingsVersion);
    s.setValue(QStringLiteral("AppPos"), saveGeometry());
    s.setValue(QStringLiteral("AppState"), saveState(0));
    s.setValue(QStringLiteral("HelpPos"), helpGeometry);
    s.setValue(QStringLiteral("HelpState"), helpState);
    s.setValue(QStringLiteral("RecentFiles"), recentFiles);
    s.setValue(QStringLiteral("Language"), language);
    s.setValue(QStringLiteral("Update"), ui.actionAutoUpdate->isChecked());
    s.setValue(QStringLiteral("AutoSave"), ui.actionAutoSave->isChecked());
    s.setValue(QStringLiteral("ProjectDir"), projectDir);
    s.setValue(QStringLiteral("ImportDir"), importDir);
    s.setValue(QStringLiteral("UpdateServer"), updateServer);
    s.setValue(QStringLiteral("UpdateKey"), updateKey);
    s.sync();
}

void LumentraxClass::s_deutsch()
{
    if (language == kLanguageGerman)
        return;
    language = kLanguageGerman;
    QCoreApplication::removeTranslator(&appTranslator);
    QCoreApplication::removeTranslator(&qtTranslator);
    if (appTranslator.load(QStringLiteral(":/new/prefix1/resources/Lumentrax_de.qm")))
        QCoreApplication::installTranslator(&appTranslator);
    if (qtTranslator.load(QStringLiteral(":/new/prefix1/resources/qtbase_de.qm")))
        QCoreApplication::installTranslator(&qtTranslator);
    m_retranslate();
}

void LumentraxClass::s_english()
{
    if (language == 0)
        return;
    language = 0;
    QCoreApplication::removeTranslator(&appTranslator);
    QCoreApplication::removeTranslator(&qtTranslator);
    m_retranslate();
}

void LumentraxClass::m_retranslate()
{
    // Also resets the title to the form's own; auto-save waits until a file is shown again.
    ui.retranslateUi(this);
}
