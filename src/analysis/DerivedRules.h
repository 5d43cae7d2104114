#pragma once

// The rules of the derived data sets that need no widgets: which data sets look like a
// temperature or a relative humidity, which of them the dialog offers first, the place words
// of a set's name that the default names carry, and how the new set joins the project as an
// ordinary data set.

#include "ClimateMath.h"
#include "model/ChartModel.h"

#include <QString>

// The units the new sets get, Latin-1 as the unit fields hold them.
constexpr const char DERIVED_UNIT_DENSITY[] = "g/m\xB3";
constexpr const char DERIVED_UNIT_DEGREES[] = "\xB0"
                                              "C";

// What a set's unit says about its values. Units are free text, so only the usual spellings
// count: degrees Celsius ("°C", "° C", "C", "degC"), and any unit with a percent sign.
enum class UnitLook { Temperature, Humidity, Other, None };
UnitLook g_unitLook(const QString& unit);

// What a data set holds, from its unit or, without a unit, from the words of its name
// ("Temp", "Temperatur", "rel. Feuchte", "Humidity", "RH" and the like). A dew point is no
// air temperature and an absolute humidity no relative one: both count as Other.
enum class Quantity { Temperature, Humidity, Other };
Quantity g_quantityOf(const settingsT& settings, int set);

// Inside or outside, from the place words of a set's name ("Innen", "Inside", "Aussen",
// "Außen", "Outside" and the like).
enum class Place { Inside, Outside, Unknown };
Place g_placeOf(const settingsT& settings, int set);

// The words of a set's name without those that name its quantity, as written: "Innen" of
// "Temp. Innen", "Innen Zone I" of "rel. Feuchte Innen Zone I". Empty when nothing is left.
QString g_locationOf(const settingsT& settings, int set);

// The data sets the dialog offers first: a temperature and the relative humidity of the same
// place, inside where the names tell, and the outside pair for the difference. Indices are
// always within 0..dataCount - 1 (0 for an empty project).
struct DerivedInputChoice {
    int temperature = 0;
    int humidity = 0;
    int outsideTemperature = 0;
    int outsideHumidity = 0;
};
DerivedInputChoice g_preselectDerivedInputs(const settingsT& settings);

// The command needs two data sets to pick from and room for one more.
bool g_canAddDerivedSet(const settingsT& settings);

// What the dialog hands to the chart object.
struct DerivedRequest {
    climate::DerivedKind kind = climate::DerivedKind::AbsoluteHumidity;
    DerivedInputChoice inputs;
    QString name;
    QString unit;
    int decimals = 1;
    quint32 color = 0;
};

// The unit and decimals a kind gets unless the user changes them.
QString g_derivedDefaultUnit(climate::DerivedKind kind);
int g_derivedDefaultDecimals(climate::DerivedKind kind);

// The line flags data set `set` gets when it joins the project: shown, with the axis flags of
// a new project's set at that index (sets 0 to 2 with a left axis, 3 to 5 with a right axis,
// later ones without). The axis is left hidden when the other shown sets already show as many
// axes as the chart settings allow, so the project keeps passing their checks.
quint32 g_derivedLineFlags(const settingsT& settings, int set);

// Number of samples of data set 0 for which the request gives a value.
int g_derivedValueCount(const ModelRef& model, const DerivedRequest& request);

// Appends the derived set as data set dataCount: samples at data set 0's times, name, unit,
// colour, decimals (clamped to 0..6), line width 1, value type 0, the importers' automatic
// axis range, g_derivedLineFlags; dataCount grows by one and changedTime becomes `now`.
// Returns the new set's index, or -1 (nothing changed) when the project is full or an input
// index is not one of its sets.
int g_appendDerivedSet(const ModelRef& model, const DerivedRequest& request, quint32 now);
