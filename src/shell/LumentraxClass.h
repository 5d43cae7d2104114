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

    // Members in their documented order; public so tests can observe the window's state.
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

    // The scroll area's empty content, kept aside while a chart is shown in its place.
    QWidget* emptyContent = nullptr;
};
