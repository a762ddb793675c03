#pragma once
#include <string>

#include "engine/Template.h"
#include "engine/TriggerEvents.h"
#include "run/Projectile.h"

namespace game {

// The vehicle rocket: it explodes on a zombie or a crate (struck by its ray or touching its trigger) and hurts
// every active zombie within its blast radius by distance; it never hurts the zombie it struck directly.
class Projectile_Rocket final : public Projectile, public engine::TriggerEvents {
public:
    engine::Template explosionPFX;
    float explosionRadius = 5;
    engine::Vector3 explodePosition;
    engine::Vector3 offset{0, -2, 0};   // where the blast effect plays, from the rocket

    void OnTriggerEnter(engine::Collider* other) override { ProjectileImpact(other); }

    std::string TypeName() const override { return "Projectile_Rocket"; }
    static void Describe(engine::Fields<Projectile_Rocket>& f);

protected:
    void ProjectileImpact(engine::Collider* collider) override;

private:
    void Blast();
};

}  // namespace game
