#pragma once
#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/Fields.h"
#include "engine/Object.h"
#include "engine/Template.h"
#include "engine/TriggerEvents.h"
#include "meta/ConsumablesManager.h"

namespace engine {
class Material;
class Renderer;
}  // namespace engine

namespace game {

// A pickup on the track (or thrown out by a beaten boss): running into it grants a consumable or a burst of
// bonus cash, once, with a popup, an effect, sounds and a light haptic.
class Powerup final : public engine::Component, public engine::TriggerEvents {
public:
    ConsumablesManager::Consumable consumableType = ConsumablesManager::Consumable::Grenade;
    engine::Ref<engine::Renderer> renderer;
    std::shared_ptr<engine::Material> hitMaterial;
    std::shared_ptr<engine::Material> normalMaterial;
    engine::Template deathPFX;
    double currentHealth = 0;
    bool propDestroyed = false;
    double overrideCashAmount = -1;   // a boss's cash pickup pays this when above 0

    void InitProp();
    void TriggerPowerup();
    // Nothing calls it: projectiles do not hit pickups.
    void TakeDamage(double damage);
    void DestoryForBoss();
    void FlashWhite();
    void SetNormalColour();

    void OnTriggerEnter(engine::Collider* other) override;

    std::string TypeName() const override { return "Powerup"; }
    static void Describe(engine::Fields<Powerup>& f);

private:
    void PlayDeathPfx();
    // False when the vault has no room: the pickup then stays where it is, untaken.
    bool GrantConsumable();
    void GrantCash();
};

}  // namespace game
