/*
 * Checks the main window's form, menus, tool bars and commands, and how its chart is sized. Every
 * test runs on the MainWindow fixture, which builds a fresh window on temporary settings and
 * switches it to English, because the expected texts are English. Widgets and actions are looked
 * up by object name, and entryNames() with split() turn an action list and a line of names into
 * lists that can be compared. The later tests open and close a project to see which commands
 * follow it and how the zoom mode, the base size and the window size together determine the
 * chart's size.
 */
#include "ShellTestSupport.h"

#include "FormWidgets.h"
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
// Reduces each entry to one word so that order and grouping can be compared in one go: a separator
// becomes "-", a submenu gives its menu's name and a plain command its own. The submenu is tested
// before the plain command because its entry is an action too, and the name wanted is the menu's.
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

// Exactly one space must stand between names: a doubled space would yield an empty entry and the
// comparison would fail.
QStringList split(const char* names)
{
    return QString::fromLatin1(names).split(QLatin1Char(' '));
}

// The settings are declared before the window, so they are set up before it is built and are still
// there when it is destroyed, since members go in reverse order.
class MainWindow : public ::testing::Test {
protected:
    TempSettings settings;
    std::unique_ptr<LumentraxClass> w;
    void SetUp() override
    {
        w.reset(new LumentraxClass(QStringLiteral("/opt/lx")));
        // The language is set explicitly, so the expected texts do not depend on the system's
        // locale or on a stored choice.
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
    // The same form on a plain window shows the designed size; the real window has already had a
    // layout restored over it by now.
    QMainWindow bare;
    form.setupUi(&bare);
    EXPECT_EQ(QSize(1024, 736), bare.size());

    EXPECT_EQ(0, formWidget<QGridLayout>(w, "gridLayout")->spacing());
    EXPECT_EQ(QMargins(6, 6, 6, 0), formWidget<QGridLayout>(w, "gridLayout")->contentsMargins());
    // Comparing the widget found by name with the one in the grid cell proves the placement as
    // well as the existence: the scroll area is in column 0 and the side panel in column 1 of the
    // same row.
    EXPECT_EQ(formWidget<QScrollArea>(w, "scrollArea"),
        formWidget<QGridLayout>(w, "gridLayout")->itemAtPosition(0, 0)->widget());
    EXPECT_EQ(
        formWidget<QFrame>(w, "frameSetup"), formWidget<QGridLayout>(w, "gridLayout")->itemAtPosition(0, 1)->widget());
    EXPECT_EQ(Qt::ScrollBarAlwaysOff, formWidget<QScrollArea>(w, "scrollArea")->horizontalScrollBarPolicy());
    EXPECT_EQ(Qt::ScrollBarAlwaysOff, formWidget<QScrollArea>(w, "scrollArea")->verticalScrollBarPolicy());
    EXPECT_FALSE(formWidget<QScrollArea>(w, "scrollArea")->widgetResizable());
    EXPECT_EQ(QSize(1046, 569), formWidget<QWidget>(w, "scrollAreaWidgetContents")->size());
    EXPECT_EQ(192, formWidget<QFrame>(w, "frameSetup")->minimumWidth());
    EXPECT_EQ(formWidget<QPushButton>(w, "buttonData"),
        formWidget<QGridLayout>(w, "gridLayoutFrame")->itemAtPosition(0, 1)->widget());
    EXPECT_EQ(formWidget<QWidget>(w, "widgetSetup"),
        formWidget<QGridLayout>(w, "gridLayoutFrame")->itemAtPosition(1, 0)->widget());
    EXPECT_EQ(formWidget<QGridLayout>(w, "gridSetup"), formWidget<QWidget>(w, "widgetSetup")->layout());
    EXPECT_EQ(QStringLiteral("Choose Data"), formWidget<QPushButton>(w, "buttonData")->text());
    EXPECT_FALSE(formWidget<QPushButton>(w, "buttonData")->isEnabled());
    EXPECT_FALSE(formWidget<QPushButton>(w, "buttonData")->icon().isNull());
}

TEST_F(MainWindow, MenusAndToolBars)
{
    // The menu bar's entries are submenus, so the names compared are those of the menus and not of
    // their actions.
    EXPECT_EQ(split("menuProject menuExport menuLanguage menuView menuHelp"), entryNames(w->menuBar()->actions()));
    EXPECT_EQ(split("actionNew actionOpen actionSave actionSaveAs actionClose - actionPrint actionExportPDF - "
                    "menuRecentFiles - actionExit"),
        entryNames(formWidget<QMenu>(w, "menuProject")->actions()));
    EXPECT_EQ(split("actionSettings actionChooseData actionAddDerived actionAppendRecording actionCheckRecording - "
                    "actionLimits actionLimitEpisodes actionDailyPattern"),
        entryNames(formWidget<QMenu>(w, "menuExport")->actions()));
    EXPECT_EQ(split("menuSet_Language actionAutoSave"), entryNames(formWidget<QMenu>(w, "menuLanguage")->actions()));
    EXPECT_EQ(split("actionEnglisch actionDeutsch"), entryNames(formWidget<QMenu>(w, "menuSet_Language")->actions()));
    EXPECT_EQ(split("actionZoomIn actionZoomOut actionZoomFull actionZoomWidth actionZoomHeight"),
        entryNames(formWidget<QMenu>(w, "menuView")->actions()));
    EXPECT_EQ(split("actionHelp - actionAbout actionCheckUpdates actionAutoUpdate"),
        entryNames(formWidget<QMenu>(w, "menuHelp")->actions()));

    const QStringList titles = {QStringLiteral("&Project"), QStringLiteral("&Data"), QStringLiteral("&Options"),
        QStringLiteral("&View"), QStringLiteral("&Help")};
    // Titles and menus are paired by index, so both lists must keep the same order and length. The
    // ampersand in a title marks the keyboard mnemonic.
    const QList<QMenu*> menus = {formWidget<QMenu>(w, "menuProject"), formWidget<QMenu>(w, "menuExport"),
        formWidget<QMenu>(w, "menuLanguage"), formWidget<QMenu>(w, "menuView"), formWidget<QMenu>(w, "menuHelp")};
    for (int i = 0; i < menus.size(); ++i)
        EXPECT_EQ(titles[i], menus[i]->title());
    EXPECT_EQ(QStringLiteral("&Recent Projects"), formWidget<QMenu>(w, "menuRecentFiles")->title());
    EXPECT_EQ(QStringLiteral("Set Language"), formWidget<QMenu>(w, "menuSet_Language")->title());

    // The expected state of one tool bar; the entries are written as split() and entryNames() use
    // them.
    struct Bar {
        QToolBar* bar;
        const char* title;
        const char* entries;
    };
    const std::vector<Bar> bars = {
        {formWidget<QToolBar>(w, "toolBarProject"), "Toolbar Project",
            "actionNew actionOpen actionSave - actionPrint actionExportPDF"},
        {formWidget<QToolBar>(w, "toolBarData"), "Toolbar Data", "actionSettings"},
        {formWidget<QToolBar>(w, "toolBarView"), "Toolbar View", "actionHelp actionAbout"},
        {formWidget<QToolBar>(w, "toolBarHelp"), "Toolbar Help",
            "actionZoomIn actionZoomOut actionZoomFull actionZoomWidth actionZoomHeight"},
    };
    for (const Bar& b : bars) {
        EXPECT_EQ(QString::fromLatin1(b.title), b.bar->windowTitle());
        EXPECT_EQ(split(b.entries), entryNames(b.bar->actions())) << b.title;
        EXPECT_EQ(QSize(32, 32), b.bar->iconSize());
        // The area comes from the window and not from the bar, so a bar that was moved to another
        // edge or never added fails here.
        EXPECT_EQ(Qt::TopToolBarArea, w->toolBarArea(b.bar));
        EXPECT_TRUE(b.bar->isVisible()) << b.title;
    }
    // The built-in layout puts the zoom bar before the help bar, all in one row.
    EXPECT_LT(formWidget<QToolBar>(w, "toolBarData")->x(), formWidget<QToolBar>(w, "toolBarHelp")->x());
    // Positions are compared only relative to each other, because the bars' widths depend on style
    // and font. Equal y values show that no bar has wrapped into a second row.
    EXPECT_LT(formWidget<QToolBar>(w, "toolBarHelp")->x(), formWidget<QToolBar>(w, "toolBarView")->x());
    EXPECT_EQ(formWidget<QToolBar>(w, "toolBarProject")->y(), formWidget<QToolBar>(w, "toolBarView")->y());
}

TEST_F(MainWindow, CommandTable)
{
    // One command as it must be right after start, with no project open; the enabled column
    // therefore holds false for commands that need a project.
    struct Row {
        QAction* action;
        const char* text;
        const char* shortcut;
        const char* toolTip;
        bool enabled;
        bool checkable;
    };
    // An empty shortcut means that the command must have none. The tool tip is given apart from
    // the text because it lacks the ampersand and, for "Limits...", the dots.
    const std::vector<Row> rows = {
        {formWidget<QAction>(w, "actionNew"), "&New Project", "Ctrl+N", "New Project", true, false},
        {formWidget<QAction>(w, "actionOpen"), "&Open Project", "Ctrl+O", "Open Project", true, false},
        {formWidget<QAction>(w, "actionSave"), "&Save Project", "Ctrl+S", "Save Project", false, false},
        {formWidget<QAction>(w, "actionSaveAs"), "Save Project &As", "Ctrl+A", "Save Project As", false, false},
        {formWidget<QAction>(w, "actionClose"), "&Close Project", "Ctrl+W", "Close Project", false, false},
        {formWidget<QAction>(w, "actionPrint"), "&Print Chart", "Ctrl+P", "Print Chart", false, false},
        {formWidget<QAction>(w, "actionExportPDF"), "Export PDF", "", "Export PDF", false, false},
        {formWidget<QAction>(w, "actionExit"), "&Exit", "Alt+X", "Exit", true, false},
        {formWidget<QAction>(w, "actionSettings"), "Chart Settings", "F5", "Chart Settings", false, false},
        {formWidget<QAction>(w, "actionChooseData"), "Choose Data", "", "Choose Data", false, false},
        {formWidget<QAction>(w, "actionAddDerived"), "Add Derived Data", "", "Add Derived Data", false, false},
        {formWidget<QAction>(w, "actionCheckRecording"), "Recording Check", "", "Recording Check", false, false},
        {formWidget<QAction>(w, "actionLimits"), "Limits...", "", "Limits", false, false},
        {formWidget<QAction>(w, "actionLimitEpisodes"), "Limit Episodes", "", "Limit Episodes", false, false},
        {formWidget<QAction>(w, "actionDailyPattern"), "Daily Pattern", "", "Daily Pattern", false, false},
        {formWidget<QAction>(w, "actionEnglisch"), "English", "", "English", true, false},
        {formWidget<QAction>(w, "actionDeutsch"), "Deutsch", "", "Deutsch", true, false},
        {formWidget<QAction>(w, "actionAutoSave"), "Auto Save Project", "", "Auto Save Project", true, true},
        {formWidget<QAction>(w, "actionZoomIn"), "Zoom In", "Ctrl++", "Zoom In", false, false},
        {formWidget<QAction>(w, "actionZoomOut"), "Zoom Out", "Ctrl+-", "Zoom Out", false, false},
        {formWidget<QAction>(w, "actionZoomFull"), "Zoom 100%", "Ctrl+0", "Zoom 100%", false, false},
        {formWidget<QAction>(w, "actionZoomWidth"), "Zoom Width", "", "Zoom Width", false, false},
        {formWidget<QAction>(w, "actionZoomHeight"), "Zoom Height", "", "Zoom Height", false, false},
        {formWidget<QAction>(w, "actionHelp"), "&Help", "F1", "Help", true, false},
        {formWidget<QAction>(w, "actionAbout"), "&About", "", "About", true, false},
        {formWidget<QAction>(w, "actionCheckUpdates"), "Check for Updates", "", "Check for Updates", true, false},
        {formWidget<QAction>(w, "actionAutoUpdate"), "Auto Version Check", "", "Auto Version Check", true, true},
    };
    for (const Row& r : rows) {
        const QString name = r.action->objectName();
        EXPECT_EQ(QString::fromLatin1(r.text), r.action->text()) << name.toStdString();
        // Comparing key sequences rather than strings ignores differences in spelling; an empty
        // string gives an empty sequence, which equals the one of an action without a shortcut.
        EXPECT_EQ(QKeySequence(QString::fromLatin1(r.shortcut)), r.action->shortcut()) << name.toStdString();
        EXPECT_EQ(QString::fromLatin1(r.toolTip), r.action->toolTip()) << name.toStdString();
        EXPECT_EQ(r.enabled, r.action->isEnabled()) << name.toStdString();
        EXPECT_EQ(r.checkable, r.action->isCheckable()) << name.toStdString();
        EXPECT_FALSE(r.action->icon().isNull()) << name.toStdString();
    }
    // The table's "Ctrl++" is itself parsed text with the plus sign as both separator and key.
    // Comparing with the key codes makes sure that the parser read it as Ctrl and Plus and not as
    // something empty.
    EXPECT_EQ(QKeySequence(Qt::CTRL | Qt::Key_Plus), formWidget<QAction>(w, "actionZoomIn")->shortcut());
    EXPECT_EQ(QKeySequence(Qt::ALT | Qt::Key_X), formWidget<QAction>(w, "actionExit")->shortcut());

    // The two options show a cross when off and a tick when on.
    for (QAction* option : {formWidget<QAction>(w, "actionAutoSave"), formWidget<QAction>(w, "actionAutoUpdate")}) {
        const QIcon icon = option->icon();
        // Both states are rendered at the size of the resource images, and the pixels are
        // compared, because two QIcon objects cannot be compared directly.
        const QImage off = icon.pixmap(QSize(32, 32), QIcon::Normal, QIcon::Off).toImage();
        const QImage on = icon.pixmap(QSize(32, 32), QIcon::Normal, QIcon::On).toImage();
        EXPECT_EQ(QIcon(QStringLiteral(":/new/prefix1/resources/false.png")).pixmap(32, 32).toImage(), off);
        EXPECT_EQ(QIcon(QStringLiteral(":/new/prefix1/resources/true.png")).pixmap(32, 32).toImage(), on);
    }
}

TEST_F(MainWindow, EnabledWithProjectRule)
{
    // The commands that make sense only with a project. The two lists are checked in every round
    // below, so a new command that depends on the project belongs here.
    const QList<QAction*> project = {formWidget<QAction>(w, "actionClose"), formWidget<QAction>(w, "actionSave"),
        formWidget<QAction>(w, "actionSaveAs"), formWidget<QAction>(w, "actionExportPDF"),
        formWidget<QAction>(w, "actionPrint"), formWidget<QAction>(w, "actionZoomIn"),
        formWidget<QAction>(w, "actionZoomOut"), formWidget<QAction>(w, "actionZoomFull"),
        formWidget<QAction>(w, "actionZoomWidth"), formWidget<QAction>(w, "actionZoomHeight"),
        formWidget<QAction>(w, "actionSettings"), formWidget<QAction>(w, "actionChooseData"),
        formWidget<QAction>(w, "actionCheckRecording"), formWidget<QAction>(w, "actionAppendRecording"),
        formWidget<QAction>(w, "actionLimits"), formWidget<QAction>(w, "actionLimitEpisodes"),
        formWidget<QAction>(w, "actionDailyPattern")};
    // These must stay usable whatever the project does: without New, Open and Exit a window with
    // no project would be a dead end.
    const QList<QAction*> always = {formWidget<QAction>(w, "actionNew"), formWidget<QAction>(w, "actionOpen"),
        formWidget<QAction>(w, "actionExit"), formWidget<QAction>(w, "actionEnglisch"),
        formWidget<QAction>(w, "actionDeutsch"), formWidget<QAction>(w, "actionAutoSave"),
        formWidget<QAction>(w, "actionHelp"), formWidget<QAction>(w, "actionAbout"),
        formWidget<QAction>(w, "actionCheckUpdates"), formWidget<QAction>(w, "actionAutoUpdate")};
    // On, off and on again: the second change to on shows that switching off can be undone, which
    // a single pair would leave open.
    for (bool on : {true, false, true}) {
        w->m_enableProjectActions(on);
        for (QAction* a : project)
            EXPECT_EQ(on, a->isEnabled()) << a->objectName().toStdString();
        EXPECT_EQ(on, formWidget<QPushButton>(w, "buttonData")->isEnabled());
        for (QAction* a : always)
            EXPECT_TRUE(a->isEnabled()) << a->objectName().toStdString();
    }

    // The window itself switches them with the project.
    w->m_enableProjectActions(false);
    // The actions were switched off just before, so finding them enabled afterwards shows that
    // opening the project did it.
    invokeNewProject(*w, true);
    ASSERT_NE(nullptr, w->m_chart());
    for (QAction* a : project)
        EXPECT_TRUE(a->isEnabled()) << a->objectName().toStdString();
    // A modified window would ask whether to save at the close. Clearing the mark lets the close
    // go through without an answer.
    w->setWindowModified(false);
    EXPECT_TRUE(invokeCloseProject(*w));
    for (QAction* a : project)
        EXPECT_FALSE(a->isEnabled()) << a->objectName().toStdString();
    EXPECT_FALSE(formWidget<QPushButton>(w, "buttonData")->isEnabled());
}

TEST_F(MainWindow, ChartSizeFollowsZoomAndWindow)
{
    // Without a project there is nothing to size and no scroll bar.
    invoke(*w, "s_resizeDisplay");
    EXPECT_EQ(Qt::ScrollBarAlwaysOff, formWidget<QScrollArea>(w, "scrollArea")->verticalScrollBarPolicy());

    invokeNewProject(*w, true);
    ASSERT_NE(nullptr, w->m_chart());
    // The chart takes the place of the scroll area's placeholder content; after the close the
    // placeholder is back, as the end of this test checks.
    EXPECT_EQ(w->m_chart(), formWidget<QScrollArea>(w, "scrollArea")->widget());
    EXPECT_EQ(Qt::ScrollBarAsNeeded, formWidget<QScrollArea>(w, "scrollArea")->horizontalScrollBarPolicy());
    EXPECT_EQ(Qt::ScrollBarAsNeeded, formWidget<QScrollArea>(w, "scrollArea")->verticalScrollBarPolicy());

    // The room left for the chart: the central widget less the side panel and fixed allowances.
    // With a central widget of 1000 x 700 and a panel of 192 this gives 794 x 692.
    auto available = [&] {
        return std::make_pair(
            formWidget<QWidget>(w, "centralwidget")->width() - formWidget<QFrame>(w, "frameSetup")->width() - 14,
            formWidget<QWidget>(w, "centralwidget")->height() - 8);
    };
    // Computed afresh at every call from the present window and base, so it has to be called after
    // the step it judges. A percentage scales the base, while the fitting modes work from the
    // available room.
    auto expected = [&](qint32 mode) {
        const auto [W, H] = available();
        return computeChartSize(mode, W, H, w->m_chartBase()).size;
    };
    auto chartSize = [&] { return ChartSize{w->m_chart()->width(), w->m_chart()->height()}; };

    // A new project starts with the whole chart visible, and that size becomes the base for the
    // percentages that follow.
    EXPECT_EQ(ZOOM_WHOLE_CHART, w->m_zoomMode());
    const ChartSize whole = expected(ZOOM_WHOLE_CHART);
    EXPECT_TRUE(whole == chartSize());
    EXPECT_EQ(whole.width, w->m_chartBase().width);
    EXPECT_EQ(whole.height, w->m_chartBase().height);

    // The first step in goes from the whole chart, taken as 100 %, to 150 %; the next adds another
    // 50.
    invoke(*w, "s_zoomIn");
    EXPECT_EQ(150, w->m_zoomMode());
    EXPECT_EQ(whole.width * 150 / 100, w->m_chart()->width());
    invoke(*w, "s_zoomIn");
    EXPECT_EQ(200, w->m_zoomMode());
    EXPECT_EQ(whole.width * 2, w->m_chart()->width());
    // The base stays put while percentages change. If it moved along, 200 % would be taken of an
    // already enlarged chart and the steps would multiply.
    EXPECT_EQ(whole.width, w->m_chartBase().width);

    // A resize of the window turns a percentage back into the whole chart.
    w->resize(w->width() - 40, w->height() - 30);
    // Sent directly so that the handler runs before the next line, whether or not the platform has
    // delivered its own resize event yet. The resize above has already changed the size that
    // expected() reads.
    QResizeEvent resize(w->size(), w->size());
    QCoreApplication::sendEvent(w.get(), &resize);
    EXPECT_EQ(ZOOM_WHOLE_CHART, w->m_zoomMode());
    EXPECT_TRUE(expected(ZOOM_WHOLE_CHART) == chartSize());

    invoke(*w, "s_zoomWidth");
    EXPECT_EQ(ZOOM_FIT_WIDTH, w->m_zoomMode());
    EXPECT_TRUE(expected(ZOOM_FIT_WIDTH) == chartSize());
    // Fitting to the width sets a new base as well, unlike the percentages.
    EXPECT_EQ(w->m_chart()->width(), w->m_chartBase().width);
    invoke(*w, "s_zoomHeight");
    EXPECT_EQ(ZOOM_FIT_HEIGHT, w->m_zoomMode());
    EXPECT_TRUE(expected(ZOOM_FIT_HEIGHT) == chartSize());
    // A step out from a fitted size starts at 100 % and takes 10 off. The 90 % applies to the base
    // left by the height fit: a base width of 801 gives 720, as the division drops the rest.
    invoke(*w, "s_zoomOut");
    EXPECT_EQ(90, w->m_zoomMode());
    EXPECT_EQ(w->m_chartBase().width * 90 / 100, w->m_chart()->width());
    invoke(*w, "s_zoomFull");
    EXPECT_EQ(ZOOM_WHOLE_CHART, w->m_zoomMode());

    // At 0 % the computed size is 0 x 0; the chart view itself keeps the minimum size of its
    // chart.
    for (int i = 0; i < 12; ++i)
        invoke(*w, "s_zoomOut");
    // If every step takes 10 as the first one did, twelve would lead from 100 to -20; the expected
    // 0 shows that the mode stops there and never turns negative.
    EXPECT_EQ(0, w->m_zoomMode());
    EXPECT_EQ(w->m_chart()->minimumSize(), w->m_chart()->size());
    EXPECT_LT(w->m_chart()->width(), 100);

    // The actions reach the same slots.
    formWidget<QAction>(w, "actionZoomFull")->trigger();
    // The trigger has to leave the 0 % state, so this fails if the action is not connected to its
    // slot.
    EXPECT_EQ(ZOOM_WHOLE_CHART, w->m_zoomMode());
    formWidget<QAction>(w, "actionZoomIn")->trigger();
    EXPECT_EQ(150, w->m_zoomMode());

    // The zoom mode and the base survive the project.
    w->setWindowModified(false);
    // The close must succeed before the checks below, which look at the state it leaves behind:
    // the mode is still 150, while scroll bars and content are back as they were without a
    // project.
    ASSERT_TRUE(invokeCloseProject(*w));
    EXPECT_EQ(150, w->m_zoomMode());
    EXPECT_EQ(Qt::ScrollBarAlwaysOff, formWidget<QScrollArea>(w, "scrollArea")->verticalScrollBarPolicy());
    EXPECT_EQ(QStringLiteral("scrollAreaWidgetContents"), scrollContent(*w));
}

TEST_F(MainWindow, ExitClosesTheWindow)
{
    formWidget<QAction>(w, "actionExit")->trigger();
    EXPECT_FALSE(w->isVisible());
    // The settings file must exist once the window has closed; it lies in the temporary settings,
    // so the user's own are not touched.
    EXPECT_TRUE(QFile::exists(settings.iniPath()));
}
