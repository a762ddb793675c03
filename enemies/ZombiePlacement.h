#pragma once
#include <cstdint>

#include "enemies/Element.h"
#include "enemies/EnemyType.h"
#include "engine/Fields.h"

namespace game {

// One zombie of an authored layout: its cell on the layout's grid (column = index mod 11, row = index div 11),
// its type and element, and whether it walks straight ahead until the player is close.
struct ZombiePlacement {
    enum class Allowed { Yes, No, Invalid };

    int16_t index = 0;
    EnemyType enemy = EnemyType::Standard;
    Element element = Element::None;
    bool moveForwards = true;

    // Invalid when the roster has no variant of the element for the type (a data fault).
    Allowed IsCurrentlyAllowed() const;

    static void Describe(engine::Fields<ZombiePlacement>& f);
};

}  // namespace game
