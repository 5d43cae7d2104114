/*
 * Simulates a heated, occupied house under seasonal weather and formats each step at once as a
 * line of the controller's CSV. makeDemoRecording keeps a few slowly changing states (weather,
 * room temperatures, vapour), moves them towards targets that depend on hour and season, and
 * derives the sixteen columns from them. The helpers supply the physics and a number format that
 * does not depend on the locale. For one seed the result also depends on the time zone and on the
 * standard library, whose normal distribution is not fixed by the C++ standard.
 */
#include "DemoRecording.h"

#include <cmath>
#include <cstring>
#include <ctime>
#include <random>

namespace {

constexpr double kPi = 3.14159265358979323846;

// The order must match values[] in makeDemoRecording and the pattern in decimalsOf: temperature,
// relative, absolute, repeated five times, then the dew point.
const char* const kNames[16] = {
    "Temp. Innen",
    "rel. Feuchte Innen",
    "abs. Feuchte Innen",
    "Temp. Aussen",
    "rel. Feuchte Aussen",
    "abs. Feuchte Aussen",
    "Temp. Keller",
    "rel. Feuchte Keller",
    "abs. Feuchte Keller",
    "Temp. Bad",
    "rel. Feuchte Bad",
    "abs. Feuchte Bad",
    "Temp. Schlafzimmer",
    "rel. Feuchte Schlafz.",
    "abs. Feuchte Schlafz.",
    "Taupunkt Innen",
};

// Decimals written per column: temperatures with two, relative humidity with one, absolute
// humidity with two, as the controller's export does.
int decimalsOf(int column)
{
    if (column == 15)
        return 1;
    return column % 3 == 1 ? 1 : 2;
}

// Saturation vapour density in g/m3 at t degrees Celsius (Magnus formula).
double saturation(double t)
{
    return 6.112 * std::exp(17.67 * t / (t + 243.5)) * 216.74 / (273.15 + t);
}

double dewPoint(double t, double rh)
{
    // Solves the Magnus formula for temperature; at 100 % it returns t, at 20 degrees and 50 %
    // about 9.3. The floor of 1 % keeps the logarithm finite.
    const double g = std::log(qMax(rh, 1.0) / 100.0) + 17.67 * t / (t + 243.5);
    return 243.5 * g / (17.67 - g);
}

// Smooth bump of height 1 around hour `at` with a width of `width` hours.
double bump(double hour, double at, double width)
{
    // The distance is taken around midnight: hour 23 and a peak at 3 are 4 hours apart, not 20. At
    // a distance of `width` the height is about 0.61.
    double d = std::fabs(hour - at);
    d = qMin(d, 24.0 - d);
    return std::exp(-(d * d) / (2.0 * width * width));
}

// Rounds to a scaled integer first and takes the sign from that, so -0.04 with one decimal is
// written "0.0", not "-0.0". decimals must be 0 to 3, the range of the scale table.
void appendNumber(QByteArray& out, double value, int decimals)
{
    static const double scale[] = {1.0, 10.0, 100.0, 1000.0};
    const qint64 scaled = static_cast<qint64>(std::llround(value * scale[decimals]));
    qint64 magnitude = scaled < 0 ? -scaled : scaled;
    if (scaled < 0)
        out.append('-');
    char digits[24];
    int n = 0;
    // Digits come out lowest first. The second condition adds zeros until one digit stands before
    // the point: 0.05 with two decimals scales to 5, yields 5, 0, 0 and is written "0.05".
    do {
        digits[n++] = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude > 0 || n <= decimals);
    for (int i = n - 1; i >= 0; --i) {
        out.append(digits[i]);
        if (i == decimals && decimals > 0)
            out.append('.');
    }
}

// v must be 0 to 99; the year is therefore written in two halves, 20 and 24.
void appendTwo(QByteArray& out, int v)
{
    out.append(static_cast<char>('0' + v / 10));
    out.append(static_cast<char>('0' + v % 10));
}

qint64 defaultStart()
{
    struct tm tm = {};
    tm.tm_year = 2024 - 1900;
    tm.tm_mon = 0;
    tm.tm_mday = 8;
    tm.tm_isdst = -1;
    return static_cast<qint64>(mktime(&tm));
}

} // namespace

const char* demoColumnName(int column)
{
    return column >= 0 && column < 16 ? kNames[column] : "";
}

QByteArray makeDemoRecording(const DemoOptions& options)
{
    const int columns = qBound(1, options.columns, 16);
    const int rows = qMax(0, options.rows);
    const int step = qMax(1, options.stepSeconds);
    const qint64 start = options.startUtc != 0 ? options.startUtc : defaultStart();

    QByteArray out;
    // Only a reservation to avoid repeated growth. It is computed in 64 bits and capped before the
    // cast, since many rows and columns could exceed an int.
    const qint64 estimate = 64 + columns * 24 + qint64(rows) * (21 + columns * 7);
    out.reserve(int(qMin<qint64>(estimate, 1 << 30)));
    out.append("Klimavox KV-200 Demo\n");
    out.append("Datum Uhrzeit");
    for (int c = 0; c < columns; ++c) {
        out.append(';');
        out.append(kNames[c]);
    }
    out.append('\n');

    std::mt19937 rng(options.seed);
    std::normal_distribution<double> noise(0.0, 1.0);

    // Slow weather: a random walk pulled back to the season's mean, and the air's moisture.
    double weather = 0.0;
    double moisture = 0.0;
    double inside = 20.5, cellar = 13.0, bath = 21.0, bedroom = 18.5;
    double insideVapour = 7.5, bathVapour = 8.0, bedroomVapour = 7.0;
    double values[16];

    for (int k = 0; k < rows; ++k) {
        const time_t t = static_cast<time_t>(start + qint64(k) * step);
        struct tm local;
        localtime_r(&t, &local);
        const double hour = local.tm_hour + local.tm_min / 60.0;
        // tm_yday counts from 0, so the peak falls on 21 January.
        const double season = std::cos(2.0 * kPi * (local.tm_yday - 20) / 365.0); // 1 in January
        const bool weekend = local.tm_wday == 0 || local.tm_wday == 6;
        const double stepHours = step / 3600.0;

        // The rates are per ten minutes, and stepHours * 6 converts the step to that unit: 600 s
        // gives 1. The noise grows with the square root so that the spread hardly depends on the
        // step.
        weather += -0.004 * stepHours * 6.0 * weather + 0.18 * std::sqrt(stepHours * 6.0) * noise(rng);
        moisture += -0.01 * stepHours * 6.0 * moisture + 0.007 * std::sqrt(stepHours * 6.0) * noise(rng);
        const double meanOut = 9.5 - 8.5 * season + weather;
        const double swing = 4.0 - 1.8 * season - 0.15 * std::fabs(weather);
        const double outside = meanOut + swing * std::cos(2.0 * kPi * (hour - 15.0) / 24.0) + 0.08 * noise(rng);
        // The moisture follows the daily mean, not the current temperature, so relative humidity
        // rises in cool nights. The cap keeps it at 99 % or less.
        const double outVapour = qMin(saturation(meanOut - 1.5) * (0.86 + moisture), saturation(outside) * 0.99);
        const double outRh = 100.0 * outVapour / saturation(outside);

        // Heating: 21 degrees by day, setback to 18.5 at night; in summer the house follows
        // the outside air.
        const bool day = hour >= (weekend ? 7.5 : 6.0) && hour < 22.5;
        // With a mean of 1 degree outside the second term is 12.2 and the heating schedule
        // decides; with 18 it is 21.55 and exceeds both the day and the night value.
        const double setpoint = qMax(day ? 21.0 : 18.5, 10.0 + 0.55 * (meanOut + 3.0));
        inside += ((setpoint - inside) * 0.12 + 0.004 * (outside - inside)) * stepHours * 6.0 + 0.03 * noise(rng);
        cellar += (10.5 + 0.35 * meanOut - cellar) * 0.004 * stepHours * 6.0 + 0.01 * noise(rng);
        bath += ((day ? 22.0 : 19.0) + 1.5 * bump(hour, 6.8, 0.4) - bath) * 0.08 * stepHours * 6.0 + 0.03 * noise(rng);
        bedroom
            += ((day ? 18.5 : 17.0) + 0.01 * (outside - 17.0) - bedroom) * 0.05 * stepHours * 6.0 + 0.02 * noise(rng);

        // Moisture from the occupants: cooking and evenings, showers in the morning, breath at
        // night; ventilation pulls everything back towards the outside air.
        const double people = 1.0 + 1.6 * bump(hour, 19.5, 1.8) + 0.9 * bump(hour, 7.0, 0.8);
        insideVapour += (outVapour + 2.2 * people - insideVapour) * 0.05 * stepHours * 6.0 + 0.04 * noise(rng);
        bathVapour += (outVapour + 2.0 + 9.0 * bump(hour, 6.9, 0.3) + 4.0 * bump(hour, 21.0, 0.3) - bathVapour) * 0.15
                * stepHours * 6.0
            + 0.05 * noise(rng);
        bedroomVapour += (outVapour + 1.5 + 2.5 * bump(hour, 3.0, 3.0) - bedroomVapour) * 0.05 * stepHours * 6.0
            + 0.03 * noise(rng);
        const double cellarVapour = qMin(saturation(cellar) * 0.97, outVapour + 1.8);

        values[0] = inside;
        // The capped vapour is set first and the relative humidity derived from it, so the written
        // columns agree. The state variable itself is not capped.
        values[2] = qMin(insideVapour, saturation(inside) * 0.98);
        values[1] = 100.0 * values[2] / saturation(inside);
        values[3] = outside;
        values[4] = outRh;
        values[5] = outVapour;
        values[6] = cellar;
        values[8] = cellarVapour;
        values[7] = 100.0 * cellarVapour / saturation(cellar);
        values[9] = bath;
        values[11] = qMin(bathVapour, saturation(bath) * 0.99);
        values[10] = 100.0 * values[11] / saturation(bath);
        values[12] = bedroom;
        values[14] = qMin(bedroomVapour, saturation(bedroom) * 0.98);
        values[13] = 100.0 * values[14] / saturation(bedroom);
        values[15] = dewPoint(inside, values[1]);

        appendTwo(out, local.tm_mday);
        out.append('.');
        appendTwo(out, local.tm_mon + 1);
        out.append('.');
        appendTwo(out, (local.tm_year + 1900) / 100);
        appendTwo(out, (local.tm_year + 1900) % 100);
        out.append(' ');
        appendTwo(out, local.tm_hour);
        out.append(':');
        appendTwo(out, local.tm_min);
        out.append(':');
        appendTwo(out, local.tm_sec);
        // All sixteen values are simulated whatever the column count, so fewer columns give the
        // same numbers for the same seed.
        for (int c = 0; c < columns; ++c) {
            out.append(';');
            appendNumber(out, values[c], decimalsOf(c));
        }
        out.append('\n');
    }
    return out;
}
