#include "Prefault.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <exception>

#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#endif

#if defined(__linux__) && defined(MADV_POPULATE_WRITE)
#define LX_HAVE_PREFAULT 1
#else
#define LX_HAVE_PREFAULT 0
#endif

namespace {

constexpr size_t kPiece = size_t(1) << 20;

#if LX_HAVE_PREFAULT
size_t pageSize()
{
    static const size_t size = [] {
        const long n = sysconf(_SC_PAGESIZE);
        return n > 0 ? size_t(n) : size_t(4096);
    }();
    return size;
}

// Set once a kernel has refused the advice as unknown (before Linux 5.14).
std::atomic<bool> g_unsupported{false};
#endif

} // namespace

int Prefault::helperThreads(int limit)
{
#if LX_HAVE_PREFAULT
    if (g_unsupported.load(std::memory_order_relaxed))
        return 0;
    return parallelHelpers(limit);
#else
    (void)limit;
    return 0;
#endif
}

void Prefault::start(const std::vector<PrefaultRange>& ranges, int threads)
{
    finish();
    pieces_.clear();
#if LX_HAVE_PREFAULT
    if (threads <= 0 || g_unsupported.load(std::memory_order_relaxed))
        return;
    const size_t page = pageSize();
    try {
        for (const PrefaultRange& r : ranges) {
            if (r.begin == nullptr || r.size == 0)
                continue;
            // Only pages that lie wholly inside the range: the pages around it may belong to
            // other allocations, or be no mapping at all.
            const char* begin = static_cast<const char*>(r.begin);
            const size_t lead = (page - reinterpret_cast<uintptr_t>(begin) % page) % page;
            if (r.size <= lead)
                continue;
            const char* first = begin + lead;
            const size_t whole = (r.size - lead) / page * page;
            for (size_t at = 0; at < whole; at += kPiece)
                pieces_.push_back({first + at, std::min(kPiece, whole - at)});
        }
    } catch (const std::exception&) {
        return; // no memory for the list: the job takes its faults itself
    }
    // Less than a piece in all is faulted by the job sooner than a thread starts.
    size_t total = 0;
    for (const PrefaultRange& p : pieces_)
        total += p.size;
    if (total < kPiece)
        return;
    threads_.start(static_cast<int>(pieces_.size()), threads, populatePiece_);
#else
    (void)ranges;
    (void)threads;
#endif
}

void Prefault::finish()
{
    threads_.stop();
    wait();
}

void Prefault::wait()
{
    threads_.join(); // a piece that fails only leaves its faults to the job
}

void Prefault::populate(int piece)
{
#if LX_HAVE_PREFAULT
    const PrefaultRange& r = pieces_[static_cast<size_t>(piece)];
    // The advice takes a plain pointer; it writes nothing through it.
    if (madvise(const_cast<void*>(r.begin), r.size, MADV_POPULATE_WRITE) != 0 && errno == EINVAL) {
        g_unsupported = true;
        threads_.stop();
    }
#else
    (void)piece;
#endif
}
