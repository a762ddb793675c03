#pragma once
#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/Fields.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Template.h"
#include "engine/Vector3.h"

namespace engine {
class Material;
class Renderer;
}  // namespace engine

namespace game {

// The explosive barrel some kits carry: it has a standard zombie's health, flashes when shot and, once its
// health is gone, blows up once, hurting every zombie within its radius by distance.
class ExplosiveProp final : public engine::Component {
public:
    engine::Template explosionPFX;
    engine::Ref<engine::GameObject> artParent;
    engine::Ref<engine::GameObject> propCollider;   // tagged "ExplosiveCrate"
    engine::Ref<engine::Renderer> renderer;
    std::shared_ptr<engine::Material> hitMaterial;
    std::shared_ptr<engine::Material> normalMaterial;
    float explosionRadius = 5;
    double currentHealth = 0;
    bool propDestroyed = false;
    engine::Vector3 position;

    void InitProp();
    // Barrels blown up since the program started (what the headless host counts).
    static int ExplodedCount() { return explodedCount; }
    void TakeDamage(double damage);
    void FlashWhite();
    void SetNormalColour();
    // Nothing calls it: a destroyed barrel stays, hidden, until its kit goes.
    void DestroyBox();

    std::string TypeName() const override { return "ExplosiveProp"; }
    static void Describe(engine::Fields<ExplosiveProp>& f);

private:
    void Explode();
    static inline int explodedCount = 0;
};

}  // namespace game
