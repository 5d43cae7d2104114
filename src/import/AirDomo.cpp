#include "AirDomo.h"

#include "ImportCommon.h"
#include "SampleLog.h"
#include "TextInput.h"

#include <QCoreApplication>
#include <QFile>

#include <cstdlib>
#include <cstring>

using lximport::TextSpan;

namespace {

// The titles of the side files, the same in both containers.
constexpr char kStatusTitle[] = "STATUS LOG";
constexpr char kParameterTitle[] = "PARAMETER";
constexpr char kCardTitle[] = "PARAMETER SDKARTE";

// Progress after the first checks, the status log and the parameter file; the card file ends
// at the full bar.
constexpr int kProgressChecked = 10;
constexpr int kProgressStatus = 180;
constexpr int kProgressParameters = 250;

JobResult sideFileError()
{
    return lximport::importFailure(JobError::AirDomoSideFiles);
}

const char* const kStateTexts[] = {
    QT_TRANSLATE_NOOP("LXChartClass", "Manual Off"),
    QT_TRANSLATE_NOOP("LXChartClass", "Scheduler Off"),
    QT_TRANSLATE_NOOP("LXChartClass", "Frost Protection"),
    QT_TRANSLATE_NOOP("LXChartClass", "Too Cold Outside"),
    QT_TRANSLATE_NOOP("LXChartClass", "Too Hot Outside"),
    QT_TRANSLATE_NOOP("LXChartClass", "Conditions OK"),
    QT_TRANSLATE_NOOP("LXChartClass", "Weather adverse"),
    QT_TRANSLATE_NOOP("LXChartClass", "Sensor Alarm"),
    QT_TRANSLATE_NOOP("LXChartClass", "Sensor In Alarm"),
    QT_TRANSLATE_NOOP("LXChartClass", "Sensor Out Alarm"),
    QT_TRANSLATE_NOOP("LXChartClass", "No Data"),
    QT_TRANSLATE_NOOP("LXChartClass", "Manual On"),
    QT_TRANSLATE_NOOP("LXChartClass", "System running"),
};

const AirDomoSetLayout kLayout[12] = {
    {"abs. Feuchte Aussen", "g/kg", 1, 0, 20, 0.5, 50},
    {"Temp Aussen", AIRDOMO_DEGREES_C, 1, -15, 35, -40, 50},
    {"rel. Feuchte Aussen", "%", 0, 0, 100, 5, 100},
    {"abs. Feuchte Innen", "g/kg", 1, 0, 20, 0.5, 50},
    {"Temp Innen", AIRDOMO_DEGREES_C, 1, -15, 35, -10, 50},
    {"rel. Feuchte Innen", "%", 0, 0, 100, 5, 100},
    {"abs. Feuchte Innen Zone I", "g/kg", 1, 0, 20, 0.5, 50},
    {"Temp Innen Zone I", AIRDOMO_DEGREES_C, 1, -15, 35, -10, 50},
    {"rel. Feuchte Innen Zone I", "%", 0, 0, 100, 5, 100},
    {"abs. Feuchte Innen Zone II", "g/kg", 1, 0, 20, 0.5, 50},
    {"Temp Innen Zone II", AIRDOMO_DEGREES_C, 1, -15, 35, -10, 50},
    {"rel. Feuchte Innen Zone II", "%", 0, 0, 100, 5, 100},
};

// Sign and magnitude of a decimal integer; the magnitude saturates just above 2^32.
bool parseInteger(const char* t, qsizetype n, bool* negative, quint64* magnitude)
{
    qsizetype b = 0;
    while (b < n && lximport::isBlank(t[b]))
        ++b;
    while (n > b && lximport::isBlank(t[n - 1]))
        --n;
    *negative = false;
    if (b < n && (t[b] == '+' || t[b] == '-')) {
        *negative = t[b] == '-';
        ++b;
    }
    if (b == n)
        return false;
    quint64 m = 0;
    for (qsizetype i = b; i < n; ++i) {
        if (!lximport::isDigit(t[i]))
            return false;
        if (m <= 0xFFFFFFFFull)
            m = m * 10 + quint64(t[i] - '0');
    }
    *magnitude = m;
    return true;
}

// The text of a cut line up to its first zero byte equals `expected`.
bool lineIs(TextSpan line, const char* expected)
{
    line = lximport::untilNul(line);
    return line.length == qsizetype(std::strlen(expected))
        && std::memcmp(line.text, expected, static_cast<size_t>(line.length)) == 0;
}

double numberOrZero(const TextSpan& f)
{
    double v = 0.0;
    return lximport::parseNumber(f.text, f.length, &v) ? v : 0.0;
}

quint32 unsignedOrZero(const TextSpan& f)
{
    quint32 v = 0;
    return parseUInt32(f.text, f.length, &v) ? v : 0u;
}

qint32 signedOrZero(const TextSpan& f)
{
    qint32 v = 0;
    return parseInt32(f.text, f.length, &v) ? v : 0;
}

// One side file read as text with the main file's line syntax; a file with a byte order
// mark is converted as the main file is.
class CsvSide {
public:
    CsvSide(QIODevice& device, int cut, char separator)
        : reader_(device)
        , cut_(cut)
        , separator_(separator)
    {
    }

    bool titleIs(const char* expected)
    {
        const TextSpan line = reader_.next();
        return reader_.good() && !line.empty() && lineIs(lximport::cutLine(line, cut_), expected);
    }

    void skipLine() { reader_.next(); }

    // The file could not be read to its end.
    bool failed() const { return reader_.failed(); }

    // Field count of the next row (0 at the end of the data); the first fields in fields[].
    int row(TextSpan* fields, int maxFields)
    {
        const TextSpan line = reader_.next();
        if (line.empty())
            return 0;
        return lximport::splitFields(lximport::cutLine(line, cut_), separator_, fields, maxFields);
    }

private:
    lximport::LineReader reader_;
    int cut_;
    char separator_;
};

void fillParametersFromCsv(_parameterType& p, const TextSpan* f)
{
    p.humidityInMin = numberOrZero(f[2]);
    p.humidityInMax = numberOrZero(f[3]);
    p.tempInMin = numberOrZero(f[4]);
    p.tempInMax = numberOrZero(f[5]);
    p.frostProtection = numberOrZero(f[6]);
    p.controlTime = unsignedOrZero(f[7]);
    p.hysteresisOn = numberOrZero(f[8]);
    p.hysteresisOff = numberOrZero(f[9]);
    p.offsetTempIn = numberOrZero(f[10]);
    p.offsetTempOut = numberOrZero(f[11]);
    p.offsetHumidityIn = numberOrZero(f[12]);
    p.offsetHumidityOut = numberOrZero(f[13]);
    p.auxParam1 = unsignedOrZero(f[14]);
    p.auxParam2 = unsignedOrZero(f[15]);
    p.auxParam3 = unsignedOrZero(f[16]);
}

// Only regular files count: anything else (a FIFO among them, which would hold the import
// before its question) is a side file that cannot be opened, and the step is skipped.
bool openAll(const AirDomoSidePaths& paths, QFile& status, QFile& parameter, QFile& card)
{
    // QFile closes what is open when the step returns.
    return lximport::openRegularFile(status, paths.status) && lximport::openRegularFile(parameter, paths.parameter)
        && lximport::openRegularFile(card, paths.card);
}

bool askToLoad(JobHost& host)
{
    return host.ask(LXChartTexts::tr("File seems to be part of a airDomo sampling. Try to load the state and settings "
                                     "information too?"));
}

// Word `w` of a ring slot; words beyond the file's channel count read as 0 rather than
// spilling into the next record.
quint32 slotWord(const SampleWorkBuffer& work, const SampleRing& ring, qint64 slot, int w)
{
    return w < ring.channels ? work.word(ring.wordIndex(slot, w)) : 0u;
}

qint8 binaryStateCode(const SampleWorkBuffer& work, const SampleRing& ring, qint64 slot)
{
    if (slotWord(work, ring, slot, 0) == VALUE_MISSING_BITS)
        return STATE_NO_DATA;
    return airDomoStateCode(slotWord(work, ring, slot, 1), slotWord(work, ring, slot, 2),
        static_cast<qint32>(slotWord(work, ring, slot, 3)), slotWord(work, ring, slot, 4));
}

// Header, title and record area of one binary side log, with the main log's overflow repair.
bool readBinarySide(QFile& file, const char* title, bool repaired, SampleWorkBuffer& work, SampleLogHeader& h)
{
    char head[SAMPLE_LOG_HEADER_SIZE];
    if (file.read(head, SAMPLE_LOG_HEADER_SIZE) != SAMPLE_LOG_HEADER_SIZE)
        return false;
    parseSampleLogHeader(head, h);
    if (!sampleLogHeaderUsable(h) || std::strcmp(h.title, title) != 0)
        return false;
    if (work.load(file, h.dataSize) != h.dataSize)
        return false;
    if (repaired)
        repairSampleLogOverflow(h);
    return true;
}

// Slot of the last record in reading order; the records before it would all be overwritten.
bool lastRecordSlot(const SampleLogHeader& h, qint64* slot)
{
    if (h.recordCount <= 0)
        return false;
    *slot = SampleRing::of(h).slotOf(h.recordCount - 1);
    return true;
}

double u200(quint32 w)
{
    return w / 200.0;
}

double s100(quint32 w)
{
    return static_cast<qint32>(w) / 100.0;
}

double s200(quint32 w)
{
    return static_cast<qint32>(w) / 200.0;
}

} // namespace

qint8 airDomoStateCode(quint32 a, quint32 b, qint32 c, quint32 d)
{
    qint8 code = STATE_MANUAL_OFF;
    if (b == 200) {
        code = STATE_MANUAL_ON;
    } else if (b == 100) {
        switch (c) {
        case -1:
            code = STATE_SENSOR_ALARM;
            break;
        case 9:
            code = STATE_CONDITIONS_OK;
            break;
        case 11:
            code = STATE_FROST_PROTECTION;
            break;
        case 12:
            code = STATE_TOO_HOT;
            break;
        case 18:
            code = STATE_TOO_COLD;
            break;
        case 20:
            code = STATE_WEATHER_ADVERSE;
            break;
        default:
            code = STATE_SYSTEM_RUNNING;
            break;
        }
    }
    if (a == 0)
        code = STATE_SCHEDULER_OFF;
    if (d != 0)
        code = STATE_SENSOR_ALARM;
    return code;
}

QString airDomoStateText(int code)
{
    if (code < 0 || code > STATE_SYSTEM_RUNNING)
        code = STATE_MANUAL_OFF;
    return LXChartTexts::tr(kStateTexts[code]);
}

const AirDomoSetLayout& airDomoSetLayout(int set)
{
    return kLayout[qBound(0, set, 11)];
}

void completeAirDomo(settingsT& s)
{
    s.lineFlags[1] |= LINE_AXIS_RIGHT;
    for (int i = 2; i <= 5; ++i)
        s.lineFlags[i] = LINE_ENABLED;
    // The zone sets start hidden; only sets with a side-panel box (below dataCount) are
    // unchecked, as their boxes are the ones that carry the change into the flags.
    for (int i = 6; i <= 11 && i < s.dataCount; ++i)
        s.lineFlags[i] &= ~LINE_ENABLED;
    for (int i = 0; i < 12; ++i)
        applyAirDomoSetLayout(s, i, kLayout[i]);
    s.hasStateLog = 1;
    s.flags |= SETTINGS_STATE_MODE;
}

void applyAirDomoSetLayout(settingsT& s, int set, const AirDomoSetLayout& l)
{
    if (set < 0 || set >= MAX_DATA_SETS)
        return;
    g_char2Buffer(s.name[set], l.name, NAME_SIZE);
    g_char2Buffer(s.unit[set], l.unit, UNIT_SIZE);
    s.decimals[set] = l.decimals;
    s.valueType[set] = 8;
    s.axisMin[set] = l.axisMin;
    s.axisMax[set] = l.axisMax;
}

void markImplausibleGroups(
    const ModelRef& model, const AirDomoSetLayout* layout, const int* order, int orderCount, bool skipMissingFirst)
{
    const int n = qBound(0, model.data[0]->count, MAX_SAMPLES);
    for (int s = 0; s < n; ++s) {
        if (skipMissingFirst && isValueMissing(model.data[0]->value[s]))
            continue;
        for (int k = 0; k < orderCount; ++k) {
            const int set = order[k];
            const double v = model.data[set]->value[s];
            if (v < layout[set].plausibleMin || v > layout[set].plausibleMax) {
                const int g = set / 3 * 3;
                for (int i = g; i < g + 3; ++i)
                    model.data[i]->value[s] = VALUE_MISSING;
            }
        }
    }
}

void airDomoPlausibilityFilter(const ModelRef& model)
{
    static const int order[12] = {0, 3, 1, 4, 2, 5, 6, 9, 7, 10, 8, 11};
    markImplausibleGroups(model, kLayout, order, 12, true);
}

namespace {
// Each side file's name comes from the one before it, replacing the number part in any case.
AirDomoSidePaths sidePathChain(const QString& mainPath, const char* const names[4])
{
    AirDomoSidePaths p;
    p.status = QString(mainPath).replace(QLatin1String(names[0]), QLatin1String(names[1]), Qt::CaseInsensitive);
    p.parameter = QString(p.status).replace(QLatin1String(names[1]), QLatin1String(names[2]), Qt::CaseInsensitive);
    p.card = QString(p.parameter).replace(QLatin1String(names[2]), QLatin1String(names[3]), Qt::CaseInsensitive);
    return p;
}
} // namespace

AirDomoSidePaths airDomoCsvSidePaths(const QString& mainPath)
{
    static const char* const names[4] = {"TS01", "TS02", "TS03", "TS04"};
    return sidePathChain(mainPath, names);
}

AirDomoSidePaths airDomoBinarySidePaths(const QString& mainPath)
{
    static const char* const names[4] = {"01.LOG", "02.LOG", "03.LOG", "04.LOG"};
    return sidePathChain(mainPath, names);
}

bool isAirDomoMainLog(const QString& path, const settingsT& settings)
{
    return std::strcmp(settings.title, AIRDOMO_MAIN_TITLE) == 0
        && path.right(12).compare(QLatin1String("KV_SA_01.LOG"), Qt::CaseInsensitive) == 0;
}

namespace {

// The CSV status log: its title, a first row that lies within half a sampling interval of
// the sensor data, then one state code per row of six fields.
bool readCsvStatusLog(CsvSide& status, JobHost& host, const ModelRef& model)
{
    if (!status.titleIs(kStatusTitle))
        return false;
    host.progress(kProgressChecked);
    status.skipLine();
    TextSpan f[6];
    int fields = status.row(f, 6);
    lximport::CivilTime civil;
    if (fields < 1 || !lximport::parseDateTime(f[0].text, f[0].length, &civil))
        return false;
    lximport::LocalTimeConverter clock;
    const settingsT& s = *model.settings;
    const qint64 first = clock.toMSecs(civil, 0, false);
    if (std::llabs(first - s.firstTime) > qint64(s.sampleInterval) * lximport::MSECS_PER_SECOND / 2)
        return false;
    _stateLogType& log = *model.stateLog;
    log.count = 0;
    while (fields == 6 && log.count < MAX_SAMPLES) {
        log.state[log.count++]
            = airDomoStateCode(unsignedOrZero(f[2]), unsignedOrZero(f[3]), signedOrZero(f[4]), unsignedOrZero(f[5]));
        fields = status.row(f, 6);
    }
    return true;
}

// The binary status log, aligned to the sensor data: it starts k intervals after them
// (before them when k is negative); entries before its first record read "No Data".
bool readBinaryStatusLog(const SampleLogHeader& h, const SampleWorkBuffer& work, const ModelRef& model)
{
    const settingsT& s = *model.settings;
    if (s.sampleInterval == 0)
        return false;
    const qint64 k = (qint64(h.timeBase) + h.timeOffset - s.firstTime / lximport::MSECS_PER_SECOND) / s.sampleInterval;
    const qint64 absK = k < 0 ? -k : k;
    if (k != 0 && absK > s.rangeCount / 4)
        return false;
    const SampleRing ring = SampleRing::of(h);
    const qint64 n = qBound<qint64>(0, h.recordCount - absK, MAX_SAMPLES);
    qint64 j = ring.start - k;
    if (j >= ring.slotCount)
        j %= ring.slotCount; // skipping whole turns of the ring lands on the same slot
    _stateLogType& log = *model.stateLog;
    log.count = 0;
    for (qint64 e = 0; e < n; ++e) {
        if (j < 0) {
            log.state[log.count++] = STATE_NO_DATA;
            ++j;
        } else {
            log.state[log.count++] = binaryStateCode(work, ring, j);
            j = j == h.lastIndex ? 0 : j + 1;
        }
    }
    return true;
}

// The parameter block from the last record of the binary parameter log.
void fillParametersFromRecord(_parameterType& p, const SampleLogHeader& h, const SampleWorkBuffer& work)
{
    qint64 slot;
    if (!lastRecordSlot(h, &slot))
        return;
    const SampleRing ring = SampleRing::of(h);
    auto w = [&](int i) { return slotWord(work, ring, slot, i); };
    p.humidityInMin = u200(w(1));
    p.humidityInMax = u200(w(2));
    p.tempInMin = s100(w(3));
    p.tempInMax = s100(w(4));
    p.frostProtection = s100(w(5));
    p.controlTime = w(6);
    p.hysteresisOn = s100(w(7));
    p.hysteresisOff = s100(w(8));
    p.offsetTempIn = s100(w(9));
    p.offsetTempOut = s100(w(10));
    p.offsetHumidityIn = s200(w(11));
    p.offsetHumidityOut = s200(w(12));
    p.auxParam1 = w(13);
    p.auxParam2 = w(14);
    p.auxParam3 = w(15);
}

bool magicIsRight(QFile& file)
{
    char magic[SAMPLE_LOG_MAGIC_SIZE];
    return file.read(magic, SAMPLE_LOG_MAGIC_SIZE) == SAMPLE_LOG_MAGIC_SIZE
        && std::memcmp(magic, sampleLogMagic().constData(), SAMPLE_LOG_MAGIC_SIZE) == 0;
}

} // namespace

JobResult loadAirDomoCsvSideFiles(
    const QString& mainPath, int cut, char separator, JobHost& host, const ModelRef& model, bool* loaded)
{
    if (loaded)
        *loaded = false;
    QFile statusFile, parameterFile, cardFile;
    const AirDomoSidePaths paths = airDomoCsvSidePaths(mainPath);
    // A name without "TS01" names the main file again as each side file: there are no side
    // files to offer, and reading the recording as its own status log could only fail.
    const bool ownName = paths.status == mainPath || paths.parameter == mainPath || paths.card == mainPath;
    if (ownName || !openAll(paths, statusFile, parameterFile, cardFile) || !askToLoad(host))
        return JobResult::success();
    lximport::startProgress(host);

    CsvSide status(statusFile, cut, separator);
    if (!readCsvStatusLog(status, host, model) || status.failed())
        return sideFileError();
    host.progress(kProgressStatus);

    TextSpan f[17];
    CsvSide parameter(parameterFile, cut, separator);
    if (!parameter.titleIs(kParameterTitle))
        return sideFileError();
    parameter.skipLine();
    while (parameter.row(f, 17) == 17)
        fillParametersFromCsv(*model.parameters, f);
    if (parameter.failed())
        return sideFileError();
    host.progress(kProgressParameters);

    CsvSide card(cardFile, cut, separator);
    if (!card.titleIs(kCardTitle))
        return sideFileError();
    card.skipLine();
    while (card.row(f, 9) == 9)
        model.parameters->interval = signedOrZero(f[1]);
    if (card.failed())
        return sideFileError();
    host.progress(JOB_PROGRESS_MAX);

    completeAirDomo(*model.settings);
    if (loaded)
        *loaded = true;
    return JobResult::success();
}

JobResult loadAirDomoBinarySideFiles(const QString& mainPath, bool overflowRepaired, SampleWorkBuffer& work,
    JobHost& host, const ModelRef& model, bool* loaded)
{
    if (loaded)
        *loaded = false;
    QFile statusFile, parameterFile, cardFile;
    if (!openAll(airDomoBinarySidePaths(mainPath), statusFile, parameterFile, cardFile) || !askToLoad(host))
        return JobResult::success();
    lximport::startProgress(host);

    if (!magicIsRight(statusFile) || !magicIsRight(parameterFile) || !magicIsRight(cardFile))
        return sideFileError();
    host.progress(kProgressChecked);

    SampleLogHeader h;
    if (!readBinarySide(statusFile, kStatusTitle, overflowRepaired, work, h) || !readBinaryStatusLog(h, work, model))
        return sideFileError();
    host.progress(kProgressStatus);

    if (!readBinarySide(parameterFile, kParameterTitle, overflowRepaired, work, h))
        return sideFileError();
    fillParametersFromRecord(*model.parameters, h, work);
    host.progress(kProgressParameters);

    if (!readBinarySide(cardFile, kCardTitle, overflowRepaired, work, h))
        return sideFileError();
    qint64 slot;
    if (lastRecordSlot(h, &slot))
        model.parameters->interval = static_cast<qint32>(slotWord(work, SampleRing::of(h), slot, 0) * 60u);
    host.progress(JOB_PROGRESS_MAX);

    completeAirDomo(*model.settings);
    if (loaded)
        *loaded = true;
    return JobResult::success();
}

bool parseUInt32(const char* text, qsizetype length, quint32* value)
{
    bool negative;
    quint64 m;
    if (!parseInteger(text, length, &negative, &m) || (negative && m != 0) || m > 0xFFFFFFFFull)
        return false;
    *value = static_cast<quint32>(m);
    return true;
}

bool parseInt32(const char* text, qsizetype length, qint32* value)
{
    bool negative;
    quint64 m;
    if (!parseInteger(text, length, &negative, &m) || m > (negative ? 0x80000000ull : 0x7FFFFFFFull))
        return false;
    *value = negative ? static_cast<qint32>(-static_cast<qint64>(m)) : static_cast<qint32>(m);
    return true;
}
