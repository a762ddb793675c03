#pragma once
#include <string>

#include "engine/Fields.h"
#include "engine/Graphic.h"

namespace engine {

// A sprite drawn in the interface, named by its resource path.
class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Tiled, Filled };

    std::string sprite;
    std::string overrideSprite;   // shown instead of sprite when set
    Type type = Type::Simple;
    float fillAmount = 1;         // 0..1, for Filled
    bool preserveAspect = false;

    const std::string& activeSprite() const { return overrideSprite.empty() ? sprite : overrideSprite; }

    std::string TypeName() const override { return "Image"; }
    static void Describe(Fields<Image>& f);
};

}  // namespace engine
