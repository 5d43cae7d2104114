/*
 * Provides the storage and defaults of a project's records and the helpers for their fixed-width
 * text fields. ModelBuffers fills in the settings, allocates the large records zeroed, hands out
 * pointers to them through ref() and frees them when destroyed.
 */
#include "ChartModel.h"

#include <QByteArray>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <new>

const quint32 m_defaultColor[MAX_DATA_SETS] = {
    0xFF0088CCu,
    0xFFCC8800u,
    0xFF00AA00u,
    0xFF4444CCu,
    0xFFCC4400u,
    0xFF448866u,
    0xFF0000CCu,
    0xFFCC0000u,
    0xFF00CC00u,
    0xFF0000CCu,
    0xFFCC44CCu,
    0xFF000044u,
    0xFF664400u,
    0xFF004466u,
    0xFF440066u,
    0xFF440000u,
};

void g_qString2Buffer(char* buffer, const QString& text, int size)
{
    if (buffer == nullptr || size < 1 || size > 65536)
        return;
    // Clearing the whole field keeps remains of a longer earlier text out of the project file,
    // which stores these bytes as they are.
    std::memset(buffer, 0, static_cast<size_t>(size));
    const QByteArray latin1 = text.toLatin1();
    const int n = qMin(latin1.size(), size - 1);
    std::memcpy(buffer, latin1.constData(), static_cast<size_t>(n));
}

void g_char2Buffer(char* buffer, const char* text, size_t size)
{
    if (buffer == nullptr || size < 1 || size > 65536)
        return;
    std::memset(buffer, 0, size);
    if (text == nullptr)
        return;
    size_t n = 0;
    // The bound is tested first, so at most size - 1 bytes of text are read and an unterminated
    // source of that length is acceptable.
    while (n < size - 1 && text[n] != '\0')
        ++n;
    std::memcpy(buffer, text, n);
}

QString g_buffer2QString(const char* buffer, int size)
{
    if (buffer == nullptr || size <= 0)
        return QString();
    const void* end = std::memchr(buffer, 0, static_cast<size_t>(size));
    // A field filled to its last byte has no zero, so its full size is taken.
    const int n = end ? static_cast<int>(static_cast<const char*>(end) - buffer) : size;
    return QString::fromLatin1(buffer, n);
}

void initSettings(settingsT& s, quint32 changedTime)
{
    std::memset(&s, 0, sizeof(s));
    std::memcpy(s.version, "0001", 4);
    s.flags = SETTINGS_SHOW_TITLE;
    s.changedTime = changedTime;
    s.legendPos = 3;
    s.chartType = 1;
    for (int i = 0; i < MAX_DATA_SETS; ++i) {
        // Sets 0 to 2 get 3 (enabled, axis), sets 3 to 5 get 7 (also on the right), the others
        // only 1 (enabled).
        s.lineFlags[i] = i < 3 ? 3u : (i < 6 ? 7u : 1u);
        s.color[i] = m_defaultColor[i];
        s.lineWidth[i] = 1;
    }
}

qint32 countRange(const settingsT& s, const _chartDataType& d)
{
    // The count may come from a file image, so it is clamped to the array size before indexing.
    const int n = qBound(0, d.count, MAX_SAMPLES);
    qint32 count = 0;
    for (int k = 0; k < n; ++k) {
        if (d.time[k] >= s.beginTime && d.time[k] <= s.endTime)
            ++count;
    }
    return count;
}

template <typename T> T* allocZeroed()
{
    // No constructor runs, so T must be a plain record for which all-zero bytes are valid; release
    // it with freeZeroed(), not delete.
    void* p = std::calloc(1, sizeof(T));
    if (p == nullptr)
        throw std::bad_alloc();
    return static_cast<T*>(p);
}

// The header only declares the template, so each further record type needs its own instantiation
// here to link.
template _chartDataType* allocZeroed<_chartDataType>();
template _stateLogType* allocZeroed<_stateLogType>();
template _parameterType* allocZeroed<_parameterType>();

void freeZeroed(void* p)
{
    std::free(p);
}

ModelBuffers::ModelBuffers(quint32 changedTime)
{
    initSettings(settings, changedTime);
    for (auto& d : data)
        d = allocZeroed<_chartDataType>();
    workData = allocZeroed<_chartDataType>();
    stateLog = allocZeroed<_stateLogType>();
    workStates = allocZeroed<_stateLogType>();
    parameters = allocZeroed<_parameterType>();
}

ModelBuffers::~ModelBuffers()
{
    for (auto* d : data)
        freeZeroed(d);
    freeZeroed(workData);
    freeZeroed(stateLog);
    freeZeroed(workStates);
    freeZeroed(parameters);
}

// The pointers lead into this object and its buffers, so the result must not be used after it is
// destroyed.
ModelRef ModelBuffers::ref()
{
    return ModelRef{&settings, data, stateLog, parameters};
}
