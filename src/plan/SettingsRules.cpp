#include "SettingsRules.h"

#include <QString>

#include <cmath>
#include <cstring>

AxisLimits g_correctedAxisRange(double min, double max)
{
    if (max < min)
        max = min;
    if (max - min < 1.0) {
        min -= 0.5;
        max += 0.5;
    }
    return {min, max};
}

double g_axisLimitForEdit(double value)
{
    if (std::isnan(value))
        return 0.0;
    return qBound(-SETTINGS_AXIS_LIMIT, value, SETTINGS_AXIS_LIMIT);
}

double g_axisLimitAsShown(double value, int decimals)
{
    // What the toolkit's double spin box does to every value it is given.
    return QString::number(value, 'f', decimals).toDouble();
}

double g_keptAxisLimit(double stored, int shownDecimals, double edited)
{
    const double shown = g_axisLimitForEdit(stored);
    // A value the box could not show as it is (no number, out of range) is stored as shown.
    if (shown != stored)
        return edited;
    return edited == g_axisLimitAsShown(shown, shownDecimals) ? stored : edited;
}

int g_lineWidthForEdit(int width)
{
    return qBound(LINE_WIDTH_MIN, width, LINE_WIDTH_MAX);
}

int g_decimalsForEdit(int decimals)
{
    return qBound(0, decimals, SETTINGS_MAX_DECIMALS);
}

bool g_applyDateRange(settingsT& settings, qint64 begin, qint64 end)
{
    const bool changed = begin != settings.beginTime || end != settings.endTime;
    if (begin < settings.firstTime)
        begin = settings.firstTime;
    if (end > settings.lastTime)
        end = settings.lastTime;
    if (begin >= end) {
        begin = settings.firstTime;
        end = settings.lastTime;
    }
    settings.beginTime = begin;
    settings.endTime = end;
    if (changed) {
        settings.viewBegin = begin;
        settings.viewEnd = end;
    }
    return changed;
}

ShownCheck g_checkShown(const settingsT& settings)
{
    const int n = qBound(0, settings.dataCount, MAX_DATA_SETS);
    int shown = 0;
    int axes = 0;
    for (int i = 0; i < n; ++i) {
        if (!(settings.lineFlags[i] & LINE_ENABLED))
            continue;
        ++shown;
        if (settings.lineFlags[i] & LINE_AXIS)
            ++axes;
    }
    if (shown == 0)
        return ShownCheck::NoDataShown;
    if (axes == 0)
        return ShownCheck::NoAxisShown;
    if (axes > SETTINGS_MAX_AXES)
        return ShownCheck::TooManyAxes;
    return ShownCheck::Ok;
}

bool g_settingsDifferForSave(const settingsT& before, const settingsT& after)
{
    settingsT stamped = after;
    stamped.changedTime = before.changedTime;
    // The record is saved as its bytes, so its bytes are what tells a change (a NaN limit
    // equals itself here, as it does in the file).
    return std::memcmp(&before, &stamped, sizeof(settingsT)) != 0; // NOLINT(bugprone-suspicious-memory-comparison)
}
