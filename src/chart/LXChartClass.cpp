#include "LXChartClass.h"

#include "RecordingCheckDialogClass.h"
#include "ToolTipClass.h"
#include "analysis/StateShares.h"
#include "dialogs/ProgressDialogClass.h"
#include "dialogs/Prompter.h"
#include "plan/ChartPlan.h"
#include "plan/PlainText.h"
#include "plan/SettingsRules.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateTime>
#include <QFile>
#include <QGridLayout>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QLayout>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <QToolButton>
#include <QTreeWidget>
#include <QtCharts/QLineSeries>

#include <cstring>

namespace {
constexpr int SHARES_NAME_COLUMN = 0;
constexpr int SHARES_SHARE_COLUMN = 1;

// A small square in a state band's colour, framed so that the pale colour shows on white.
QIcon bandSwatch(quint32 argb)
{
    QPixmap pixmap(12, 12);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setPen(QColor(Qt::darkGray));
    painter.setBrush(QColor::fromRgba(argb));
    painter.drawRect(1, 1, 9, 9);
    return QIcon(pixmap);
}

// The state box asks for the height of all its rows but needs none: the side panel is short
// of height in every window (its rows already share less than they ask for), and the check
// boxes above come first. So the box keeps what the grid can spare, shows as many states as fit
// with a scroll bar for the others, and shows nothing rather than a sliver when not even one
// state fits (a window near its minimum size). Its width follows the panel, never the other
// way round.
//
// Its height is that of the most rows it has shown: zoomed to fewer states, or hidden with the
// state mode (its place is kept), it leaves the data-set rows above it where they are, so that
// a quick click still finds the row it aimed at.
class StateSharesView : public QTreeWidget {
public:
    QSize sizeHint() const override
    {
        mostRows_ = qMax(mostRows_, topLevelItemCount());
        return QSize(0, heightFor(mostRows_));
    }
    QSize minimumSizeHint() const override { return QSize(0, 0); }

protected:
    // The box's own resize (resizeEvent only hears of the viewport's, which a hidden viewport
    // no longer gets).
    bool event(QEvent* event) override
    {
        if (event->type() == QEvent::Resize) {
            const bool room = height() >= heightFor(1);
            if (room != viewport()->isVisibleTo(this)) {
                setFrameShape(room ? QFrame::StyledPanel : QFrame::NoFrame);
                setVerticalScrollBarPolicy(room ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
                viewport()->setVisible(room);
            }
        }
        return QTreeWidget::event(event);
    }

private:
    mutable int mostRows_ = 0;

    int heightFor(int rows) const
    {
        const int row = topLevelItemCount() > 0 ? sizeHintForRow(0) : fontMetrics().height();
        return rows * row + 2 * style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
    }
};

QTreeWidget* makeStateSharesView()
{
    auto* view = new StateSharesView();
    view->setObjectName(QStringLiteral("stateSharesView"));
    view->setColumnCount(2);
    // The names and percentages speak for themselves below the state mode's check box; a
    // header would cost a row the panel does not have.
    view->setHeaderHidden(true);
    view->setRootIsDecorated(false);
    view->setUniformRowHeights(true);
    view->setSelectionMode(QAbstractItemView::NoSelection);
    view->setFocusPolicy(Qt::NoFocus);
    view->setTextElideMode(Qt::ElideRight);
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    QHeaderView* header = view->header();
    header->setStretchLastSection(false);
    header->setSectionsMovable(false);
    header->setSectionResizeMode(SHARES_NAME_COLUMN, QHeaderView::Stretch);
    header->setSectionResizeMode(SHARES_SHARE_COLUMN, QHeaderView::ResizeToContents);
    return view;
}
} // namespace

LXChartClass::LXChartClass(QWidget* parent, QString* pProjectDir, QString* pImportDir, QGridLayout* setupGrid)
    : QtCharts::QChartView(static_cast<QWidget*>(nullptr))
    , model(static_cast<quint32>(QDateTime::currentSecsSinceEpoch()))
{
    if (pProjectDir)
        projectDir = *pProjectDir;
    if (pImportDir)
        importDir = *pImportDir;
    dialogParent = parent;

    // The panel's controls stand in a grid of the panel's own, spaced as the main window's
    // grid would space them, so that the panel looks as if they stood in that grid.
    sidePanel = new QWidget();
    sidePanel->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    auto* grid = new QGridLayout(sidePanel);
    grid->setContentsMargins(0, 0, 0, 0);
    if (setupGrid) {
        grid->setHorizontalSpacing(setupGrid->horizontalSpacing());
        grid->setVerticalSpacing(setupGrid->verticalSpacing());
    }
    const QIcon setupIcon(QStringLiteral(":/new/prefix1/resources/settings.png"));
    for (int i = 0; i < MAX_DATA_SETS; ++i) {
        lineCheckBox[i] = new QCheckBox();
        lineCheckBox[i]->setEnabled(false);
        lineCheckBox[i]->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
        lineSetupButton[i] = new QToolButton();
        lineSetupButton[i]->setEnabled(false);
        lineSetupButton[i]->setIcon(setupIcon);
        lineSetupButton[i]->setIconSize(QSize(16, 16));
        grid->addWidget(lineCheckBox[i], i, 0);
        grid->addWidget(lineSetupButton[i], i, 1);
    }
    stateModeCheckBox = new QCheckBox();
    stateModeCheckBox->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    stateLabel = new QLabel();
    // Plain text: its two centred lines (state, then time) are joined by a line break.
    stateLabel->setTextFormat(Qt::PlainText);
    stateLabel->setAlignment(Qt::AlignCenter);
    stateLabel->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    stateLabel->setMinimumHeight(48);
    stateSharesView = makeStateSharesView();
    grid->addWidget(stateModeCheckBox, 16, 0);
    grid->addWidget(stateLabel, 17, 0, 1, 2);
    grid->addWidget(stateSharesView, 18, 0, 1, 2);
    // The state box stays hidden until a project with state information is loaded.
    stateModeCheckBox->hide();
    stateSharesView->hide();
    if (setupGrid) {
        setupGrid->addWidget(sidePanel, 0, 0);
        // Shown now rather than from the queued call the grid leaves for it, so that the
        // window's layout knows the panel before the chart is sized beside it.
        if (sidePanel->parentWidget())
            sidePanel->show();
    }

    toolTip = new ToolTipClass(nullptr);
    m_retranslateSidePanel();
}

LXChartClass::~LXChartClass()
{
    // The callout may be a child item of the installed chart; detach it before the chart
    // (owned by the view base) deletes its items.
    if (toolTip && toolTip->parentItem())
        toolTip->setParentItem(nullptr);
    if (toolTip && toolTip->scene())
        toolTip->scene()->removeItem(toolTip);
    // With its controls, wherever it stands.
    delete sidePanel;
    delete toolTip;
}

void LXChartClass::m_detach(QWidget* keeper)
{
    hide();
    if (sidePanel)
        sidePanel->setParent(this); // out of the window's grid, and hidden
    if (checkDialog)
        checkDialog->hide();
    setParent(keeper); // and stays hidden there
}

QString* LXChartClass::m_getImportDir()
{
    return &importDir;
}

ModelRef LXChartClass::m_model()
{
    return model.ref();
}

ChartSource LXChartClass::m_chartSource()
{
    return ChartSource{&model.settings, model.data, model.stateLog, model.workData, model.workStates};
}

void LXChartClass::m_fillSidePanel()
{
    const int n = qBound(0, model.settings.dataCount, MAX_DATA_SETS);
    for (int i = 0; i < n; ++i) {
        lineCheckBox[i]->setText(g_literalMnemonicText(g_buffer2QString(model.settings.name[i], NAME_SIZE)));
        lineCheckBox[i]->setEnabled(true);
        lineCheckBox[i]->setChecked((model.settings.lineFlags[i] & LINE_ENABLED) != 0);
        lineSetupButton[i]->setEnabled(true);
        connect(lineCheckBox[i], &QCheckBox::stateChanged, this, &LXChartClass::s_enableLine, Qt::UniqueConnection);
        connect(lineSetupButton[i], &QToolButton::clicked, this, &LXChartClass::s_setupLine, Qt::UniqueConnection);
    }
    if (model.settings.hasStateLog) {
        QSizePolicy policy = stateSharesView->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        stateSharesView->setSizePolicy(policy);
        stateModeCheckBox->setVisible(true);
        stateModeCheckBox->setChecked(true);
        model.settings.flags |= SETTINGS_STATE_MODE;
        connect(stateModeCheckBox, &QCheckBox::stateChanged, this, &LXChartClass::s_enableLine, Qt::UniqueConnection);
    }
    // The names may widen the panel. Its layouts would pass the new width on one event-loop
    // pass at a time, after the loader has built the chart; laid out now, the window sizes the
    // chart beside the panel's final width before that build, and builds it once.
    for (QWidget* w = sidePanel; w; w = w->parentWidget()) {
        if (QLayout* layout = w->layout())
            layout->activate();
    }
}

void LXChartClass::m_refreshStateShares(qint64 begin, qint64 end)
{
    // Part of the state mode, like the bands and the state label.
    if (!model.settings.hasStateLog || !(model.settings.flags & SETTINGS_STATE_MODE)) {
        stateSharesView->hide();
        return;
    }
    const StateShares shares = g_stateSharesOf(model.settings, *model.data[0], *model.stateLog, begin, end);
    const QVector<int> codes = shares.order();
    // The rows are kept and only their texts change, so that a drag step lays nothing out
    // again while the same states stay in view.
    const bool resized = stateSharesView->topLevelItemCount() != codes.size();
    while (stateSharesView->topLevelItemCount() > codes.size())
        delete stateSharesView->takeTopLevelItem(stateSharesView->topLevelItemCount() - 1);
    while (stateSharesView->topLevelItemCount() < codes.size())
        stateSharesView->addTopLevelItem(new QTreeWidgetItem());
    for (int k = 0; k < codes.size(); ++k) {
        const int code = codes[k];
        QTreeWidgetItem* item = stateSharesView->topLevelItem(k);
        const QString name = airDomoStateText(code);
        const QString share = g_stateShareText(shares.share(code));
        const QVariant known = item->data(SHARES_NAME_COLUMN, Qt::UserRole);
        if (!known.isValid() || g_isRunningState(known.toInt()) != g_isRunningState(code))
            item->setIcon(SHARES_NAME_COLUMN, bandSwatch(g_isRunningState(code) ? GREEN_BAND_ARGB : RED_BAND_ARGB));
        item->setData(SHARES_NAME_COLUMN, Qt::UserRole, code);
        item->setText(SHARES_NAME_COLUMN, name);
        item->setText(SHARES_SHARE_COLUMN, share);
        item->setTextAlignment(SHARES_SHARE_COLUMN, Qt::AlignRight | Qt::AlignVCenter);
        const QString tip = tr("%1: %2, %3").arg(name, share, g_stateDurationText(shares.durationMs[code]));
        item->setToolTip(SHARES_NAME_COLUMN, tip);
        item->setToolTip(SHARES_SHARE_COLUMN, tip);
    }
    // A new row count changes the height the box asks for.
    if (resized)
        stateSharesView->updateGeometry();
    // A chart object without a window (the export tool, benchmarks) leaves its panel alone.
    if (sidePanel->parentWidget())
        stateSharesView->show();
}

void LXChartClass::m_retranslateSidePanel()
{
    stateModeCheckBox->setText(tr("Show airDomo Mode"));
    stateSharesView->setToolTip(tr("Share of the charted time in each controller state"));
    // The state under the pointer is written again at the pointer's next move.
    stateLabel->clear();
    if (model.settings.hasStateLog && (model.settings.flags & SETTINGS_STATE_MODE))
        m_refreshStateShares(model.settings.viewBegin, model.settings.viewEnd);
}

void LXChartClass::m_refreshLineCheckBox(int i)
{
    if (i < 0 || i >= MAX_DATA_SETS)
        return;
    QCheckBox* box = lineCheckBox[i];
    box->setText(g_literalMnemonicText(g_buffer2QString(model.settings.name[i], NAME_SIZE)));
    box->disconnect();
    box->setChecked((model.settings.lineFlags[i] & LINE_ENABLED) != 0);
    connect(box, &QCheckBox::stateChanged, this, &LXChartClass::s_enableLine);
}

void LXChartClass::m_reportChange(const settingsT& before)
{
    if (g_settingsDifferForSave(before, model.settings))
        s_projectChanged();
}

void LXChartClass::s_enableLine()
{
    const settingsT before = model.settings;
    const int n = qBound(0, model.settings.dataCount, MAX_DATA_SETS);
    int stillShown = 0;
    for (int i = 0; i < n; ++i) {
        if (lineCheckBox[i]->isChecked() && (model.settings.lineFlags[i] & LINE_ENABLED))
            ++stillShown;
    }
    for (int i = 0; i < n; ++i) {
        if (lineCheckBox[i]->isChecked())
            model.settings.lineFlags[i] |= LINE_ENABLED;
        else
            model.settings.lineFlags[i] &= ~LINE_ENABLED;
    }
    if (stillShown == 0 || n == 0) {
        // Checking the box would re-enter this slot; the bit is what the build reads.
        const QSignalBlocker block(lineCheckBox[0]);
        lineCheckBox[0]->setChecked(true);
        model.settings.lineFlags[0] |= LINE_ENABLED;
    }
    if (stateModeCheckBox->isChecked()) {
        model.settings.flags |= SETTINGS_STATE_MODE;
    } else {
        model.settings.flags &= ~SETTINGS_STATE_MODE;
        stateLabel->clear();
    }
    m_displayChart(this, false);
    m_reportChange(before);
}

void LXChartClass::s_projectChanged()
{
    emit m_projectChanged();
}

void LXChartClass::s_showHelp(QWidget* parent, QString* page)
{
    emit m_showHelp(parent, page);
}

QString LXChartClass::m_beginImport(const QString& filter, const QString& caption)
{
    return Prompter::instance().openFileName(dialogParent, caption, importDir, filter);
}

bool LXChartClass::m_finishImport(const QString& path, const JobResult& result, ImportJobHost& host)
{
    switch (result.error) {
    case JobError::None:
        break;
    case JobError::OpenFailed:
        // Before any wait cursor and progress dialog.
        Prompter::instance().critical(dialogParent, tr("Lumentrax Error"), tr("Error reading file!"));
        return false;
    case JobError::AirDomoSideFiles:
        return m_returnExtError(nullptr, nullptr, nullptr, host.dialog());
    default:
        // With the file and the system's reason beneath, where the core knows them.
        return m_returnError(nullptr, host.dialog(), result.message, result.detail);
    }
    // Filled once the side files have given the data sets their names and shown flags, so
    // no box runs its slot while the model is still being completed.
    m_fillSidePanel();
    if (ProgressDialogClass* progress = host.dialog())
        progress->deleteLater();
    QApplication::restoreOverrideCursor();
    m_displayChart(this, false);
    const int slash = path.lastIndexOf(QLatin1Char('/'));
    if (slash >= 0)
        importDir = path.left(slash);
    return true;
}

bool LXChartClass::m_returnError(QFile* file, QDialog* progress, QString message, const QString& informative)
{
    if (file)
        file->close();
    if (progress) {
        // Deferred deletion waits for the event loop; hidden now, the window-modal dialog
        // neither stands behind the message nor blocks the window until then.
        progress->hide();
        progress->deleteLater();
    }
    QApplication::restoreOverrideCursor();
    Prompter::instance().warning(dialogParent, tr("Lumentrax Error"), message, informative);
    return false;
}

bool LXChartClass::m_returnExtError(QFile* statusFile, QFile* parameterFile, QFile* cardFile, QDialog* progress)
{
    for (QFile* f : {statusFile, parameterFile, cardFile}) {
        if (f)
            f->close();
    }
    return m_returnError(nullptr, progress, tr("Error while loading additional airDomo files!"));
}

bool ChartJobHost::ask(const QString& text)
{
    QApplication::setOverrideCursor(Qt::ArrowCursor);
    const auto answer = Prompter::instance().question(
        parent_, LXChartClass::tr("Lumentrax"), text, QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    QApplication::restoreOverrideCursor();
    return answer == QMessageBox::Yes;
}

void ChartJobHost::warn(const QString& text)
{
    QApplication::setOverrideCursor(Qt::ArrowCursor);
    Prompter::instance().warning(parent_, LXChartClass::tr("Lumentrax Error"), text);
    QApplication::restoreOverrideCursor();
}

void ChartJobHost::progress(int value)
{
    if (progress_)
        progress_->m_setProgress(value);
}

void ChartJobHost::detailProgress(int value)
{
    if (progress_)
        progress_->m_setDetailProgress(value);
}

ImportJobHost::ImportJobHost(QWidget* parent, const QString& detail)
    : ChartJobHost(parent, nullptr)
    , detail_(detail)
{
}

void ImportJobHost::begin()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    progress_ = new ProgressDialogClass(parent_, LXChartClass::tr("Importing Sampling Data..."), detail_);
}
