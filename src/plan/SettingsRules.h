#pragma once

// The rules of the two settings dialogs that need no widgets: the correction of an entered
// axis range, the rule for the charted date range, the checks on shown data sets and axes,
// the clamping of stored values into what the dialogs' widgets can show, and the comparison
// that tells whether an accepted dialog changed what a save writes.

#include "ChartFormat.h"
#include "model/ChartModel.h"

#include <QtGlobal>

// The limits the dialogs' widgets offer; the line widths are the chart's LINE_WIDTH_MIN and
// LINE_WIDTH_MAX (ChartFormat.h).
constexpr double SETTINGS_AXIS_LIMIT = 1000000.0;
constexpr int SETTINGS_MAX_DECIMALS = 6;
// More shown value axes than this do not fit beside the plot.
constexpr int SETTINGS_MAX_AXES = 6;

struct AxisLimits {
    double min = 0.0;
    double max = 0.0;
};

// An entered axis range as it is stored: a maximum below the minimum is raised to it, and a
// span below 1.0 is widened by 0.5 on each side.
AxisLimits g_correctedAxisRange(double min, double max);

// A stored axis limit as the spin boxes can show it: inside +-SETTINGS_AXIS_LIMIT, and 0 for
// a value that is no number.
double g_axisLimitForEdit(double value);

// An axis limit as a spin box with `decimals` shows it (and gives it back): rounded to them.
double g_axisLimitAsShown(double value, int decimals);

// The axis limit to store after editing: the stored one as long as the spin box still holds
// what it was shown with (at the decimals it was shown with), so that merely showing a limit
// finer than its decimals (9.5 at 0 decimals) and pressing OK does not round it; otherwise the
// edited one.
double g_keptAxisLimit(double stored, int shownDecimals, double edited);

// The stored line width and decimals as the spin boxes can show them.
int g_lineWidthForEdit(int width);
int g_decimalsForEdit(int decimals);

// Takes the edited begin and end of the charted range into the settings: begin is raised to
// the first sample's time, end lowered to the last; when begin is then not before end, both
// fall back to the whole recording. Only when an edit differs from the stored value is the
// visible range reset to the new range; otherwise the zoom stays. Returns whether it was.
bool g_applyDateRange(settingsT& settings, qint64 begin, qint64 end);

// The checks an accepted settings dialog must pass, in the order they are made, over data
// sets 0 to dataCount - 1.
enum class ShownCheck {
    Ok,
    NoDataShown, // no data set is shown
    NoAxisShown, // no shown data set has its value axis
    TooManyAxes, // more than SETTINGS_MAX_AXES shown data sets have their value axis
};
ShownCheck g_checkShown(const settingsT& settings);

// True when a save would write something else for `after` than for `before`. The time of
// the last change is left out: every accepted dialog stamps it, also when nothing changed.
bool g_settingsDifferForSave(const settingsT& before, const settingsT& after);
