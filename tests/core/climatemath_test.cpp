// Humid-air arithmetic against published table values, the rules for unusable inputs, and the
// sample-by-sample derivation of a data set.

#include "analysis/ClimateMath.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

using namespace climate;

namespace {
bool missing(double v)
{
    return isValueMissing(v);
}
} // namespace

// Reference values of humidity tables (saturation vapour pressure and density over water, as
// in the usual handbook tables); the Magnus form meets them within its fitting error.
TEST(ClimateMath, WorkedValuesFromTables)
{
    struct Row {
        double t, rh;
        double absolute; // g/m^3
        double dew;      // degrees C
    };
    const std::vector<Row> rows = {
        {20, 50, 8.65, 9.3},
        {0, 100, 4.85, 0.0},
        {30, 80, 24.30, 26.2},
        {25, 60, 13.83, 16.7},
        {10, 100, 9.40, 10.0},
        {-10, 80, 1.89, -12.8}, // over supercooled water
        {35, 40, 15.84, 19.4},
    };
    for (const Row& r : rows) {
        EXPECT_NEAR(r.absolute, absoluteHumidity(r.t, r.rh), 0.15) << r.t << " C, " << r.rh << " %";
        EXPECT_NEAR(r.dew, dewPoint(r.t, r.rh), 0.1) << r.t << " C, " << r.rh << " %";
    }
    // Saturation vapour pressure in hPa, within half a percent of the table.
    const std::vector<std::pair<double, double>> pressures = {{0, 6.112}, {-10, 2.865}, {20, 23.39}, {30, 42.47}};
    for (const auto& p : pressures)
        EXPECT_NEAR(p.second, saturationVapourPressure(p.first), p.second * 0.005) << p.first << " C";
    // Saturated air has its own temperature as dew point, at both ends of the range.
    for (double t : {-45.0, -20.0, 0.0, 37.5, 60.0})
        EXPECT_NEAR(t, dewPoint(t, 100), 1e-9) << t;
}

TEST(ClimateMath, UnusableInputsGiveNoValue)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Row {
        double t, rh;
        bool absolute, dew; // whether each gives a value
    };
    const std::vector<Row> rows = {
        {VALUE_MISSING, 50, false, false}, // missing temperature
        {20, VALUE_MISSING, false, false}, // missing humidity
        {nan, 50, false, false},           // no numbers
        {20, nan, false, false},           //
        {inf, 50, false, false},           //
        {-inf, 50, false, false},          //
        {20, inf, false, false},           //
        {-45.0, 50, true, false},          // valid temperature, but the dew point lies below the range
        {-45.1, 100, false, false},        // beyond the range of the fit
        {60.0, 50, true, true},            // its upper end
        {60.5, 50, false, false},          //
        {20, -0.1, false, false},          // no physical humidity
        {20, 0, true, false},              // dry air: no water, and no dew point
        {20, 105.1, false, false},         // above the sensors' tolerance
        {-40, 50, true, false},            // dew point -46.5 C
    };
    for (const Row& r : rows) {
        EXPECT_EQ(r.absolute, !missing(absoluteHumidity(r.t, r.rh))) << r.t << " C, " << r.rh << " %";
        EXPECT_EQ(r.dew, !missing(dewPoint(r.t, r.rh))) << r.t << " C, " << r.rh << " %";
    }
    EXPECT_EQ(0.0, absoluteHumidity(20, 0));
    // Readings a little above saturation count as saturated air.
    for (double rh : {100.5, 103.0, 105.0}) {
        EXPECT_EQ(absoluteHumidity(15, 100), absoluteHumidity(15, rh)) << rh;
        EXPECT_EQ(dewPoint(15, 100), dewPoint(15, rh)) << rh;
    }
}

TEST(ClimateMath, DerivedSetIsPairedBySampleIndex)
{
    constexpr qint64 T0 = 1717200000000;
    ModelBuffers m;
    _chartDataType* set0 = m.data[0];
    _chartDataType* t = m.data[1];
    _chartDataType* rh = m.data[2];
    _chartDataType* tOut = m.data[3];
    _chartDataType* rhOut = m.data[4];
    _chartDataType* out = m.data[5];
    fillDataSet(*set0, 6, T0, 600000, [](int) { return 1.0; });
    fillDataSet(*t, 6, 0, 1, [](int k) { return 20.0 + k; }); // times of its own: set 0's count
    fillDataSet(*rh, 4, 0, 1, [](int) { return 50.0; });      // shorter than set 0
    fillDataSet(*tOut, 6, 0, 1, [](int) { return 0.0; });
    fillDataSet(*rhOut, 6, 0, 1, [](int) { return 100.0; });
    t->value[1] = VALUE_MISSING;
    rhOut->value[2] = 120.0;
    // Left over from an earlier use of the buffer.
    fillDataSet(*out, 9, 5, 5, [](int) { return 7.0; });

    deriveDataSet(DerivedKind::AbsoluteHumidity, *set0, {t, rh, nullptr, nullptr}, *out);
    ASSERT_EQ(6, out->count);
    for (int k = 0; k < 6; ++k)
        EXPECT_EQ(T0 + 600000 * k, out->time[k]) << k;
    EXPECT_EQ(absoluteHumidity(20, 50), out->value[0]);
    EXPECT_TRUE(missing(out->value[1]));
    EXPECT_EQ(absoluteHumidity(23, 50), out->value[3]);
    EXPECT_TRUE(missing(out->value[4])); // beyond the humidity set's count
    EXPECT_TRUE(missing(out->value[5]));
    for (int k = 6; k < 9; ++k) {
        EXPECT_EQ(0, out->time[k]) << k;
        EXPECT_EQ(0.0, out->value[k]) << k;
    }

    deriveDataSet(DerivedKind::DewPoint, *set0, {t, rh, nullptr, nullptr}, *out);
    EXPECT_EQ(dewPoint(22, 50), out->value[2]);

    deriveDataSet(DerivedKind::HumidityDifference, *set0, {t, rh, tOut, rhOut}, *out);
    EXPECT_NEAR(absoluteHumidity(20, 50) - 4.848, out->value[0], 0.001);
    EXPECT_TRUE(missing(out->value[1])); // inside missing
    EXPECT_TRUE(missing(out->value[2])); // outside humidity out of range
    EXPECT_NEAR(absoluteHumidity(23, 50) - absoluteHumidity(0, 100), out->value[3], 1e-12);
    // The difference without an outside pair has nothing to subtract.
    deriveDataSet(DerivedKind::HumidityDifference, *set0, {t, rh, nullptr, nullptr}, *out);
    EXPECT_TRUE(missing(out->value[0]));

    // A damaged count reads no further than the buffers.
    set0->count = MAX_SAMPLES + 5;
    t->count = -3;
    deriveDataSet(DerivedKind::AbsoluteHumidity, *set0, {t, rh, nullptr, nullptr}, *out);
    EXPECT_EQ(MAX_SAMPLES, out->count);
    EXPECT_TRUE(missing(out->value[0]));
}
