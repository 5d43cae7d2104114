#pragma once

// The small harness every benchmark program of bench/ shares. A program runs one case per
// call: it prepares its input outside the clock, runs the measured operation after a number
// of warm-up runs, and prints one JSON line with the times and the process's peak memory.
// bench/run collects these lines from the programs, the peers and the floors into one table.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <chrono>
#include <functional>
#include <utility>
#include <vector>

namespace lxbench {

// Makes every run allocate like the first run of a fresh program: large blocks always come
// as new pages from the kernel. Without this the allocator's adaptive threshold hands every
// second run recycled, already resident memory, and the times alternate.
void initAllocator();

// Command line of one case: "<case> [args...] [--runs N] [--warmup N]".
struct Args {
    QString name;
    QStringList positional;
    int runs = 5;
    int warmup = 1;

    static Args parse(int argc, char** argv);
    QString arg(int i) const; // positional argument i; the program fails when it is missing
};

inline double nowMs()
{
    using clock = std::chrono::steady_clock;
    return std::chrono::duration<double, std::milli>(clock::now().time_since_epoch()).count();
}

// Runs prepare (not timed), then op (timed), warmup + runs times; returns the timed runs.
std::vector<double> timeRuns(const Args& args, const std::function<void()>& prepare, const std::function<void()>& op);

// Resident memory of the process now, from /proc/self/statm.
qint64 residentBytes();
// Largest resident memory of the process so far (getrusage).
qint64 peakResidentBytes();

// One result line: {"case": ..., "times_ms": [...], "peak_rss_kb": ..., extra fields...}.
class Report {
public:
    explicit Report(const QString& name);
    Report& times(const std::vector<double>& ms);
    Report& series(const char* key, const std::vector<double>& values);
    Report& number(const char* key, double value);
    Report& integer(const char* key, qint64 value);
    Report& text(const char* key, const QString& value);
    void print(); // adds the peak memory and writes the line to stdout

private:
    QByteArray line_;
};

// Stops the program with a message on stderr and exit status 1.
[[noreturn]] void fail(const QString& message);

QByteArray readWholeFile(const QString& path);

// Keeps the compiler from dropping a computation whose result is not used otherwise.
template <typename T> inline void keep(const T& value)
{
    asm volatile("" : : "g"(&value) : "memory");
}

} // namespace lxbench
