#include "AllocatorPolicy.h"

#include <cstdlib> // defines __GLIBC__ on that C library

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {
// Blocks from this size on get a mapping of their own (the allocator's starting value, which
// it would otherwise raise as soon as such a block is freed).
constexpr int MAPPED_BLOCK_BYTES = 128 * 1024;
} // namespace

void g_fixAllocatorThreshold()
{
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, MAPPED_BLOCK_BYTES);
#else
    (void)MAPPED_BLOCK_BYTES;
#endif
}

void g_returnFreedMemory()
{
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}
