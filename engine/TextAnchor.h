#pragma once
#include <initializer_list>
#include <string_view>
#include <utility>

namespace engine {

// Where text sits in its rectangle, and where a layout puts its children.
enum class TextAnchor {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight
};

// For Fields::Field, so descriptions may spell it by name.
inline const std::initializer_list<std::pair<std::string_view, long long>> kTextAnchorNames = {
    {"UpperLeft", 0}, {"UpperCenter", 1}, {"UpperRight", 2}, {"MiddleLeft", 3}, {"MiddleCenter", 4},
    {"MiddleRight", 5}, {"LowerLeft", 6}, {"LowerCenter", 7}, {"LowerRight", 8}};

}  // namespace engine
