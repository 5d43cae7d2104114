#include "LXChartClass.h"

#include "RecordingCheckDialogClass.h"
#include "ToolTipClass.h"

// The recording check's window and the view of the spans it shows.

void LXChartClass::s_checkRecording()
{
    const RecordingCheckResult result = g_checkRecording(settings, data, stateLog);
    if (checkDialog == nullptr) {
        checkDialog = new RecordingCheckDialogClass(this);
        connect(checkDialog, &RecordingCheckDialogClass::m_showSpan, this, &LXChartClass::m_showSpan);
        connect(checkDialog, &RecordingCheckDialogClass::m_showHelp, this, &LXChartClass::s_showHelp);
        // Data set names edited meanwhile reach the open window.
        connect(this, &LXChartClass::m_projectChanged, checkDialog, [this] { checkDialog->m_refreshNames(settings); });
    }
    checkDialog->m_setResult(result);
    checkDialog->show();
    checkDialog->raise();
    checkDialog->activateWindow();
}

bool LXChartClass::m_showSpan(qint64 begin, qint64 end)
{
    const ChartView view = g_viewForSpan(settings, TimeSpan{begin, end});
    if (!view.changed)
        return false;
    const settingsT before = settings;
    settings.beginTime = view.beginTime;
    settings.endTime = view.endTime;
    settings.viewBegin = view.viewBegin;
    settings.viewEnd = view.viewEnd;
    if (view.rangeChanged)
        settings.rangeCount = countRange(settings, *data[0]);
    // The curve moves away from the callout's anchor; the next hover places it again.
    toolTip->hide();
    m_displayChart(this, false);
    m_reportChange(before);
    return true;
}
