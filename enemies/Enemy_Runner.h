#pragma once
#include <string>

#include "enemies/Enemy.h"
#include "engine/Template.h"

namespace game {

// The exploding runner: it blows up when it dies or reaches the player, hurting every zombie around by
// distance, itself included. One death, one blast.
class Enemy_Runner final : public Enemy {
public:
    float explosionRadius = 3;
    engine::Template explosionPFX;
    engine::Template explosionPFXLod;

    const engine::Template& ExplosionPFX() const;
    // The share of its starting health a zombie d away loses to the blast.
    float BlastFraction(float distance, bool eliteBoss) const;
    void ExplodeZombie();
    int BlastsSetOff() const { return blasts; }

    std::string TypeName() const override { return "Enemy_Runner"; }
    static void Describe(engine::Fields<Enemy_Runner>& f);

protected:
    void Die(bool criticalHit) override;
    void HitPlayer() override;

private:
    bool exploding = false;
    int blasts = 0;
};

}  // namespace game
