#include "ProjectFile.h"

#include "CheckedFile.h"
#include "ParallelDeflate.h"
#include "Prefault.h"
#include "RegularFile.h"

#include <QFile>
#include <QFileInfo>
#include <QIODevice>

#include <libdeflate.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace {

QString msgWriteError()
{
    return LXChartTexts::tr("Error while writing file!");
}

QString msgReadError()
{
    return LXChartTexts::tr("Error reading file!");
}

QString msgNoProject()
{
    return LXChartTexts::tr("File is no Lumentrax project!");
}

QString msgBrokenProject()
{
    return LXChartTexts::tr("Error in Lumentrax project!");
}

QString msgNotRegular()
{
    return LXChartTexts::tr("Not a regular file");
}

// The informative text of a failure: the file on the first line, why on the second.
QString fileDetail(const QString& path, const QString& reason)
{
    return path + QLatin1Char('\n') + reason;
}

JobResult writeFailure(const QString& path, const QString& reason)
{
    JobResult r = JobResult::failure(msgWriteError());
    r.detail = fileDetail(path, reason);
    return r;
}

void putU32(unsigned char* p, quint32 v)
{
    p[0] = static_cast<unsigned char>(v >> 24);
    p[1] = static_cast<unsigned char>(v >> 16);
    p[2] = static_cast<unsigned char>(v >> 8);
    p[3] = static_cast<unsigned char>(v);
}

quint32 getU32(const unsigned char* p)
{
    return (quint32(p[0]) << 24) | (quint32(p[1]) << 16) | (quint32(p[2]) << 8) | quint32(p[3]);
}

// The payload as a row of memory pieces: the records stay where they are in the model and
// only their length prefixes live here.
struct PayloadPieces {
    DeflateInput input;
    unsigned char lengths[MAX_DATA_SETS + 3][4];
    int records = 0;

    PayloadPieces() = default;
    // The input points into lengths.
    PayloadPieces(const PayloadPieces&) = delete;
    PayloadPieces& operator=(const PayloadPieces&) = delete;

    void addRecord(const void* data, qint64 size)
    {
        unsigned char* prefix = lengths[records++];
        putU32(prefix, static_cast<quint32>(size));
        input.append(prefix, 4);
        input.append(data, size);
    }
};

QByteArray compressPieces(const DeflateInput& payload)
{
    if (payload.size() <= 0 || payload.size() > PROJECT_MAX_PAYLOAD)
        return QByteArray();
    return parallelDeflate(payload, PROJECT_COMPRESSION_LEVEL, PROJECT_COMPRESSION_CHUNK);
}

bool validCount(qint32 count)
{
    return count >= 0 && count <= MAX_SAMPLES;
}

bool writeAll(QIODevice& device, const char* data, qint64 size)
{
    // The rest of a short write is written again: on a full disk that second write fails and
    // leaves the device's error and its reason set.
    while (size > 0) {
        const qint64 n = device.write(data, size);
        if (n <= 0)
            return false;
        data += n;
        size -= n;
    }
    return true;
}

bool writeRecord(QIODevice& device, const char* data, qint64 size)
{
    unsigned char prefix[4];
    putU32(prefix, static_cast<quint32>(size));
    return writeAll(device, reinterpret_cast<const char*>(prefix), 4) && writeAll(device, data, size);
}

bool readAll(QIODevice& device, char* data, qint64 size)
{
    qint64 done = 0;
    while (done < size) {
        const qint64 n = device.read(data + done, size - done);
        if (n <= 0)
            return false;
        done += n;
    }
    return true;
}

} // namespace

QByteArray projectMagic(ProjectVersion version)
{
    return QByteArray(version == ProjectVersion::V14 ? "Lumentrax ProjectFile (C)2014 Ostvald GmbH V14     "
                                                     : "Lumentrax ProjectFile (C)2014 Ostvald GmbH V13     ");
}

QString projectBackupPath(const QString& path)
{
    const QString gpx = QStringLiteral(".gpx");
    if (!path.contains(gpx, Qt::CaseInsensitive))
        return QString();
    QString backup = path;
    backup.replace(gpx, QStringLiteral(".bak"), Qt::CaseInsensitive);
    return backup;
}

qint64 projectPayloadSize(const settingsT& settings)
{
    const int n = qBound(0, settings.dataCount, MAX_DATA_SETS);
    return PROJECT_SETTINGS_RECORD + n * PROJECT_DATA_RECORD + (settings.hasStateLog ? PROJECT_STATE_RECORDS : 0);
}

namespace {
void payloadPieces(PayloadPieces& p, const settingsT& settings, const ModelRef& model)
{
    p.addRecord(&settings, sizeof(settingsT));
    const int n = qBound(0, settings.dataCount, MAX_DATA_SETS);
    for (int i = 0; i < n; ++i)
        p.addRecord(model.data[i], sizeof(_chartDataType));
    if (settings.hasStateLog) {
        p.addRecord(model.stateLog, sizeof(_stateLogType));
        p.addRecord(model.parameters, sizeof(_parameterType));
    }
}
} // namespace

QByteArray encodeProjectPayload(const ModelRef& model)
{
    PayloadPieces p;
    payloadPieces(p, *model.settings, model);
    std::vector<char> scratch;
    return QByteArray(p.input.view(0, p.input.size(), scratch), static_cast<int>(p.input.size()));
}

QByteArray compressProjectPayload(const char* payload, qint64 size)
{
    DeflateInput input;
    input.append(payload, size);
    return compressPieces(input);
}

namespace {
// The payload length announced at the front of a block; 0 when the block cannot hold one or
// it lies outside 1..PROJECT_MAX_PAYLOAD.
quint32 announcedPayload(const char* block, qint64 size)
{
    if (block == nullptr || size < 4)
        return 0;
    const quint32 announced = getU32(reinterpret_cast<const unsigned char*>(block));
    return announced <= PROJECT_MAX_PAYLOAD ? announced : 0;
}

// Inflates the block's stream into out, which holds exactly the announced length.
bool inflateInto(const char* block, qint64 size, char* out, quint32 announced)
{
    libdeflate_decompressor* d = libdeflate_alloc_decompressor();
    if (d == nullptr)
        return false;
    size_t usedIn = 0;
    size_t produced = 0;
    const libdeflate_result r = libdeflate_zlib_decompress_ex(
        d, block + 4, static_cast<size_t>(size - 4), out, announced, &usedIn, &produced);
    libdeflate_free_decompressor(d);
    return r == LIBDEFLATE_SUCCESS && produced == announced && qint64(usedIn) == size - 4;
}

bool allocPayload(QByteArray& out, quint32 announced)
{
    try {
        out.resize(static_cast<int>(announced));
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}
} // namespace

bool inflateProjectBlock(const char* block, qint64 size, QByteArray& payload)
{
    payload.clear();
    const quint32 announced = announcedPayload(block, size);
    QByteArray out;
    if (announced == 0 || !allocPayload(out, announced) || !inflateInto(block, size, out.data(), announced))
        return false;
    payload = out;
    return true;
}

JobResult decodeProjectPayload(const QByteArray& payload, ProjectVersion version, const ModelRef& model)
{
    const char* base = payload.constData();
    const qint64 size = payload.size();
    qint64 pos = 0;
    // Next record, which must have exactly the given length and lie inside the payload.
    auto record = [&](qint64 length) -> const char* {
        if (size - pos < 4)
            return nullptr;
        if (getU32(reinterpret_cast<const unsigned char*>(base + pos)) != quint64(length) || size - pos - 4 < length)
            return nullptr;
        const char* r = base + pos + 4;
        pos += 4 + length;
        return r;
    };

    const char* rec = record(sizeof(settingsT));
    if (rec == nullptr)
        return JobResult::failure(msgBrokenProject());
    settingsT settings;
    std::memcpy(&settings, rec, sizeof(settings));
    if (settings.dataCount < 0 || settings.dataCount > MAX_DATA_SETS || projectPayloadSize(settings) != size)
        return JobResult::failure(msgBrokenProject());

    const char* dataRecords[MAX_DATA_SETS] = {};
    for (int i = 0; i < settings.dataCount; ++i) {
        dataRecords[i] = record(sizeof(_chartDataType));
        qint32 count = -1;
        if (dataRecords[i])
            std::memcpy(&count, dataRecords[i] + offsetof(_chartDataType, count), sizeof(count));
        if (!validCount(count))
            return JobResult::failure(msgBrokenProject());
    }
    const char* stateRecord = nullptr;
    const char* parameterRecord = nullptr;
    if (settings.hasStateLog) {
        stateRecord = record(sizeof(_stateLogType));
        qint32 count = -1;
        if (stateRecord)
            std::memcpy(&count, stateRecord + offsetof(_stateLogType, count), sizeof(count));
        if (!validCount(count))
            return JobResult::failure(msgBrokenProject());
        parameterRecord = record(sizeof(_parameterType));
        if (parameterRecord == nullptr)
            return JobResult::failure(msgBrokenProject());
    }

    // Everything checked: fill the model.
    for (auto& unit : settings.unit)
        unit[UNIT_SIZE - 1] = 0;
    for (auto& name : settings.name)
        name[NAME_SIZE - 1] = 0;
    settings.title[TITLE_SIZE - 1] = 0;
    // One data set per index: the copies write disjoint buffers from the read-only payload.
    // Copies do not throw; the result is checked all the same.
    const bool copied = runParallel(MAX_DATA_SETS, parallelHelpers(3), [&](int i) {
        if (i < settings.dataCount)
            std::memcpy(model.data[i], dataRecords[i], sizeof(_chartDataType));
        else if (model.data[i]->count != 0) // untouched buffers stay untouched (and unpaged)
            std::memset(model.data[i], 0, sizeof(_chartDataType));
    });
    if (!copied)
        return JobResult::failure(msgReadError());
    if (stateRecord) {
        std::memcpy(model.stateLog, stateRecord, sizeof(_stateLogType));
        std::memcpy(model.parameters, parameterRecord, sizeof(_parameterType));
        if (version == ProjectVersion::V13) {
            // Version 1.4 inserted a state at 10; older codes from 10 on move up by one.
            quint8* state = reinterpret_cast<quint8*>(model.stateLog->state);
            for (int k = 0; k < model.stateLog->count; ++k) {
                if (static_cast<qint8>(state[k]) >= 10)
                    state[k] = static_cast<quint8>(state[k] + 1);
            }
        }
    } else {
        if (model.stateLog->count != 0)
            std::memset(model.stateLog, 0, sizeof(_stateLogType));
        std::memset(model.parameters, 0, sizeof(_parameterType));
    }
    settings.viewBegin = settings.beginTime;
    settings.viewEnd = settings.endTime;
    settings.rangeCount = countRange(settings, *model.data[0]);
    *model.settings = settings;
    return JobResult::success();
}

JobResult writeProjectFile(QIODevice& device, const ModelRef& model, JobHost& host)
{
    host.progress(1);
    host.detailProgress(255);
    const settingsT settings = *model.settings;
    // Never write what the reader would refuse.
    bool valid = settings.dataCount >= 0 && settings.dataCount <= MAX_DATA_SETS
        && (!settings.hasStateLog || validCount(model.stateLog->count));
    for (int i = 0; valid && i < settings.dataCount; ++i)
        valid = validCount(model.data[i]->count);
    if (!valid)
        return JobResult::failure(msgWriteError());
    const QByteArray magic = projectMagic(ProjectVersion::V14);
    if (!writeRecord(device, magic.constData(), magic.size()))
        return JobResult::failure(msgWriteError());
    host.progress(31);
    host.detailProgress(255);

    PayloadPieces pieces;
    payloadPieces(pieces, settings, model);
    const QByteArray block = compressPieces(pieces.input);
    if (block.isEmpty() || !writeRecord(device, block.constData(), block.size()))
        return JobResult::failure(msgWriteError());
    host.progress(255);
    host.detailProgress(255);
    return JobResult::success();
}

JobResult readProjectMagic(QIODevice& device, ProjectVersion& version)
{
    unsigned char prefix[4];
    if (!readAll(device, reinterpret_cast<char*>(prefix), 4) || getU32(prefix) != PROJECT_MAGIC_SIZE)
        return JobResult::failure(msgNoProject());
    char magic[PROJECT_MAGIC_SIZE];
    if (!readAll(device, magic, PROJECT_MAGIC_SIZE))
        return JobResult::failure(msgNoProject());
    const QByteArray read = QByteArray::fromRawData(magic, PROJECT_MAGIC_SIZE);
    if (read == projectMagic(ProjectVersion::V14))
        version = ProjectVersion::V14;
    else if (read == projectMagic(ProjectVersion::V13))
        version = ProjectVersion::V13;
    else
        return JobResult::failure(msgNoProject());
    return JobResult::success();
}

namespace {
// What the rest of the open writes, in its order: the rest of the block, the payload buffer,
// then the model records that a payload of the announced length fills (none when no valid
// payload has that length).
std::vector<PrefaultRange> prefaultRanges(
    QByteArray& block, QByteArray& payload, quint32 announced, const ModelRef& model)
{
    std::vector<PrefaultRange> ranges;
    ranges.push_back({block.data() + 4, size_t(block.size() - 4)});
    ranges.push_back({payload.data(), announced});
    const qint64 records = qint64(announced) - PROJECT_SETTINGS_RECORD;
    if (records < 0)
        return ranges;
    const qint64 sets = records / PROJECT_DATA_RECORD;
    const qint64 rest = records % PROJECT_DATA_RECORD;
    if (sets > MAX_DATA_SETS || (rest != 0 && rest != PROJECT_STATE_RECORDS))
        return ranges;
    for (qint64 i = 0; i < sets; ++i)
        ranges.push_back({model.data[i], sizeof(_chartDataType)});
    if (rest != 0)
        ranges.push_back({model.stateLog, sizeof(_stateLogType)});
    return ranges;
}
} // namespace

JobResult readProjectBody(QIODevice& device, ProjectVersion version, const ModelRef& model, JobHost& host)
{
    host.progress(1);
    host.detailProgress(255);
    host.progress(31);
    host.detailProgress(255);

    // No valid block is larger than the largest payload stored with the worst expansion of
    // deflate (stored blocks) and the chunk joints.
    constexpr qint64 maxBlock = PROJECT_MAX_PAYLOAD + PROJECT_MAX_PAYLOAD / 256 + 4096;
    unsigned char prefix[4];
    if (!readAll(device, reinterpret_cast<char*>(prefix), 4))
        return JobResult::failure(msgBrokenProject());
    const qint64 length = getU32(prefix);
    if (length < 4 || length > maxBlock || (!device.isSequential() && length > device.size() - device.pos()))
        return JobResult::failure(msgBrokenProject());
    QByteArray block;
    try {
        block.resize(static_cast<int>(length));
    } catch (const std::bad_alloc&) {
        return JobResult::failure(msgBrokenProject());
    }
    // The announced length comes first; with it the payload buffer and the model records it
    // will fill are known, and their pages are populated while the rest is read and inflated.
    if (!readAll(device, block.data(), 4))
        return JobResult::failure(msgBrokenProject());
    const quint32 announced = announcedPayload(block.constData(), length);
    QByteArray payload;
    if (announced == 0 || !allocPayload(payload, announced))
        return JobResult::failure(msgBrokenProject());
    Prefault prefault; // declared after the buffers it populates, so it ends before they go
    prefault.start(prefaultRanges(block, payload, announced, model), Prefault::helperThreads(2));
    if (!readAll(device, block.data() + 4, length - 4))
        return JobResult::failure(msgBrokenProject());
    if (!inflateInto(block.constData(), length, payload.data(), announced))
        return JobResult::failure(msgBrokenProject());
    prefault.finish(); // before the block goes; what is left of the model, the copy faults itself
    block.clear();
    JobResult r = decodeProjectPayload(payload, version, model);
    if (!r.ok)
        return r;
    host.progress(255);
    host.detailProgress(255);
    return r;
}

JobResult readProjectFile(QIODevice& device, const ModelRef& model, JobHost& host)
{
    ProjectVersion version = ProjectVersion::V14;
    JobResult r = readProjectMagic(device, version);
    if (!r.ok)
        return r;
    return readProjectBody(device, version, model, host);
}

bool openProjectForReading(QFile& file, QString* detail)
{
    // Opened without waiting: a FIFO put in the project's place must not block the open.
    if (openRegularFile(file, file.fileName()))
        return true;
    const QString reason = errno == EINVAL ? msgNotRegular() : systemErrorText(errno);
    if (detail)
        *detail = fileDetail(file.fileName(), reason);
    return false;
}

ProjectFileWriter::ProjectFileWriter(const QString& path)
    : path_(path)
{
}

ProjectFileWriter::~ProjectFileWriter() = default; // what was not committed leaves nothing behind

JobResult ProjectFileWriter::open()
{
    // A link, directory, pipe or device at the path is never replaced (nor written through).
    file_ = std::make_unique<StagedFile>(path_);
    if (!file_->open()) {
        const WriteFailure failure = file_->failure();
        file_.reset();
        return writeFailure(failure.path, failure.reason);
    }
    return JobResult::success();
}

JobResult ProjectFileWriter::stage(const ModelRef& model, JobHost& host)
{
    if (!file_ || file_->failed())
        return JobResult::failure(msgWriteError());
    JobResult r = writeProjectFile(file_->device(), model, host);
    // The new file must be complete on the disk before anything is put in place.
    if (r.ok && !file_->finish())
        r = JobResult::failure(msgWriteError());
    if (!r.ok && file_->failed())
        r.detail = fileDetail(file_->failure().path, file_->failure().reason);
    // Without a backup the previous version would exist nowhere once the new file is in place;
    // then the new file is not put in place.
    if (r.ok)
        r = stageBackup();
    if (!r.ok) {
        file_.reset();
        backup_.reset();
    }
    return r;
}

std::vector<StagedFile*> ProjectFileWriter::staged() const
{
    // The backup first: the project goes in place last, once its backup is.
    std::vector<StagedFile*> files;
    if (backup_)
        files.push_back(backup_.get());
    if (file_)
        files.push_back(file_.get());
    return files;
}

JobResult ProjectFileWriter::write(const ModelRef& model, JobHost& host)
{
    JobResult r = stage(model, host);
    if (!r.ok)
        return r;
    WriteFailure failure;
    if (!commitStagedFiles(staged(), &failure))
        r = writeFailure(failure.path, failure.reason);
    file_.reset();
    backup_.reset();
    return r;
}

JobResult ProjectFileWriter::stageBackup()
{
    const QString backup = projectBackupPath(path_);
    struct stat st { };
    if (backup.isEmpty() || ::lstat(QFile::encodeName(path_).constData(), &st) != 0)
        return JobResult::success(); // no name to keep it under, or nothing to keep
    // A second name for the previous file needs no room for its content; a copy only where
    // the file system has no hard links or the backup lies on another one. Either goes in place
    // together with the new file, so an older backup stays until then.
    backup_ = std::make_unique<StagedFile>(backup);
    if (!backup_->stageCopyOf(path_))
        return writeFailure(backup_->failure().path, backup_->failure().reason);
    return JobResult::success();
}

JobResult saveProjectFile(const QString& path, const ModelRef& model, JobHost& host)
{
    ProjectFileWriter writer(path);
    JobResult r = writer.open();
    if (!r.ok)
        return r;
    return writer.write(model, host);
}

JobResult loadProjectFile(const QString& path, const ModelRef& model, JobHost& host)
{
    QFile file(path);
    JobResult r = JobResult::failure(msgReadError());
    if (!openProjectForReading(file, &r.detail))
        return r;
    return readProjectFile(file, model, host);
}
