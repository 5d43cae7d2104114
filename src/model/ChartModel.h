#pragma once

// The in-memory records of one project. They are written to and read from the project file
// as raw memory images, so every offset below is part of the file format.

#include <QString>
#include <QtGlobal>

#include <cstddef>
#include <cstdint>

static_assert(Q_BYTE_ORDER == Q_LITTLE_ENDIAN, "project records are stored as little-endian memory images");

constexpr int MAX_SAMPLES = 262144;
constexpr int MAX_DATA_SETS = 16;
constexpr double VALUE_MISSING = 3131961357.0; // 0xBAADF00D as a number
constexpr quint32 VALUE_MISSING_BITS = 0xBAADF00Du;

// settingsT::flags
constexpr quint32 SETTINGS_SHOW_TITLE = 0x00000001u;
constexpr quint32 SETTINGS_STATE_MODE = 0x00000002u;

// settingsT::lineFlags
constexpr quint32 LINE_ENABLED = 0x00000001u;
constexpr quint32 LINE_AXIS = 0x00000002u;
constexpr quint32 LINE_AXIS_RIGHT = 0x00000004u;

constexpr int UNIT_SIZE = 8;
constexpr int NAME_SIZE = 32;
constexpr int TITLE_SIZE = 128;

struct settingsT {
    char version[4];
    quint32 flags;
    quint8 reserved0[8];
    qint32 dataCount;
    quint8 reserved1[4];
    quint32 changedTime;
    quint8 legendPos;
    quint8 chartType;
    quint8 reserved2[2];
    qint64 firstTime;
    qint64 lastTime;
    quint32 color[MAX_DATA_SETS];
    quint32 lineFlags[MAX_DATA_SETS];
    quint8 lineWidth[MAX_DATA_SETS];
    quint8 valueType[MAX_DATA_SETS];
    quint8 decimals[MAX_DATA_SETS];
    double axisMin[MAX_DATA_SETS];
    double axisMax[MAX_DATA_SETS];
    char unit[MAX_DATA_SETS][UNIT_SIZE];
    char name[MAX_DATA_SETS][NAME_SIZE];
    char title[TITLE_SIZE];
    qint64 beginTime;
    qint64 endTime;
    qint64 viewBegin;
    qint64 viewEnd;
    qint32 rangeCount;
    qint32 sampleInterval;
    quint8 hasStateLog;
    quint8 reserved3[759];
};

struct _chartDataType {
    qint32 count;
    quint8 padding[4];
    qint64 time[MAX_SAMPLES];
    double value[MAX_SAMPLES];
};

struct _stateLogType {
    qint32 count;
    qint8 state[MAX_SAMPLES];
};

struct _parameterType {
    double humidityInMin;
    double humidityInMax;
    double tempInMin;
    double tempInMax;
    double frostProtection;
    double hysteresisOn;
    double hysteresisOff;
    double offsetTempIn;
    double offsetTempOut;
    double offsetHumidityIn;
    double offsetHumidityOut;
    quint32 controlTime;
    quint32 auxParam1;
    quint32 auxParam2;
    quint32 auxParam3;
    qint32 interval;
    quint8 reserved[148];
};

#define LX_CHECK_FIELD(type, field, offset)                                                                            \
    static_assert(offsetof(type, field) == (offset), #type "::" #field " must lie at " #offset)

static_assert(sizeof(settingsT) == 2048);
LX_CHECK_FIELD(settingsT, version, 0);
LX_CHECK_FIELD(settingsT, flags, 4);
LX_CHECK_FIELD(settingsT, dataCount, 16);
LX_CHECK_FIELD(settingsT, changedTime, 24);
LX_CHECK_FIELD(settingsT, legendPos, 28);
LX_CHECK_FIELD(settingsT, chartType, 29);
LX_CHECK_FIELD(settingsT, firstTime, 32);
LX_CHECK_FIELD(settingsT, lastTime, 40);
LX_CHECK_FIELD(settingsT, color, 48);
LX_CHECK_FIELD(settingsT, lineFlags, 112);
LX_CHECK_FIELD(settingsT, lineWidth, 176);
LX_CHECK_FIELD(settingsT, valueType, 192);
LX_CHECK_FIELD(settingsT, decimals, 208);
LX_CHECK_FIELD(settingsT, axisMin, 224);
LX_CHECK_FIELD(settingsT, axisMax, 352);
LX_CHECK_FIELD(settingsT, unit, 480);
LX_CHECK_FIELD(settingsT, name, 608);
LX_CHECK_FIELD(settingsT, title, 1120);
LX_CHECK_FIELD(settingsT, beginTime, 1248);
LX_CHECK_FIELD(settingsT, endTime, 1256);
LX_CHECK_FIELD(settingsT, viewBegin, 1264);
LX_CHECK_FIELD(settingsT, viewEnd, 1272);
LX_CHECK_FIELD(settingsT, rangeCount, 1280);
LX_CHECK_FIELD(settingsT, sampleInterval, 1284);
LX_CHECK_FIELD(settingsT, hasStateLog, 1288);
LX_CHECK_FIELD(settingsT, reserved3, 1289);

static_assert(sizeof(_chartDataType) == 4194312);
LX_CHECK_FIELD(_chartDataType, count, 0);
LX_CHECK_FIELD(_chartDataType, time, 8);
LX_CHECK_FIELD(_chartDataType, value, 2097160);

static_assert(sizeof(_stateLogType) == 262148);
LX_CHECK_FIELD(_stateLogType, count, 0);
LX_CHECK_FIELD(_stateLogType, state, 4);

static_assert(sizeof(_parameterType) == 256);
LX_CHECK_FIELD(_parameterType, humidityInMin, 0x00);
LX_CHECK_FIELD(_parameterType, humidityInMax, 0x08);
LX_CHECK_FIELD(_parameterType, tempInMin, 0x10);
LX_CHECK_FIELD(_parameterType, tempInMax, 0x18);
LX_CHECK_FIELD(_parameterType, frostProtection, 0x20);
LX_CHECK_FIELD(_parameterType, hysteresisOn, 0x28);
LX_CHECK_FIELD(_parameterType, hysteresisOff, 0x30);
LX_CHECK_FIELD(_parameterType, offsetTempIn, 0x38);
LX_CHECK_FIELD(_parameterType, offsetTempOut, 0x40);
LX_CHECK_FIELD(_parameterType, offsetHumidityIn, 0x48);
LX_CHECK_FIELD(_parameterType, offsetHumidityOut, 0x50);
LX_CHECK_FIELD(_parameterType, controlTime, 0x58);
LX_CHECK_FIELD(_parameterType, auxParam1, 0x5C);
LX_CHECK_FIELD(_parameterType, auxParam2, 0x60);
LX_CHECK_FIELD(_parameterType, auxParam3, 0x64);
LX_CHECK_FIELD(_parameterType, interval, 0x68);
LX_CHECK_FIELD(_parameterType, reserved, 0x6C);

#undef LX_CHECK_FIELD

// Default line colour per data set, 0xAARRGGBB.
extern const quint32 m_defaultColor[MAX_DATA_SETS];

// The marker's nearest number below zero (0xBAADF00D - 2^32 truncates to the same low 32
// bits). Every value strictly between it and VALUE_MISSING is a real sample, which lets the
// per-sample loops decide with two comparisons.
constexpr double VALUE_MISSING_LOW = VALUE_MISSING - 4294967296.0;

// True when the value marks a sample without a value: the value truncated to an integer,
// low 32 bits, is 0xBAADF00D. Values that cannot be truncated (NaN, beyond 64 bits) are
// not the marker. Inline, as every scan over the samples asks it.
inline bool isValueMissing(double value)
{
    if (value > VALUE_MISSING_LOW && value < VALUE_MISSING)
        return false;
    // The truncation to 64 bits is undefined outside its range; such values are real numbers
    // (or NaN/infinity) and never the marker.
    if (!(value > -9.2e18 && value < 9.2e18))
        return false;
    return static_cast<quint32>(static_cast<quint64>(static_cast<qint64>(value))) == VALUE_MISSING_BITS;
}

// Fixed-width text fields: zero the whole field, then copy at most size-1 bytes of Latin-1
// text, so the field always ends with a zero byte. Nothing happens for a null buffer or a
// size outside 1..65536.
void g_qString2Buffer(char* buffer, const QString& text, int size);
void g_char2Buffer(char* buffer, const char* text, size_t size);

// Latin-1 text of a fixed-width field up to its first zero byte (never beyond the field).
QString g_buffer2QString(const char* buffer, int size);

// Zeroes the settings and applies the defaults of a new project; changedTime is the given
// time in seconds since the epoch.
void initSettings(settingsT& settings, quint32 changedTime);

// Number of samples of data set 0 whose time lies in [beginTime, endTime], both inclusive.
qint32 countRange(const settingsT& settings, const _chartDataType& data0);

// The records of one project as seen by the readers and writers of the core. The buffers
// belong to the chart object; the core only fills and reads them.
struct ModelRef {
    settingsT* settings = nullptr;
    _chartDataType* const* data = nullptr; // MAX_DATA_SETS buffers
    _stateLogType* stateLog = nullptr;
    _parameterType* parameters = nullptr;
};

// Owns a set of zeroed model buffers; used by the chart object and by tools and tests
// that need a model without a window.
class ModelBuffers {
public:
    // A new project's settings, changed at changedTime (seconds since the epoch).
    explicit ModelBuffers(quint32 changedTime = 0);
    ~ModelBuffers();
    ModelBuffers(const ModelBuffers&) = delete;
    ModelBuffers& operator=(const ModelBuffers&) = delete;

    settingsT settings;
    _chartDataType* data[MAX_DATA_SETS];
    _chartDataType* workData;
    _stateLogType* stateLog;
    _stateLogType* workStates;
    _parameterType* parameters;

    ModelRef ref();
};

// Allocates one zero-filled record. Fresh pages from the allocator cost no memory until
// they are written, which keeps an empty project small.
template <typename T> T* allocZeroed();
void freeZeroed(void* p);
