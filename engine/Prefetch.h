#pragma once

namespace engine {

// Asks the memory system for the line holding p ahead of its use; reads nothing and never faults, so p may be
// anything, even null or freed. Loops that touch objects scattered in memory ask a few places ahead.
inline void Prefetch(const void* p) {
#if defined(__GNUC__) || defined(__clang__)
    __builtin_prefetch(p);
#else
    (void)p;
#endif
}

// The same for a line that is about to be written.
inline void PrefetchForWrite(const void* p) {
#if defined(__GNUC__) || defined(__clang__)
    __builtin_prefetch(p, 1);
#else
    (void)p;
#endif
}

}  // namespace engine
