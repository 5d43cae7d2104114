#include "ShellTestSupport.h"

#include "chart/LXChartClass.h"

#include <QAction>
#include <QActionGroup>
#include <QMenuBar>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QStatusBar>
#include <QToolBar>

#include <vector>

namespace {
QStringList entryNames(const QList<QAction*>& actions)
{
    QStringList names;
    for (QAction* a : actions) {
        if (a->isSeparator())
            names << QStringLiteral("-");
        else if (a->menu())
            names << a->menu()->objectName();
        else
            names << a->objectName();
    }
    return names;
}

QStringList split(const char* names)
{
    return QString::fromLatin1(names).split(QLatin1Char(' '));
}

class MainWindow : public ::testing::Test {
protected:
    TempSettings settings;
    std::unique_ptr<LumentraxClass> w;
    void SetUp() override
    {
        w.reset(new LumentraxClass(QStringLiteral("/opt/lx")));
        invoke(*w, "s_english");
    }
};
} // namespace

TEST_F(MainWindow, FormFrame)
{
    EXPECT_EQ(QStringLiteral("Lumentrax"), w->objectName());
    EXPECT_EQ(QStringLiteral("Ostvald Lumentrax [*]"), w->windowTitle());
    EXPECT_FALSE(w->isWindowModified());
    EXPECT_EQ(QSize(640, 448), w->minimumSize());
    EXPECT_FALSE(w->windowIcon().isNull());
    EXPECT_TRUE(w->isVisible());
    EXPECT_FALSE(w->statusBar()->isVisible());
    EXPECT_TRUE(w->statusBar()->isSizeGripEnabled());

    // The form's own size, before the stored or built-in layout is restored.
    Ui_Lumentrax form;
    QMainWindow bare;
    form.setupUi(&bare);
    EXPECT_EQ(QSize(1024, 736), bare.size());

    EXPECT_EQ(0, w->ui.gridLayout->spacing());
    EXPECT_EQ(QMargins(6, 6, 6, 0), w->ui.gridLayout->contentsMargins());
    EXPECT_EQ(w->ui.scrollArea, w->ui.gridLayout->itemAtPosition(0, 0)->widget());
    EXPECT_EQ(w->ui.frameSetup, w->ui.gridLayout->itemAtPosition(0, 1)->widget());
    EXPECT_EQ(Qt::ScrollBarAlwaysOff, w->ui.scrollArea->horizontalScrollBarPolicy());
    EXPECT_EQ(Qt::ScrollBarAlwaysOff, w->ui.scrollArea->verticalScrollBarPolicy());
    EXPECT_FALSE(w->ui.scrollArea->widgetResizable());
    EXPECT_EQ(QSize(1046, 569), w->ui.scrollAreaWidgetContents->size());
    EXPECT_EQ(192, w->ui.frameSetup->minimumWidth());
    EXPECT_EQ(w->ui.buttonData, w->ui.gridLayoutFrame->itemAtPosition(0, 1)->widget());
    EXPECT_EQ(w->ui.widgetSetup, w->ui.gridLayoutFrame->itemAtPosition(1, 0)->widget());
    EXPECT_EQ(w->ui.gridSetup, w->ui.widgetSetup->layout());
    EXPECT_EQ(QStringLiteral("Choose Data"), w->ui.buttonData->text());
    EXPECT_FALSE(w->ui.buttonData->isEnabled());
    EXPECT_FALSE(w->ui.buttonData->icon().isNull());
}

TEST_F(MainWindow, MenusAndToolBars)
{
    EXPECT_EQ(split("menuProject menuExport menuLanguage menuView menuHelp"), entryNames(w->menuBar()->actions()));
    EXPECT_EQ(split("actionNew actionOpen actionSave actionSaveAs actionClose - actionPrint actionExportPDF - "
                    "menuRecentFiles - actionExit"),
        entryNames(w->ui.menuProject->actions()));
    EXPECT_EQ(split("actionSettings actionChooseData actionAddDerived actionAppendRecording actionCheckRecording - "
                    "actionLimits actionLimitEpisodes actionDailyPattern"),
        entryNames(w->ui.menuExport->actions()));
    EXPECT_EQ(split("menuSet_Language actionAutoSave"), entryNames(w->ui.menuLanguage->actions()));
    EXPECT_EQ(split("actionEnglisch actionDeutsch"), entryNames(w->ui.menuSet_Language->actions()));
    EXPECT_EQ(split("actionZoomIn actionZoomOut actionZoomFull actionZoomWidth actionZoomHeight"),
        entryNames(w->ui.menuView->actions()));
    EXPECT_EQ(
        split("actionHelp - actionAbout actionCheckUpdates actionAutoUpdate"), entryNames(w->ui.menuHelp->actions()));

    const QStringList titles = {QStringLiteral("&Project"), QStringLiteral("&Data"), QStringLiteral("&Options"),
        QStringLiteral("&View"), QStringLiteral("&Help")};
    const QList<QMenu*> menus
        = {w->ui.menuProject, w->ui.menuExport, w->ui.menuLanguage, w->ui.menuView, w->ui.menuHelp};
    for (int i = 0; i < menus.size(); ++i)
        EXPECT_EQ(titles[i], menus[i]->title());
    EXPECT_EQ(QStringLiteral("&Recent Projects"), w->ui.menuRecentFiles->title());
    EXPECT_EQ(QStringLiteral("Set Language"), w->ui.menuSet_Language->title());

    struct Bar {
        QToolBar* bar;
        const char* title;
        const char* entries;
    };
    const std::vector<Bar> bars = {
        {w->ui.toolBarProject, "Toolbar Project", "actionNew actionOpen actionSave - actionPrint actionExportPDF"},
        {w->ui.toolBarData, "Toolbar Data", "actionSettings"},
        {w->ui.toolBarView, "Toolbar View", "actionHelp actionAbout"},
        {w->ui.toolBarHelp, "Toolbar Help",
            "actionZoomIn actionZoomOut actionZoomFull actionZoomWidth actionZoomHeight"},
    };
    for (const Bar& b : bars) {
        EXPECT_EQ(QString::fromLatin1(b.title), b.bar->windowTitle());
        EXPECT_EQ(split(b.entries), entryNames(b.bar->actions())) << b.title;
        EXPECT_EQ(QSize(32, 32), b.bar->iconSize());
        EXPECT_EQ(Qt::TopToolBarArea, w->toolBarArea(b.bar));
        EXPECT_TRUE(b.bar->isVisible()) << b.title;
    }
    // The built-in layout puts the zoom bar before the help bar, all in one row.
    EXPECT_LT(w->ui.toolBarData->x(), w->ui.toolBarHelp->x());
    EXPECT_LT(w->ui.toolBarHelp->x(), w->ui.toolBarView->x());
    EXPECT_EQ(w->ui.toolBarProject->y(), w->ui.toolBarView->y());
}

TEST_F(MainWindow, CommandTable)
{
    struct Row {
        QAction* action;
        const char* text;
        const char* shortcut;
        const char* toolTip;
        bool enabled;
        bool checkable;
    };
    const std::vector<Row> rows = {
        {w->ui.actionNew, "&New Project", "Ctrl+N", "New Project", true, false},
        {w->ui.actionOpen, "&Open Project", "Ctrl+O", "Open Project", true, false},
        {w->ui.actionSave, "&Save Project", "Ctrl+S", "Save Project", false, false},
        {w->ui.actionSaveAs, "Save Project &As", "Ctrl+A", "Save Project As", false, false},
        {w->ui.actionClose, "&Close Project", "Ctrl+W", "Close Project", false, false},
        {w->ui.actionPrint, "&Print Chart", "Ctrl+P", "Print Chart", false, false},
        {w->ui.actionExportPDF, "Export PDF", "", "Export PDF", false, false},
        {w->ui.actionExit, "&Exit", "Alt+X", "Exit", true, false},
        {w->ui.actionSettings, "Chart Settings", "F5", "Chart Settings", false, false},
        {w->ui.actionChooseData, "Choose Data", "", "Choose Data", false, false},
        {w->ui.actionAddDerived, "Add Derived Data", "", "Add Derived Data", false, false},
        {w->ui.actionCheckRecording, "Recording Check", "", "Recording Check", false, false},
        {w->ui.actionLimits, "Limits...", "", "Limits", false, false},
        {w->ui.actionLimitEpisodes, "Limit Episodes", "", "Limit Episodes", false, false},
        {w->ui.actionDailyPattern, "Daily Pattern", "", "Daily Pattern", false, false},
        {w->ui.actionEnglisch, "English", "", "English", true, false},
        {w->ui.actionDeutsch, "Deutsch", "", "Deutsch", true, false},
        {w->ui.actionAutoSave, "Auto Save Project", "", "Auto Save Project", true, true},
        {w->ui.actionZoomIn, "Zoom In", "Ctrl++", "Zoom In", false, false},
        {w->ui.actionZoomOut, "Zoom Out", "Ctrl+-", "Zoom Out", false, false},
        {w->ui.actionZoomFull, "Zoom 100%", "Ctrl+0", "Zoom 100%", false, false},
        {w->ui.actionZoomWidth, "Zoom Width", "", "Zoom Width", false, false},
        {w->ui.actionZoomHeight, "Zoom Height", "", "Zoom Height", false, false},
        {w->ui.actionHelp, "&Help", "F1", "Help", true, false},
        {w->ui.actionAbout, "&About", "", "About", true, false},
        {w->ui.actionCheckUpdates, "Check for Updates", "", "Check for Updates", true, false},
        {w->ui.actionAutoUpdate, "Auto Version Check", "", "Auto Version Check", true, true},
    };
    for (const Row& r : rows) {
        const QString name = r.action->objectName();
        EXPECT_EQ(QString::fromLatin1(r.text), r.action->text()) << name.toStdString();
        EXPECT_EQ(QKeySequence(QString::fromLatin1(r.shortcut)), r.action->shortcut()) << name.toStdString();
        EXPECT_EQ(QString::fromLatin1(r.toolTip), r.action->toolTip()) << name.toStdString();
        EXPECT_EQ(r.enabled, r.action->isEnabled()) << name.toStdString();
        EXPECT_EQ(r.checkable, r.action->isCheckable()) << name.toStdString();
        EXPECT_FALSE(r.action->icon().isNull()) << name.toStdString();
    }
    EXPECT_EQ(QKeySequence(Qt::CTRL | Qt::Key_Plus), w->ui.actionZoomIn->shortcut());
    EXPECT_EQ(QKeySequence(Qt::ALT | Qt::Key_X), w->ui.actionExit->shortcut());

    // The two options show a cross when off and a tick when on.
    for (QAction* option : {w->ui.actionAutoSave, w->ui.actionAutoUpdate}) {
        const QIcon icon = option->icon();
        const QImage off = icon.pixmap(QSize(32, 32), QIcon::Normal, QIcon::Off).toImage();
        const QImage on = icon.pixmap(QSize(32, 32), QIcon::Normal, QIcon::On).toImage();
        EXPECT_EQ(QIcon(QStringLiteral(":/new/prefix1/resources/false.png")).pixmap(32, 32).toImage(), off);
        EXPECT_EQ(QIcon(QStringLiteral(":/new/prefix1/resources/true.png")).pixmap(32, 32).toImage(), on);
    }
}

TEST_F(MainWindow, EnabledWithProjectRule)
{
    const QList<QAction*> project = {w->ui.actionClose, w->ui.actionSave, w->ui.actionSaveAs, w->ui.actionExportPDF,
        w->ui.actionPrint, w->ui.actionZoomIn, w->ui.actionZoomOut, w->ui.actionZoomFull, w->ui.actionZoomWidth,
        w->ui.actionZoomHeight, w->ui.actionSettings, w->ui.actionChooseData, w->ui.actionCheckRecording,
        w->ui.actionLimits, w->ui.actionLimitEpisodes, w->ui.actionDailyPattern};
    const QList<QAction*> always = {w->ui.actionNew, w->ui.actionOpen, w->ui.actionExit, w->ui.actionEnglisch,
        w->ui.actionDeutsch, w->ui.actionAutoSave, w->ui.actionHelp, w->ui.actionAbout, w->ui.actionCheckUpdates,
        w->ui.actionAutoUpdate};
    for (bool on : {true, false, true}) {
        w->m_enableProjectActions(on);
        for (QAction* a : project)
            EXPECT_EQ(on, a->isEnabled()) << a->objectName().toStdString();
        EXPECT_EQ(on, w->ui.buttonData->isEnabled());
        for (QAction* a : always)
            EXPECT_TRUE(a->isEnabled()) << a->objectName().toStdString();
    }

    // The window itself switches them with the project.
    w->m_enableProjectActions(false);
    invokeNewProject(*w, true);
    ASSERT_NE(nullptr, w->chart);
    for (QAction* a : project)
        EXPECT_TRUE(a->isEnabled()) << a->objectName().toStdString();
    w->setWindowModified(false);
    EXPECT_TRUE(invokeCloseProject(*w));
    for (QAction* a : project)
        EXPECT_FALSE(a->isEnabled()) << a->objectName().toStdString();
    EXPECT_FALSE(w->ui.buttonData->isEnabled());
}

TEST_F(MainWindow, ChartSizeFollowsZoomAndWindow)
{
    // Without a project there is nothing to size and no scroll bar.
    invoke(*w, "s_resizeDisplay");
    EXPECT_EQ(Qt::ScrollBarAlwaysOff, w->ui.scrollArea->verticalScrollBarPolicy());

    invokeNewProject(*w, true);
    ASSERT_NE(nullptr, w->chart);
    EXPECT_EQ(w->chart, w->ui.scrollArea->widget());
    EXPECT_EQ(Qt::ScrollBarAsNeeded, w->ui.scrollArea->horizontalScrollBarPolicy());
    EXPECT_EQ(Qt::ScrollBarAsNeeded, w->ui.scrollArea->verticalScrollBarPolicy());

    auto available = [&] {
        return std::make_pair(
            w->ui.centralwidget->width() - w->ui.frameSetup->width() - 14, w->ui.centralwidget->height() - 8);
    };
    auto expected = [&](qint32 mode) {
        const auto [W, H] = available();
        return computeChartSize(mode, W, H, {w->baseWidth, w->baseHeight}).size;
    };
    auto chartSize = [&] { return ChartSize{w->chart->width(), w->chart->height()}; };

    EXPECT_EQ(ZOOM_WHOLE_CHART, w->zoomMode);
    const ChartSize whole = expected(ZOOM_WHOLE_CHART);
    EXPECT_TRUE(whole == chartSize());
    EXPECT_EQ(whole.width, w->baseWidth);
    EXPECT_EQ(whole.height, w->baseHeight);

    invoke(*w, "s_zoomIn");
    EXPECT_EQ(150, w->zoomMode);
    EXPECT_EQ(whole.width * 150 / 100, w->chart->width());
    invoke(*w, "s_zoomIn");
    EXPECT_EQ(200, w->zoomMode);
    EXPECT_EQ(whole.width * 2, w->chart->width());
    EXPECT_EQ(whole.width, w->baseWidth);

    // A resize of the window turns a percentage back into the whole chart.
    w->resize(w->width() - 40, w->height() - 30);
    QResizeEvent resize(w->size(), w->size());
    QCoreApplication::sendEvent(w.get(), &resize);
    EXPECT_EQ(ZOOM_WHOLE_CHART, w->zoomMode);
    EXPECT_TRUE(expected(ZOOM_WHOLE_CHART) == chartSize());

    invoke(*w, "s_zoomWidth");
    EXPECT_EQ(ZOOM_FIT_WIDTH, w->zoomMode);
    EXPECT_TRUE(expected(ZOOM_FIT_WIDTH) == chartSize());
    EXPECT_EQ(w->chart->width(), w->baseWidth);
    invoke(*w, "s_zoomHeight");
    EXPECT_EQ(ZOOM_FIT_HEIGHT, w->zoomMode);
    EXPECT_TRUE(expected(ZOOM_FIT_HEIGHT) == chartSize());
    invoke(*w, "s_zoomOut");
    EXPECT_EQ(90, w->zoomMode);
    EXPECT_EQ(w->baseWidth * 90 / 100, w->chart->width());
    invoke(*w, "s_zoomFull");
    EXPECT_EQ(ZOOM_WHOLE_CHART, w->zoomMode);

    // At 0 % the computed size is 0 x 0; the chart view itself keeps the minimum size of its
    // chart.
    for (int i = 0; i < 12; ++i)
        invoke(*w, "s_zoomOut");
    EXPECT_EQ(0, w->zoomMode);
    EXPECT_EQ(w->chart->minimumSize(), w->chart->size());
    EXPECT_LT(w->chart->width(), 100);

    // The actions reach the same slots.
    w->ui.actionZoomFull->trigger();
    EXPECT_EQ(ZOOM_WHOLE_CHART, w->zoomMode);
    w->ui.actionZoomIn->trigger();
    EXPECT_EQ(150, w->zoomMode);

    // The zoom mode and the base survive the project.
    w->setWindowModified(false);
    ASSERT_TRUE(invokeCloseProject(*w));
    EXPECT_EQ(150, w->zoomMode);
    EXPECT_EQ(Qt::ScrollBarAlwaysOff, w->ui.scrollArea->verticalScrollBarPolicy());
    EXPECT_EQ(w->ui.scrollAreaWidgetContents, w->ui.scrollArea->widget());
}

TEST_F(MainWindow, ExitClosesTheWindow)
{
    w->ui.actionExit->trigger();
    EXPECT_FALSE(w->isVisible());
    EXPECT_TRUE(QFile::exists(settings.iniPath()));
}
