#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "engine/HeapPages.h"

namespace {

// The kernel's flags for the mapping that holds p, from /proc/self/smaps ("hg": advised for large pages).
std::string MappingFlagsAt(const void* p) {
    const auto at = reinterpret_cast<std::uintptr_t>(p);
    std::ifstream smaps("/proc/self/smaps");
    std::string line;
    bool inside = false;
    while (std::getline(smaps, line)) {
        std::uintptr_t lo = 0, hi = 0;
        char dash = 0;
        std::istringstream head(line);
        if (head >> std::hex >> lo >> dash >> hi && dash == '-') {
            inside = lo <= at && at < hi;
            continue;
        }
        if (inside && line.rfind("VmFlags:", 0) == 0) return line.substr(8) + " ";
    }
    return {};
}

TEST(HeapPagesTest, ABlockAllocatedAfterTheAdviceLiesInMemoryAdvisedForLargePages) {
    if (!engine::UseLargeHeapPages()) GTEST_SKIP() << "no large pages to ask for here";
    // Larger than what the allocator would otherwise give a mapping of its own, and written to.
    const size_t n = size_t{4} << 20;
    auto block = std::make_unique<char[]>(n);
    block[0] = block[n - 1] = 1;
    for (const char* p : {block.get(), block.get() + n - 1}) {
        const std::string flags = MappingFlagsAt(p);
        EXPECT_NE(flags.find(" hg "), std::string::npos) << "flags:" << flags;
    }
    EXPECT_TRUE(engine::UseLargeHeapPages());   // asked again, it still answers for the heap
}

}  // namespace
