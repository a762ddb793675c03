#pragma once

namespace bench {

// How many heap allocations the calling thread has made so far, so a benchmark can show that its steady frames
// make none (other threads, such as the save store's background round, are not counted). Every benchmark
// program links the counting operator new behind it.
long long HeapAllocations();

}  // namespace bench
