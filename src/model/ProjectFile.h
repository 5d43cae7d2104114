#pragma once

// The project file (".gpx"): two length-prefixed byte-array records in the toolkit's data
// stream form (u32 big-endian length, then the bytes), the 51-byte magic and a compressed
// block in qCompress layout (u32 big-endian payload length, then a zlib stream). The payload
// is again a row of such records: settingsT, the data sets in use and, with a state log, the
// state log and the parameter block, all raw memory images.
//
// Everything read from a file is untrusted: the reader inflates into a buffer of exactly the
// announced length, bounded by the largest valid payload, and checks every record before it
// touches the model.

#include "model/ChartModel.h"
#include "model/JobHost.h"

#include <QByteArray>
#include <QString>

#include <cstddef>

class QIODevice;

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

// The 51 magic bytes of a version (46 characters and 5 blanks, no terminator).
QByteArray projectMagic(ProjectVersion version);

// Backup path of a project path: every ".gpx", in any letter case, becomes ".bak". Empty when
// the path holds no ".gpx", since the backup would then be the project file itself.
QString projectBackupPath(const QString& path);

// Length of the payload the model would be written as.
qint64 projectPayloadSize(const settingsT& settings);

// The payload records of the model, in file order, as one byte array.
QByteArray encodeProjectPayload(const ModelRef& model);

// Compresses a payload into the qCompress layout (readable by qUncompress and plain zlib).
// Empty on failure (out of memory).
QByteArray compressProjectPayload(const char* payload, qint64 size);

// Inflates a block in qCompress layout into exactly the announced length. False when the
// length is 0 or above PROJECT_MAX_PAYLOAD, or the stream is damaged, ends early or runs long.
bool inflateProjectBlock(const char* block, qint64 size, QByteArray& payload);

// Checks a payload and copies it into the model. On failure the model is left as a
// consistent empty project (dataCount 0, no state log, counts within their capacities).
// fromV13 renumbers the state codes of version 1.3.
JobResult decodeProjectPayload(const QByteArray& payload, bool fromV13, const ModelRef& model);

// Writes both records to an open device; every write is checked. Progress 1 before, 31 after
// the magic, 255 at the end.
JobResult writeProjectFile(QIODevice& device, const ModelRef& model, JobHost& host);

// Reads both records from an open device into the model (bounded reads, bounded inflate).
JobResult readProjectFile(QIODevice& device, const ModelRef& model, JobHost& host);

// Saves the model to path safely: the new file is written and synced beside the target and
// renamed over it only when complete; the previous file is then kept as the backup (see
// projectBackupPath). A failed save leaves the previous file and its backup untouched.
// The caller sets settings.changedTime.
JobResult saveProjectFile(const QString& path, const ModelRef& model, JobHost& host);

// Opens path and reads it into the model. Afterwards viewBegin/viewEnd equal
// beginTime/endTime and rangeCount is recounted.
JobResult loadProjectFile(const QString& path, const ModelRef& model, JobHost& host);
