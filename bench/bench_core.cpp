// lx-bench-core: the benchmarks of the core library (importers, project file) and the floors
// and peers that run in-process on the same bytes (memcpy of the record area, zlib and
// libdeflate inflating the project's stream, a plain statistics loop, filling a fresh
// model). Also makes the binary sampling logs, which the demo generator does not write.

#include "BenchInputs.h"
#include "BenchSupport.h"

#include "import/Recording.h"
#include "import/SampleLog.h"
#include "model/ChartModel.h"
#include "model/JobHost.h"
#include "model/ProjectFile.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <libdeflate.h>
#include <zlib.h>

#include <cstring>
#include <limits>
#include <memory>

using namespace lxbench;

namespace {

std::unique_ptr<ModelBuffers> loadProject(const QString& path)
{
    auto model = std::make_unique<ModelBuffers>();
    SilentJobHost host;
    const JobResult r = loadProjectFile(path, model->ref(), host);
    if (!r.ok)
        fail(QStringLiteral("cannot open project %1: %2").arg(path, r.message));
    return model;
}

qint64 fileSize(const QString& path)
{
    return QFileInfo(path).size();
}

// Every import runs from the file's path through the entry the chart object uses, on a fresh
// model, as the program imports into a new chart object; the model's pages are first touched
// inside the measured import. With the extra argument
// "resident" the same model is used again, which leaves the first-touch cost out.
template <typename Import> void importCase(const Args& args, const Import& import)
{
    const QString path = args.arg(0);
    const bool resident = args.positional.size() > 1 && args.arg(1) == QLatin1String("resident");
    std::unique_ptr<ModelBuffers> model;
    qint32 count = 0;
    const auto times = timeRuns(
        args,
        [&] {
            if (!resident || !model)
                model = std::make_unique<ModelBuffers>();
        },
        [&] {
            const JobResult r = import(path, model->ref());
            if (!r.ok)
                fail(QStringLiteral("%1: import failed: %2").arg(args.name, r.message));
            count = model->data[0]->count;
        });
    Report(args.name)
        .times(times)
        .integer("bytes", fileSize(path))
        .integer("data_sets", model->settings.dataCount)
        .integer("samples", count)
        .print();
}

int sampleLogImport(const Args& args)
{
    importCase(args, [](const QString& path, const ModelRef& model) {
        SilentJobHost host;
        return importSampleLogFile(path, host, model);
    });
    return 0;
}

// Floor of the binary import: copying the record area once, from memory into a buffer that
// is already resident.
int recordMemcpy(const Args& args)
{
    const QByteArray file = readWholeFile(args.arg(0));
    const qsizetype area = qMax<qsizetype>(0, file.size() - 3072);
    std::unique_ptr<char[]> dst(new char[size_t(qMax<qsizetype>(area, 1))]);
    std::memset(dst.get(), 1, size_t(area));
    const auto times = timeRuns(args, nullptr, [&] {
        std::memcpy(dst.get(), file.constData() + 3072, size_t(area));
        keep(dst[0]);
    });
    Report(args.name).times(times).integer("bytes", area).print();
    return 0;
}

// The CSV reader parses the whole file in memory; reading it is part of the import.
int csvImport(const Args& args)
{
    importCase(args, [](const QString& path, const ModelRef& model) {
        SilentJobHost host;
        return importControllerCsvFile(path, host, model);
    });
    return 0;
}

int visImport(const Args& args)
{
    importCase(args, [](const QString& path, const ModelRef& model) {
        SilentJobHost host;
        return importAirDomoVisFile(path, host, model);
    });
    return 0;
}

// Floor of every reader: writing the samples of a project into a fresh model, whose pages the
// kernel hands out and zeroes on first touch.
int modelFill(const Args& args)
{
    auto source = loadProject(args.arg(0));
    const int sets = qBound(0, source->settings.dataCount, MAX_DATA_SETS);
    std::unique_ptr<ModelBuffers> model;
    const auto times = timeRuns(
        args, [&] { model = std::make_unique<ModelBuffers>(); },
        [&] {
            for (int i = 0; i < sets; ++i) {
                const _chartDataType& from = *source->data[i];
                _chartDataType& to = *model->data[i];
                for (int k = 0; k < from.count; ++k) {
                    to.time[k] = from.time[k];
                    to.value[k] = from.value[k];
                }
                to.count = from.count;
            }
            keep(model->data[0]->value[0]);
        });
    Report(args.name).times(times).integer("data_sets", sets).integer("samples", source->data[0]->count).print();
    return 0;
}

// Saving over an existing project, as Save and auto-save do: the first (warm-up) run makes
// the file, every later one replaces it and keeps the previous one as the backup.
int projectSave(const Args& args)
{
    auto model = loadProject(args.arg(0));
    const QString out = args.arg(1);
    SilentJobHost host;
    const auto times = timeRuns(args, nullptr, [&] {
        const JobResult r = saveProjectFile(out, model->ref(), host);
        if (!r.ok)
            fail(QStringLiteral("save failed: %1").arg(r.message));
    });
    Report(args.name)
        .times(times)
        .integer("payload_bytes", projectPayloadSize(model->settings))
        .integer("file_bytes", fileSize(out))
        .print();
    return 0;
}

// The compression step of the save alone, on the payload in memory.
int projectCompress(const Args& args)
{
    auto model = loadProject(args.arg(0));
    const QByteArray payload = encodeProjectPayload(model->ref());
    qsizetype compressed = 0;
    const auto times = timeRuns(args, nullptr, [&] {
        const QByteArray block = compressProjectPayload(payload.constData(), payload.size());
        if (block.isEmpty())
            fail(QStringLiteral("compression failed"));
        compressed = block.size();
    });
    Report(args.name).times(times).integer("payload_bytes", payload.size()).integer("block_bytes", compressed).print();
    return 0;
}

// Writes the payload bytes of a project, the input of the gzip and pigz peers.
int projectPayload(const Args& args)
{
    auto model = loadProject(args.arg(0));
    const QByteArray payload = encodeProjectPayload(model->ref());
    QFile f(args.arg(1));
    if (payload.isEmpty() || !f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(payload) != payload.size())
        fail(QStringLiteral("cannot write the payload"));
    return 0;
}

// Opening into a fresh model, as the program opens into a new chart object ("resident":
// into the same model again).
int projectOpen(const Args& args)
{
    const QString path = args.arg(0);
    const bool resident = args.positional.size() > 1 && args.arg(1) == QLatin1String("resident");
    std::unique_ptr<ModelBuffers> model;
    SilentJobHost host;
    const auto times = timeRuns(
        args,
        [&] {
            if (!resident || !model)
                model = std::make_unique<ModelBuffers>();
        },
        [&] {
            const JobResult r = loadProjectFile(path, model->ref(), host);
            if (!r.ok)
                fail(QStringLiteral("open failed: %1").arg(r.message));
        });
    Report(args.name)
        .times(times)
        .integer("file_bytes", fileSize(path))
        .integer("data_sets", model->settings.dataCount)
        .print();
    return 0;
}

// Peers of the open: the project's zlib stream inflated by one library call into a fresh
// buffer of the announced length, the file already in memory.
int inflatePeer(const Args& args)
{
    const QByteArray file = readWholeFile(args.arg(0));
    const bool useZlib = args.arg(1) == QLatin1String("zlib");
    // Two records: the magic (4 + 51 bytes), then the block: u32 length, u32 payload length,
    // zlib stream.
    if (file.size() < 63)
        fail(QStringLiteral("not a project file"));
    const auto be32 = [&](int at) {
        const auto* p = reinterpret_cast<const uchar*>(file.constData() + at);
        return (quint32(p[0]) << 24) | (quint32(p[1]) << 16) | (quint32(p[2]) << 8) | quint32(p[3]);
    };
    const quint32 payloadSize = be32(59);
    const char* stream = file.constData() + 63;
    const size_t streamSize = size_t(file.size() - 63);
    libdeflate_decompressor* d = libdeflate_alloc_decompressor();
    const auto times = timeRuns(args, nullptr, [&] {
        std::unique_ptr<char[]> out(new char[payloadSize]);
        if (useZlib) {
            uLongf n = payloadSize;
            if (uncompress(
                    reinterpret_cast<Bytef*>(out.get()), &n, reinterpret_cast<const Bytef*>(stream), uLong(streamSize))
                    != Z_OK
                || n != payloadSize)
                fail(QStringLiteral("zlib: bad stream"));
        } else {
            size_t n = 0;
            if (libdeflate_zlib_decompress(d, stream, streamSize, out.get(), payloadSize, &n) != LIBDEFLATE_SUCCESS
                || n != payloadSize)
                fail(QStringLiteral("libdeflate: bad stream"));
        }
        keep(out[payloadSize - 1]);
    });
    libdeflate_free_decompressor(d);
    Report(args.name).times(times).integer("payload_bytes", payloadSize).print();
    return 0;
}

// Peer of the legend statistics: the same figures over the same arrays in a plain loop,
// without any series to name.
int statsLoop(const Args& args)
{
    auto model = loadProject(args.arg(0));
    const settingsT& s = model->settings;
    const _chartDataType& d0 = *model->data[0];
    double checksum = 0;
    const auto times = timeRuns(args, nullptr, [&] {
        int lo = 0;
        while (lo < d0.count && d0.time[lo] < s.beginTime)
            ++lo;
        int hi = lo;
        while (hi < d0.count && d0.time[hi] <= s.endTime)
            ++hi;
        checksum = 0;
        for (int i = 0; i < s.dataCount; ++i) {
            if (!(s.lineFlags[i] & LINE_ENABLED))
                continue;
            const double* v = model->data[i]->value;
            double mn = std::numeric_limits<double>::max(), mx = -mn, sum = 0;
            int n = 0;
            for (int j = lo; j < hi; ++j) {
                if (quint32(qint64(v[j])) == VALUE_MISSING_BITS)
                    continue;
                mn = v[j] < mn ? v[j] : mn;
                mx = v[j] > mx ? v[j] : mx;
                sum += v[j];
                ++n;
            }
            checksum += mn + mx + (n ? sum / n : 0);
        }
        keep(checksum);
    });
    Report(args.name).times(times).number("checksum", checksum).print();
    return 0;
}

// The binary sampling logs: largest, 16 channels of 4 bytes fill the 16 MiB record area
// with 262144 records, one a minute; typical, 6 channels, a week at 10 minutes.
int generateLog(const Args& args)
{
    const bool largest = args.arg(0) == QLatin1String("largest");
    const QString out = args.arg(1);
    const bool ok = largest ? writeSampleLog(out, 16, 262144, 60) : writeSampleLog(out, 6, 7 * 144, 600);
    if (!ok)
        fail(QStringLiteral("cannot write %1").arg(out));
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    initAllocator();
    QCoreApplication app(argc, argv);
    const Args args = Args::parse(argc, argv);
    struct Case {
        const char* name;
        int (*run)(const Args&);
    };
    static const Case cases[] = {
        {"log-import", sampleLogImport},
        {"record-memcpy", recordMemcpy},
        {"csv-import", csvImport},
        {"vis-import", visImport},
        {"project-save", projectSave},
        {"project-compress", projectCompress},
        {"project-payload", projectPayload},
        {"project-open", projectOpen},
        {"inflate", inflatePeer},
        {"stats-loop", statsLoop},
        {"model-fill", modelFill},
        {"make-log", generateLog},
    };
    for (const Case& c : cases) {
        if (args.name == QLatin1String(c.name))
            return c.run(args);
    }
    QString names;
    for (const Case& c : cases)
        names += QLatin1Char(' ') + QLatin1String(c.name);
    fail(QStringLiteral("usage: lx-bench-core CASE ARGS... [--runs N] [--warmup N]\ncases:%1").arg(names));
}
