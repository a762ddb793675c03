#pragma once
#include <vector>

#include "engine/Fields.h"
#include "engine/Template.h"
#include "foundation/IProbabilityItem.h"
#include "meta/Rarity.h"

namespace game {

// One kind of elite the roster may generate for an elite level: its weight, the rarity of its loot and the
// templates it may wear.
class EliteData final : public IProbabilityItem {
public:
    float probability = 1;
    Rarity rarity = Rarity::Rare;
    std::vector<engine::Template> prefabs;

    float Probability() const override { return probability; }

    static void Describe(engine::Fields<EliteData>& f);
};

}  // namespace game
