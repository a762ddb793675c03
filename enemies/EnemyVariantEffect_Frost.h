#pragma once
#include <string>

#include "enemies/EnemyVariantEffect.h"
#include "engine/Vector3.h"

namespace game {

// An icy shard: flies straight along its facing, turned flat towards the player when it is aimed.
class EnemyVariantEffect_Frost final : public EnemyVariantEffect {
public:
    float moveSpeed = 7;
    bool aimAtPlayer = false;
    bool isChildProjectile = true;
    engine::Vector3 startPos{0, 1, 0};

    void Init(const engine::Template& prefab, bool isChild) override;

    std::string TypeName() const override { return "EnemyVariantEffect_Frost"; }
    static void Describe(engine::Fields<EnemyVariantEffect_Frost>& f);

protected:
    void Update() override;
};

}  // namespace game
