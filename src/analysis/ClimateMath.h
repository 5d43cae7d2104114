#pragma once

// Humid-air arithmetic for data sets derived from a temperature and a relative humidity:
// saturation vapour pressure over water, absolute humidity (water vapour density) and dew
// point, and the sample-by-sample derivation of a whole data set.
//
// Saturation vapour pressure over plane water after the Magnus form
//     e_s(t) = a * exp(b * t / (c + t)),   t in degrees Celsius,
// with a = 6.112 hPa, b = 17.62, c = 243.12 degrees C. These are the coefficients of
// D. Sonntag (1990), "Important new values of the physical constants of 1986, vapour pressure
// formulations based on the ITS-90, and psychrometer formulae", Z. Meteorol. 70(5), as the WMO
// Guide to Instruments and Methods of Observation (WMO-No. 8, annex on humidity formulae)
// gives them for -45 to 60 degrees C. Relative humidity is by convention stated with respect
// to water also below 0 degrees C, so the form over water is used throughout.
//
// Absolute humidity from the ideal gas law for the vapour, rho = e / (R_v * T), with the
// specific gas constant of water vapour R_v = 461.52 J/(kg K) and T = t + 273.15 K.

#include "model/ChartModel.h"

namespace climate {

constexpr double MAGNUS_A_HPA = 6.112;
constexpr double MAGNUS_B = 17.62;
constexpr double MAGNUS_C_DEGREES = 243.12;
constexpr double WATER_VAPOUR_GAS_CONSTANT = 461.52; // J/(kg K)
constexpr double ZERO_CELSIUS_KELVIN = 273.15;

// The temperatures, inclusive, for which the coefficients above are fitted. A temperature
// outside gives no value, and neither does a dew point that would lie outside.
constexpr double TEMPERATURE_MIN = -45.0;
constexpr double TEMPERATURE_MAX = 60.0;

// Capacitive humidity sensors read a few percent above 100 in condensing air (fog, wet
// sensor), within their stated tolerance. Readings up to this bound count as saturated air
// (100 %); anything above, or below 0 %, is no physical reading and gives no value.
constexpr double HUMIDITY_SATURATED_TOLERANCE = 105.0;

// True when t is a usable temperature: a finite number, not VALUE_MISSING, within
// TEMPERATURE_MIN..TEMPERATURE_MAX.
bool isValidTemperature(double t);

// A reading of relative humidity as used by the formulas: rh within 0..100, 100 for readings
// above 100 up to HUMIDITY_SATURATED_TOLERANCE; VALUE_MISSING for anything else (missing,
// NaN, infinite, negative, too high).
double usableHumidity(double rh);

// Saturation vapour pressure over water in hPa at t degrees Celsius (no range check).
double saturationVapourPressure(double t);

// Water vapour density in g/m^3 of air at t degrees Celsius and rh percent relative humidity;
// VALUE_MISSING when either input is unusable.
double absoluteHumidity(double t, double rh);

// Dew point in degrees Celsius of air at t degrees Celsius and rh percent relative humidity
// (the inverted Magnus form); VALUE_MISSING when either input is unusable, for rh 0 (dry air
// has none) and when the dew point would lie below TEMPERATURE_MIN.
double dewPoint(double t, double rh);

// What a derived data set holds at each sample.
enum class DerivedKind {
    AbsoluteHumidity,   // g/m^3 from one temperature and relative humidity
    DewPoint,           // degrees C from one temperature and relative humidity
    HumidityDifference, // g/m^3, absolute humidity of the inside pair minus the outside pair
};

// The input data sets of a derivation. The outside pair is read only for HumidityDifference.
struct DerivedInputs {
    const _chartDataType* temperature = nullptr;
    const _chartDataType* humidity = nullptr;
    const _chartDataType* outsideTemperature = nullptr;
    const _chartDataType* outsideHumidity = nullptr;
};

// The value derived from sample index k of each input: VALUE_MISSING where an input is null,
// does not hold index k (at or beyond its count) or gives no usable value there.
double derivedValue(DerivedKind kind, const DerivedInputs& inputs, int k);

// Fills `out` with one sample per sample of data set 0: the time of data0's sample k and the
// value derived from sample k of each input (all sets of a project share data set 0's sample
// times), valued by derivedValue(). Counts are clamped to 0..MAX_SAMPLES; samples that out
// held beyond the new count are zeroed. `out` may not be one of the inputs.
void deriveDataSet(DerivedKind kind, const _chartDataType& data0, const DerivedInputs& inputs, _chartDataType& out);

} // namespace climate
