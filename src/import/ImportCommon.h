#pragma once

// Helpers shared by every importer: the text-to-number conversion, fixed-form dates and
// times in the computer's local time, the automatic axis range and the time-range fields.
// They work on plain bytes and model records and know nothing of files or widgets.
//
// All of them are written for whole-buffer scans: no call allocates in the common case and
// the time converter answers from cached UTC offsets, so a row costs a few dozen
// instructions instead of a QDateTime.

#include "model/ChartModel.h"
#include "model/JobHost.h"
#include "model/UtcOffset.h"

#include <QtGlobal>

namespace lximport {

constexpr qint64 MSECS_PER_SECOND = 1000;

// ---- Bytes -----------------------------------------------------------------------------

// The blanks that the toolkit's number conversion skips before and after a number: space,
// \t, \n, \v, \f, \r.
inline bool isBlank(char c)
{
    return c == ' ' || static_cast<unsigned char>(c - '\t') <= '\r' - '\t';
}

inline bool isDigit(char c)
{
    return static_cast<unsigned char>(c - '0') < 10;
}

// ---- Numbers ---------------------------------------------------------------------------

// Converts the bytes [text, text + length) to a double and returns true when they form a
// number. The accepted forms and the values are exactly those of QByteArray::toDouble() (the
// toolkit's locale-independent conversion): optional blanks (space, \t, \n, \v, \f, \r)
// before and after, an optional sign, digits with at most one '.', an optional exponent;
// no group separator, no hexadecimal. The value is correctly rounded.
//
// Unlike the toolkit conversion, these are no number: "nan", "inf", "+inf", "-inf", a value
// beyond the double range (overflow, or a non-zero text that rounds to zero), and a field
// made of blanks only (the toolkit reads that as 0, which would turn an empty sensor
// reading into a plausible-looking zero).
//
// On false, *value is left unchanged.
bool parseNumber(const char* text, qsizetype length, double* value);

// The fast road for the common number form: optional blanks, an optional '-', 1 to 15
// digits with at most one '.' among them, optional blanks. Scans from text towards end and
// returns the position after the number and its trailing blanks, with *value set; nullptr
// when the text there does not start with that form (then nothing is set). When the field
// ends exactly at the returned position, parseNumber() on the field gives the same value;
// otherwise the caller must use parseNumber() on the whole field.
inline const char* scanPlainNumber(const char* text, const char* end, double* value)
{
    static const double pow10[]
        = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    const char* p = text;
    while (p < end && isBlank(*p))
        ++p;
    const bool negative = p < end && *p == '-';
    if (negative)
        ++p;
    quint64 m = 0;
    const char* const digits = p;
    while (p < end && isDigit(*p))
        m = m * 10 + static_cast<unsigned>(*p++ - '0');
    qsizetype count = p - digits;
    qsizetype fraction = 0;
    if (p < end && *p == '.') {
        const char* const f = ++p;
        while (p < end && isDigit(*p))
            m = m * 10 + static_cast<unsigned>(*p++ - '0');
        fraction = p - f;
        count += fraction;
    }
    if (count == 0 || count > 15)
        return nullptr;
    while (p < end && isBlank(*p))
        ++p;
    // Both operands are exact doubles (m < 10^15 < 2^53), so the division rounds correctly.
    const double v = static_cast<double>(m) / pow10[fraction];
    *value = negative ? -v : v;
    return p;
}

// parseNumber(); if that fails, the same text with every space byte (0x20) removed is tried
// once more ("12 345" reads as 12345). On false, *value is left unchanged.
bool parseNumberIgnoringSpaces(const char* text, qsizetype length, double* value);

// parseNumberIgnoringSpaces(), or VALUE_MISSING when the text is no number.
double parseNumberOrMissing(const char* text, qsizetype length);

// ---- Dates and times -------------------------------------------------------------------

// A calendar date and clock time as read from a file, before any time-zone rule.
struct CivilTime {
    int year = 1970;
    int month = 1; // 1..12
    int day = 1;   // 1..days of the month
    int hour = 0;
    int minute = 0;
    int second = 0;
};

// "hh:mm:ss" at p (8 bytes) as seconds of the day: two digits each, hours 0-23, minutes and
// seconds 0-59. Inline for the row scans.
inline bool clockSecondsAt(const char* p, int* seconds)
{
    if (!isDigit(p[0]) || !isDigit(p[1]) || p[2] != ':' || !isDigit(p[3]) || !isDigit(p[4]) || p[5] != ':'
        || !isDigit(p[6]) || !isDigit(p[7]))
        return false;
    const int h = (p[0] - '0') * 10 + (p[1] - '0');
    const int m = (p[3] - '0') * 10 + (p[4] - '0');
    const int s = (p[6] - '0') * 10 + (p[7] - '0');
    if (h > 23 || m > 59 || s > 59)
        return false;
    *seconds = h * 3600 + m * 60 + s;
    return true;
}

// Exact fixed forms; every digit position must hold a digit and the fields must form a real
// date and time (month 1-12, day within the month, leap years, hours 0-23, minutes and
// seconds 0-59, year 1-9999). Anything else (other lengths, blanks, signs) is refused and
// *out is left unchanged.
bool parseDateTime(const char* text, qsizetype length, CivilTime* out); // "dd.MM.yyyy hh:mm:ss"
bool parseDate(const char* text, qsizetype length, CivilTime* out);     // "dd.MM.yyyy" (sets date only)
// "hh:mm" (5 bytes; second = 0) or "hh:mm:ss" (8 bytes); sets the clock fields only.
bool parseClock(const char* text, qsizetype length, CivilTime* out);

// Seconds from 1970-01-01 00:00 to the given date and time, counted as if it were UTC.
qint64 civilToSeconds(const CivilTime& t);

// Converts local times of the computer to milliseconds since the epoch (UTC), by the rules of
// lxtime::LocalClock (model/UtcOffset.h): the zone read when the converter is made, offsets
// cached per local day, the repeated autumn hour and the spring gap as decided there.
class LocalTimeConverter : public lxtime::LocalClock {
public:
    qint64 toMSecs(const CivilTime& t, qint64 notBefore, bool hasNotBefore);
};

// ---- Model helpers ---------------------------------------------------------------------

// Empties a data set: the used part of both arrays is zeroed, so slots beyond the count
// read as zero again, and the count becomes 0. Costs nothing for a fresh buffer.
void clearDataSet(_chartDataType& data);

// Rounds to the nearest integer, halves away from zero (2.5 -> 3, -2.5 -> -3).
double roundHalfAway(double value);

// Smallest and largest valid value of a data set, collected while it is filled.
struct ValueRange {
    double lo = 1.7976931348623157e308; // the largest finite double
    double hi = -1.7976931348623157e308;
    void add(double v)
    {
        if (isValueMissing(v))
            return;
        lo = v < lo ? v : lo;
        hi = v > hi ? v : hi;
    }
};

// The automatic axis range of the values collected in `range` (their min and max, ignoring
// VALUE_MISSING): hi = max(min, max), margin = (hi - min) * 0.02 + 0.5, axis = round(min -
// margin) to round(hi + margin). A range without any valid value gets both bounds equal to
// the largest finite double. Bounds that would overflow to infinity are held at the largest
// finite double of their sign.
void axisRangeOf(const ValueRange& range, double* axisMin, double* axisMax);

// Seconds between two samples of data set 0: (time[k + 1] - time[k]) / 1000 with
// k = count / 2, truncating toward zero. Slots at or beyond the count read as 0 (the empty,
// zero-filled slot), so a single sample yields -time[0] / 1000 and no sample yields 0. The
// result is held within the 32-bit range.
qint32 middleSampleInterval(const _chartDataType& data0);

// firstTime and lastTime from the first and last sample of data set 0 (both 0 when it is
// empty); beginTime, endTime, viewBegin and viewEnd to the same span; rangeCount.
void setFullTimeRange(settingsT& settings, const _chartDataType& data0);

// Progress value of the axis-range phase after data set i of n: (i + 1) * 64 / n + 191.
inline int axisRangeProgress(int i, int n)
{
    return n > 0 ? (i + 1) * 64 / n + 191 : JOB_PROGRESS_MAX;
}

// ---- Job steps -------------------------------------------------------------------------

// Smallest move of a progress bar that is worth an update while rows are read: each update
// repaints the dialog (about half a millisecond).
constexpr int PROGRESS_STEP = 16;

// The first progress step of a reader: the upper bar at 1, the detail bar full. The detail
// bar stays full for the whole job; it is set once, as each update repaints the dialog.
void startProgress(JobHost& host);

// The warning of a reader that stops at the capacity of a data set.
void warnTooManyData(JobHost& host);

// The failure of a reader with its kind and the text the user is shown for it.
JobResult importFailure(JobError error);

} // namespace lximport
