#pragma once
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Fields.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "meta/Rarity.h"

namespace engine {
class Rigidbody;
}

namespace game {

// The emblem a weapon drop shows at the kill: the effect of its rarity, gone after three seconds.
class LootEmblem final : public engine::Component {
public:
    static constexpr float Lifetime = 3;

    std::vector<engine::Ref<engine::GameObject>> rarityPFX;   // by Rarity
    engine::Ref<engine::Rigidbody> emblemRigidbody;

    void InitEmblem(Rarity rarity);
    void DestroyEmblem();
    void PopEmblem();

    std::string TypeName() const override { return "LootEmblem"; }
    static void Describe(engine::Fields<LootEmblem>& f);
};

}  // namespace game
