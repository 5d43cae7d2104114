#include "model/HelperThreads.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <stdexcept>
#include <thread>
#include <vector>

TEST(RunParallel, RunsEveryIndexExactlyOnce)
{
    struct Case {
        int count, helpers;
    };
    for (const Case c : {Case{0, 3}, Case{1, 3}, Case{7, 0}, Case{128, 3}, Case{3, 50}}) {
        std::vector<std::atomic<int>> runs(static_cast<size_t>(c.count));
        EXPECT_TRUE(runParallel(c.count, c.helpers, [&](int i) { runs[static_cast<size_t>(i)]++; }));
        for (int i = 0; i < c.count; ++i)
            EXPECT_EQ(1, runs[static_cast<size_t>(i)].load()) << c.count << " " << c.helpers << " " << i;
    }
}

// An exception on any thread, the calling one or a helper, is reported by the result and ends
// nothing else: without the catch inside the thread the process would terminate here.
TEST(RunParallel, AThrowingPieceIsReportedNotPropagated)
{
    for (const int helpers : {0, 1, 7}) {
        for (const int thrower : {0, 5, 63}) {
            SCOPED_TRACE(testing::Message() << helpers << " helpers, index " << thrower << " throws");
            std::vector<std::atomic<int>> runs(64);
            bool ok = true;
            EXPECT_NO_THROW(ok = runParallel(64, helpers, [&](int i) {
                runs[static_cast<size_t>(i)]++;
                if (i == thrower)
                    throw std::runtime_error("piece failed");
            }));
            EXPECT_FALSE(ok);
            EXPECT_EQ(1, runs[static_cast<size_t>(thrower)].load());
            for (const auto& r : runs)
                EXPECT_LE(r.load(), 1);
        }
    }
}

// The asynchronous form, as the page prefault uses it: the helpers run beside the caller,
// stop() lets them end early, and the object joins on every exit.
TEST(HelperThreads, StopsEarlyJoinsOnDestructionAndStartsAgain)
{
    std::atomic<int> done{0};
    std::atomic<bool> release{false};
    const std::function<void(int)> slow = [&](int) {
        while (!release.load())
            std::this_thread::yield();
        done++;
    };
    {
        HelperThreads threads;
        threads.start(1000, 2, slow);
        threads.stop();
        release = true;
        EXPECT_TRUE(threads.join());
        EXPECT_LE(done.load(), 2); // each helper finished at most the piece it had taken

        done = 0;
        const std::function<void(int)> count = [&](int) { done++; };
        threads.start(100, 3, count);
        threads.help();
        EXPECT_TRUE(threads.join());
        EXPECT_EQ(100, done.load());
        EXPECT_TRUE(threads.join()); // a second join does nothing

        release = false;
        threads.start(1000, 2, slow); // never joined by hand
        release = true;
    }
}
