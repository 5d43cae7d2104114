#pragma once

// The project file (".gpx"): two length-prefixed byte-array records in the toolkit's data
// stream form (u32 big-endian length, then the bytes), the 51-byte magic and a compressed
// block in qCompress layout (u32 big-endian payload length, then a zlib stream). The payload
// is again a row of such records: settingsT, the data sets in use and, with a state log, the
// state log and the parameter block, all raw memory images.
//
// Everything read from a file is untrusted: the reader inflates into a buffer of exactly the
// announced length, bounded by the largest valid payload, and checks every record before it
// touches the model, so a file that fails leaves the model as it was.

#include "model/ChartModel.h"
#include "model/JobHost.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <vector>

class QFile;
class QIODevice;
class StagedFile;

enum class ProjectVersion { V13, V14 };

constexpr int PROJECT_MAGIC_SIZE = 51;
constexpr qint64 PROJECT_RECORD_OVERHEAD = 4; // the u32 length in front of every record
constexpr qint64 PROJECT_SETTINGS_RECORD = PROJECT_RECORD_OVERHEAD + qint64(sizeof(settingsT));
constexpr qint64 PROJECT_DATA_RECORD = PROJECT_RECORD_OVERHEAD + qint64(sizeof(_chartDataType));
constexpr qint64 PROJECT_STATE_RECORDS
    = 2 * PROJECT_RECORD_OVERHEAD + qint64(sizeof(_stateLogType)) + qint64(sizeof(_parameterType));
// 2052 + 16 x 4194316 + 262412: no valid file announces more.
constexpr qint64 PROJECT_MAX_PAYLOAD
    = PROJECT_SETTINGS_RECORD + MAX_DATA_SETS * PROJECT_DATA_RECORD + PROJECT_STATE_RECORDS;
static_assert(PROJECT_MAX_PAYLOAD == 2052 + 16 * 4194316LL + 262412);

// Deflate level of the written stream. The stream is built from independently compressed
// chunks so that a full project compresses on all cores; see compressProjectPayload.
constexpr int PROJECT_COMPRESSION_LEVEL = 7;
constexpr qint64 PROJECT_COMPRESSION_CHUNK = 1 << 20;

// The 51 magic bytes of a version (46 characters and 5 blanks, no terminator).
QByteArray projectMagic(ProjectVersion version);

// Backup path of a project path: every ".gpx", in any letter case, becomes ".bak". Empty when
// the path holds no ".gpx", since the backup would then be the project file itself.
QString projectBackupPath(const QString& path);

// Length of the payload that settings describe (dataCount clamped to 0..16).
qint64 projectPayloadSize(const settingsT& settings);

// The payload records of the model, in file order, as one byte array.
QByteArray encodeProjectPayload(const ModelRef& model);

// Compresses a payload into the qCompress layout (readable by qUncompress and plain zlib):
// one zlib stream whose deflate data is made of chunks compressed in parallel. Empty when
// the payload is empty or larger than PROJECT_MAX_PAYLOAD, or on lack of memory.
QByteArray compressProjectPayload(const char* payload, qint64 size);

// Inflates a block in qCompress layout into exactly the announced length. False when the
// length is 0 or above PROJECT_MAX_PAYLOAD, or the stream is damaged, ends early, runs long
// or is followed by other bytes.
bool inflateProjectBlock(const char* block, qint64 size, QByteArray& payload);

// Checks a whole payload and only then copies it into the model; on failure the model is
// untouched. Version 1.3 state codes are renumbered. Afterwards viewBegin/viewEnd equal
// beginTime/endTime, rangeCount is recounted and every text field ends with a zero byte.
JobResult decodeProjectPayload(const QByteArray& payload, ProjectVersion version, const ModelRef& model);

// Writes both records to an open device; every write is checked. Progress 1 (detail 255)
// first, 31 (detail 255) after the magic, 255 and 255 at the end.
JobResult writeProjectFile(QIODevice& device, const ModelRef& model, JobHost& host);

// Reads the first record; "File is no Lumentrax project!" unless it is one of the magics.
JobResult readProjectMagic(QIODevice& device, ProjectVersion& version);
// Reads the compressed record that follows the magic into the model (bounded read, bounded
// inflate). Progress 1 and 31 (detail 255 each) before, 255 and 255 after.
JobResult readProjectBody(QIODevice& device, ProjectVersion version, const ModelRef& model, JobHost& host);
// Both of the above.
JobResult readProjectFile(QIODevice& device, const ModelRef& model, JobHost& host);

// Opens a project file for reading. Only regular files (also through a link) are opened, so
// a directory or a pipe in place of the file fails instead of hanging. On failure *detail
// (when given) gets the file and the reason, as JobResult::detail.
bool openProjectForReading(QFile& file, QString* detail = nullptr);

// Writes a project file safely. open() prepares a temporary file beside the target; write()
// fills it, checks every write, flushes it to the disk and puts it in place together with the
// backup of the previous file. The backup is a second name (hard link) of the previous file,
// which needs no room on the disk; a copy only where the file system has no hard links or the
// backup lies on another one. When no backup can be made the new file is not put in place. A
// link at the project's or the backup's name is refused, never written through. A failure
// leaves the previous file and its backup as they were, and no temporary file behind; its
// detail names the file and the system's reason.
class ProjectFileWriter {
public:
    explicit ProjectFileWriter(const QString& path);
    ~ProjectFileWriter();
    ProjectFileWriter(const ProjectFileWriter&) = delete;
    ProjectFileWriter& operator=(const ProjectFileWriter&) = delete;

    JobResult open();
    JobResult write(const ModelRef& model, JobHost& host);

    // write() in two steps, for a caller that puts more files in place together: stage()
    // writes the new file and prepares the backup, staged() gives both for commitStagedFiles,
    // in their order.
    JobResult stage(const ModelRef& model, JobHost& host);
    std::vector<StagedFile*> staged() const;

private:
    JobResult stageBackup();

    QString path_;
    std::unique_ptr<StagedFile> file_;
    std::unique_ptr<StagedFile> backup_;
};

// ProjectFileWriter open() and write() in one. The caller sets settings.changedTime.
JobResult saveProjectFile(const QString& path, const ModelRef& model, JobHost& host);

// openProjectForReading and readProjectFile in one: "Error reading file!" when the file
// cannot be opened, else the reader's result.
JobResult loadProjectFile(const QString& path, const ModelRef& model, JobHost& host);
