/*
 * Hands out fixed-size slots from chunks that each carry a header with a 64-bit free mask, where a
 * set bit means free. Take claims the lowest free slot and adds a chunk when all are full; Give
 * checks the pointer, then frees the slot through Release or parks it in the quarantine ring
 * first. Chunks are kept until the store is destroyed.
 */
#include "engine/SlotStore.h"

#include <algorithm>
#include <bit>
#include <new>

#include "engine/Log.h"

#if defined(HAVLOK_ADDRESS_SANITIZER)
#include <sanitizer/asan_interface.h>
#define HAVLOK_POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define HAVLOK_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
#define HAVLOK_POISON(p, n) ((void)(p), (void)(n))
#define HAVLOK_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace engine {

namespace {
size_t RoundUp(size_t n, size_t to) { return (n + to - 1) / to * to; }
}  // namespace

SlotStore::SlotStore(size_t size, size_t align, size_t quarantineSlots)
    : alignment(std::max<size_t>(align, alignof(std::max_align_t))), quarantineCap(quarantineSlots) {
    // With size 40, alignment 16 and a 16-byte header, slots are 48 bytes and start at 16; 16 + 64
    // * 48 = 3088, so the chunk takes 4096.
    slotSize = RoundUp(std::max<size_t>(size, 1), alignment);
    firstSlot = RoundUp(sizeof(Chunk), alignment);
    // Chunks are aligned to their own size, so a slot finds its chunk's header by masking its address.
    chunkBytes = std::bit_ceil(firstSlot + kSlotsPerChunk * slotSize);
    quarantine.reserve(quarantineCap);
}

SlotStore::~SlotStore() {
    for (Chunk* c : chunks) {
        // The poison marks must go before the memory returns to the allocator.
        HAVLOK_UNPOISON(c, chunkBytes);
        ::operator delete(c, std::align_val_t(chunkBytes));
    }
}

SlotStore::Chunk* SlotStore::ChunkOf(const void* p) const {
    // Works because chunkBytes is a power of two and chunks are aligned to it.
    return reinterpret_cast<Chunk*>(reinterpret_cast<uintptr_t>(p) & ~(uintptr_t{chunkBytes} - 1));
}

void* SlotStore::Take() {
    while (firstFree < chunks.size() && chunks[firstFree]->free == 0) ++firstFree;
    if (firstFree == chunks.size()) {
        void* mem = ::operator new(chunkBytes, std::align_val_t(chunkBytes));
        Chunk* c = ::new (mem) Chunk{~uint64_t{0}, chunks.size()};
        HAVLOK_POISON(reinterpret_cast<char*>(mem) + firstSlot, chunkBytes - firstSlot);
        chunks.push_back(c);
    }
    Chunk* c = chunks[firstFree];
    // The scan above leaves a chunk with at least one bit set, so i is between 0 and 63.
    const int i = std::countr_zero(c->free);
    c->free &= ~(uint64_t{1} << i);
    ++inUse;
    void* p = reinterpret_cast<char*>(c) + firstSlot + static_cast<size_t>(i) * slotSize;
    HAVLOK_UNPOISON(p, slotSize);
    return p;
}

void SlotStore::Give(void* p) {
    if (!p) return;
    Chunk* c = ChunkOf(p);
    const size_t offset = static_cast<size_t>(reinterpret_cast<char*>(p) - reinterpret_cast<char*>(c));
    const size_t i = (offset - firstSlot) / slotSize;
    // The order matters: an offset inside the header makes i wrap, and shifting the mask is
    // defined only for i below 64. The last test catches a slot already released.
    if (offset < firstSlot || (offset - firstSlot) % slotSize != 0 || i >= kSlotsPerChunk ||
        c->index >= chunks.size() || chunks[c->index] != c || (c->free >> i) & 1) {
        Debug::LogError("[SlotStore] a pointer that is not a slot in use was given back; it is left alone");
        return;
    }
    HAVLOK_POISON(p, slotSize);
    if (quarantineCap == 0) {
        Release(p);
    } else if (quarantine.size() < quarantineCap) {
        quarantine.push_back(p);
    } else {
        // Once full, the ring releases its oldest slot and puts the new one in its place. Until
        // then a parked slot keeps its bit clear, so Take cannot pick it.
        Release(quarantine[quarantineAt]);
        quarantine[quarantineAt] = p;
        quarantineAt = (quarantineAt + 1) % quarantineCap;
    }
}

void SlotStore::Release(void* p) {
    Chunk* c = ChunkOf(p);
    const size_t i = (static_cast<size_t>(reinterpret_cast<char*>(p) - reinterpret_cast<char*>(c)) - firstSlot) / slotSize;
    c->free |= uint64_t{1} << i;
    // Moving firstFree back makes the next Take reuse the lowest address.
    firstFree = std::min(firstFree, c->index);
    --inUse;
}

}  // namespace engine
