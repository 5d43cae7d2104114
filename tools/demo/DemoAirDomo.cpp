/*
 * Simulates the ventilation controller of one damp house and writes the same samples in three
 * formats: semicolon CSV files, binary ring logs and a fixed-width text export. simulate() fills
 * one vector of samples, and the three writers only read it, so the formats agree on times and
 * values. They also take the step, which has to be rounded exactly as simulate() rounds it.
 * makeAirDomoProject() works from the files instead: the CSV set has to be in the directory before
 * it imports the main file and saves the result as a project.
 */
#include "DemoAirDomo.h"

#include "import/AirDomo.h"
#include "import/Recording.h"
#include "import/SampleLog.h"
#include "model/ChartModel.h"
#include "model/JobHost.h"
#include "model/ProjectFile.h"

#include <QByteArray>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <memory>
#include <random>
#include <vector>

namespace {

constexpr double kPi = 3.14159265358979323846;

// Controller settings of the demo house; the parameter files carry them.
constexpr double kTempInMin = 10.0;
constexpr double kTempInMax = 26.0;
constexpr double kFrost = 3.0;
constexpr double kHumidityInMin = 45.0;
constexpr double kHumidityInMax = 65.0;
constexpr double kHysteresisOn = 1.0; // g/kg the outside air must be drier to ventilate
constexpr double kHysteresisOff = 0.3;

// Water vapour in g/kg of dry air at t degrees Celsius and relative humidity rh (Magnus
// formula, sea-level pressure).
double absoluteHumidity(double t, double rh)
{
    // e is the vapour pressure in hPa. At 10 degrees and 82 % it is about 10.05, which gives about
    // 6.2 g/kg.
    const double e = rh / 100.0 * 6.112 * std::exp(17.62 * t / (243.12 + t));
    return 622.0 * e / (1013.25 - e);
}

// The inverse of absoluteHumidity(). The result can exceed 100 when x is more than air at t can
// hold, so the caller clamps it.
double relativeHumidity(double t, double x)
{
    const double e = x * 1013.25 / (622.0 + x);
    return 100.0 * e / (6.112 * std::exp(17.62 * t / (243.12 + t)));
}

// One sample of the simulated cellar ventilation: twelve sensor values in the airDomo order
// (outside, inside, zone I, zone II; each abs. humidity, temperature, rel. humidity) and the
// controller's status inputs a, b, c, d.
struct Sample {
    qint64 time; // seconds since the epoch
    double v[12];
    // a is 1 while the schedule allows the fan; b is 200 during a manual run and 100 otherwise.
    quint32 a, b;
    // The outcome of the condition check: 11 frost, 18 too cold, 12 too warm, 9 conditions met, 1
    // fan kept running, 20 none of these.
    qint32 c;
    quint32 d;
    // The writers treat this differently: the CSV puts --- for the twelve values but keeps the
    // status row, the binary logs mark the record in both files, and the VIS export writes the
    // values regardless.
    bool gap; // the logger lost this record
};

qint64 defaultStart()
{
    struct tm tm = {};
    tm.tm_year = 2024 - 1900;
    tm.tm_mon = 9; // October: damp days and cold nights
    tm.tm_mday = 7;
    // A negative value lets mktime work out whether summer time applies, so the result is local
    // midnight.
    tm.tm_isdst = -1;
    return static_cast<qint64>(mktime(&tm));
}

std::vector<Sample> simulate(const DemoOptions& o)
{
    // The row count may arrive larger than MAX_SAMPLES and is cut here; zero or less gives an
    // empty recording, which the writers have to cope with.
    const int rows = qBound(0, o.rows, MAX_SAMPLES);
    // Rounds down to whole minutes with a floor of one: 150 becomes 120, 30 becomes 60.
    const int step = qMax(60, o.stepSeconds / 60 * 60); // the VIS export counts whole minutes
    const qint64 start = o.startUtc != 0 ? o.startUtc : defaultStart();
    // All randomness comes from this one generator, so adding, removing or reordering a draw
    // changes everything after it for a given seed.
    std::mt19937 rng(o.seed);
    std::normal_distribution<double> noise(0.0, 1.0);
    std::uniform_real_distribution<double> uniform(0.0, 1.0);

    std::vector<Sample> out(static_cast<size_t>(rows));
    double weather = 0.0, damp = 0.0;
    double cellar = 14.0, zone1 = 15.0, zone2 = 13.0;
    double cellarX = 9.0, zone1X = 8.5, zone2X = 9.5;
    bool running = false;
    int manualLeft = 0;
    // The step in hours; the rates below are per hour.
    const double h = step / 3600.0;
    for (int k = 0; k < rows; ++k) {
        Sample& s = out[size_t(k)];
        // Widened before multiplying: 30000 steps of a day are 2,592,000,000 seconds, more than an
        // int holds.
        s.time = start + qint64(k) * step;
        const time_t tt = static_cast<time_t>(s.time);
        struct tm local;
        localtime_r(&tt, &local);
        const double hour = local.tm_hour + local.tm_min / 60.0;

        // A random walk pulled back towards zero. The noise grows with the square root of the
        // step, so the spread per hour stays about the same whatever the step length.
        weather += -0.02 * h * weather + 0.45 * std::sqrt(h) * noise(rng);
        damp += -0.05 * h * damp + 0.05 * std::sqrt(h) * noise(rng);
        // The daily swing peaks at 15:00 with +5 degrees and is lowest at 03:00; the humidity
        // below runs nearly opposite, peaking at 04:00.
        const double outT = 10.0 + weather + 5.0 * std::cos(2.0 * kPi * (hour - 15.0) / 24.0) + 0.1 * noise(rng);
        const double outRh = qBound(30.0, 82.0 + 12.0 * std::cos(2.0 * kPi * (hour - 4.0) / 24.0) + 25.0 * damp, 100.0);
        const double outX = absoluteHumidity(outT, outRh);

        // A damp cellar: its walls give off about 0.2 g/kg an hour, which the fan, at
        // half an air change an hour, carries out whenever the outside air is drier. So the
        // controller runs on most afternoons, as such a cellar needs, and the moisture of the
        // nights under the scheduler lock brings it back.
        const double air = running ? 0.5 : 0.03;
        // Each temperature drifts to its own resting value and, through the air exchange, towards
        // the outside. The exchange rate depends on `running` as the previous step left it.
        cellar += ((12.5 - cellar) * 0.02 + (outT - cellar) * air * 0.3) * h + 0.02 * noise(rng);
        zone1 += ((15.5 - zone1) * 0.03 + (outT - zone1) * air * 0.2) * h + 0.02 * noise(rng);
        zone2 += ((12.0 - zone2) * 0.02 + (outT - zone2) * air * 0.25) * h + 0.02 * noise(rng);
        // Without noise the cellar settles 0.22 / 0.5 = 0.44 g/kg above the outside air with the
        // fan on, and 0.22 / 0.03, about 7.3, with it off.
        cellarX += (0.22 + (outX - cellarX) * air) * h + 0.02 * noise(rng);
        zone1X += (0.15 + (outX - zone1X) * air * 0.8) * h + 0.02 * noise(rng);
        zone2X += (0.2 + (outX - zone2X) * air * 0.9) * h + 0.02 * noise(rng);

        const double in[3][2] = {{cellar, cellarX}, {zone1, zone1X}, {zone2, zone2X}};
        s.v[0] = outX;
        s.v[1] = outT;
        s.v[2] = qMin(outRh, 100.0);
        for (int z = 0; z < 3; ++z) {
            const double rh = relativeHumidity(in[z][0], in[z][1]);
            s.v[3 + 3 * z] = in[z][1];
            s.v[4 + 3 * z] = in[z][0];
            s.v[5 + 3 * z] = qBound(5.0, rh, 100.0);
        }

        // The controller: the scheduler keeps the fan off from 23:00 to 6:00; otherwise it
        // ventilates while the outside air is drier and the temperatures allow it.
        const double cellarRh = s.v[5];
        s.a = hour >= 6.0 && hour < 23.0 ? 1u : 0u;
        s.b = 100;
        s.d = 0;
        // The step that draws the manual run still records 100; the 200 starts with the next one.
        if (manualLeft > 0) {
            --manualLeft;
            s.b = 200;
        } else if (uniform(rng) < 0.0015) {
            // Counted in steps: at 600 seconds h is 1/6, which gives 12.
            manualLeft = int(2.0 / h); // someone switches the fan on for two hours
        }
        const double drier = cellarX - outX;
        // The order matters: 2 degrees is also below the limit of 6 in the next branch, and frost
        // has to win. The code ignores schedule and manual mode, so 9 can repeat all night while
        // the fan stays off.
        if (outT < kFrost) {
            s.c = 11;
        } else if (outT < kTempInMin - 4.0) {
            s.c = 18;
        } else if (outT > kTempInMax) {
            s.c = 12;
        } else if (drier > kHysteresisOn && cellarRh > kHumidityInMin) {
            s.c = running ? 1 : 9; // conditions met: the fan starts at the next step
        } else if (running && drier > kHysteresisOff) {
            // The hysteresis: at 0.6 g/kg drier a running fan goes on, while a stopped one gets 20
            // because starting takes more than 1.0. The humidity minimum is not checked here, so
            // it only blocks a start.
            s.c = 1;
        } else {
            s.c = 20;
        }
        // Only the recorded value is replaced; the simulated cellar temperature is untouched, so
        // the next sample is normal again unless another alarm is drawn.
        if (uniform(rng) < 0.002) {
            s.d = 1;        // a sensor reports an alarm
            s.v[4] = -35.0; // and its temperature is not to be trusted
        }
        // Takes effect in the next step. A manual run overrides schedule and conditions, and an
        // alarm stops the fan in either case.
        running = (s.b == 200 || (s.a == 1 && (s.c == 9 || s.c == 1))) && s.d == 0;
        s.gap = uniform(rng) < 0.0008;
    }
    return out;
}

QByteArray two(int v)
{
    // Keeps the last two digits: 7 gives 07, 2024 would give 24.
    return QByteArray(1, char('0' + v / 10 % 10)) + char('0' + v % 10);
}

QByteArray number(double v, int decimals)
{
    return QByteArray::number(v, 'f', decimals);
}

struct LocalParts {
    QByteArray date;  // dd.MM.yyyy
    QByteArray clock; // hh:mm
    QByteArray seconds;
};

LocalParts localParts(qint64 t)
{
    const time_t tt = static_cast<time_t>(t);
    struct tm l;
    localtime_r(&tt, &l);
    LocalParts p;
    p.date = two(l.tm_mday) + '.' + two(l.tm_mon + 1) + '.' + QByteArray::number(l.tm_year + 1900);
    p.clock = two(l.tm_hour) + ':' + two(l.tm_min);
    p.seconds = two(l.tm_sec);
    return p;
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    // A short write counts as failure, and the flush brings out errors that buffering would
    // otherwise hide until the file closes.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size() || !f.flush()) {
        std::fprintf(stderr, "lx-demo: cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

// Indexed like Sample::v: absolute humidity, temperature, relative humidity for each of the four
// sets.
const int kDecimals[12] = {1, 1, 0, 1, 1, 0, 1, 1, 0, 1, 1, 0};

// ---- Controller CSV with its side files ----

bool writeCsvSet(const QString& dir, const std::vector<Sample>& samples, int step)
{
    QByteArray main = "SENSORWERTE\nZeit";
    for (int i = 0; i < 12; ++i)
        main += QByteArray(";") + airDomoSetLayout(i).name;
    main += '\n';
    QByteArray status = "STATUS LOG\nZeit;Modus;Zeitplan;Betrieb;Bedingung;Alarm\n";
    for (const Sample& s : samples) {
        const LocalParts p = localParts(s.time);
        const QByteArray time = p.date + ' ' + p.clock + ':' + p.seconds;
        main += time;
        for (int i = 0; i < 12; ++i)
            main += ';' + (s.gap ? QByteArray("---") : number(s.v[i], kDecimals[i]));
        main += '\n';
        status += time + ";0;" + QByteArray::number(s.a) + ';' + QByteArray::number(s.b) + ';' + QByteArray::number(s.c)
            + ';' + QByteArray::number(s.d) + '\n';
    }
    // An empty recording has no front() to take the date from, hence the fixed one.
    const QByteArray stamp
        = samples.empty() ? QByteArray("01.01.2024 00:00:00") : localParts(samples.front().time).date + " 00:00:00";
    QByteArray parameter = "PARAMETER\nZeit;Nr;FiMin;FiMax;TiMin;TiMax;Frost;Zeit;HysEin;HysAus;OffTi;OffTa;"
                           "OffFi;OffFa;Aux1;Aux2;Aux3\n";
    parameter += stamp + ";1;" + number(kHumidityInMin, 1) + ';' + number(kHumidityInMax, 1) + ';'
        + number(kTempInMin, 1) + ';' + number(kTempInMax, 1) + ';' + number(kFrost, 1) + ";15;"
        + number(kHysteresisOn, 1) + ';' + number(kHysteresisOff, 1) + ";0.0;-0.5;0.0;1.5;0;1;2\n";
    QByteArray card = "PARAMETER SDKARTE\nZeit;Intervall;a;b;c;d;e;f;g\n";
    // The CSV card parameters state the interval in seconds (the binary log's in minutes).
    card += stamp + ';' + QByteArray::number(step) + ";0;0;0;0;0;0;0\n";
    return writeFile(dir + QStringLiteral("/DEMO_TS01.CSV"), main)
        && writeFile(dir + QStringLiteral("/DEMO_TS02.CSV"), status)
        && writeFile(dir + QStringLiteral("/DEMO_TS03.CSV"), parameter)
        && writeFile(dir + QStringLiteral("/DEMO_TS04.CSV"), card);
}

// ---- Binary sampling logs ----

void put32(QByteArray& b, int at, quint32 v)
{
    // Least significant byte first: 0x01020304 is stored as 04 03 02 01. The array must already
    // reach to at + 4.
    for (int i = 0; i < 4; ++i)
        b[at + i] = char((v >> (8 * i)) & 0xFF);
}

// A log whose ring has wrapped: record k of the reading order lies in slot (start + k) % n.
struct LogWriter {
    // Offsets into the header count from the end of the magic, which bytes() puts in front.
    QByteArray header = QByteArray(SAMPLE_LOG_HEADER_SIZE, '\0');
    QByteArray area;
    int channels;
    int records;
    int start;

    // Zero records still get one zeroed slot, which keeps the modulus in word() above zero, while
    // the field at 0xADC holds the true count. With 2016 records reading starts at slot 672; with
    // three or fewer at slot 0.
    LogWriter(const char* title, int channels_, int records_, int interval, qint64 firstTime)
        : channels(channels_)
        , records(qMax(1, records_))
        , start(records_ > 3 ? records_ / 3 : 0)
    {
        // The terminator is not copied; the zeroed header supplies it. A title must end before the
        // field at 0x24.
        std::memcpy(header.data(), title, std::strlen(title));
        put32(header, 0x24, quint32(channels));
        put32(header, 0x2C, quint32(records - 1));
        put32(header, 0x30, quint32(interval));
        put32(header, 0x34, quint32(records * channels * 4));
        // The controller counts from the start of its recording day.
        const quint32 base = quint32(firstTime - firstTime % 86400);
        // The day is cut in UTC: if local midnight is two hours ahead of UTC, the first sample
        // lies 79200 seconds after base.
        put32(header, 0xAC4, base);
        put32(header, 0xACC, quint32(start * channels * 4));
        put32(header, 0xAD4, quint32(firstTime - base));
        put32(header, 0xAD8, quint32(firstTime - base));
        put32(header, 0xADC, quint32(records_));
        area = QByteArray(records * channels * 4, '\0');
    }
    // i must stay within 0 to 15: sixteen names of 32 bytes end at 0xAC0, just before the field at
    // 0xAC4. Cutting a name at 31 bytes leaves its terminating zero.
    void channel(int i, quint8 type, quint8 decimals, qint32 divisor, const char* name)
    {
        const int d = 0x100 + 128 * i;
        header[d] = char(type);
        header[d + 3] = char(decimals);
        put32(header, d + 0x14, quint32(divisor));
        std::memcpy(header.data() + 0x8C0 + 32 * i, name, qstrnlen(name, 31));
    }
    // k is the reading position, 0 to records - 1. With 2016 records and start 672, k = 1400 wraps
    // to slot 56.
    void word(int k, int w, quint32 v) { put32(area, ((start + k) % records * channels + w) * 4, v); }
    QByteArray bytes() const { return sampleLogMagic() + header + area; }
};

bool writeBinarySet(const QString& dir, const std::vector<Sample>& samples, int step)
{
    const int n = int(samples.size());
    const qint64 first = samples.empty() ? defaultStart() : samples.front().time;
    LogWriter main("SENSORWERTE", 12, n, step, first);
    for (int i = 0; i < 12; ++i)
        main.channel(i, 3, quint8(kDecimals[i]), 100, airDomoSetLayout(i).name);
    LogWriter status("STATUS LOG", 5, n, step, first);
    for (int k = 0; k < n; ++k) {
        const Sample& s = samples[size_t(k)];
        // Only word 0 carries the marker; the other words of the record stay zero from the
        // constructor.
        if (s.gap) {
            main.word(k, 0, VALUE_MISSING_BITS);
            status.word(k, 0, VALUE_MISSING_BITS);
            continue;
        }
        // Stored in hundredths, matching the divisor 100 given to channel(). The alarm value -35.0
        // becomes -3500 in two's complement.
        for (int i = 0; i < 12; ++i)
            main.word(k, i, quint32(qint32(std::lround(s.v[i] * 100.0))));
        // Word 0 stays zero, like the Modus column of the status CSV.
        status.word(k, 1, s.a);
        status.word(k, 2, s.b);
        status.word(k, 3, quint32(s.c));
        status.word(k, 4, s.d);
    }
    LogWriter parameter("PARAMETER", 16, 1, step, first);
    // Same order as the parameter CSV from Nr on, as integers: humidities times 200 (45 becomes
    // 9000), temperatures and hysteresis times 100. The offsets follow suit, -0.5 as -50 and 1.5
    // as 300. The casts drop fractions, so a changed setting needs a whole product.
    const quint32 words[16] = {0, quint32(kHumidityInMin * 200), quint32(kHumidityInMax * 200),
        quint32(kTempInMin * 100), quint32(kTempInMax * 100), quint32(kFrost * 100), 15, quint32(kHysteresisOn * 100),
        quint32(kHysteresisOff * 100), 0, quint32(-50), 0, 300, 0, 1, 2};
    for (int w = 0; w < 16; ++w)
        parameter.word(0, w, words[w]);
    LogWriter card("PARAMETER SDKARTE", 1, 1, step, first);
    card.word(0, 0, quint32(step / 60));
    return writeFile(dir + QStringLiteral("/KV_SA_01.LOG"), main.bytes())
        && writeFile(dir + QStringLiteral("/KV_SA_02.LOG"), status.bytes())
        && writeFile(dir + QStringLiteral("/KV_SA_03.LOG"), parameter.bytes())
        && writeFile(dir + QStringLiteral("/KV_SA_04.LOG"), card.bytes());
}

// ---- airDomo-VIS export ----

QByteArray padded(QByteArray text, int length)
{
    // Cutting first keeps the fill count from going negative, so the result is exactly `length`
    // bytes.
    text.truncate(length);
    return text + QByteArray(length - text.size(), ' ');
}

QByteArray visKeyword(const Sample& s)
{
    // An alarm hides the condition code. Every keyword is ten bytes long, padded with spaces where
    // needed.
    if (s.d != 0)
        return "ERR INNEN ";
    switch (s.c) {
    case 11:
        return "FROST     ";
    case 18:
        return "ZU KALT   ";
    case 12:
        return "ZU WARM   ";
    case 9:
        return "OPTIMAL   ";
    case 1:
        // The literal is split because F is a hex digit and would otherwise be read as part of the
        // \xDC escape.
        return "L\xDC"
               "FTEN EIN";
    default:
        return "L\xDC"
               "FTEN AUS";
    }
}

bool writeVis(const QString& path, const std::vector<Sample>& samples, int step)
{
    QByteArray f = "\n";
    f += padded("Demo Einfamilienhaus", 48) + '\n';
    f += padded("Keller", 16) + '\n';
    f += padded("Parameter: Ti min;Ti max;Frost;Fi min;Fi max;Hys ein;Hys aus;-;-;Intervall", 83) + '\n';
    // Temperatures come before humidities here, the reverse of the parameter CSV. The interval is
    // h:mm:ss, so 600 seconds gives 0:10:00.
    QByteArray l5 = number(kTempInMin, 0) + ';' + number(kTempInMax, 0) + ';' + number(kFrost, 0) + ';'
        + number(kHumidityInMin, 0) + ';' + number(kHumidityInMax, 0) + ';' + number(kHysteresisOn, 1) + ';'
        + number(kHysteresisOff, 1) + ";0;0;" + QByteArray::number(step / 3600) + ':' + two(step / 60 % 60) + ":"
        + two(step % 60);
    // The padding goes in front of the interval, which keeps it at the right edge of a 39-byte
    // line: at 600 seconds the text has 33 bytes and gets 6 spaces.
    l5.insert(l5.lastIndexOf(';'), QByteArray(qMax(0, 39 - l5.size()), ' '));
    f += l5 + '\n';
    f += "Messwerte\n";
    f += padded("Datum;Uhrzeit;Temperatur Innen;rel. Feuchte Innen;abs. Feuchte Innen;Temperatur Aussen;"
                "rel. Feuchte Aussen;abs. Feuchte Aussen;Status",
             191)
        + '\n';
    // The VIS export shows the cellar as "inside": sets 4, 5, 3 then outside 1, 2, 0.
    const int order[6] = {4, 5, 3, 1, 2, 0};
    const int decimals[6] = {1, 0, 1, 1, 0, 1};
    for (const Sample& s : samples) {
        const LocalParts p = localParts(s.time);
        f += p.date + ';' + p.clock;
        for (int i = 0; i < 6; ++i)
            f += ';' + number(s.v[order[i]], decimals[i]);
        f += ';' + visKeyword(s) + '\n';
    }
    return writeFile(path, f);
}

} // namespace

QString airDomoDemoCsvPath(const QString& dir)
{
    // Has to stay the name writeCsvSet() uses for the main file.
    return dir + QStringLiteral("/DEMO_TS01.CSV");
}

bool writeAirDomoDemo(const QString& dir, const DemoOptions& options)
{
    if (!QDir().mkpath(dir)) {
        std::fprintf(stderr, "lx-demo: cannot create %s\n", qPrintable(dir));
        return false;
    }
    const std::vector<Sample> samples = simulate(options);
    // Repeats the rounding in simulate(); if the two differed, the interval stated in the files
    // would not match the sample times.
    const int step = qMax(60, options.stepSeconds / 60 * 60);
    // Stops at the first file that fails; those already written stay in the directory.
    return writeCsvSet(dir, samples, step) && writeBinarySet(dir, samples, step)
        && writeVis(dir + QStringLiteral("/airDomo-VIS.csv"), samples, step);
}

bool makeAirDomoProject(const QString& dir, const QString& project)
{
    const QString path = airDomoDemoCsvPath(dir);
    auto model = std::make_unique<ModelBuffers>();
    SilentJobHost host(true); // Yes to the side files
    JobResult r = importControllerCsvFile(path, host, model->ref());
    if (r.ok) {
        // Set before saving so that the project file carries it.
        model->settings.changedTime = quint32(QDateTime::currentSecsSinceEpoch());
        if (!QDir().mkpath(QFileInfo(project).absolutePath()))
            r = JobResult::failure(QStringLiteral("cannot create the project directory"));
        else
            r = saveProjectFile(QFileInfo(project).absoluteFilePath(), model->ref(), host);
    }
    if (!r.ok) {
        std::fprintf(stderr, "lx-demo: %s\n", qPrintable(r.message));
        return false;
    }
    return true;
}
