#pragma once

#include "model/ChartModel.h"

#include <cmath>

// Every value strictly between these bounds is a usable sample: it truncates to an integer
// whose low 32 bits cannot be 0xBAADF00D, and it is finite. Sensor values always lie here,
// which lets the per-sample loops test a whole block with two comparisons per value.
constexpr double SENSOR_RANGE_LOW = VALUE_MISSING_LOW;
constexpr double SENSOR_RANGE_HIGH = VALUE_MISSING;

inline bool g_inSensorRange(double value)
{
    return value > SENSOR_RANGE_LOW && value < SENSOR_RANGE_HIGH;
}

// True for a sample the chart cannot use: the missing-value marker, and NaN or infinity
// (which only a damaged file holds and which would spoil a curve's drawing and the legend
// figures).
inline bool g_isInvalidValue(double value)
{
    if (g_inSensorRange(value))
        return false;
    return !std::isfinite(value) || isValueMissing(value);
}
