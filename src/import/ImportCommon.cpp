/*
 * Turns the text of import files into numbers, dates and times, and derives axis, interval and
 * time-range settings from the samples read. A number field is tried in up to three stages:
 * scanPlainNumber(), the full grammar with exact arithmetic in parseImpl(), and strtod_l() for
 * what that arithmetic cannot round. The public date and clock functions check the length before
 * fixed positions are read, and write their output only after every check has passed. The settings
 * helpers run after the rows are stored, because they rely on the count of data set 0 or on a
 * ValueRange filled along the way.
 */
#include "ImportCommon.h"

#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <locale.h>
#include <string>

namespace lximport {

namespace {

// Powers of ten that are exact doubles.
const double kExactPow10[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
    1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// Created once on first use and kept for the life of the process. It makes '.' the decimal point
// for strtod_l() whatever locale the program runs in.
locale_t cLocale()
{
    static const locale_t loc = newlocale(LC_NUMERIC_MASK, "C", static_cast<locale_t>(nullptr));
    return loc;
}

// The grammar check and the common case in one pass; texts that the fast path cannot round
// exactly go to the C library's correctly rounded strtod in the "C" locale. With skipSpaces,
// every 0x20 byte inside the text is ignored, as if it had been removed beforehand.
bool parseImpl(const char* text, qsizetype length, double* value, bool skipSpaces)
{
    if (text == nullptr || length <= 0)
        return false;
    const char* p = text;
    const char* end = text + length;
    // The plain scan does not ignore inner spaces, so it serves only the strict mode. It must end
    // exactly at end: for "12x" it stops at the x, and the grammar below then refuses the field.
    if (!skipSpaces) {
        double plain = 0.0;
        if (scanPlainNumber(p, end, &plain) == end) {
            *value = plain;
            return true;
        }
    }
    while (p < end && isBlank(*p))
        ++p;
    while (end > p && isBlank(end[-1]))
        --end;
    if (p == end)
        return false; // empty or blanks only

    auto skip = [&]() {
        if (skipSpaces) {
            while (p < end && *p == ' ')
                ++p;
        }
    };

    // Taken before the sign, so the text handed to strtod_l() below still carries it.
    const char* const start = p;
    bool negative = false;
    if (*p == '+' || *p == '-') {
        negative = *p == '-';
        ++p;
        skip();
    }

    quint64 mantissa = 0;
    int significant = 0; // digits taken into the mantissa, counted from the first non-zero one
    int fractionTaken = 0;
    int digits = 0;
    bool nonZeroDigit = false;
    bool exact = true; // all significant digits fit into the mantissa

    // Builds the value as mantissa * 10^-fractionTaken. For "0.05" the first fraction zero only
    // raises fractionTaken to 1, then the 5 gives mantissa 5 and fractionTaken 2.
    auto takeDigit = [&](char c, bool fraction) {
        const int d = c - '0';
        ++digits;
        if (d != 0)
            nonZeroDigit = true;
        if (significant == 0 && d == 0) {
            if (fraction)
                ++fractionTaken; // leading zeros of the fraction still scale the value
            return;
        }
        // 19 decimal digits always fit into 64 unsigned bits, while 20 may not.
        if (significant < 19) {
            mantissa = mantissa * 10 + static_cast<quint64>(d);
            ++significant;
            if (fraction)
                ++fractionTaken;
        } else if (d != 0 || !fraction) {
            // A dropped zero at the end of a fraction changes nothing, but a dropped integer
            // digit, even a zero, loses a factor of ten and needs the slow road.
            exact = false;
        }
    };

    while (p < end && isDigit(*p)) {
        takeDigit(*p++, false);
        skip();
    }
    if (p < end && *p == '.') {
        ++p;
        skip();
        while (p < end && isDigit(*p)) {
            takeDigit(*p++, true);
            skip();
        }
    }
    // Refuses a lone sign or "."; ".5" and "5." each have a digit and pass.
    if (digits == 0)
        return false;

    qint64 exponent = 0;
    if (p < end && (*p == 'e' || *p == 'E')) {
        ++p;
        skip();
        bool expNegative = false;
        if (p < end && (*p == '+' || *p == '-')) {
            expNegative = *p == '-';
            ++p;
            skip();
        }
        // An exponent mark needs at least one digit, so "1e" and "1e+" are refused.
        if (p == end || !isDigit(*p))
            return false;
        while (p < end && isDigit(*p)) {
            // Stops growing below 10^9, so a long run of exponent digits cannot overflow. The
            // value does not suffer: exponents this large never reach the exact arithmetic, and
            // strtod_l() reads the text itself.
            if (exponent < 100000000)
                exponent = exponent * 10 + (*p - '0');
            ++p;
            skip();
        }
        if (expNegative)
            exponent = -exponent;
    }
    if (p != end)
        return false;

    double result = 0.0;
    // "12.50e1" gives mantissa 1250, fractionTaken 2 and exponent 1, so exp10 is -1 and the result
    // 1250 / 10 = 125.
    const qint64 exp10 = exponent - fractionTaken;
    if (mantissa == 0 && exact) {
        result = 0.0;
    } else if (exact && mantissa <= (quint64(1) << 53) && exp10 >= -22 && exp10 <= 22) {
        // Both operands are exact doubles, so one IEEE operation rounds correctly.
        const double m = static_cast<double>(mantissa);
        result = exp10 >= 0 ? m * kExactPow10[exp10] : m / kExactPow10[-exp10];
    } else {
        // strtod_l() needs a terminated string, which a field inside a larger buffer is not, hence
        // the copy. Up to 127 characters fit on the stack; longer texts use the heap.
        char local[128];
        std::string heap;
        char* buffer = local;
        const qsizetype needed = (end - start) + 1;
        if (needed > qsizetype(sizeof(local))) {
            heap.resize(static_cast<size_t>(needed));
            buffer = &heap[0];
        }
        qsizetype n = 0;
        for (const char* q = start; q < end; ++q) {
            // Drops something only with skipSpaces; in strict mode an inner space has already
            // failed the grammar.
            if (*q != ' ')
                buffer[n++] = *q;
        }
        buffer[n] = '\0';
        result = strtod_l(buffer, nullptr, cLocale());
        if (negative && result == 0.0)
            result = -0.0;
        if (!std::isfinite(result))
            return false; // beyond the double range
        if (result == 0.0 && nonZeroDigit)
            return false; // a non-zero number that rounds to zero
        *value = result;
        return true;
    }
    *value = negative ? -result : result;
    return true;
}

inline bool twoDigits(const char* p, int* out)
{
    if (!isDigit(p[0]) || !isDigit(p[1]))
        return false;
    *out = (p[0] - '0') * 10 + (p[1] - '0');
    return true;
}

inline bool isLeapYear(int y)
{
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

// m must be 1 to 12, as it indexes the table; parseDateAt() tests the month before it calls this.
int daysInMonth(int y, int m)
{
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && isLeapYear(y) ? 29 : days[m - 1];
}

// Reads ten bytes, so the caller must have checked the length. Only year, month and day are set,
// and only when the whole date is valid.
bool parseDateAt(const char* p, CivilTime* t)
{
    int d = 0, m = 0, yHi = 0, yLo = 0;
    if (!twoDigits(p, &d) || p[2] != '.' || !twoDigits(p + 3, &m) || p[5] != '.' || !twoDigits(p + 6, &yHi)
        || !twoDigits(p + 8, &yLo))
        return false;
    const int y = yHi * 100 + yLo;
    if (y < 1 || m < 1 || m > 12 || d < 1 || d > daysInMonth(y, m))
        return false;
    t->year = y;
    t->month = m;
    t->day = d;
    return true;
}

// Reads eight bytes with seconds and five without. Both forms become seconds of the day and are
// split again: "13:05:09" is 47109, which gives 13, 785 % 60 = 5 and 9.
bool parseClockAt(const char* p, bool withSeconds, CivilTime* t)
{
    int seconds = 0;
    if (withSeconds) {
        if (!clockSecondsAt(p, &seconds))
            return false;
    } else {
        int h = 0, mi = 0;
        if (!twoDigits(p, &h) || p[2] != ':' || !twoDigits(p + 3, &mi) || h > 23 || mi > 59)
            return false;
        seconds = h * 3600 + mi * 60;
    }
    t->hour = seconds / 3600;
    t->minute = seconds / 60 % 60;
    t->second = seconds % 60;
    return true;
}

using lxtime::floorDiv;

} // namespace

bool parseNumber(const char* text, qsizetype length, double* value)
{
    return parseImpl(text, length, value, false);
}

// The strict reading comes first, and the second pass runs only if there is a space to ignore.
// That pass also accepts "- 5" as -5; a tab between digits is still refused.
bool parseNumberIgnoringSpaces(const char* text, qsizetype length, double* value)
{
    if (parseImpl(text, length, value, false))
        return true;
    return length > 0 && std::memchr(text, ' ', static_cast<size_t>(length)) != nullptr
        && parseImpl(text, length, value, true);
}

// An unreadable field costs only its own value: ValueRange::add() skips VALUE_MISSING, so it does
// not widen the axis either.
double parseNumberOrMissing(const char* text, qsizetype length)
{
    double v = 0.0;
    return parseNumberIgnoringSpaces(text, length, &v) ? v : VALUE_MISSING;
}

bool parseDateTime(const char* text, qsizetype length, CivilTime* out)
{
    if (text == nullptr || length != 19 || text[10] != ' ')
        return false;
    CivilTime t;
    if (!parseDateAt(text, &t) || !parseClockAt(text + 11, true, &t))
        return false;
    *out = t;
    return true;
}

bool parseDate(const char* text, qsizetype length, CivilTime* out)
{
    if (text == nullptr || length != 10)
        return false;
    // Starts from the caller's value so that its clock fields survive; parseClock() keeps the date
    // the same way.
    CivilTime t = *out;
    if (!parseDateAt(text, &t))
        return false;
    *out = t;
    return true;
}

bool parseClock(const char* text, qsizetype length, CivilTime* out)
{
    if (text == nullptr || (length != 5 && length != 8))
        return false;
    CivilTime t = *out;
    if (!parseClockAt(text, length == 8, &t))
        return false;
    *out = t;
    return true;
}

qint64 civilToSeconds(const CivilTime& t)
{
    // Days from the civil date (proleptic Gregorian calendar), counted in 400-year eras.
    const qint64 y = t.year - (t.month <= 2 ? 1 : 0);
    // Years are counted from March here, so January and February belong to the year before and a
    // leap day falls at the end. Rounding down keeps yoe within 0 to 399 for negative years too.
    const qint64 era = floorDiv(y, 400);
    const qint64 yoe = y - era * 400;
    // March becomes 0 and February 11; the next line turns that into the day of the March-based
    // year.
    const qint64 mp = (t.month + 9) % 12;
    const qint64 doy = (153 * mp + 2) / 5 + t.day - 1;
    const qint64 doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // For 1970-01-01, y is 1969, era 4, yoe 369 and doy 306, so doe is 135080 and 4 * 146097 +
    // 135080 - 719468 = 0.
    const qint64 days = era * 146097 + doe - 719468;
    return days * 86400 + t.hour * 3600 + t.minute * 60 + t.second;
}

// RowParser::plainRow() calls localSecondsToMSecs() directly with a remembered date, so both roads
// share one set of time-zone rules.
qint64 LocalTimeConverter::toMSecs(const CivilTime& t, qint64 notBefore, bool hasNotBefore)
{
    return localSecondsToMSecs(civilToSeconds(t), notBefore, hasNotBefore);
}

void clearDataSet(_chartDataType& data)
{
    // A count outside the buffer says nothing about what was written: clear all of it.
    const int n = data.count >= 0 && data.count <= MAX_SAMPLES ? data.count : MAX_SAMPLES;
    // Only the used slots are cleared. Code that lowers count by itself would leave old samples
    // behind it, and a later call here would not reach them.
    std::memset(data.time, 0, sizeof(data.time[0]) * static_cast<size_t>(n));
    std::memset(data.value, 0, sizeof(data.value[0]) * static_cast<size_t>(n));
    data.count = 0;
}

double roundHalfAway(double value)
{
    return std::round(value);
}

// Values from 20 to 30 give a margin of 0.7 and an axis from 19 to 31. The constant 0.5 keeps
// equal values apart: 20 alone gives 19.5 and 20.5, rounded to 20 and 21.
void axisRangeOf(const ValueRange& range, double* axisMin, double* axisMax)
{
    const double lo = range.lo;
    // Without any valid value lo is above hi; taking the larger one makes the span 0 instead of
    // hugely negative.
    const double top = qMax(lo, range.hi);
    const double margin = (top - lo) * 0.02 + 0.5;
    auto finite = [](double v) { return std::isfinite(v) ? v : (v > 0 ? DBL_MAX : -DBL_MAX); };
    *axisMin = finite(roundHalfAway(lo - margin));
    *axisMax = finite(roundHalfAway(top + margin));
}

qint32 middleSampleInterval(const _chartDataType& data0)
{
    const int n = qBound(0, data0.count, MAX_SAMPLES);
    // Five samples give k = 2 and compare samples 2 and 3. With two samples k is 1 and the slot
    // after it counts as 0, so the result is -time[1] / 1000.
    const int k = n / 2;
    const qint64 t0 = k < n ? data0.time[k] : 0;
    const qint64 t1 = k + 1 < n ? data0.time[k + 1] : 0;
    qint64 diff = 0;
    // Times far apart could overflow the subtraction, which is undefined for signed integers; the
    // difference is then held at the limit of its sign.
    if (__builtin_sub_overflow(t1, t0, &diff))
        diff = t1 > t0 ? std::numeric_limits<qint64>::max() : std::numeric_limits<qint64>::min();
    const qint64 seconds = diff / 1000;
    return static_cast<qint32>(
        qBound<qint64>(std::numeric_limits<qint32>::min(), seconds, std::numeric_limits<qint32>::max()));
}

void setFullTimeRange(settingsT& s, const _chartDataType& data0)
{
    const int n = qBound(0, data0.count, MAX_SAMPLES);
    s.firstTime = n > 0 ? data0.time[0] : 0;
    s.lastTime = n > 0 ? data0.time[n - 1] : 0;
    s.beginTime = s.firstTime;
    s.endTime = s.lastTime;
    s.viewBegin = s.firstTime;
    s.viewEnd = s.lastTime;
    // Comes last because countRange() is handed the settings, which must already hold the new
    // span.
    s.rangeCount = countRange(s, data0);
}

void startProgress(JobHost& host)
{
    // RowProgress in ControllerCsv.cpp starts its shown_ at this same 1; change both together.
    host.progress(1);
    host.detailProgress(JOB_PROGRESS_MAX);
}

void warnTooManyData(JobHost& host)
{
    host.warn(LXChartTexts::tr("File is containing too many data. Please contact Ostvald."));
}

JobResult importFailure(JobError error)
{
    // Stays empty for JobError::Other, so that failure carries its kind but no message of its own.
    QString text;
    switch (error) {
    case JobError::None:
        return JobResult::success();
    case JobError::Other:
        break;
    case JobError::OpenFailed:
    case JobError::ReadFailed:
        text = LXChartTexts::tr("Error reading file!");
        break;
    case JobError::NoSampleLog:
        text = LXChartTexts::tr("File is no Klimavox sampling!");
        break;
    case JobError::SampleLogHeader:
        text = LXChartTexts::tr("Klimavox sampling seems to be broken (header)!");
        break;
    case JobError::SampleLogFileSize:
        text = LXChartTexts::tr("Klimavox sampling seems to be broken (filesize)!");
        break;
    case JobError::CsvTitleLine:
        text = LXChartTexts::tr("Error in CSV title line 1 !");
        break;
    case JobError::CsvColumns:
        text = LXChartTexts::tr("Error in CSV line 2 !\nToo many columns.");
        break;
    case JobError::VisLine1:
        text = LXChartTexts::tr("Error in CSV line 1 !\nNo airDomo-Vis sampling.");
        break;
    case JobError::VisTitleLine2:
        text = LXChartTexts::tr("Error in CSV title line 2 !");
        break;
    case JobError::VisTitleLine3:
        text = LXChartTexts::tr("Error in CSV title line 3 !");
        break;
    case JobError::VisTitleLine4:
        text = LXChartTexts::tr("Error in CSV title line 4 !");
        break;
    case JobError::VisTitleLine5:
        text = LXChartTexts::tr("Error in CSV title line 5 !");
        break;
    case JobError::VisTitleLine7:
        text = LXChartTexts::tr("Error in CSV title line 7 !");
        break;
    case JobError::VisLine5Columns:
        text = LXChartTexts::tr("Error in CSV line 5 !\nToo many columns.");
        break;
    case JobError::VisLine7Columns:
        text = LXChartTexts::tr("Error in CSV line 7 !\nToo many columns.");
        break;
    case JobError::AirDomoSideFiles:
        text = LXChartTexts::tr("Error while loading additional airDomo files!");
        break;
    }
    return JobResult::failure(error, text);
}

} // namespace lximport
