#pragma once
#include <string>

#include "engine/Fields.h"
#include "engine/Graphic.h"
#include "engine/Rect.h"

namespace engine {

// A texture drawn in the interface, named by its resource path or cache key.
class RawImage : public Graphic {
public:
    std::string texture;
    Rect uvRect{0, 0, 1, 1};   // the part of the texture shown; wider than 1 repeats it

    std::string TypeName() const override { return "RawImage"; }
    static void Describe(Fields<RawImage>& f);
};

}  // namespace engine
