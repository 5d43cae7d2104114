/*
 * Times an operation, reads the process's memory figures and assembles one JSON line for stdout. A
 * case parses its command line into Args, hands them to timeRuns and passes the times to a Report,
 * whose field methods append to one buffer and return the object for chaining. print closes that
 * line, so it comes last and once. Bad arguments and input files that cannot be opened end the
 * process through fail.
 */
#include "BenchSupport.h"

#include <QFile>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

namespace lxbench {

void initAllocator()
{
    // Setting the threshold at all switches off glibc's dynamic adjustment, so freeing a large
    // block no longer raises it.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
}

Args Args::parse(int argc, char** argv)
{
    Args a;
    for (int i = 1; i < argc; ++i) {
        const QString s = QString::fromLocal8Bit(argv[i]);
        if ((s == QLatin1String("--runs") || s == QLatin1String("--warmup")) && i + 1 < argc) {
            bool ok = false;
            const int n = QString::fromLocal8Bit(argv[++i]).toInt(&ok);
            if (!ok || n < 0)
                fail(QStringLiteral("bad count for %1").arg(s));
            (s == QLatin1String("--runs") ? a.runs : a.warmup) = n;
        } else if (a.name.isEmpty()) {
            // The first word that is not an option names the case, the later ones are its
            // arguments; options may stand anywhere between them.
            a.name = s;
        } else {
            a.positional << s;
        }
    }
    if (a.runs < 1)
        a.runs = 1;
    return a;
}

QString Args::arg(int i) const
{
    if (i >= positional.size())
        fail(QStringLiteral("%1: missing argument %2").arg(name).arg(i + 1));
    return positional.at(i);
}

std::vector<double> timeRuns(const Args& args, const std::function<void()>& prepare, const std::function<void()>& op)
{
    std::vector<double> times;
    for (int i = 0; i < args.warmup + args.runs; ++i) {
        if (prepare)
            prepare();
        const double t0 = nowMs();
        op();
        const double t1 = nowMs();
        // With warmup 1 and runs 5 the loop turns six times and drops the time of i = 0.
        if (i >= args.warmup)
            times.push_back(t1 - t0);
    }
    return times;
}

qint64 residentBytes()
{
    QFile f(QStringLiteral("/proc/self/statm"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> fields = f.readAll().simplified().split(' ');
    if (fields.size() < 2)
        return -1;
    // The second field counts resident pages, not bytes: 678 pages of 4096 bytes give 2777088.
    return fields.at(1).toLongLong() * sysconf(_SC_PAGESIZE);
}

qint64 peakResidentBytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return qint64(usage.ru_maxrss) * 1024;
}

Report::Report(const QString& name)
{
    line_ = "{\"case\": \"" + name.toUtf8() + "\"";
}

Report& Report::times(const std::vector<double>& ms)
{
    return series("times_ms", ms);
}

Report& Report::series(const char* key, const std::vector<double>& values)
{
    line_ += ", \"" + QByteArray(key) + "\": [";
    for (size_t i = 0; i < values.size(); ++i) {
        if (i)
            line_ += ", ";
        line_ += QByteArray::number(values[i], 'f', 4);
    }
    line_ += "]";
    return *this;
}

Report& Report::number(const char* key, double value)
{
    line_ += ", \"" + QByteArray(key) + "\": ";
    // JSON has no NaN or infinity, so these become null.
    line_ += std::isfinite(value) ? QByteArray::number(value, 'g', 12) : QByteArray("null");
    return *this;
}

Report& Report::integer(const char* key, qint64 value)
{
    line_ += ", \"" + QByteArray(key) + "\": " + QByteArray::number(value);
    return *this;
}

Report& Report::text(const char* key, const QString& value)
{
    QByteArray escaped;
    for (char c : value.toUtf8()) {
        if (c == '"' || c == '\\')
            escaped += '\\';
        // Control bytes are dropped, which keeps the report on one line. The cast keeps UTF-8
        // bytes from 0x80 up, which are negative where char is signed.
        if (static_cast<unsigned char>(c) >= 0x20)
            escaped += c;
    }
    line_ += ", \"" + QByteArray(key) + "\": \"" + escaped + "\"";
    return *this;
}

void Report::print()
{
    integer("peak_rss_kb", peakResidentBytes() / 1024);
    line_ += "}\n";
    std::fwrite(line_.constData(), 1, size_t(line_.size()), stdout);
    std::fflush(stdout);
}

void fail(const QString& message)
{
    std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
    // exit does not unwind the stack, so destructors of the callers' locals do not run.
    std::exit(1);
}

QByteArray readWholeFile(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        fail(QStringLiteral("cannot read %1").arg(path));
    return f.readAll();
}

} // namespace lxbench
