#pragma once
#include <cstddef>
#include <vector>

namespace engine {

// Lists whose entries know their own index leave a hole (a null entry) where one goes, so that leaving costs
// nothing and never shifts a list while it is walked. Closing the holes waits until they are many and at least
// half of the list: the cost of closing then follows what went, not what stays.
inline bool WorthClosing(size_t holes, size_t size) { return holes >= 64 && holes * 2 >= size; }

// Closes the holes in order; tell(entry, index) gives each kept entry its new index.
template <class T, class Tell>
void CloseHoles(std::vector<T>& list, Tell tell) {
    size_t w = 0;
    for (auto& e : list)
        if (e) {
            tell(e, w);
            list[w++] = std::move(e);
        }
    list.resize(w);
}

}  // namespace engine
