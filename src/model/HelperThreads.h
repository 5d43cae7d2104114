#pragma once

// Helper threads for work that splits into numbered pieces on disjoint memory: every thread
// takes the next index until none is left. This is the one way the core starts and joins
// threads, so that two rules hold everywhere:
//
// - Starting a thread can fail (no memory, a limit on threads). Then fewer helpers run and the
//   calling thread does the rest; a job never fails, and never throws, for want of helpers.
// - An exception thrown by a piece ends at the thread that ran it: no further pieces are
//   started and the run reports that it failed. Nothing escapes a thread (which would end the
//   program) or the run.

#include <atomic>
#include <functional>
#include <thread>
#include <vector>

class HelperThreads {
public:
    HelperThreads() = default;
    ~HelperThreads();
    HelperThreads(const HelperThreads&) = delete;
    HelperThreads& operator=(const HelperThreads&) = delete;

    // Starts up to `helpers` threads (no more than `count`) on body(0) .. body(count - 1).
    // A run still going is stopped and joined first. The body is kept by reference: it must
    // stay valid until join() (or the destructor) has returned.
    void start(int count, int helpers, const std::function<void(int)>& body);

    // Takes the pieces that are left on the calling thread as well; returns when none is left
    // to take (helpers may still be running their last one).
    void help();

    // Lets the threads stop after their current piece.
    void stop();

    // Joins the threads. False when a piece threw; pieces left untaken after stop() are no
    // failure. Safe to call more than once.
    bool join();

private:
    void work() noexcept;

    const std::function<void(int)>* body_ = nullptr;
    int count_ = 0;
    std::atomic<int> next_{0};
    std::atomic<bool> stop_{false};
    std::atomic<bool> failed_{false};
    std::vector<std::thread> threads_;
};

// Helper threads for work beside the calling thread: one less than the cores, at most limit.
int parallelHelpers(int limit);

// Runs body(0) .. body(count - 1) on the calling thread and up to `helpers` helper threads,
// each taking the next index; returns when all have run. True when no call of body threw;
// after a throw the indexes not yet taken are not run.
[[nodiscard]] bool runParallel(int count, int helpers, const std::function<void(int)>& body);
