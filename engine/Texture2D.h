#pragma once
#include <string>

namespace engine {

// A texture a material can hold. Nothing is drawn; it is known by its name and size.
class Texture2D {
public:
    std::string name;
    int width = 0;
    int height = 0;

    Texture2D() = default;
    Texture2D(std::string name, int width, int height) : name(std::move(name)), width(width), height(height) {}
};

}  // namespace engine
