#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/Log.h"
#include "engine/SlotStore.h"

#if defined(HAVLOK_ADDRESS_SANITIZER)
#include <sanitizer/asan_interface.h>
#endif

using namespace engine;

namespace {

uintptr_t At(void* p) { return reinterpret_cast<uintptr_t>(p); }

TEST(SlotStoreTest, SlotsComeInTheOrderTakenAndFreedOnesAreReusedLowestFirst) {
    SlotStore store(448, 64, 0);
    const size_t n = 2 * SlotStore::kSlotsPerChunk + 2;   // into a third chunk
    std::vector<void*> p;
    for (size_t i = 0; i < n; ++i) p.push_back(store.Take());
    for (size_t i = 0; i < n; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(At(p[i]) % 64, 0u);
        if ((i + 1) % SlotStore::kSlotsPerChunk != 0 && i + 1 < n) {
            EXPECT_EQ(At(p[i + 1]) - At(p[i]), 448u);
        }
    }
    EXPECT_EQ(store.InUse(), n);
    // Each slot is the caller's whole: writing all of every one disturbs no other.
    for (size_t i = 0; i < n; ++i) std::memset(p[i], static_cast<int>(i), 448);
    for (size_t i = 0; i < n; ++i) EXPECT_EQ(static_cast<unsigned char*>(p[i])[447], static_cast<unsigned char>(i));

    // Freed out of order, in two chunks: they come back lowest address first, then the store goes on.
    store.Give(p[70]);
    store.Give(p[5]);
    store.Give(p[3]);
    EXPECT_EQ(store.InUse(), n - 3);
    EXPECT_EQ(store.Take(), p[3]);
    EXPECT_EQ(store.Take(), p[5]);
    EXPECT_EQ(store.Take(), p[70]);
    EXPECT_EQ(At(store.Take()), At(p[n - 1]) + 448);
    EXPECT_EQ(store.InUse(), n + 1);
}

TEST(SlotStoreTest, AFreedSlotWaitsInQuarantineBeforeReuse) {
    SlotStore store(64, 8, 2);
    void* a = store.Take();
    void* b = store.Take();
    void* c = store.Take();
    store.Give(a);
    store.Give(b);
    void* d = store.Take();
    EXPECT_NE(d, a);
    EXPECT_NE(d, b);
    store.Give(c);   // the ring is full: the oldest, a, is free again
    EXPECT_EQ(store.Take(), a);
    EXPECT_EQ(store.InUse(), 4u);   // b and c still wait
}

TEST(SlotStoreTest, WhatIsNotASlotInUseIsRefusedWithAnError) {
    SlotStore store(64, 8, 0);
    void* a = store.Take();
    void* b = store.Take();
    LogCapture log;
    store.Give(static_cast<char*>(a) + 8);   // inside a slot
    store.Give(b);
    store.Give(b);   // twice
    EXPECT_EQ(log.Count("not a slot in use"), 2u);
    EXPECT_EQ(store.InUse(), 1u);
    EXPECT_EQ(store.Take(), b);
}

#if defined(HAVLOK_ADDRESS_SANITIZER)
TEST(SlotStoreTest, FreedAndUntakenSlotsArePoisoned) {
    SlotStore store(128, 64, 4);
    void* a = store.Take();
    void* b = store.Take();
    EXPECT_FALSE(__asan_region_is_poisoned(a, 128));
    EXPECT_TRUE(__asan_address_is_poisoned(static_cast<char*>(b) + 128)) << "the next slot, not yet taken";
    store.Give(a);
    EXPECT_TRUE(__asan_address_is_poisoned(a));
    EXPECT_TRUE(__asan_address_is_poisoned(static_cast<char*>(a) + 127));
    EXPECT_FALSE(__asan_region_is_poisoned(b, 128));
}
#endif

}  // namespace
