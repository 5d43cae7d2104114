// The lines between the batch exporter's processes: a job as a helper reads it from its
// standard input and an outcome as the first process reads it from a helper. The input is one
// line. Beyond "no crash": what is read, written as a line again, reads back to the same job
// and outcome, so that everything the first process sends arrives as it was meant.

#include "FuzzSupport.h"

#include "export/rules/ExportProtocol.h"

#include <QJsonDocument>

#include <sanitizer/lsan_interface.h>

#include <cstdio>
#include <cstdlib>

namespace {

[[noreturn]] void fail(const char* what, const QByteArray& line)
{
    std::fprintf(stderr, "exportjson: %s %s\n", what, line.constData());
    std::abort();
}

// The toolkit's JSON reader (5.15) loses the first value of a key that occurs twice in an
// object when that value is an array or object. Our processes never write a key twice, so
// what the reader itself allocates is left out of the leak check.
QJsonObject lineObject(const QByteArray& line)
{
    __lsan::ScopedDisabler toolkitReader;
    return QJsonDocument::fromJson(line).object();
}

bool sameJob(const ExportJob& a, const ExportJob& b)
{
    return a.index == b.index && a.input == b.input && a.outputs == b.outputs && a.answer == b.answer
        && a.hasSets == b.hasSets && a.sets == b.sets && a.range.hasFrom == b.range.hasFrom
        && a.range.hasTo == b.range.hasTo && a.range.from == b.range.from && a.range.to == b.range.to
        && a.size == b.size && a.check == b.check;
}

bool sameOutcome(const ExportOutcome& a, const ExportOutcome& b)
{
    return a.index == b.index && a.ok == b.ok && a.message == b.message && a.outputs == b.outputs && a.notes == b.notes
        && a.check == b.check;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray line(reinterpret_cast<const char*>(data), int(size));

    const ExportJob job = ExportJob::fromJson(lineObject(line));
    const QByteArray jobLine = g_exportJsonLine(job.toJson());
    if (jobLine.indexOf('\n') != jobLine.size() - 1)
        fail("a job line with a line break inside:", jobLine);
    if (!sameJob(ExportJob::fromJson(lineObject(jobLine)), job))
        fail("a job that does not read back:", jobLine);

    const ExportOutcome outcome = ExportOutcome::fromJson(lineObject(line));
    const QByteArray outcomeLine = g_exportJsonLine(outcome.toJson());
    if (outcomeLine.indexOf('\n') != outcomeLine.size() - 1)
        fail("an outcome line with a line break inside:", outcomeLine);
    if (!sameOutcome(ExportOutcome::fromJson(lineObject(outcomeLine)), outcome))
        fail("an outcome that does not read back:", outcomeLine);
    return 0;
}
