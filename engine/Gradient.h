#pragma once
#include <vector>

#include "engine/Color.h"
#include "engine/Fields.h"

namespace engine {

struct GradientColorKey {
    Color color = Color::white;
    float time = 0;
    static void Describe(Fields<GradientColorKey>& f);
};

struct GradientAlphaKey {
    float alpha = 1;
    float time = 0;
    static void Describe(Fields<GradientAlphaKey>& f);
};

// Colour along 0..1 from keys, blended linearly between them; the alpha has keys of its own.
struct Gradient {
    std::vector<GradientColorKey> colorKeys;
    std::vector<GradientAlphaKey> alphaKeys;

    // Keys need not be sorted; before the first key and after the last the end keys hold. No keys: white.
    Color Evaluate(float time) const;

    static void Describe(Fields<Gradient>& f);
};

}  // namespace engine
