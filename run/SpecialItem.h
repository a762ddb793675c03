#pragma once

#include "engine/Fields.h"
#include "engine/Template.h"
#include "run/SpecialType.h"

namespace game {

// A special-item template by its type.
class SpecialItem {
public:
    SpecialType type = SpecialType::Chest;
    engine::Template itemPrefab;

    static void Describe(engine::Fields<SpecialItem>& f);
};

}  // namespace game
