#include "ClimateMath.h"

#include <cmath>
#include <cstring>

namespace climate {

namespace {
bool isUsableNumber(double v)
{
    return std::isfinite(v) && !isValueMissing(v);
}

// b * t / (c + t), the exponent of the Magnus form.
double magnusExponent(double t)
{
    return MAGNUS_B * t / (MAGNUS_C_DEGREES + t);
}

// The value of sample k of an input, VALUE_MISSING where the input holds none.
double sampleAt(const _chartDataType* d, int k)
{
    if (d == nullptr || k < 0 || k >= qBound(0, d->count, MAX_SAMPLES))
        return VALUE_MISSING;
    return d->value[k];
}
} // namespace

bool isValidTemperature(double t)
{
    return isUsableNumber(t) && t >= TEMPERATURE_MIN && t <= TEMPERATURE_MAX;
}

double usableHumidity(double rh)
{
    if (!isUsableNumber(rh) || rh < 0.0 || rh > HUMIDITY_SATURATED_TOLERANCE)
        return VALUE_MISSING;
    return rh > 100.0 ? 100.0 : rh;
}

double saturationVapourPressure(double t)
{
    return MAGNUS_A_HPA * std::exp(magnusExponent(t));
}

double absoluteHumidity(double t, double rh)
{
    const double h = usableHumidity(rh);
    if (!isValidTemperature(t) || isValueMissing(h))
        return VALUE_MISSING;
    const double vapourPressurePa = h / 100.0 * saturationVapourPressure(t) * 100.0;
    return vapourPressurePa / (WATER_VAPOUR_GAS_CONSTANT * (t + ZERO_CELSIUS_KELVIN)) * 1000.0;
}

double dewPoint(double t, double rh)
{
    const double h = usableHumidity(rh);
    if (!isValidTemperature(t) || isValueMissing(h) || h <= 0.0)
        return VALUE_MISSING;
    const double gamma = std::log(h / 100.0) + magnusExponent(t);
    const double td = MAGNUS_C_DEGREES * gamma / (MAGNUS_B - gamma);
    // The fit does not reach below its range; such dry air gets no value rather than a guess.
    if (!(td >= TEMPERATURE_MIN))
        return VALUE_MISSING;
    return td;
}

double derivedValue(DerivedKind kind, const DerivedInputs& in, int k)
{
    const double t = sampleAt(in.temperature, k);
    const double rh = sampleAt(in.humidity, k);
    switch (kind) {
    case DerivedKind::AbsoluteHumidity:
        return absoluteHumidity(t, rh);
    case DerivedKind::DewPoint:
        return dewPoint(t, rh);
    case DerivedKind::HumidityDifference: {
        const double inside = absoluteHumidity(t, rh);
        const double outside = absoluteHumidity(sampleAt(in.outsideTemperature, k), sampleAt(in.outsideHumidity, k));
        if (isValueMissing(inside) || isValueMissing(outside))
            return VALUE_MISSING;
        return inside - outside;
    }
    }
    return VALUE_MISSING;
}

void deriveDataSet(DerivedKind kind, const _chartDataType& data0, const DerivedInputs& in, _chartDataType& out)
{
    const int n = qBound(0, data0.count, MAX_SAMPLES);
    const int previous = qBound(0, out.count, MAX_SAMPLES);
    for (int k = 0; k < n; ++k) {
        const double v = derivedValue(kind, in, k);
        out.time[k] = data0.time[k];
        out.value[k] = v;
    }
    // What an earlier use left beyond the new count is zeroed, as the file stores whole buffers.
    if (previous > n) {
        std::memset(&out.time[n], 0, sizeof(out.time[0]) * size_t(previous - n));
        std::memset(&out.value[n], 0, sizeof(out.value[0]) * size_t(previous - n));
    }
    out.count = n;
}

} // namespace climate
