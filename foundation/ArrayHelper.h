#pragma once
#include <string>
#include <vector>

#include "engine/Log.h"

namespace game {

// Arrays that grow and shrink by copy: the caller's array is replaced by a new one.
class ArrayHelper {
public:
    // Appends elToAdd (an empty array becomes a one-element array) and returns it.
    template <class T>
    static T& AddArrayElement(std::vector<T>& array, T elToAdd) {
        std::vector<T> grown;
        grown.reserve(array.size() + 1);
        grown.insert(grown.end(), array.begin(), array.end());
        grown.push_back(std::move(elToAdd));
        array = std::move(grown);
        return array.back();
    }

    // Appends a new default element and returns it.
    template <class T>
    static T& AddArrayElement(std::vector<T>& array) {
        return AddArrayElement(array, T{});
    }

    // Removes the element at index, keeping the others in order; a bad index is only a warning.
    template <class T>
    static void DeleteArrayElement(std::vector<T>& array, int index) {
        if (index < 0 || index >= static_cast<int>(array.size())) {
            engine::Debug::LogWarning("invalid index in DeleteArrayElement: " + std::to_string(index));
            return;
        }
        std::vector<T> shrunk;
        shrunk.reserve(array.size() - 1);
        for (int i = 0; i < static_cast<int>(array.size()); ++i)
            if (i != index) shrunk.push_back(std::move(array[static_cast<size_t>(i)]));
        array = std::move(shrunk);
    }
};

}  // namespace game
