#pragma once

#include "model/Languages.h"
#include "shell/rules/ChartSizing.h"

#include <QByteArray>
#include <QMainWindow>
#include <QString>
#include <QStringList>
#include <QTranslator>

#include "ui_Lumentrax.h"

class LXChartClass;
class QAction;
class QActionGroup;
class QCloseEvent;
class QResizeEvent;
class QTimer;

// The program's main window: menus, tool bars, the scroll area that shows the chart of the
// one open project, and the side panel the chart object fills with its own controls.
class LumentraxClass : public QMainWindow {
    Q_OBJECT

public:
    explicit LumentraxClass(QString appDir);
    ~LumentraxClass() override;

    void m_enableProjectActions(bool on);
    // Add Derived Data follows the open project's number of data sets.
    void m_enableAddDerived();
    void m_readSettings();
    void m_saveSettings();
    QString m_getSettingsDir();
    void m_checkUpdate();

    // The window's state, for main, tests and tools to read; only the window changes it.
    LXChartClass* m_chart() const { return chart; }
    qint32 m_zoomMode() const { return zoomMode; }
    ChartSize m_chartBase() const { return {baseWidth, baseHeight}; }
    quint32 m_language() const { return language; }
    const QStringList& m_recentFiles() const { return recentFiles; }
    // The recent list's actions, in the order of the list.
    QList<QAction*> m_recentActions() const;
    const QString& m_projectDir() const { return projectDir; }
    const QString& m_importDir() const { return importDir; }
    const QString& m_updateServer() const { return updateServer; }
    const QString& m_updateKey() const { return updateKey; }
    QWidget* m_helpWindow() const { return helpWindow; }
    const QByteArray& m_helpGeometry() const { return helpGeometry; }
    const QByteArray& m_helpState() const { return helpState; }
    const QByteArray& m_defaultMainGeometry() const { return defaultMainGeometry; }
    const QByteArray& m_defaultHelpGeometry() const { return defaultHelpGeometry; }
    const QByteArray& m_defaultHelpState() const { return defaultHelpState; }
    const QTimer* m_autoSaveTimer() const { return autoSaveTimer; }
    qint32 m_autoSaveTicks() const { return autoSaveTicks; }
    QObject* m_versionCheck() const { return versionCheck; }

    // What the settings give at start, for tests that save or start from other values.
    void m_setRecentFiles(const QStringList& files);
    void m_setDirectories(const QString& project, const QString& import);
    void m_setUpdateSource(const QString& server, const QString& key);
    void m_setHelpLayout(const QByteArray& geometry, const QByteArray& state);

public slots:
    void s_openProject(QString pFile);
    void s_openProject();

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private slots:
    void s_newProject(bool open);
    void s_newProject();
    bool s_closeProject();
    void s_about();
    void s_exit();
    void s_help(QWidget* parent, QString* hName);
    void s_help(QWidget* parent);
    void s_help();
    void s_helpClosed(QByteArray* geometry, QByteArray* state);
    void s_openRecentFile(QAction* action);
    void s_projectFileChanged(QString* file, QString* dir);
    void s_resizeDisplay();
    void s_projectChanged();
    void s_english();
    void s_deutsch();
    void s_update();
    void s_webUpdateReady(int result);
    void s_autoSave(bool on);
    void s_doAutoSave();
    void s_zoomIn();
    void s_zoomOut();
    void s_zoomFull();
    void s_zoomWidth();
    void s_zoomHeight();
    void s_addDerived();
    void s_checkRecording();
    void s_appendRecording();

private:
    // Data > Limits..., Limit Episodes and Daily Pattern, passed to the chart object
    // (LumentraxAnalyses.cpp).
    void m_connectAnalyses();
    void m_buildLayoutDefaults();
    void m_connectChart();
    // Close Project without the gate's check, for a command whose own job has returned.
    bool m_closeProject();
    // Detaches the chart object from the window and deletes it from the event loop.
    void m_retireChart();
    void m_syncRecentMenu();
    void m_retranslate();
    bool m_pointerOverChart() const;

    // The form, then the state the commands share.
    Ui_Lumentrax ui;
    QString appDir;
    QString projectDir;
    QString importDir;
    QString settingsDir;
    QByteArray defaultMainGeometry;
    QByteArray defaultMainState;
    QByteArray defaultHelpGeometry;
    QByteArray defaultHelpState;
    qint32 zoomMode = ZOOM_WHOLE_CHART;
    QWidget* helpWindow = nullptr;
    QStringList recentFiles;
    QActionGroup* recentGroup = nullptr;
    QByteArray helpGeometry;
    QByteArray helpState;
    QTimer* autoSaveTimer = nullptr;
    qint32 autoSaveTicks = 0;
    QObject* versionCheck = nullptr;
    LXChartClass* chart = nullptr;
    QTranslator appTranslator;
    QTranslator qtTranslator;
    quint32 language = LANGUAGE_ENGLISH;
    qint32 baseWidth = -1;
    qint32 baseHeight = -1;
    // The side panel's width the chart was last fitted beside (its changes resize the chart).
    int panelWidth = -1;
    // While the chart reads a project: it builds itself once the data are in, at the size the
    // window gives it meanwhile.
    bool chartLoading = false;
    // Download server and the updater's public key (base64), kept with the other settings.
    QString updateServer;
    QString updateKey;

    // The scroll area's empty content, kept aside while a chart is shown in its place.
    QWidget* emptyContent = nullptr;
};
