/*
 * Fetches the limits that apply to the current model from the shared LimitStore and turns them
 * into shaded spans on the chart and figures in the episodes window. Nothing here keeps a copy of
 * the limits: m_limits asks the store on each call, so an edit takes effect once it is stored and
 * the chart and window are rebuilt. The episodes and daily pattern windows are created on first
 * use, then reused and refilled when m_projectChanged fires while they are visible.
 */
#include "LXChartClass.h"

#include "DailyPatternDialogClass.h"
#include "LimitEpisodesDialogClass.h"
#include "LimitStore.h"
#include "LimitsDialogClass.h"
#include "ToolTipClass.h"
#include "analysis/RecordingCheck.h"
#include "chartview/LimitShading.h"
#include "dialogs/ProgressDialogClass.h"
#include "plan/LegendStats.h"

#include <QtCharts/QChart>

// The climate limits of the project, their shaded episodes and windows, and the daily pattern.

QVector<ClimateLimit> LXChartClass::m_limits() const
{
    return g_limitsForModel(model.settings, LimitStore::instance().limits());
}

QVector<ShadedSpan> LXChartClass::m_limitSpans() const
{
    if (model.settings.dataCount <= 0 || model.data[0] == nullptr)
        return {};
    // Over the whole charted range, so that a drag brings the shaded episodes along.
    return g_limitSpans(model.settings, model.data, m_limits(), model.settings.beginTime, model.settings.endTime);
}

// Empty spans are still attached when the chart already carries shading, so that spans of limits
// since removed do not stay; a chart with neither is left alone.
void LXChartClass::m_shadeLimits(QtCharts::QChart* chart, bool overBands)
{
    const QVector<ShadedSpan> spans = m_limitSpans();
    if (!spans.isEmpty() || LimitShading::of(chart) != nullptr)
        LimitShading::attach(chart, spans, overBands);
}

void LXChartClass::m_refreshLimitFigures(qint64 begin, qint64 end)
{
    // Only an open window needs them; the wheel and drag steps stay as fast as before.
    if (episodesDialog == nullptr || !episodesDialog->isVisible() || model.settings.dataCount <= 0)
        return;
    QVector<LimitFigures> shown;
    // The window is found once from data set 0 and shared by all limits, and the figures follow
    // the order of m_limits, as in s_limitEpisodes.
    const SampleWindow window = g_sampleWindow(*model.data[0], begin, end);
    for (const ClimateLimit& l : m_limits())
        shown.append(g_limitEpisodes(*model.data[0], *model.data[l.dataSet], l, window));
    episodesDialog->m_setFigures(shown);
}

void LXChartClass::s_editLimits()
{
    if (model.settings.dataCount <= 0 || !RunningJob::mayStartWork())
        return;
    LimitsDialogClass dialog(this, model.settings, m_limits());
    connect(&dialog, &LimitsDialogClass::m_showHelp, this, &LXChartClass::s_showHelp);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Stored before the redraw and refill below, since s_limitEpisodes reads the limits back
    // through m_limits.
    LimitStore::instance().setLimits(
        g_replaceModelLimits(model.settings, LimitStore::instance().limits(), dialog.m_limits()));
    // The limits live in the preferences, not in the project: nothing to save here.
    toolTip->hide();
    m_displayChart(this, false);
    if (episodesDialog && episodesDialog->isVisible())
        s_limitEpisodes();
}

void LXChartClass::s_limitEpisodes()
{
    if (model.settings.dataCount <= 0)
        return;
    // The connections are made only on creation; repeating them on each call would run the refill
    // several times per project change.
    if (episodesDialog == nullptr) {
        episodesDialog = new LimitEpisodesDialogClass(this);
        connect(episodesDialog, &LimitEpisodesDialogClass::m_showSpan, this, &LXChartClass::m_showSpan);
        connect(episodesDialog, &LimitEpisodesDialogClass::m_showHelp, this, &LXChartClass::s_showHelp);
        // A new range or new names reach the open window.
        connect(this, &LXChartClass::m_projectChanged, episodesDialog, [this] {
            if (episodesDialog->isVisible())
                s_limitEpisodes();
        });
    }
    const QVector<ClimateLimit> limits = m_limits();
    QVector<LimitFigures> charted;
    QVector<LimitFigures> shown;
    // One entry per limit goes into both lists, so equal indexes mean the same limit: charted
    // covers the whole data range, shown only the current view.
    for (const ClimateLimit& l : limits) {
        charted.append(g_limitEpisodes(
            *model.data[0], *model.data[l.dataSet], l, model.settings.beginTime, model.settings.endTime));
        shown.append(g_limitEpisodes(
            *model.data[0], *model.data[l.dataSet], l, model.settings.viewBegin, model.settings.viewEnd));
    }
    episodesDialog->m_setEpisodes(model.settings, limits, charted, g_medianStep(*model.data[0]));
    episodesDialog->m_setFigures(shown);
    episodesDialog->show();
    episodesDialog->raise();
    episodesDialog->activateWindow();
}

void LXChartClass::s_dailyPattern()
{
    if (model.settings.dataCount <= 0)
        return;
    if (patternDialog == nullptr) {
        patternDialog = new DailyPatternDialogClass(this);
        connect(patternDialog, &DailyPatternDialogClass::m_showHelp, this, &LXChartClass::s_showHelp);
        // With patternDialog as context object, the connection ends when the dialog is destroyed.
        // A hidden dialog is skipped, as the call below refills it before it shows again.
        connect(this, &LXChartClass::m_projectChanged, patternDialog, [this] {
            if (patternDialog->isVisible())
                patternDialog->m_setModel(model.settings, model.data, model.settings.beginTime, model.settings.endTime);
        });
    }
    patternDialog->m_setModel(model.settings, model.data, model.settings.beginTime, model.settings.endTime);
    patternDialog->show();
    patternDialog->raise();
    patternDialog->activateWindow();
}
