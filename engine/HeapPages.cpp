#include "engine/HeapPages.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "engine/SlotStore.h"   // HAVLOK_ADDRESS_SANITIZER

#if defined(__linux__) && defined(__GLIBC__)
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>
#if __GLIBC_PREREQ(2, 33) && defined(MADV_HUGEPAGE) && !defined(HAVLOK_ADDRESS_SANITIZER) && \
    !defined(__SANITIZE_THREAD__)
#define HAVLOK_LARGE_HEAP_PAGES 1
#endif
#endif

namespace engine {

#if defined(HAVLOK_LARGE_HEAP_PAGES)

namespace {
constexpr std::uintptr_t kPage = 4096;
constexpr std::size_t kHeapStep = std::size_t{64} << 20;   // far more than a session holds at once
std::uintptr_t advisedTo = 0;                                // where the advised heap ends
bool advised = false, refused = false;

std::uintptr_t HeapEnd() { return reinterpret_cast<std::uintptr_t>(sbrk(0)) & ~(kPage - 1); }
}  // namespace

bool UseLargeHeapPages() {
    if (refused) return false;
    if (advisedTo == 0) {
        // Large blocks from the heap as well (not from mappings of their own), and the heap grown and kept in
        // long steps, so that what the game allocates lies in one advised stretch.
        mallopt(M_MMAP_THRESHOLD, 32 << 20);
        mallopt(M_TRIM_THRESHOLD, static_cast<int>(2 * kHeapStep));
        mallopt(M_TOP_PAD, static_cast<int>(kHeapStep));
        // From the free stretch at the heap's end on, where the next blocks come from. The heap grows now, by a
        // block larger than that stretch, before anything is written in the new one: a page is made large only
        // when first touched.
        const std::size_t freeAtEnd = mallinfo2().keepcost;
        advisedTo = (reinterpret_cast<std::uintptr_t>(sbrk(0)) - freeAtEnd) & ~(kPage - 1);
        if (void* grow = std::malloc(freeAtEnd + kPage)) std::free(grow);
    }
    const std::uintptr_t end = HeapEnd();
    if (end <= advisedTo) return advised;
    if (madvise(reinterpret_cast<void*>(advisedTo), end - advisedTo, MADV_HUGEPAGE) != 0) {
        refused = true;   // a system without them: asking again would not change that
        return false;
    }
    advisedTo = end;
    advised = true;
    return true;
}

#else

bool UseLargeHeapPages() { return false; }

#endif

}  // namespace engine
