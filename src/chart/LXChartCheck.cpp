#include "LXChartClass.h"

#include "RecordingCheckDialogClass.h"
#include "ToolTipClass.h"
#include "plan/WindowPlacement.h"

#include <QScreen>

// The recording check's window and the view of the spans it shows.

void LXChartClass::s_checkRecording()
{
    const RecordingCheckResult result = g_checkRecording(model.settings, model.data, model.stateLog);
    if (checkDialog == nullptr) {
        checkDialog = new RecordingCheckDialogClass(this);
        connect(checkDialog, &RecordingCheckDialogClass::m_showSpan, this, &LXChartClass::m_showSpan);
        connect(checkDialog, &RecordingCheckDialogClass::m_showHelp, this, &LXChartClass::s_showHelp);
        // Data set names edited meanwhile reach the open window.
        connect(this, &LXChartClass::m_projectChanged, checkDialog,
            [this] { checkDialog->m_refreshNames(model.settings); });
    }
    checkDialog->m_setResult(result);
    if (!checkDialog->isVisible() && !checkDialog->placed) {
        // Beside the chart rather than over it (a dialog opens centred on its owner): a row
        // zooms the chart, which should stay in sight. Once placed, it stays where the user
        // puts it.
        checkDialog->placed = true;
        const QRect shown(viewport()->mapToGlobal(QPoint(0, 0)), viewport()->size());
        const QWidget* area = dialogParent ? dialogParent : this;
        const QRect visible = shown & QRect(area->mapToGlobal(QPoint(0, 0)), area->size());
        if (const QScreen* screen = this->screen()) {
            const QRect place = g_besideOrBelow(checkDialog->size(), checkDialog->minimumSizeHint(),
                visible.isEmpty() ? shown : visible, screen->availableGeometry());
            checkDialog->resize(place.size());
            checkDialog->move(place.topLeft());
        }
    }
    checkDialog->show();
    checkDialog->raise();
    checkDialog->activateWindow();
}

bool LXChartClass::m_showSpan(qint64 begin, qint64 end)
{
    const ChartView view = g_viewForSpan(model.settings, TimeSpan{begin, end});
    if (!view.changed)
        return false;
    const settingsT before = model.settings;
    model.settings.beginTime = view.beginTime;
    model.settings.endTime = view.endTime;
    model.settings.viewBegin = view.viewBegin;
    model.settings.viewEnd = view.viewEnd;
    if (view.rangeChanged)
        model.settings.rangeCount = countRange(model.settings, *model.data[0]);
    // The curve moves away from the callout's anchor; the next hover places it again.
    toolTip->hide();
    m_displayChart(this, false);
    m_reportChange(before);
    return true;
}
