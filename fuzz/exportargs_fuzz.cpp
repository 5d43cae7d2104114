// The batch exporter's command line: the arguments (separated by zero bytes in the input) as
// the program gets them after its name, and each argument also as the local date and time of
// --from and --to, in a zone with daylight saving. Beyond "no crash": what the parser lets run
// keeps every option within its documented range, and a date reads as an instant of its own
// day (a date alone from its first to its last millisecond).

#include "FuzzSupport.h"

#include "export/rules/ExportOptions.h"

#include <QStringList>

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

[[noreturn]] void fail(const char* what, const QString& detail = QString())
{
    std::fprintf(stderr, "exportargs: %s %s\n", what, qPrintable(detail));
    std::abort();
}

void checkRun(const ExportOptions& o)
{
    if (o.size.width() < EXPORT_SIZE_MIN || o.size.width() > EXPORT_SIZE_MAX || o.size.height() < EXPORT_SIZE_MIN
        || o.size.height() > EXPORT_SIZE_MAX)
        fail("a picture size outside its range");
    if (o.jobs < 1 || o.jobs > EXPORT_JOBS_MAX)
        fail("a number of jobs outside its range");
    if (o.hasSets == o.sets.isEmpty())
        fail("--sets without data sets, or data sets without --sets");
    for (int k = 0; k < o.sets.size(); ++k) {
        if (o.sets[k] < 0 || o.sets[k] >= MAX_DATA_SETS || o.sets.indexOf(o.sets[k]) != k)
            fail("a data set outside 0..15 or twice");
    }
    if (o.range.hasFrom && o.range.hasTo && o.range.from > o.range.to)
        fail("--from after --to");
    if (o.language != QLatin1String("en") && o.language != QLatin1String("de"))
        fail("another language", o.language);
    for (const ExportTarget& t : o.targets) {
        if (t.given && t.path.isEmpty())
            fail("an output without a path");
    }
    if (!o.worker && (o.inputs.isEmpty() || (!o.anyOutput() && !o.check)))
        fail("a run without inputs or without anything to do");
}

void checkDate(const QString& text)
{
    qint64 start = 0;
    qint64 end = 0;
    const bool a = g_parseLocalDateTime(text, false, &start);
    const bool b = g_parseLocalDateTime(text, true, &end);
    if (a != b)
        fail("a text that reads as a start but not as an end", text);
    if (!a)
        return;
    if (start > end)
        fail("a start after the end of the same text", text);
    // Whatever the clock change, the instant lies on the day written, by the C library's
    // reading of the zone (the toolkit's own local time takes the standard offset before
    // 1893, where the zone database has the local mean time).
    const QString day = text.left(10);
    const auto dayOf = [](qint64 ms) {
        const time_t seconds = time_t(ms >= 0 ? ms / 1000 : -((-ms + 999) / 1000));
        struct tm local = {};
        if (!localtime_r(&seconds, &local))
            return QString();
        return QString::asprintf("%04d-%02d-%02d", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
    };
    if (dayOf(start) != day || dayOf(end) != day)
        fail("an instant on another day than written:", text);
    if (text.size() == 10 && end - start < 22 * 3600 * 1000LL)
        fail("a day shorter than 22 hours:", text);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray input = QByteArray::fromRawData(reinterpret_cast<const char*>(data), int(size));
    QStringList arguments{QStringLiteral("lumentrax-export")};
    for (const QByteArray& a : input.split('\0'))
        arguments << QString::fromLocal8Bit(a);
    const ExportArguments parsed = g_parseExportArguments(arguments, 16);
    if (parsed.command == ExportCommand::Usage && parsed.error.isEmpty())
        fail("wrong usage without a reason");
    if (parsed.command == ExportCommand::Run)
        checkRun(parsed.options);
    for (int k = 1; k < arguments.size() && k < 8; ++k)
        checkDate(arguments[k]);
    return 0;
}
