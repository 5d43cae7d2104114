#pragma once

// airDomo controllers write their operating state and parameter settings as three side files
// next to the sensor recording, in the recording's own container (controller CSV or binary
// sampling log). This unit finds and reads them, owns the controller state codes and their
// display texts, gives the sensor data sets their fixed airDomo layout and filters
// implausible sensor values.

#include "model/ChartModel.h"
#include "model/JobHost.h"

#include <QByteArray>
#include <QString>

class SampleWorkBuffer;

// The title of the sensor recording of an airDomo set (CSV title line, binary header title).
constexpr char AIRDOMO_MAIN_TITLE[] = "SENSORWERTE";

// ---- Controller state codes --------------------------------------------------------------

constexpr qint8 STATE_MANUAL_OFF = 0;
constexpr qint8 STATE_SCHEDULER_OFF = 1;
constexpr qint8 STATE_FROST_PROTECTION = 2;
constexpr qint8 STATE_TOO_COLD = 3;
constexpr qint8 STATE_TOO_HOT = 4;
constexpr qint8 STATE_CONDITIONS_OK = 5;
constexpr qint8 STATE_WEATHER_ADVERSE = 6;
constexpr qint8 STATE_SENSOR_ALARM = 7;
constexpr qint8 STATE_SENSOR_IN_ALARM = 8;
constexpr qint8 STATE_SENSOR_OUT_ALARM = 9;
constexpr qint8 STATE_NO_DATA = 10;
constexpr qint8 STATE_MANUAL_ON = 11;
constexpr qint8 STATE_SYSTEM_RUNNING = 12;

// State code of one status-log entry from its inputs a, b, c, d.
qint8 airDomoStateCode(quint32 a, quint32 b, qint32 c, quint32 d);

// Display text of a state code, translated (context "LXChartClass"); codes outside 0..12
// read as "Manual Off".
QString airDomoStateText(int code);

// ---- Fixed layout and plausibility ------------------------------------------------------

// The unit of the temperature sets, degrees Celsius in Latin-1.
constexpr const char AIRDOMO_DEGREES_C[] = "\xB0"
                                           "C";

struct AirDomoSetLayout {
    const char* name; // Latin-1
    const char* unit; // Latin-1
    quint8 decimals;
    double axisMin;
    double axisMax;
    double plausibleMin;
    double plausibleMax;
};

// The twelve sensor sets of an airDomo recording: outside, inside, zone I, zone II, each as
// absolute humidity, temperature, relative humidity.
const AirDomoSetLayout& airDomoSetLayout(int set);

// Gives data set `set` its fixed name, unit, decimals, axis range and value type 8.
void applyAirDomoSetLayout(settingsT& settings, int set, const AirDomoSetLayout& layout);

// Marks implausible values as missing, a whole group of three sets (set / 3) at a time: at
// every sample index of data set 0, the sets of `order` are tested one after the other
// against their plausible range in `layout` (bounds included). With skipMissingFirst, an
// index whose set-0 value is already missing is left alone.
void markImplausibleGroups(
    const ModelRef& model, const AirDomoSetLayout* layout, const int* order, int orderCount, bool skipMissingFirst);

// What the loaded side files change in the settings: line flags, the layout of sets 0 to 11,
// the state log flag and the state mode. The line check boxes are the caller's.
void completeAirDomo(settingsT& settings);

// Marks implausible values of sets 0 to 11 as missing, a whole group of three at a time;
// sample indices whose set-0 value is already missing are left alone.
void airDomoPlausibilityFilter(const ModelRef& model);

// ---- Side files -------------------------------------------------------------------------

struct AirDomoSidePaths {
    QString status;
    QString parameter;
    QString card;
};

// The side-file names, each built from the previous one by replacing every occurrence of the
// old number, ignoring case.
AirDomoSidePaths airDomoCsvSidePaths(const QString& mainPath);    // TS01 -> TS02 -> TS03 -> TS04
AirDomoSidePaths airDomoBinarySidePaths(const QString& mainPath); // 01.LOG -> 02.LOG -> ...

// True for the first log of an airDomo binary set: the title "SENSORWERTE" and a path ending
// in "KV_SA_01.LOG", ignoring case.
bool isAirDomoMainLog(const QString& path, const settingsT& settings);

// The side-file step after a controller CSV import. `cut` is the main file's terminator length
// and `separator` its field separator (NO_SEPARATOR of TextInput.h when its lines are not
// split). When a side file cannot be opened as a regular file (missing, unreadable, a
// directory, a FIFO) or the user declines, the step ends without change and *loaded is
// false. A failure is JobError::AirDomoSideFiles, "Error while loading additional airDomo
// files!".
JobResult loadAirDomoCsvSideFiles(
    const QString& mainPath, int cut, char separator, JobHost& host, const ModelRef& model, bool* loaded);

// The same after a binary sampling log import, reusing the import's work buffer.
// `overflowRepaired` carries the user's answer to the firmware-overflow question of the main
// log, which then applies to the side logs as well.
JobResult loadAirDomoBinarySideFiles(const QString& mainPath, bool overflowRepaired, SampleWorkBuffer& work,
    JobHost& host, const ModelRef& model, bool* loaded);

// ---- Numbers in side files ---------------------------------------------------------------

// Decimal integers with optional blanks around and a sign, as the toolkit's conversion
// reads them; false for other text or values outside the type.
bool parseUInt32(const char* text, qsizetype length, quint32* value);
bool parseInt32(const char* text, qsizetype length, qint32* value);
