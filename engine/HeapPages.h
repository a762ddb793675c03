#pragma once

namespace engine {

// Asks the system to back the allocator's heap with large (2 MB) pages from here on. A frame reads thousands
// of objects strewn over the heap: with small pages nearly each of them also misses the processor's cache of
// address translations, and on a virtual machine every such miss walks two sets of page tables. Call it before
// the loading fills the heap; calling it again covers what the heap grew by since. False where there are no
// such pages to ask for, or under a sanitizer's allocator: nothing changed then.
bool UseLargeHeapPages();

}  // namespace engine
