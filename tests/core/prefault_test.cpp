#include "model/Prefault.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include <sys/mman.h>
#include <unistd.h>

namespace {

struct Mapping {
    explicit Mapping(size_t pages)
        : size(pages * size_t(sysconf(_SC_PAGESIZE)))
    {
        void* p = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        base = p == MAP_FAILED ? nullptr : static_cast<unsigned char*>(p);
    }
    ~Mapping()
    {
        if (base)
            munmap(base, size);
    }
    std::vector<bool> resident() const
    {
        const size_t page = size_t(sysconf(_SC_PAGESIZE));
        std::vector<unsigned char> v(size / page);
        std::vector<bool> r(v.size());
        if (mincore(base, size, v.data()) == 0) {
            for (size_t i = 0; i < v.size(); ++i)
                r[i] = v[i] & 1;
        }
        return r;
    }
    size_t size;
    unsigned char* base = nullptr;
};

} // namespace

TEST(Prefault, PopulatesTheWholePagesInsideTheRangesAndNothingElse)
{
    if (Prefault::helperThreads(2) == 0)
        GTEST_SKIP() << "no page prefault on this system";
    const size_t page = size_t(sysconf(_SC_PAGESIZE));
    const size_t big = (size_t(1) << 20) / page + 3; // more than the least worth a helper
    Mapping m(big + 12);
    ASSERT_NE(nullptr, m.base);
    std::memset(m.base, 0x5A, page);            // page 0: written by the job before
    std::memset(m.base + 3 * page, 0x3C, page); // page 3: written and inside a range

    Prefault prefault;
    prefault.start(
        {
            {m.base + page + 1, (big + 4) * page},     // pages 2 to big + 4: partial pages stay out
            {m.base + (big + 7) * page, 2 * page - 1}, // page big + 7 only
            {m.base + (big + 9) * page + 10, 100},     // inside one page: nothing
            {nullptr, page},
            {m.base + (big + 11) * page, 0},
        },
        2);
    prefault.wait();

    std::vector<bool> expected(big + 12, false);
    expected[0] = true;
    for (size_t p = 2; p <= big + 4; ++p)
        expected[p] = true;
    expected[big + 7] = true;
    EXPECT_EQ(expected, m.resident());
    for (size_t i = 0; i < m.size; ++i) {
        const unsigned char want = i < page ? 0x5A : (i >= 3 * page && i < 4 * page ? 0x3C : 0);
        ASSERT_EQ(want, m.base[i]) << "byte " << i;
    }
}

TEST(Prefault, KeepsWhatTheJobWritesMeanwhileAndEndsOnEveryExit)
{
    const size_t size = size_t(16) << 20;
    std::unique_ptr<unsigned char, decltype(&std::free)> buffer(
        static_cast<unsigned char*>(std::calloc(1, size)), &std::free);
    ASSERT_NE(nullptr, buffer);
    {
        Prefault prefault;
        prefault.start({{buffer.get(), size}}, 2);
        for (size_t i = 0; i < size; i += 64)
            buffer.get()[i] = static_cast<unsigned char>(i / 64 * 7 + 1);
        prefault.finish();
        prefault.finish(); // a second finish, and the destructor's, do nothing more
    }
    for (size_t i = 0; i < size; ++i)
        ASSERT_EQ(i % 64 == 0 ? static_cast<unsigned char>(i / 64 * 7 + 1) : 0, buffer.get()[i]) << "byte " << i;

    // A prefault that is never finished by hand ends with its owner, as on an early return.
    {
        Prefault early;
        early.start({{buffer.get(), size}}, 3);
    }
}
