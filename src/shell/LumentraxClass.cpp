#include "LumentraxClass.h"

#include "StartScreenClass.h"
#include "analysis/DerivedRules.h"
#include "chart/LXChartClass.h"

#include <QAction>
#include <QDataStream>
#include <QLayout>
#include <QResizeEvent>
#include <QToolBar>

#include <functional>
#include <utility>

namespace {
// Calls back after every size change of the watched widget.
class SizeWatcher : public QObject {
public:
    SizeWatcher(QWidget* watched, std::function<void()> changed)
        : QObject(watched)
        , changed_(std::move(changed))
    {
        watched->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Resize)
            changed_();
        return false;
    }

private:
    std::function<void()> changed_;
};
} // namespace

LumentraxClass::LumentraxClass(QString pAppDir)
    : QMainWindow(nullptr)
{
    auto* start = new StartScreenClass();

    ui.setupUi(this);
    emptyContent = ui.scrollAreaWidgetContents;
    appDir = std::move(pAppDir);
    m_buildLayoutDefaults();

    m_readSettings();

    connect(ui.actionNew, &QAction::triggered, this, qOverload<>(&LumentraxClass::s_newProject));
    connect(ui.actionOpen, &QAction::triggered, this, qOverload<>(&LumentraxClass::s_openProject));
    connect(ui.actionClose, &QAction::triggered, this, &LumentraxClass::s_closeProject);
    connect(ui.actionExit, &QAction::triggered, this, &LumentraxClass::s_exit);
    connect(ui.actionEnglisch, &QAction::triggered, this, &LumentraxClass::s_english);
    connect(ui.actionDeutsch, &QAction::triggered, this, &LumentraxClass::s_deutsch);
    connect(ui.actionAutoSave, &QAction::toggled, this, &LumentraxClass::s_autoSave);
    connect(ui.actionZoomIn, &QAction::triggered, this, &LumentraxClass::s_zoomIn);
    connect(ui.actionZoomOut, &QAction::triggered, this, &LumentraxClass::s_zoomOut);
    connect(ui.actionZoomFull, &QAction::triggered, this, &LumentraxClass::s_zoomFull);
    connect(ui.actionZoomWidth, &QAction::triggered, this, &LumentraxClass::s_zoomWidth);
    connect(ui.actionZoomHeight, &QAction::triggered, this, &LumentraxClass::s_zoomHeight);
    connect(ui.actionHelp, &QAction::triggered, this, qOverload<>(&LumentraxClass::s_help));
    connect(ui.actionAbout, &QAction::triggered, this, &LumentraxClass::s_about);
    connect(ui.actionCheckUpdates, &QAction::triggered, this, &LumentraxClass::s_update);
    connect(ui.actionAddDerived, &QAction::triggered, this, &LumentraxClass::s_addDerived);
    connect(ui.actionCheckRecording, &QAction::triggered, this, &LumentraxClass::s_checkRecording);
    connect(ui.actionAppendRecording, &QAction::triggered, this, &LumentraxClass::s_appendRecording);
    m_connectAnalyses();
    // The side panel widens while an import fills it (an airDomo recording shows its state box)
    // and whenever a data set's name or the language changes its texts; the chart follows
    // every change of its width, so that it never reaches under the panel behind a scroll
    // bar. A new chart, not shown yet, only takes its size, so that the import builds it once,
    // at its final size.
    new SizeWatcher(ui.frameSetup, [this] {
        if (ui.frameSetup->width() == panelWidth)
            return;
        panelWidth = ui.frameSetup->width();
        if (chart)
            s_resizeDisplay();
    });

    start->m_waitForStartScreen();
    start->deleteLater();

    statusBar()->hide();
    show();
}

LumentraxClass::~LumentraxClass()
{
    delete chart;
    chart = nullptr;
    // Charts of closed projects whose deferred deletion has not come yet.
    qDeleteAll(findChildren<LXChartClass*>(QString(), Qt::FindDirectChildrenOnly));
    // A top-level window of its own: nothing else would delete a help window still open.
    delete helpWindow;
    helpWindow = nullptr;
    // Out of the scroll area while a chart was shown; otherwise the scroll area owns it.
    if (emptyContent && !emptyContent->parent())
        delete emptyContent;
}

namespace {
// A window geometry in the toolkit's own format (version 3.0): screen 0, not maximised, not
// full screen. The screen width is left 0 so the toolkit does not refuse the default on a
// screen of another size.
QByteArray geometryDefault(const QRect& normal)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream.setVersion(QDataStream::Qt_4_0);
    stream << quint32(0x1D9D0CB) << quint16(3) << quint16(0) << normal << normal << qint32(0) << quint8(0) << quint8(0)
           << qint32(0) << normal;
    return bytes;
}
} // namespace

void LumentraxClass::m_buildLayoutDefaults()
{
    defaultMainGeometry = geometryDefault(QRect(295, 137, 1191, 771));
    defaultHelpGeometry = geometryDefault(QRect(451, 64, 973, 904));

    // Tool-bar states are recorded by the toolkit itself: the four bars in one top row, the
    // zoom bar before the help bar.
    insertToolBar(ui.toolBarView, ui.toolBarHelp);
    defaultMainState = saveState(0);

    QMainWindow help;
    auto* bar = new QToolBar(&help);
    bar->setObjectName(QStringLiteral("ToolBarHelp"));
    help.addToolBar(Qt::TopToolBarArea, bar);
    defaultHelpState = help.saveState(0);
}

void LumentraxClass::m_enableProjectActions(bool on)
{
    QAction* const actions[] = {ui.actionClose, ui.actionSave, ui.actionSaveAs, ui.actionExportPDF, ui.actionPrint,
        ui.actionZoomIn, ui.actionZoomOut, ui.actionZoomFull, ui.actionZoomWidth, ui.actionZoomHeight,
        ui.actionSettings, ui.actionChooseData, ui.actionCheckRecording, ui.actionAppendRecording, ui.actionLimits,
        ui.actionLimitEpisodes, ui.actionDailyPattern};
    for (QAction* a : actions)
        a->setEnabled(on);
    ui.buttonData->setEnabled(on);
    m_enableAddDerived();
}

void LumentraxClass::m_enableAddDerived()
{
    ui.actionAddDerived->setEnabled(chart && g_canAddDerivedSet(chart->m_settings()));
}

void LumentraxClass::s_addDerived()
{
    if (!chart)
        return;
    const qint32 before = chart->m_settings().dataCount;
    chart->s_addDerivedData();
    m_enableAddDerived();
    if (chart->m_settings().dataCount == before)
        return;
    // The new set's name may widen the side panel; the chart then takes the width that is left,
    // instead of reaching under the panel behind a scroll bar.
    for (QWidget* w = chart->m_sidePanel(); w; w = w->parentWidget()) {
        if (QLayout* layout = w->layout())
            layout->activate();
    }
    s_resizeDisplay();
}

void LumentraxClass::s_exit()
{
    close();
}

void LumentraxClass::s_zoomIn()
{
    zoomMode = zoomInMode(zoomMode);
    s_resizeDisplay();
}

void LumentraxClass::s_zoomOut()
{
    zoomMode = zoomOutMode(zoomMode);
    s_resizeDisplay();
}

void LumentraxClass::s_zoomFull()
{
    zoomMode = ZOOM_WHOLE_CHART;
    s_resizeDisplay();
}

void LumentraxClass::s_zoomWidth()
{
    zoomMode = ZOOM_FIT_WIDTH;
    s_resizeDisplay();
}

void LumentraxClass::s_zoomHeight()
{
    zoomMode = ZOOM_FIT_HEIGHT;
    s_resizeDisplay();
}

void LumentraxClass::s_checkRecording()
{
    if (chart)
        chart->s_checkRecording();
}

void LumentraxClass::s_appendRecording()
{
    if (chart)
        chart->m_appendRecording();
}

void LumentraxClass::s_resizeDisplay()
{
    // A new chart that an import is still filling is not the scroll area's content yet: it only
    // takes its size, so that the import builds it once, at the size it is shown at; the scroll
    // bars stay as they are around the empty content until the chart takes its place.
    const bool shown = chart && ui.scrollArea->widget() == chart;
    if (!chart || shown) {
        const Qt::ScrollBarPolicy bars = chart ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff;
        ui.scrollArea->setHorizontalScrollBarPolicy(bars);
        ui.scrollArea->setVerticalScrollBarPolicy(bars);
    }
    if (!chart)
        return;

    const qint32 w = ui.centralwidget->width() - ui.frameSetup->width() - 14;
    const qint32 h = ui.centralwidget->height() - 8;
    const ChartSizing sizing = computeChartSize(zoomMode, w, h, {baseWidth, baseHeight});
    baseWidth = sizing.base.width;
    baseHeight = sizing.base.height;

    const QSize size(sizing.size.width, sizing.size.height);
    if (chart->size() == size)
        return;
    if (shown && !chartLoading)
        chart->m_resizeChart(size);
    else
        chart->resize(size);
}

void LumentraxClass::resizeEvent(QResizeEvent* event)
{
    Q_UNUSED(event)
    if (zoomIsPercentage(zoomMode))
        zoomMode = ZOOM_WHOLE_CHART;
    s_resizeDisplay();
}
