/*
 * Checks the number and date parsers, the local time conversion, the axis and time ranges and the
 * failure messages of the import code. Where Qt can give an independent answer, the tests compare
 * with it: sameAsToolkit sends one text through both number parsers, and oracleLocalTime works out
 * an instant from Qt's zone data. Fixed tables cover the known edge cases and seeded random input
 * covers the space between them. The zone tests change the TZ variable of the whole process
 * through ScopedTimeZone and hand each converted time to the next call as the previous one, so
 * their order of calls matters.
 */
#include "import/ImportCommon.h"

#include "TestSupport.h"

#include <QByteArray>
#include <QDateTime>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <random>
#include <string>
#include <vector>

using namespace lximport;

namespace {

// An empty text counts as blank too, as the loop then finds nothing to object to.
bool allBlanks(const QByteArray& s)
{
    for (char c : s) {
        if (!(c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'))
            return false;
    }
    return true;
}

// What our parser must answer: the toolkit's conversion, minus the forms we refuse on
// purpose (nan, inf, blank-only fields).
bool expectedNumber(const QByteArray& s, double* value)
{
    // On failure *value stays as the caller set it; StripsSpacesOnlyAsSecondTry relies on this
    // when it presets VALUE_MISSING.
    bool ok = false;
    const double v = s.toDouble(&ok);
    if (!ok || !std::isfinite(v) || allBlanks(s))
        return false;
    *value = v;
    return true;
}

// Makes control and non-ASCII bytes visible in failure messages. The loop variable is unsigned so
// that byte 0xA0 prints as \xA0; a negative char would be widened to a much longer hex number.
std::string show(const QByteArray& s)
{
    std::string out;
    for (unsigned char c : s) {
        if (c >= 0x20 && c < 0x7F) {
            out += static_cast<char>(c);
        } else {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02X", c);
            out += buf;
        }
    }
    return out;
}

// Fails the test with the text when our parser and the toolkit disagree; returns whether
// they agreed.
bool sameAsToolkit(const QByteArray& s)
{
    double expected = 0.0;
    const bool expectedOk = expectedNumber(s, &expected);
    // A marker value: if the parser refuses the text, it must still be here afterwards, which
    // shows that nothing was written on failure.
    double got = -12345.0;
    const bool gotOk = parseNumber(s.constData(), s.size(), &got);
    if (expectedOk != gotOk) {
        ADD_FAILURE() << "acceptance differs for [" << show(s) << "]: toolkit " << expectedOk << ", ours " << gotOk;
        return false;
    }
    if (!gotOk) {
        if (got != -12345.0) {
            ADD_FAILURE() << "value written on failure for [" << show(s) << "]";
            return false;
        }
        return true;
    }
    // Compares bits and not values: 0.0 == -0.0 is true, so == would miss a lost sign in "-0". It
    // also allows no rounding difference, not even in the last bit.
    if (std::memcmp(&expected, &got, sizeof got) != 0) {
        ADD_FAILURE() << "value differs for [" << show(s) << "]: toolkit " << expected << ", ours " << got;
        return false;
    }
    return true;
}

// Switches the process to another time zone for the length of a scope and puts the old one back at
// its end. TZ belongs to the whole process, so two of these must be nested and no other thread
// should be reading the time zone meanwhile.
class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const char* zone)
    {
        // The text is copied into old_ because the pointer from getenv may become invalid once
        // setenv changes the variable.
        const char* old = std::getenv("TZ");
        hadOld_ = old != nullptr;
        if (hadOld_)
            old_ = old;
        setenv("TZ", zone, 1);
        // The C library keeps the zone it has read; tzset makes it read TZ again. The destructor
        // needs the same call after restoring the variable.
        tzset();
    }
    ~ScopedTimeZone()
    {
        if (hadOld_)
            setenv("TZ", old_.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    // Tells an unset TZ from one set to an empty text. The first must be removed again, not
    // restored as empty.
    bool hadOld_ = false;
    std::string old_;
};

} // namespace

TEST(NumberParser, AgreesWithToolkitOnTable)
{
    const char* const table[] = {"0", "1", "-1", "+1", "21.5", "21.50", "-0", "+0", "-0.0", "0.0", "00.5", "010", "1.",
        "-.5", ".5", ".", "+", "-", "", " ", "  ", "\t", " 1", "1 ", " \t1\r\n", "\v1\f", "\r1", "1 2", "- 1", "+-1",
        "--1", "1e5", "1E5", "1e+5", "1e-5", "1E-05", "1e", "1e+", "1e-", "e5", ".e5", "1.e5", "1.5e3", "-1.5E-3",
        "1e308", "1.7976931348623157e308", "1.7976931348623159e308", "1e309", "1e400", "-1e400", "1e-400", "0e-400",
        "0e400", "0.0e99999999999999", "4.9e-324", "2.4e-324", "2.5e-324", "3e-324", "2.2250738585072014e-308",
        "2.2250738585072011e-308", "1e-310", "nan", "NaN", "NAN", "-nan", "+nan", "inf", "+inf", "-inf", "Inf",
        "infinity", "1,234", "23,5", "1'000", "0x10", "0X1p3", "1_0", "1..2", "1.2.3", "1e5.5", "1e5e5",
        "12345678901234567890", "123456789012345678901234567890", "0.1", "0.2", "0.3", "0.30000000000000004",
        "9007199254740993", "9007199254740992", "9007199254740993.0000000001", "1e22", "1e23", "123456789e-30",
        "0.000001234", "000000000000000000000000000000001",
        "0.000000000000000000000000000000000000000000000000001e-300", "3.14159265358979323846264338327950288",
        "2.7182818284590452353602874713527e10", "-21.375", "100000000000000000000000", "99999999999999999999999e-3",
        "5e-1", "1e-22", "1e-23", "8.98846567431158e307", "4503599627370497.5",
        "1.00000000000000011102230246251565404236316680908203125",
        "\xA0"
        "1",
        "1\xA0", "1\x01", "\x31\x00", "12 345", "1e 5", "1 e5", "+ 1", "1.5 ", " 1.5", "1.5\t\t", "٣"};
    // This constructor stops at the first zero byte, so the entry "\x31\x00" arrives as plain "1".
    // The calls below pass a length to keep the zero bytes in.
    for (const char* t : table)
        sameAsToolkit(QByteArray(t));
    // Embedded zero bytes are text, not terminators.
    sameAsToolkit(QByteArray("1\0", 2));
    // The literal is split because "\01" would be read as one octal escape, a single byte of value
    // 1. Split, it is a zero byte followed by the digit 1, two bytes in all. The same holds for
    // the 5 in the next text.
    sameAsToolkit(QByteArray("\0"
                             "1",
        2));
    sameAsToolkit(QByteArray("1.5\0"
                             "5",
        5));
}

TEST(NumberParser, AgreesWithToolkitOnRandomTexts)
{
    // The fixed seed repeats the same texts on each run of a build, so a failure can be
    // reproduced.
    std::mt19937_64 rng(20240517);
    // Shared by all three loops, each of which stops at 20, so a broken parser does not flood the
    // log with hundreds of thousands of messages.
    int failures = 0;
    // Texts from a number-ish alphabet: most are junk, many are numbers in odd forms.
    const char alphabet[] = "0123456789012345678901234567890123456789..+-eE \t\r\n\v\f,xa";
    // sizeof counts the closing zero byte, so the last usable index is sizeof - 2. The digits
    // appear four times in the alphabet and so outnumber the other characters.
    std::uniform_int_distribution<int> pick(0, int(sizeof(alphabet)) - 2);
    std::uniform_int_distribution<int> len(0, 14);
    for (int i = 0; i < 200000 && failures < 20; ++i) {
        QByteArray s;
        const int n = len(rng);
        for (int k = 0; k < n; ++k)
            s.append(alphabet[pick(rng)]);
        if (!sameAsToolkit(s))
            ++failures;
    }
    // Well-formed numbers across the whole range, including long mantissas, halfway
    // cases near the fast-path limits, denormals and exponents past the range.
    std::uniform_int_distribution<int> digitCount(1, 30);
    std::uniform_int_distribution<int> digit(0, 9);
    // Doubles reach from about 4.9e-324 to 1.8e308, so this range runs past both ends and produces
    // underflow as well as overflow.
    std::uniform_int_distribution<int> exponent(-345, 330);
    std::uniform_int_distribution<int> coin(0, 7);
    for (int i = 0; i < 200000 && failures < 20; ++i) {
        QByteArray s;
        if (coin(rng) == 0)
            s.append(' ');
        if (coin(rng) < 3)
            s.append(coin(rng) < 6 ? '-' : '+');
        // The remainder turns 1 to 30 into 0 to 19, and a draw of 20 gives no integer digits at
        // all, as in ".5". The fraction may then have up to 24 digits instead of 17.
        const int intDigits = digitCount(rng) % 20;
        for (int k = 0; k < intDigits; ++k)
            s.append(char('0' + digit(rng)));
        if (coin(rng) < 6) {
            s.append('.');
            const int frac = digitCount(rng) % (intDigits == 0 ? 25 : 18);
            for (int k = 0; k < frac; ++k)
                s.append(char('0' + digit(rng)));
        }
        // Drawn once and used for the whole choice: 0 to 2 add a full-range exponent, 3 adds a
        // small one after "e+", and the rest add none. The remainder keeps its sign in C++, so
        // -345 % 30 is -15 and gives "e+-15", a malformed text on which both parsers must agree
        // too.
        const int c = coin(rng);
        if (c < 3)
            s.append(c == 0 ? 'e' : 'E').append(QByteArray::number(exponent(rng)));
        else if (c == 3)
            s.append("e+").append(QByteArray::number(exponent(rng) % 30));
        if (!sameAsToolkit(s))
            ++failures;
    }
    // Doubles written at every precision the toolkit itself writes: round trips and near
    // misses of the shortest forms.
    std::uniform_int_distribution<quint64> bits;
    for (int i = 0; i < 100000 && failures < 20; ++i) {
        // Random bits taken as a double spread over all exponents, where a uniform draw of values
        // would almost never give small ones. Infinities and NaNs among them are skipped.
        quint64 b = bits(rng);
        double d;
        std::memcpy(&d, &b, sizeof d);
        if (!std::isfinite(d))
            continue;
        // Runs from 1 to 17 significant digits; 17 are enough to bring any double back exactly,
        // fewer give a nearby number.
        const int precision = 1 + i % 17;
        if (!sameAsToolkit(QByteArray::number(d, 'g', precision)))
            ++failures;
        // The 'f' form writes every integer digit, over 300 for a large double; fmod keeps the
        // value below a million in size.
        if (!sameAsToolkit(QByteArray::number(std::fmod(d, 1e6), 'f', i % 12)))
            ++failures;
    }
    EXPECT_EQ(0, failures);
}

// A text is first parsed as it stands, and only if that fails once more without its spaces: "2
// 1.5" fails, becomes "21.5" and is accepted. Only the space character goes, so "1\t2" stays
// missing, and "in f" becomes "inf", which is refused as before. EXPECT_EQ works on VALUE_MISSING
// because it is an ordinary number; a NaN would not equal itself.
TEST(NumberParser, StripsSpacesOnlyAsSecondTry)
{
    struct Case {
        const char* text;
        double expected;
    } const cases[] = {
        {"12 345", 12345.0},
        {"2 1.5", 21.5},
        {"- 1", -1.0},
        {"1 e 5", 1e5},
        {" 21.5 ", 21.5},
        {"23,5", VALUE_MISSING},
        {"", VALUE_MISSING},
        {"   ", VALUE_MISSING},
        {"n/a", VALUE_MISSING},
        {"1\t2", VALUE_MISSING},
        {"nan", VALUE_MISSING},
        {"in f", VALUE_MISSING},
        {"1e999", VALUE_MISSING},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.expected, parseNumberOrMissing(c.text, qsizetype(std::strlen(c.text)))) << c.text;
    }

    // Against the toolkit on the text with the spaces removed.
    std::mt19937_64 rng(7);
    const char alphabet[] = "0123456789   .-e";
    std::uniform_int_distribution<int> pick(0, int(sizeof(alphabet)) - 2);
    for (int i = 0; i < 50000; ++i) {
        QByteArray s;
        for (int k = 0; k < 8; ++k)
            s.append(alphabet[pick(rng)]);
        // Also the value expected when both tries fail.
        double expected = VALUE_MISSING;
        if (!expectedNumber(s, &expected)) {
            QByteArray stripped = s;
            stripped.replace(" ", "");
            if (!expectedNumber(stripped, &expected))
                expected = VALUE_MISSING;
        }
        const double got = parseNumberOrMissing(s.constData(), s.size());
        ASSERT_EQ(0, std::memcmp(&expected, &got, sizeof got)) << show(s);
    }
}

// The form is dd.mm.yyyy hh:mm:ss with fixed widths. "01.01.2023 0:00:00 " has the right 19
// characters, so checking the length alone would not refuse it. For 29 February the century rule
// counts: 2000 is divisible by 400 and is a leap year, 1900 is not.
TEST(DateTimeParser, AcceptsOnlyTheExactForm)
{
    struct Case {
        const char* text;
        bool ok;
        CivilTime t;
    } const cases[] = {
        {"01.02.2023 03:04:05", true, {2023, 2, 1, 3, 4, 5}},
        {"31.12.1999 23:59:59", true, {1999, 12, 31, 23, 59, 59}},
        {"29.02.2024 00:00:00", true, {2024, 2, 29, 0, 0, 0}},
        {"29.02.2000 00:00:00", true, {2000, 2, 29, 0, 0, 0}},
        {"29.02.2023 00:00:00", false, {}},
        {"29.02.1900 00:00:00", false, {}},
        {"31.04.2023 00:00:00", false, {}},
        {"00.01.2023 00:00:00", false, {}},
        {"01.13.2023 00:00:00", false, {}},
        {"01.00.2023 00:00:00", false, {}},
        {"01.01.0000 00:00:00", false, {}},
        {"01.01.2023 24:00:00", false, {}},
        {"01.01.2023 00:60:00", false, {}},
        {"01.01.2023 00:00:60", false, {}},
        {"1.1.2023 00:00:00", false, {}},
        {"01.01.2023 0:00:00 ", false, {}},
        {"01.01.2023T00:00:00", false, {}},
        {"01-01-2023 00:00:00", false, {}},
        {"01.01.2023 00:00", false, {}},
        {"01.01.2023 00:00:00x", false, {}},
        {" 1.01.2023 00:00:00", false, {}},
        {"+1.01.2023 00:00:00", false, {}},
        {"", false, {}},
    };
    for (const Case& c : cases) {
        CivilTime t;
        // No accepted date has this year, so finding it again after a refusal shows that the
        // parser left the year alone.
        t.year = -7;
        const bool ok = parseDateTime(c.text, qsizetype(std::strlen(c.text)), &t);
        EXPECT_EQ(c.ok, ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(c.t.year, t.year) << c.text;
            EXPECT_EQ(c.t.month, t.month) << c.text;
            EXPECT_EQ(c.t.day, t.day) << c.text;
            EXPECT_EQ(c.t.hour, t.hour) << c.text;
            EXPECT_EQ(c.t.minute, t.minute) << c.text;
            EXPECT_EQ(c.t.second, t.second) << c.text;
        } else {
            EXPECT_EQ(-7, t.year) << c.text;
        }
    }

    // One CivilTime takes both halves: the date must survive parseClock, and a clock without
    // seconds leaves second at 0. This is how a date and a time from separate columns can be
    // joined.
    CivilTime t;
    ASSERT_TRUE(parseDate("24.12.2022", 10, &t));
    ASSERT_TRUE(parseClock("18:30", 5, &t));
    EXPECT_EQ(2022, t.year);
    EXPECT_EQ(12, t.month);
    EXPECT_EQ(24, t.day);
    EXPECT_EQ(18, t.hour);
    EXPECT_EQ(30, t.minute);
    EXPECT_EQ(0, t.second);
    EXPECT_FALSE(parseClock("18:3", 4, &t));
    EXPECT_FALSE(parseClock("25:00", 5, &t));
    EXPECT_FALSE(parseDate("24.12.22", 8, &t));
}

// civilToSeconds counts seconds from 1970 as if the civil time were UTC, so Qt's UTC instants are
// the reference. Years before 1970 must come out negative.
TEST(DateTimeParser, CivilSecondsMatchToolkitCalendar)
{
    std::mt19937_64 rng(11);
    std::uniform_int_distribution<int> year(1, 9999), month(1, 12), day(1, 31), hour(0, 23), minute(0, 59);
    for (int i = 0; i < 20000; ++i) {
        const QDate date(year(rng), month(rng), day(rng));
        // The parts are drawn independently, so dates such as 31 February occur and are skipped.
        if (!date.isValid())
            continue;
        CivilTime t;
        t.year = date.year();
        t.month = date.month();
        t.day = date.day();
        t.hour = hour(rng);
        t.minute = minute(rng);
        t.second = minute(rng);
        const QDateTime utc(date, QTime(t.hour, t.minute, t.second), Qt::UTC);
        ASSERT_EQ(utc.toMSecsSinceEpoch() / 1000, civilToSeconds(t)) << date.toString(Qt::ISODate).toStdString();
    }
}

namespace {

// Independent answer from the toolkit's own zone data: the instants that display as the
// given local time, found among the offsets in force a day before and a day after.
qint64 oracleLocalTime(const QDate& date, const QTime& time, qint64 previous, bool hasPrevious)
{
    // The local time read as if it were UTC. It differs from the true instant by the zone offset,
    // which is less than a day, so the probes a day to either side lie before and after that
    // instant.
    const qint64 naive = QDateTime(date, time, Qt::UTC).toMSecsSinceEpoch();
    const int before = QDateTime::fromMSecsSinceEpoch(naive - 86400000, Qt::LocalTime).offsetFromUtc();
    const int after = QDateTime::fromMSecsSinceEpoch(naive + 86400000, Qt::LocalTime).offsetFromUtc();
    std::vector<qint64> instants;
    // On 29 October 2023 in Berlin, 02:30 has the offsets 7200 and 3600 and so the candidates
    // 00:30 and 01:30 UTC; both display as 02:30 and are kept. On an ordinary day both offsets are
    // equal, and the search keeps the same instant from being added twice.
    for (int offset : {before, after}) {
        const qint64 c = naive - qint64(offset) * 1000;
        const QDateTime local = QDateTime::fromMSecsSinceEpoch(c, Qt::LocalTime);
        if (local.date() == date && local.time() == time
            && std::find(instants.begin(), instants.end(), c) == instants.end())
            instants.push_back(c);
    }
    std::sort(instants.begin(), instants.end());
    // In Berlin on 26 March 2023, 02:30 gives the candidates 01:30 and 00:30 UTC, which display as
    // 03:30 and 01:30. Neither matches, so the result is 01:30 UTC, from the offset of 3600 before
    // the change.
    if (instants.empty())
        return naive - qint64(before) * 1000; // the gap takes the offset before it
    if (!hasPrevious)
        return instants.front();
    for (qint64 c : instants) {
        if (c >= previous)
            return c;
    }
    return instants.front();
}

} // namespace

// The zones differ in kind: daylight saving on both hemispheres, a shift of only half an hour on
// Lord Howe, a fixed offset with a half hour in Kolkata, and plain UTC.
TEST(LocalTime, MatchesToolkitZonesThroughWholeYears)
{
    for (const char* zone : {"Europe/Berlin", "America/New_York", "Australia/Sydney", "Australia/Lord_Howe",
             "Asia/Kolkata", "UTC", "America/Sao_Paulo"}) {
        // Set before the converter is built, and both are made anew for each zone, so no state of
        // the converter carries over from one zone to the next.
        ScopedTimeZone tz(zone);
        LocalTimeConverter conv;
        const QDateTime start(QDate(2017, 12, 31), QTime(0, 0), Qt::UTC);
        qint64 previous = 0;
        bool hasPrevious = false;
        int mismatches = 0;
        // 20-minute steps of local clock time through two years, as a recording would run.
        for (qint64 k = 0; k < 2 * 366 * 72 && mismatches < 5; ++k) {
            // Counting in UTC makes the clock run evenly: an hour skipped in spring is still asked
            // for, and an hour repeated in autumn comes only once. The bound is 72 steps a day for
            // 732 days.
            const QDateTime clock = start.addSecs(k * 1200);
            CivilTime t;
            t.year = clock.date().year();
            t.month = clock.date().month();
            t.day = clock.date().day();
            t.hour = clock.time().hour();
            t.minute = clock.time().minute();
            const qint64 got = conv.toMSecs(t, previous, hasPrevious);
            const qint64 want = oracleLocalTime(clock.date(), clock.time(), previous, hasPrevious);
            if (got != want) {
                ADD_FAILURE() << zone << " " << clock.toString(Qt::ISODate).toStdString() << ": " << got << " vs "
                              << want;
                ++mismatches;
            }
            // The next round gives this same value to converter and oracle, so one mismatch does
            // not by itself make the following rows differ.
            previous = got;
            hasPrevious = true;
        }
    }
}

TEST(LocalTime, BerlinChangesFollowTheRecording)
{
    ScopedTimeZone tz("Europe/Berlin");
    LocalTimeConverter conv;
    auto local = [&](int y, int mo, int d, int h, int mi, qint64 prev, bool hasPrev) {
        CivilTime t;
        t.year = y;
        t.month = mo;
        t.day = d;
        t.hour = h;
        t.minute = mi;
        return conv.toMSecs(t, prev, hasPrev);
    };
    // 00:00 UTC is the first 02:00 in Berlin that night, still at +2 h. The clock goes back at
    // 01:00 UTC, which is the second 02:00, at +1 h.
    const qint64 utc = QDateTime(QDate(2023, 10, 29), QTime(0, 0), Qt::UTC).toMSecsSinceEpoch();
    const qint64 hour = 3600000;

    // Autumn: 02:00 to 02:59 comes twice. A recording at 10-minute steps keeps rising.
    qint64 prev = local(2023, 10, 29, 1, 50, 0, false);
    EXPECT_EQ(utc - 10 * 60000, prev); // 01:50 CEST = 23:50 UTC
    std::vector<qint64> times;
    for (int pass = 0; pass < 2; ++pass) {
        for (int m = 0; m < 60; m += 10) {
            // At the start of the second pass prev is 02:50 CEST, or 00:50 UTC. The first 02:00
            // lies before that, so the converter must take the second, 01:00 UTC, again ten
            // minutes on.
            const qint64 t = local(2023, 10, 29, 2, m, prev, true);
            EXPECT_EQ(600000, t - prev) << pass << " " << m;
            times.push_back(t);
            prev = t;
        }
    }
    EXPECT_EQ(utc, times.front());   // first 02:00 is CEST
    EXPECT_EQ(utc + hour, times[6]); // second 02:00 is CET
    EXPECT_EQ(utc + 2 * hour, local(2023, 10, 29, 3, 0, prev, true));
    // Without a previous row, and when both instants lie before it, the earlier instant.
    EXPECT_EQ(utc + 30 * 60000, local(2023, 10, 29, 2, 30, 0, false));
    // 02:30 can be 00:30 or 01:30 UTC, and the previous row at 05:00 UTC is later than both.
    EXPECT_EQ(utc + 30 * 60000, local(2023, 10, 29, 2, 30, utc + 5 * hour, true));

    // Spring: 02:00 to 02:59 does not exist; it takes the offset before the gap (+1 h).
    const qint64 spring = QDateTime(QDate(2023, 3, 26), QTime(0, 0), Qt::UTC).toMSecsSinceEpoch();
    EXPECT_EQ(spring + hour - 600000, local(2023, 3, 26, 1, 50, 0, false));
    // 02:00 taken at +1 h is 01:00 UTC, the same instant as 03:00 CEST below. Two different local
    // times may therefore give equal results.
    EXPECT_EQ(spring + hour, local(2023, 3, 26, 2, 0, 0, false));
    EXPECT_EQ(spring + hour + 30 * 60000, local(2023, 3, 26, 2, 30, 0, false));
    EXPECT_EQ(spring + hour, local(2023, 3, 26, 3, 0, 0, false)); // 03:00 CEST
    EXPECT_EQ(spring + 2 * hour + 60000, local(2023, 3, 26, 4, 1, 0, false));
}

// The expected margins fit 0.5 plus 2 % of the span: for 10 to 20 it is 0.7, for 0 to 100 it is
// 2.5. In the row with 3131961357.7 the result is that of 1.0 alone, round(0.5) = 1 and round(1.5)
// = 2, so neither this number nor VALUE_MISSING may enter the range. With nothing in the range
// both ends are DBL_MAX. From -DBL_MAX to DBL_MAX the span no longer fits a double, and the ends
// must stay as they are.
TEST(AxisRange, RoundsTheMarginHalfAwayFromZero)
{
    struct Case {
        std::vector<double> values;
        double min;
        double max;
    } const cases[] = {
        {{10.0, 12.5, 20.0}, 9.0, 21.0}, // round(10 - 0.7), round(20 + 0.7)
        {{5.0}, 5.0, 6.0},               // round(4.5) = 5, round(5.5) = 6
        {{-5.0}, -6.0, -5.0},            // round(-5.5) = -6, round(-4.5) = -5
        {{0.0, 100.0}, -3.0, 103.0},     // margin 2.5: round(-2.5) = -3, round(102.5) = 103
        {{VALUE_MISSING, 1.0, 3131961357.7}, 1.0, 2.0},
        {{VALUE_MISSING}, DBL_MAX, DBL_MAX},
        {{}, DBL_MAX, DBL_MAX},
        {{-DBL_MAX, DBL_MAX}, -DBL_MAX, DBL_MAX},
        {{-1e300, 1e300}, -1.04e300, 1.04e300},
    };
    for (size_t c = 0; c < sizeof(cases) / sizeof(cases[0]); ++c) {
        ValueRange range;
        for (double v : cases[c].values)
            range.add(v);
        double lo = 0, hi = 0;
        axisRangeOf(range, &lo, &hi);
        // Allows a few units in the last place, as the margin of the 1e300 row is itself rounded.
        EXPECT_DOUBLE_EQ(cases[c].min, lo) << c;
        EXPECT_DOUBLE_EQ(cases[c].max, hi) << c;
    }
    EXPECT_EQ(3.0, roundHalfAway(2.5));
    // The common floor(x + 0.5) would give -2 here; the sign has to be taken into account.
    EXPECT_EQ(-3.0, roundHalfAway(-2.5));
    EXPECT_EQ(2.0, roundHalfAway(2.4999));
}

TEST(TimeRange, MiddleIntervalAndRangeFields)
{
    // Static storage keeps the data set off the stack and starts it zeroed.
    static _chartDataType d;
    settingsT s;
    initSettings(s, 0);
    const qint64 t0 = 1700000000000;

    clearDataSet(d);
    EXPECT_EQ(0, middleSampleInterval(d));
    setFullTimeRange(s, d);
    EXPECT_EQ(0, s.firstTime);
    EXPECT_EQ(0, s.lastTime);
    EXPECT_EQ(0, s.rangeCount);

    d.time[0] = t0;
    d.count = 1;
    // With one sample the difference runs from slot 0 to slot 1, which is still zero: (0 -
    // 1700000000000) / 1000.
    EXPECT_EQ(-1700000000, middleSampleInterval(d)); // against the empty next slot

    for (int k = 0; k < 7; ++k)
        d.time[k] = t0 + k * 600000;
    d.count = 7;
    EXPECT_EQ(600, middleSampleInterval(d));
    // With seven samples the interval is taken between slots 3 and 4. Here it is -1500 ms, and
    // integer division gives -1 where rounding down would give -2.
    d.time[4] = d.time[3] - 1500; // backwards: truncates toward zero
    EXPECT_EQ(-1, middleSampleInterval(d));
    // Puts the rising order back before the range is taken from the data.
    d.time[4] = t0 + 4 * 600000;

    setFullTimeRange(s, d);
    EXPECT_EQ(t0, s.firstTime);
    EXPECT_EQ(t0 + 6 * 600000, s.lastTime);
    EXPECT_EQ(s.firstTime, s.beginTime);
    EXPECT_EQ(s.lastTime, s.endTime);
    EXPECT_EQ(s.firstTime, s.viewBegin);
    EXPECT_EQ(s.lastTime, s.viewEnd);
    EXPECT_EQ(7, s.rangeCount);

    // Clearing zeroes the used slots, so a later single sample meets a zero slot.
    clearDataSet(d);
    EXPECT_EQ(0, d.count);
    EXPECT_EQ(0, d.time[1]);
    EXPECT_EQ(0.0, d.value[6]);
    // The last of 16 steps, index 15, must reach 255 exactly, and the first starts at 195.
    EXPECT_EQ(255, axisRangeProgress(15, 16));
    EXPECT_EQ(195, axisRangeProgress(0, 16));
}

// Each kind of import failure shows its own message text; callers and tests tell them apart
// by the kind.
TEST(ImportFailure, EveryKindCarriesItsText)
{
    // OpenFailed and ReadFailed share one text, so the message alone cannot tell them apart; the
    // loop checks the error field as well.
    const struct {
        JobError error;
        const char* text;
    } cases[] = {
        {JobError::OpenFailed, "Error reading file!"},
        {JobError::ReadFailed, "Error reading file!"},
        {JobError::NoSampleLog, "File is no Klimavox sampling!"},
        {JobError::SampleLogHeader, "Klimavox sampling seems to be broken (header)!"},
        {JobError::SampleLogFileSize, "Klimavox sampling seems to be broken (filesize)!"},
        {JobError::CsvTitleLine, "Error in CSV title line 1 !"},
        {JobError::CsvColumns, "Error in CSV line 2 !\nToo many columns."},
        {JobError::VisLine1, "Error in CSV line 1 !\nNo airDomo-Vis sampling."},
        {JobError::VisTitleLine2, "Error in CSV title line 2 !"},
        {JobError::VisTitleLine3, "Error in CSV title line 3 !"},
        {JobError::VisTitleLine4, "Error in CSV title line 4 !"},
        {JobError::VisTitleLine5, "Error in CSV title line 5 !"},
        {JobError::VisTitleLine7, "Error in CSV title line 7 !"},
        {JobError::VisLine5Columns, "Error in CSV line 5 !\nToo many columns."},
        {JobError::VisLine7Columns, "Error in CSV line 7 !\nToo many columns."},
        {JobError::AirDomoSideFiles, "Error while loading additional airDomo files!"},
    };
    for (const auto& c : cases) {
        const JobResult r = importFailure(c.error);
        EXPECT_FALSE(r.ok) << c.text;
        EXPECT_EQ(c.error, r.error) << c.text;
        EXPECT_EQ(QString::fromLatin1(c.text), r.message);
    }
    // None is no failure: the same function then returns a result that is ok.
    EXPECT_TRUE(importFailure(JobError::None).ok);
}
