#include "LumentraxClass.h"

#include "chart/LXChartClass.h"
#include "chart/LimitStore.h"
#include "model/Languages.h"
#include "model/Preferences.h"
#include "model/WindowLayout.h"
#include "shell/rules/ProjectRules.h"

#include <QActionGroup>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <cstdio>

// Preferences kept in the per-user INI file (read and written by the core, model/Preferences.h),
// applied to the window here, and the language switch.

static_assert(PREFERENCES_MAX_RECENT == MAX_RECENT_PROJECTS, "the file keeps as many recent projects as the menu");

namespace {
// What became of a settings file that is not what it should be: the start and the close go on
// without a window of their own, so the line goes to standard error.
void reportSettingsFile(const QString& notice)
{
    if (!notice.isEmpty())
        std::fprintf(stderr, "%s\n", notice.toLocal8Bit().constData());
}
} // namespace

QString LumentraxClass::m_getSettingsDir()
{
    return settingsDir;
}

QList<QAction*> LumentraxClass::m_recentActions() const
{
    return recentGroup ? recentGroup->actions() : QList<QAction*>();
}

void LumentraxClass::m_setRecentFiles(const QStringList& files)
{
    recentFiles = files;
    if (recentGroup)
        m_syncRecentMenu();
}

void LumentraxClass::m_setDirectories(const QString& project, const QString& import)
{
    projectDir = project;
    importDir = import;
}

void LumentraxClass::m_setUpdateSource(const QString& server, const QString& key)
{
    updateServer = server;
    updateKey = key;
}

void LumentraxClass::m_setHelpLayout(const QByteArray& geometry, const QByteArray& state)
{
    helpGeometry = geometry;
    helpState = state;
}

void LumentraxClass::m_readSettings()
{
    recentGroup = new QActionGroup(this);
    recentFiles.clear();

    const QString file = userPreferencesFile();
    settingsDir = QFileInfo(file).absolutePath();

    Preferences defaults;
    defaults.appPos = defaultMainGeometry;
    defaults.appState = defaultMainState;
    defaults.helpPos = defaultHelpGeometry;
    defaults.helpState = defaultHelpState;
    defaults.projectDir = appDir;
    defaults.importDir = appDir;
    QString notice;
    const Preferences p = readPreferences(file, defaults, &notice);
    reportSettingsFile(notice);

    // The toolkit trusts the sizes and counts it finds; what it would choke on never reaches it.
    if (windowGeometryReadable(p.appPos))
        restoreGeometry(p.appPos);
    if (windowStateReadable(p.appState))
        restoreState(p.appState, 0);
    helpGeometry = p.helpPos;
    helpState = p.helpState;
    recentFiles = p.recentFiles;
    // Also where an older run stored the program's directory, which was the default then.
    const bool appDirWritable = QFileInfo(appDir).isWritable();
    projectDir = startDirectory(p.projectDir, appDir, appDirWritable, QDir::homePath());
    importDir = startDirectory(p.importDir, appDir, appDirWritable, QDir::homePath());
    updateServer = p.updateServer;
    updateKey = p.updateKey;
    LimitStore::instance().setTexts(p.limits);

    m_syncRecentMenu();
    connect(recentGroup, &QActionGroup::triggered, this, &LumentraxClass::s_openRecentFile);

    if (p.update)
        ui.actionAutoUpdate->setChecked(true);
    if (p.autoSave) {
        ui.actionAutoSave->setChecked(true);
        s_autoSave(true);
    }
    if (p.language == LANGUAGE_GERMAN) {
        language = LANGUAGE_ENGLISH; // so that the switch is not skipped
        s_deutsch();
    } else {
        language = p.language;
    }
}

void LumentraxClass::m_saveSettings()
{
    Preferences p;
    p.appPos = saveGeometry();
    p.appState = saveState(0);
    p.helpPos = helpGeometry;
    p.helpState = helpState;
    p.recentFiles = recentFiles;
    p.language = language;
    p.update = ui.actionAutoUpdate->isChecked();
    p.autoSave = ui.actionAutoSave->isChecked();
    p.projectDir = projectDir;
    p.importDir = importDir;
    p.updateServer = updateServer;
    p.updateKey = updateKey;
    p.limits = LimitStore::instance().texts();
    // No box at close: what could not be written, or was left alone, is said on standard error.
    QString notice;
    writePreferences(userPreferencesFile(), p, &notice);
    reportSettingsFile(notice);
}

void LumentraxClass::s_deutsch()
{
    if (language == LANGUAGE_GERMAN)
        return;
    language = LANGUAGE_GERMAN;
    QCoreApplication::removeTranslator(&appTranslator);
    QCoreApplication::removeTranslator(&qtTranslator);
    if (appTranslator.load(programCatalogue(LANGUAGE_GERMAN)))
        QCoreApplication::installTranslator(&appTranslator);
    if (qtTranslator.load(toolkitCatalogue(LANGUAGE_GERMAN)))
        QCoreApplication::installTranslator(&qtTranslator);
    m_retranslate();
}

void LumentraxClass::s_english()
{
    if (language == LANGUAGE_ENGLISH)
        return;
    language = LANGUAGE_ENGLISH;
    QCoreApplication::removeTranslator(&appTranslator);
    QCoreApplication::removeTranslator(&qtTranslator);
    m_retranslate();
}

void LumentraxClass::m_retranslate()
{
    // Also resets the title to the form's own; auto-save waits until a file is shown again.
    ui.retranslateUi(this);
    if (chart)
        chart->m_retranslateSidePanel();
}
