#pragma once

// Page prefaulting on helper threads. A fresh model buffer costs nothing until it is written,
// and then the kernel hands out and zeroes every page at its first touch, which is about as
// expensive as the reader's own work. A job that knows which bytes it is about to write lets
// helper threads take those faults while it reads, inflates or parses.
//
// Only the page tables change: the pages get populated writable without any byte of their
// content being read or written (MADV_POPULATE_WRITE on Linux), so the job may write the same
// pages at the same time and a job that fails leaves its buffers' content as it was. Where
// the kernel or the platform cannot do this, a prefault does nothing and the job pays the
// faults itself.

#include "model/HelperThreads.h"

#include <cstddef>
#include <functional>
#include <vector>

// The prefault writes no byte, so a range may be given through a pointer to const.
struct PrefaultRange {
    const void* begin = nullptr;
    size_t size = 0;
};

class Prefault {
public:
    Prefault() = default;
    ~Prefault() { finish(); }
    Prefault(const Prefault&) = delete;
    Prefault& operator=(const Prefault&) = delete;

    // Starts populating the whole pages inside the ranges on up to `threads` helper threads.
    // Ranges are cut into pieces of at most 1 MiB and taken in list order, so the list should
    // follow the order in which the job writes. Less than 1 MiB in all starts no helper. A prefault already running is
    // finished first. Every range must stay allocated until finish() or wait().
    void start(const std::vector<PrefaultRange>& ranges, int threads);

    // Joins the helpers once every piece is populated.
    void wait();

    // Lets the helpers stop after their current piece (whatever the job has not needed yet
    // it no longer needs once it is done) and joins them. Safe to call more than once.
    void finish();

    // Helper threads for a prefault beside a job on the calling thread: one less than the
    // cores, at most `limit`, and 0 where prefaulting is not available.
    static int helperThreads(int limit);

private:
    void populate(int piece);

    std::vector<PrefaultRange> pieces_;
    const std::function<void(int)> populatePiece_ = [this](int piece) { populate(piece); };
    HelperThreads threads_; // after what its threads use, so that it ends first
};
