#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define HAVLOK_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define HAVLOK_ADDRESS_SANITIZER 1
#endif
#endif

namespace engine {

// Fixed-size slots in chunks of 64, handed out lowest address first: what is made one after another lies side
// by side, in the order it was made, and a loop over it in that order reads memory as a stream rather than
// missing on every object. A freed slot is poisoned for AddressSanitizer and, in a sanitized build, waits in a
// quarantine before it is handed out again, so that a use after free is still caught.
class SlotStore {
public:
    // quarantine: how many freed slots wait before reuse (the default: some in a sanitized build, none otherwise).
    SlotStore(size_t slotSize, size_t alignment, size_t quarantine = kDefaultQuarantine);
    ~SlotStore();
    SlotStore(const SlotStore&) = delete;
    SlotStore& operator=(const SlotStore&) = delete;

    void* Take();
    void Give(void* p);

    size_t SlotSize() const { return slotSize; }
    // Slots taken and not yet free for reuse (those in quarantine included).
    size_t InUse() const { return inUse; }

    static constexpr size_t kSlotsPerChunk = 64;
#if defined(HAVLOK_ADDRESS_SANITIZER)
    static constexpr size_t kDefaultQuarantine = 4096;
#else
    static constexpr size_t kDefaultQuarantine = 0;
#endif

private:
    struct Chunk {
        uint64_t free;   // a bit per slot
        size_t index;    // in chunks
    };
    Chunk* ChunkOf(const void* p) const;
    void Release(void* p);

    size_t slotSize, alignment, firstSlot, chunkBytes;
    std::vector<Chunk*> chunks;
    size_t firstFree = 0;   // no chunk before it has a free slot
    size_t inUse = 0;
    // Freed slots waiting for reuse, oldest at `quarantineAt` once the ring is full.
    std::vector<void*> quarantine;
    size_t quarantineCap, quarantineAt = 0;
};

// Puts what std::allocate_shared makes (the counts and the object) in a store of its own, one per type; each
// slot starts on a multiple of Align.
template <class T, size_t Align = alignof(T)>
struct SlotAllocator {
    using value_type = T;
    template <class U>
    struct rebind {
        using other = SlotAllocator<U, Align>;
    };
    SlotAllocator() = default;
    template <class U>
    SlotAllocator(const SlotAllocator<U, Align>&) {}
    static SlotStore& Store() {
        // Never destroyed: objects held past the end of main still give their slots back.
        static SlotStore* store = new SlotStore(sizeof(T), Align > alignof(T) ? Align : alignof(T));
        return *store;
    }
    T* allocate(size_t n) { return n == 1 ? static_cast<T*>(Store().Take()) : std::allocator<T>().allocate(n); }
    void deallocate(T* p, size_t n) {
        if (n == 1)
            Store().Give(p);
        else
            std::allocator<T>().deallocate(p, n);
    }
    template <class U>
    bool operator==(const SlotAllocator<U, Align>&) const {
        return true;
    }
};

}  // namespace engine
