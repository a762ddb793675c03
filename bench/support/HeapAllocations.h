#pragma once

namespace bench {

// How many heap allocations the program has made so far (every thread), so a benchmark can show that its
// steady frames make none. Every benchmark program links the counting operator new behind it.
long long HeapAllocations();

}  // namespace bench
