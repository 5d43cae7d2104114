/*
 * Spreads numbered pieces over threads through one shared counter: start() resets the state and
 * launches helpers, help() draws from the same counter on the calling thread, and join() waits and
 * reports.
 */
#include "HelperThreads.h"

#include <algorithm>
#include <exception>

HelperThreads::~HelperThreads()
{
    stop();
    join();
}

void HelperThreads::start(int count, int helpers, const std::function<void(int)>& body)
{
    // Workers read the plain fields body_ and count_, so the old threads must be gone before these
    // change.
    stop();
    join();
    body_ = &body;
    count_ = std::max(0, count);
    next_ = 0;
    stop_ = false;
    failed_ = false;
    const int wanted = std::min(helpers, count_);
    try {
        threads_.reserve(static_cast<size_t>(std::max(0, wanted)));
        for (int t = 0; t < wanted; ++t)
            threads_.emplace_back(&HelperThreads::work, this);
    } catch (const std::exception&) {
        // Fewer helpers, or none: whoever calls help() or runs afterwards takes the rest.
    }
}

void HelperThreads::help()
{
    if (body_ != nullptr)
        work();
}

void HelperThreads::stop()
{
    stop_ = true;
}

bool HelperThreads::join()
{
    for (auto& t : threads_)
        t.join();
    threads_.clear();
    return !failed_.load();
}

void HelperThreads::work() noexcept
{
    try {
        while (!stop_.load(std::memory_order_relaxed)) {
            // With count_ 3 the fetches yield 0, 1, 2, then 3 or more, which ends each worker.
            const int i = next_.fetch_add(1, std::memory_order_relaxed);
            if (i >= count_)
                return;
            (*body_)(i);
        }
    } catch (...) {
        failed_ = true;
        stop_ = true;
    }
}

int parallelHelpers(int limit)
{
    // hardware_concurrency() may return 0 when unknown; the resulting -1 is raised to 0.
    return std::max(0, std::min(limit, static_cast<int>(std::thread::hardware_concurrency()) - 1));
}

bool runParallel(int count, int helpers, const std::function<void(int)>& body)
{
    HelperThreads threads;
    // The caller works too, so a single piece starts no helper.
    threads.start(count, std::min(helpers, count - 1), body);
    threads.help();
    return threads.join();
}
