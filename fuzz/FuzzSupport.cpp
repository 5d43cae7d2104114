#include "FuzzSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

const char FUZZ_FILE_SEPARATOR[] = "\n=LXFUZZ-NEXT-FILE=\n";

namespace {
[[noreturn]] void fail(const char* reader, const char* what)
{
    std::fprintf(stderr, "%s: %s\n", reader, what);
    std::abort();
}
} // namespace

bool BitJobHost::ask(const QString& text)
{
    if (text.isEmpty())
        fail("host", "question without text");
    const int i = questions++;
    return i < 8 && ((answers_ >> i) & 1u) != 0;
}

void BitJobHost::warn(const QString& text)
{
    if (text.isEmpty())
        fail("host", "warning without text");
    ++warnings;
}

void BitJobHost::progress(int value)
{
    if (value < 0 || value > 255)
        fail("host", "progress outside 0..255");
}

void BitJobHost::detailProgress(int value)
{
    if (value < 0 || value > 255)
        fail("host", "detail progress outside 0..255");
}

namespace {
ModelBuffers& buffers()
{
    // Never freed: the harness ends with the process.
    static ModelBuffers* model = new ModelBuffers;
    return *model;
}
} // namespace

ModelRef fuzzModel()
{
    return buffers().ref();
}

void resetFuzzModel()
{
    ModelBuffers& m = buffers();
    initSettings(m.settings, 1500000000u);
    for (auto* d : m.data)
        d->count = 0;
    m.stateLog->count = 0;
    std::memset(m.parameters, 0, sizeof(_parameterType));
}

void checkFuzzModel(const char* reader)
{
    ModelBuffers& m = buffers();
    if (m.settings.dataCount < 0 || m.settings.dataCount > MAX_DATA_SETS)
        fail(reader, "dataCount outside 0..16");
    for (const auto* d : m.data) {
        if (d->count < 0 || d->count > MAX_SAMPLES)
            fail(reader, "sample count outside 0..MAX_SAMPLES");
    }
    if (m.stateLog->count < 0 || m.stateLog->count > MAX_SAMPLES)
        fail(reader, "state log count outside 0..MAX_SAMPLES");
    if (m.settings.rangeCount < 0 || m.settings.rangeCount > MAX_SAMPLES)
        fail(reader, "rangeCount outside 0..MAX_SAMPLES");
}

void checkFailureMessage(const JobResult& result, const char* reader)
{
    if (!result.ok && result.message.isEmpty())
        fail(reader, "failure without a message");
}

QString fuzzDir()
{
    static std::unique_ptr<QTemporaryDir> dir;
    if (!dir) {
        dir = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/lxfuzz-XXXXXX"));
        if (!dir->isValid())
            fail("harness", "cannot create a temporary directory");
        // QTemporaryDir removes it when the static is destroyed at a normal exit.
    }
    return dir->path();
}

QString writeFuzzFile(const QString& name, const char* data, size_t size)
{
    const QString path = fuzzDir() + QLatin1Char('/') + name;
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        fail("harness", "cannot write an input file");
    if (size > 0 && f.write(data, qint64(size)) != qint64(size))
        fail("harness", "cannot write an input file");
    f.close();
    return path;
}

QString writeFuzzFile(const QString& name, const QByteArray& bytes)
{
    return writeFuzzFile(name, bytes.constData(), size_t(bytes.size()));
}

void removeFuzzFile(const QString& name)
{
    QFile::remove(fuzzDir() + QLatin1Char('/') + name);
}

std::vector<QByteArray> splitFuzzInput(const uint8_t* data, size_t size, int maxParts)
{
    std::vector<QByteArray> parts;
    const QByteArray all = QByteArray::fromRawData(reinterpret_cast<const char*>(data), int(size));
    const QByteArray sep(FUZZ_FILE_SEPARATOR);
    int from = 0;
    while (int(parts.size()) < maxParts - 1) {
        const int at = all.indexOf(sep, from);
        if (at < 0)
            break;
        parts.push_back(all.mid(from, at - from));
        from = at + sep.size();
    }
    parts.push_back(all.mid(from));
    return parts;
}
