/*
 * Replaces the program's global operator new and delete so that allocations can be counted per
 * thread. Each form of new goes through Allocate or AllocateAligned, which raise counted while
 * openCounts is above zero, and an AllocationCounter object keeps openCounts raised for its
 * lifetime.
 */
#include "AllocationCounter.h"

#include <cstdlib>
#include <new>

namespace {
// Both are constant-initialised, so using them inside operator new runs no initialiser that could
// itself allocate.
thread_local int openCounts = 0;
thread_local long counted = 0;

void* Allocate(std::size_t n) {
    if (openCounts > 0) ++counted;
    // malloc may return null for size 0, but operator new must not, so an empty request asks for 1
    // byte.
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void* AllocateAligned(std::size_t n, std::align_val_t a) {
    if (openCounts > 0) ++counted;
    std::size_t align = static_cast<std::size_t>(a);
    // Rounds the size up to a multiple of the alignment, as aligned_alloc may require: 20 bytes at
    // alignment 32 give 51 / 32 * 32 = 32. A size of 0 stays 0 and is replaced by one full
    // alignment below.
    std::size_t size = (n + align - 1) / align * align;
    if (void* p = std::aligned_alloc(align, size ? size : align)) return p;
    throw std::bad_alloc();
}
}  // namespace

AllocationCounter::AllocationCounter() {
    ++openCounts;
    counted = 0;
}
AllocationCounter::~AllocationCounter() { --openCounts; }
long AllocationCounter::Count() const { return counted; }

void* operator new(std::size_t n) { return Allocate(n); }
void* operator new[](std::size_t n) { return Allocate(n); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    // An exception leaving a noexcept function would end the program, so a failed allocation
    // becomes a null result here.
    try {
        return Allocate(n);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept {
    try {
        return Allocate(n);
    } catch (...) {
        return nullptr;
    }
}
void* operator new(std::size_t n, std::align_val_t a) { return AllocateAligned(n, a); }
void* operator new[](std::size_t n, std::align_val_t a) { return AllocateAligned(n, a); }
void* operator new(std::size_t n, std::align_val_t a, const std::nothrow_t&) noexcept {
    try {
        return AllocateAligned(n, a);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t n, std::align_val_t a, const std::nothrow_t&) noexcept {
    try {
        return AllocateAligned(n, a);
    } catch (...) {
        return nullptr;
    }
}
// free accepts memory from both malloc and aligned_alloc, so every form of delete can ignore its
// size and alignment arguments.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
