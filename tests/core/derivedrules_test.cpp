// The rules of derived data sets: what units and names say, the sets the dialog offers first,
// the line flags a new set gets, and the new set as it joins the model.

#include "analysis/DerivedRules.h"

#include "TestSupport.h"
#include "import/AirDomo.h"
#include "import/ImportCommon.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

using climate::DerivedKind;

namespace {
const QString DEG = QString::fromLatin1(DERIVED_UNIT_DEGREES);

struct Named {
    const char* name; // Latin-1
    QString unit;
};

settingsT withSets(const std::vector<Named>& sets)
{
    settingsT s;
    initSettings(s, 1000);
    s.dataCount = int(sets.size());
    for (size_t i = 0; i < sets.size(); ++i) {
        g_char2Buffer(s.name[i], sets[i].name, NAME_SIZE);
        g_qString2Buffer(s.unit[i], sets[i].unit, UNIT_SIZE);
    }
    return s;
}

void expectChoice(const settingsT& s, int t, int h, int tOut, int hOut, const char* what)
{
    const DerivedInputChoice c = g_preselectDerivedInputs(s);
    EXPECT_EQ(t, c.temperature) << what;
    EXPECT_EQ(h, c.humidity) << what;
    EXPECT_EQ(tOut, c.outsideTemperature) << what;
    EXPECT_EQ(hOut, c.outsideHumidity) << what;
}
} // namespace

TEST(DerivedRules, UnitsAndNamesTellTheQuantity)
{
    const std::vector<std::pair<QString, UnitLook>> units = {
        {DEG, UnitLook::Temperature},
        {QString::fromLatin1("\xB0 C"), UnitLook::Temperature},
        {QStringLiteral(" c "), UnitLook::Temperature},
        {QStringLiteral("degC"), UnitLook::Temperature},
        {QStringLiteral("%"), UnitLook::Humidity},
        {QStringLiteral("% r.F."), UnitLook::Humidity},
        {QStringLiteral("%RH"), UnitLook::Humidity},
        {QStringLiteral("g/kg"), UnitLook::Other},
        {QString::fromLatin1("\260F"), UnitLook::Other},
        {QStringLiteral("K"), UnitLook::Other},
        {QStringLiteral("  "), UnitLook::None},
    };
    for (const auto& u : units)
        EXPECT_EQ(u.second, g_unitLook(u.first)) << u.first.toStdString();

    struct Row {
        Named set;
        Quantity quantity;
        Place place;
    };
    const std::vector<Row> rows = {
        {{"Temp. Innen", QString()}, Quantity::Temperature, Place::Inside}, // by name
        {{"rel. Feuchte Innen", QString()}, Quantity::Humidity, Place::Inside},
        {{"abs. Feuchte Innen", QString()}, Quantity::Other, Place::Inside},        // absolute, not relative
        {{"Taupunkt Innen", DEG}, Quantity::Other, Place::Inside},                  // a dew point is no air temperature
        {{"Cellar", DEG}, Quantity::Temperature, Place::Unknown},                   // by unit
        {{"Temperature", QStringLiteral("%")}, Quantity::Humidity, Place::Unknown}, // the unit wins
        {{"Air", QString()}, Quantity::Other, Place::Unknown},                      // nothing to tell
        {{"RH Au\337en", QString()}, Quantity::Humidity, Place::Outside},
    };
    std::vector<Named> sets;
    for (const Row& r : rows)
        sets.push_back(r.set);
    const settingsT s = withSets(sets);
    for (int i = 0; i < s.dataCount; ++i) {
        EXPECT_EQ(rows[size_t(i)].quantity, g_quantityOf(s, i)) << i;
        EXPECT_EQ(rows[size_t(i)].place, g_placeOf(s, i)) << i;
    }
    EXPECT_EQ(Quantity::Other, g_quantityOf(s, 8)); // beyond dataCount
    EXPECT_EQ(QStringLiteral("Innen"), g_locationOf(s, 0));
    EXPECT_EQ(QStringLiteral("Innen"), g_locationOf(s, 1));
    EXPECT_EQ(QStringLiteral("Air"), g_locationOf(s, 6));
    EXPECT_EQ(QString::fromLatin1("Au\337en"), g_locationOf(s, 7));
}

TEST(DerivedRules, PreselectsTheInsideAndOutsidePairs)
{
    // The fixed airDomo layout: outside, inside, zone I, zone II.
    settingsT airDomo;
    initSettings(airDomo, 1000);
    airDomo.dataCount = 12;
    for (int i = 0; i < 12; ++i)
        applyAirDomoSetLayout(airDomo, i, airDomoSetLayout(i));
    expectChoice(airDomo, 4, 5, 1, 2, "airDomo");

    // A controller CSV: names without units.
    expectChoice(
        withSets({{"Temp. Innen", QString()}, {"rel. Feuchte Innen", QString()}, {"abs. Feuchte Innen", QString()},
            {"Temp. Aussen", QString()}, {"rel. Feuchte Aussen", QString()}, {"Taupunkt Innen", QString()}}),
        0, 1, 3, 4, "controller CSV");

    // Outside first; the room's pair by its shared location, the outside humidity by its place.
    expectChoice(withSets({{"Humidity outdoor", QStringLiteral("%")}, {"Air outdoor", DEG}, {"Kitchen", DEG},
                     {"Kitchen", QStringLiteral("%")}}),
        2, 3, 1, 0, "units only");

    // A shortened room name still pairs, ahead of an earlier humidity of another room.
    const DerivedInputChoice rooms = g_preselectDerivedInputs(withSets(
        {{"rel. Feuchte Bad", QString()}, {"Temp. Schlafzimmer", QString()}, {"rel. Feuchte Schlafz.", QString()}}));
    EXPECT_EQ(1, rooms.temperature);
    EXPECT_EQ(2, rooms.humidity);

    // Nothing recognisable: the first sets in order, never beyond the project.
    expectChoice(
        withSets({{"A", QString()}, {"B", QString()}, {"C", QString()}, {"D", QString()}}), 0, 1, 2, 3, "no hints");
    const DerivedInputChoice two = g_preselectDerivedInputs(withSets({{"A", QString()}, {"B", QString()}}));
    for (int index : {two.temperature, two.humidity, two.outsideTemperature, two.outsideHumidity})
        EXPECT_TRUE(index == 0 || index == 1) << index;
}

TEST(DerivedRules, NewSetKeepsTheProjectWithinTheAxisChecks)
{
    settingsT s;
    initSettings(s, 1000);
    for (int count : {-1, 0, 1, 16, 17})
        EXPECT_FALSE(g_canAddDerivedSet((s.dataCount = count, s))) << count;
    for (int count : {2, 15})
        EXPECT_TRUE(g_canAddDerivedSet((s.dataCount = count, s))) << count;

    // A visible axis, left among the first three sets, else right; also behind sets whose
    // defaults have no axis.
    s.dataCount = 1;
    EXPECT_EQ(LINE_ENABLED | LINE_AXIS, g_derivedLineFlags(s, 1));
    s.dataCount = 4;
    EXPECT_EQ(LINE_ENABLED | LINE_AXIS | LINE_AXIS_RIGHT, g_derivedLineFlags(s, 4));
    s.dataCount = 12;
    s.lineFlags[5] = LINE_ENABLED;
    EXPECT_EQ(LINE_ENABLED | LINE_AXIS | LINE_AXIS_RIGHT, g_derivedLineFlags(s, 12)) << "five axes shown";
    s.lineFlags[5] = LINE_ENABLED | LINE_AXIS | LINE_AXIS_RIGHT;
    EXPECT_EQ(LINE_ENABLED | LINE_AXIS_RIGHT, g_derivedLineFlags(s, 12)) << "six axes shown";

    // Six shown axes among the others: the set's axis stays hidden. A hidden set's axis does
    // not count.
    s.dataCount = 7;
    for (int i = 0; i < 7; ++i)
        s.lineFlags[i] = LINE_ENABLED | LINE_AXIS;
    s.lineFlags[6] = LINE_AXIS;
    s.lineFlags[2] = LINE_ENABLED;
    EXPECT_EQ(LINE_ENABLED | LINE_AXIS, g_derivedLineFlags(s, 2)) << "five others";
    s.lineFlags[6] = LINE_ENABLED | LINE_AXIS;
    EXPECT_EQ(LINE_ENABLED, g_derivedLineFlags(s, 2)) << "six others";
}

TEST(DerivedRules, AppendedSetIsAnOrdinaryDataSet)
{
    constexpr qint64 T0 = 1717200000000;
    ModelBuffers m;
    settingsT& s = m.settings;
    s.dataCount = 3;
    fillDataSet(*m.data[0], 5, T0, 600000, [](int k) { return 20.0 + k; });
    fillDataSet(*m.data[1], 5, T0, 600000, [](int k) { return 40.0 + 10 * k; });
    fillDataSet(*m.data[2], 5, T0, 600000, [](int) { return 1.0; });
    m.data[1]->value[2] = 130.0; // no humidity
    // A slot that held something before (a damaged or hand-made file).
    fillDataSet(*m.data[3], 8, 1, 1, [](int) { return 5.0; });
    s.lineWidth[3] = 9;
    s.valueType[3] = 8;

    DerivedRequest r;
    r.kind = DerivedKind::AbsoluteHumidity;
    r.inputs = {0, 1, 0, 0};
    r.name = QStringLiteral("Abs. humidity (Innen)");
    r.unit = QString::fromLatin1(DERIVED_UNIT_DENSITY);
    r.decimals = 9;
    r.color = 0xFF123456u;
    EXPECT_EQ(4, g_derivedValueCount(m.ref(), r));

    ASSERT_EQ(3, g_appendDerivedSet(m.ref(), r, 4242));
    EXPECT_EQ(4, s.dataCount);
    EXPECT_EQ(4242u, s.changedTime);
    const _chartDataType& d = *m.data[3];
    ASSERT_EQ(5, d.count);
    for (int k = 0; k < 5; ++k)
        EXPECT_EQ(T0 + 600000 * k, d.time[k]);
    EXPECT_NEAR(6.90, d.value[0], 0.01); // 20 C at 40 %
    EXPECT_TRUE(isValueMissing(d.value[2]));
    EXPECT_NEAR(17.36, d.value[4], 0.01); // 24 C at 80 %
    EXPECT_EQ(0.0, d.value[5]);
    EXPECT_EQ(r.name, g_buffer2QString(s.name[3], NAME_SIZE));
    EXPECT_EQ(0, std::memcmp(s.unit[3], "g/m\xB3\0\0\0\0", UNIT_SIZE));
    EXPECT_EQ(0xFF123456u, s.color[3]);
    EXPECT_EQ(6, s.decimals[3]);
    EXPECT_EQ(1, s.lineWidth[3]);
    EXPECT_EQ(0, s.valueType[3]);
    EXPECT_EQ(LINE_ENABLED | LINE_AXIS | LINE_AXIS_RIGHT, s.lineFlags[3]);
    // The importers' automatic range: 6.90..17.36 with a margin of 0.71.
    EXPECT_EQ(6.0, s.axisMin[3]);
    EXPECT_EQ(18.0, s.axisMax[3]);

    // An input that is no set of the project, or a full project: nothing changes.
    const settingsT before = s;
    r.inputs.humidity = 4; // the new set itself is no input
    EXPECT_EQ(-1, g_appendDerivedSet(m.ref(), r, 1));
    r.inputs.humidity = 1;
    r.kind = DerivedKind::HumidityDifference;
    r.inputs.outsideHumidity = -1;
    EXPECT_EQ(-1, g_appendDerivedSet(m.ref(), r, 1));
    EXPECT_EQ(0, g_derivedValueCount(m.ref(), r));
    EXPECT_EQ(0, std::memcmp(&before, &s, sizeof(settingsT)));
    r.inputs.outsideHumidity = 2;
    s.dataCount = MAX_DATA_SETS;
    EXPECT_EQ(-1, g_appendDerivedSet(m.ref(), r, 1));
    EXPECT_EQ(MAX_DATA_SETS, s.dataCount);
}
