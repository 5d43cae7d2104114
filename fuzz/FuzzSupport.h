#pragma once

// Shared pieces of the fuzz harnesses: a job host that takes its answers from the input, one
// model that lives for the whole run, a private directory for the files a reader opens by
// name, and the split of one input into several files.

#include "model/ChartModel.h"
#include "model/JobHost.h"

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <vector>

// Answers question i with bit i of the answer byte (bit 0 first), so one input explores
// Yes and No of every question; questions past the eighth get No. Also checks that the
// reader keeps its progress values in the dialog's range.
class BitJobHost : public JobHost {
public:
    explicit BitJobHost(quint8 answers)
        : answers_(answers)
    {
    }
    bool ask(const QString& text) override;
    void warn(const QString& text) override;
    void progress(int value) override;
    void detailProgress(int value) override;

    int questions = 0;
    int warnings = 0;

private:
    quint8 answers_;
};

// The model of the run. Allocated once: the buffers are large, and a fresh chart object
// would hand the reader the same zeroed records.
ModelRef fuzzModel();

// Puts the model back into the state of a freshly constructed chart object: default
// settings, empty data sets and state log, zero parameters. Only the used part of each data
// set is zeroed, which is exact as long as nothing was written beyond its count.
void resetFuzzModel();

// Aborts unless the model keeps its capacities (dataCount 0..16, every count 0..MAX_SAMPLES).
void checkFuzzModel(const char* reader);

// Aborts unless a failed job carries a message for the user and a failure kind (and a job
// that succeeded none).
void checkFailureMessage(const JobResult& result, const char* reader);

// A directory of this process for the files a reader opens; removed at exit.
QString fuzzDir();

// Writes bytes to fuzzDir()/name, or to name itself when it is an absolute path (replacing
// any earlier file), and returns the full path.
QString writeFuzzFile(const QString& name, const char* data, size_t size);
QString writeFuzzFile(const QString& name, const QByteArray& bytes);

// Removes fuzzDir()/name (or the absolute path name) if it exists.
void removeFuzzFile(const QString& name);

// Writes parts 1 to 3 of a multi-file input as the three side files (status, parameter, card)
// and removes those the input does not carry, so a previous input's files never linger.
struct AirDomoSidePaths;
void placeFuzzSideFiles(const AirDomoSidePaths& side, const std::vector<QByteArray>& parts);

// Separator between the files of a multi-file input (the main file first, then side files).
extern const char FUZZ_FILE_SEPARATOR[];

// Splits an input at every FUZZ_FILE_SEPARATOR into at most maxParts parts; the last part
// keeps any further separators.
std::vector<QByteArray> splitFuzzInput(const uint8_t* data, size_t size, int maxParts);

// A project file made from a fuzz input, so that mutations reach the checks behind the
// inflate. Input: one flag byte (bit 0: the version 1.3 magic; bit 1: the rest is the raw
// payload), then either the raw payload or a description of it: the settings record, then
// behind FUZZ_FILE_SEPARATOR one piece per further record the settings call for (data sets,
// state log, parameters). A data-set piece is the raw count (4 bytes) followed by time and
// value pairs (8 + 8 bytes) of the first samples; the state-log and parameter pieces are the
// start of their records. Every record gets its correct length prefix and is zero-filled to
// its full size; the payload is compressed in the layout the reader expects.
QByteArray fuzzProjectFile(const uint8_t* data, size_t size, QByteArray* payload = nullptr);
