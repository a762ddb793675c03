#pragma once
#include <unordered_set>

namespace game {

// A plain hash set under the game's own name.
template <class T, class Hash = std::hash<T>, class Eq = std::equal_to<T>>
class HashSet_Flash : public std::unordered_set<T, Hash, Eq> {
public:
    using std::unordered_set<T, Hash, Eq>::unordered_set;
};

}  // namespace game
