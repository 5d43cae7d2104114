#include "LumentraxClass.h"

#include "chart/LXChartClass.h"

// The analyses of the Data menu belong to the open project's chart object.

void LumentraxClass::m_connectAnalyses()
{
    connect(ui.actionLimits, &QAction::triggered, this, [this] {
        if (chart)
            chart->s_editLimits();
    });
    connect(ui.actionLimitEpisodes, &QAction::triggered, this, [this] {
        if (chart)
            chart->s_limitEpisodes();
    });
    connect(ui.actionDailyPattern, &QAction::triggered, this, [this] {
        if (chart)
            chart->s_dailyPattern();
    });
}
