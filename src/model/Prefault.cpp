#include "Prefault.h"

#include <algorithm>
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

void Prefault::start(std::vector<PrefaultRange> ranges, int threads)
{
    finish();
    pieces_.clear();
    next_ = 0;
    stop_ = false;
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
            const uintptr_t a = reinterpret_cast<uintptr_t>(r.begin);
            const uintptr_t first = (a + page - 1) / page * page;
            const uintptr_t last = (a + r.size) / page * page;
            for (uintptr_t p = first; p < last; p += kPiece)
                pieces_.push_back({reinterpret_cast<const void*>(p), size_t(std::min<uintptr_t>(kPiece, last - p))});
        }
        // Less than a piece in all is faulted by the job sooner than a thread starts.
        size_t total = 0;
        for (const PrefaultRange& p : pieces_)
            total += p.size;
        if (total < kPiece)
            threads = 0;
        threads = static_cast<int>(std::min<size_t>(size_t(threads), pieces_.size()));
        for (int t = 0; t < threads; ++t)
            threads_.emplace_back(&Prefault::work, this);
    } catch (const std::exception&) {
        // Fewer helpers, or none: the job takes its faults itself.
    }
#else
    (void)ranges;
    (void)threads;
#endif
}

void Prefault::finish()
{
    stop_ = true;
    wait();
}

void Prefault::wait()
{
    for (auto& t : threads_)
        t.join();
    threads_.clear();
}

void Prefault::work()
{
#if LX_HAVE_PREFAULT
    while (!stop_.load(std::memory_order_relaxed)) {
        const size_t i = next_.fetch_add(1, std::memory_order_relaxed);
        if (i >= pieces_.size())
            return;
        // The advice takes a plain pointer; it writes nothing through it.
        void* begin = reinterpret_cast<void*>(reinterpret_cast<uintptr_t>(pieces_[i].begin));
        if (madvise(begin, pieces_[i].size, MADV_POPULATE_WRITE) != 0 && errno == EINVAL) {
            g_unsupported = true;
            return;
        }
    }
#endif
}

int parallelHelpers(int limit)
{
    return std::max(0, std::min(limit, static_cast<int>(std::thread::hardware_concurrency()) - 1));
}

void runParallel(int count, int helpers, const std::function<void(int)>& body)
{
    std::atomic<int> next{0};
    auto work = [&] {
        for (int i = next++; i < count; i = next++)
            body(i);
    };
    std::vector<std::thread> pool;
    try {
        for (int t = 0; t < std::min(helpers, count - 1); ++t)
            pool.emplace_back(work);
    } catch (const std::exception&) {
        // fewer helpers: the calling thread does the rest
    }
    work();
    for (auto& t : pool)
        t.join();
}
