/*
 * Resolves a pickup the player or vehicle has run into. The trigger callback filters by tag and
 * hands over to TriggerPowerup, which tells consumable kinds from cash by whether LookOf finds a
 * popup for them, pays out, then plays the effects and destroys the object. propDestroyed is the
 * latch that keeps one pickup from paying twice. InitProp readies the latch, the health and the
 * resting material that the damage and flash methods rely on. A taken pickup also removes itself
 * from the list PowerupManager keeps.
 */
#include "run/Powerup.h"

#include <exception>

#include "engine/AudioCues.h"
#include "engine/Collider.h"
#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ParticleSystem.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "foundation/Haptics.h"
#include "meta/ProgressionManager.h"
#include "meta/SideQuests.h"
#include "meta/Vault.h"
#include "run/CameraRig.h"
#include "run/EnumFields.h"
#include "run/GameManager.h"
#include "run/PFXManager.h"
#include "run/PowerupManager.h"
#include "screens/UI_CurrencyFlyoutManager.h"
#include "screens/UI_HUD.h"
#include "ui/LocIDs.h"
#include "ui/LocManager.h"

namespace game {

HAVLOK_COMPONENT(Powerup)

namespace {
using Consumable = ConsumablesManager::Consumable;

struct PickupLook {
    LocIDs text;
    engine::Color colour;
};

// The popup of each consumable kind; none for the cash and unknown kinds.
const PickupLook* LookOf(Consumable kind) {
    // The row number is the enum value: the kind whose value is 2 gets the third row. Reordering
    // the rows or the enum alone would give kinds each other's text and colour.
    static const PickupLook looks[] = {
        {LocIDs::Pickup_Grenade, engine::Color(0, 1, 0, 1)},
        {LocIDs::Pickup_FreezeGrenade, engine::Color(0, 1, 1, 1)},
        {LocIDs::Pickup_Mercenary, engine::Color(1, 0.92f, 0.016f, 1)},
        {LocIDs::Pickup_FieryBullets, engine::Color(1, 0, 0, 1)},
        {LocIDs::Pickup_Shield, engine::Color(0, 0, 1, 1)},
    };
    // The range test turns a negative value, or one past the last row, into null, which
    // TriggerPowerup reads as "not a consumable".
    const int i = static_cast<int>(kind);
    return i >= 0 && i < static_cast<int>(std::size(looks)) ? &looks[i] : nullptr;
}

void StopPickupLoops() {
    engine::AudioCues::StopSound("Pickup_Points_Lp");
    engine::AudioCues::StopSound("Pickup_Coins_Lp");
    engine::AudioCues::StopSound("Pickup_Damage_Lp");
}
}  // namespace

// Health and the latch are left out because InitProp sets both.
void Powerup::Describe(engine::Fields<Powerup>& f) {
    EnumField(f, "consumableType", &Powerup::consumableType);
    f.Field("renderer", &Powerup::renderer);
    f.Field("hitMaterial", &Powerup::hitMaterial);
    f.Field("normalMaterial", &Powerup::normalMaterial);
    f.Field("deathPFX", &Powerup::deathPFX);
    f.Field("overrideCashAmount", &Powerup::overrideCashAmount);
    f.Method("SetNormalColour", &Powerup::SetNormalColour);
}

// Health matches a standard enemy's at this moment of progression. The material worn now becomes
// the one a flash returns to, so call this while hitMaterial is not showing; without a renderer
// normalMaterial keeps its earlier value.
void Powerup::InitProp() {
    propDestroyed = false;
    currentHealth = ProgressionManager::CurrentStandardEnemyHealth;
    if (renderer) normalMaterial = renderer->sharedMaterial();
}

void Powerup::OnTriggerEnter(engine::Collider* other) {
    if (!other) return;
    const std::string& tag = other->gameObject()->tag;
    if (tag == "Player" || tag == "Vehicle") TriggerPowerup();
}

void Powerup::TriggerPowerup() {
    if (propDestroyed) return;
    const PickupLook* look = LookOf(consumableType);
    // A full store takes nothing: the pickup is not taken, so no popup claims it and no count rises.
    if (look && !(Vault::Inst && Vault::Inst->HasConsumableRoom())) return;
    // Set only after the room check, so a refused pickup can be triggered again later, and before
    // any payout, so a second contact in the meantime returns at the top.
    propDestroyed = true;
    SideQuests::ActionPerformed(SideQuest::ActionType::CollectPowerUps);

    // Read once here, as both the popup and the coin flyout start from the pickup's place on
    // screen.
    const engine::Vector3 position = transform()->position();
    if (look) {
        if (UI_HUD* hud = UI_HUD::instance.get()) {
            const std::string text = LocManager::instance ? LocManager::instance->Get(look->text) : std::string();
            hud->SpawnTextPopup(CameraRig::WorldToScreenPos(position), text, look->colour, true, false);
        }
        // Vault::Inst needs no new test: with a look present, the check above has already returned
        // if it was null.
        Vault::Inst->TryAddConsumable(static_cast<int>(consumableType));
    } else if (consumableType == Consumable::BonusCashPickup) {
        engine::AudioCues::PlaySound("UI_Purchase");
        const PowerupManager* manager = PowerupManager::Instance.get();
        const int coins = manager ? manager->cashPickupsNumFlyouts : 10;
        // An override of 0 or the default -1 falls through to the computed sum. With an average
        // drop of 20 and the fallback of 5 enemies the total is 100, shown as 10 flyouts; the
        // number of flyouts does not change the total.
        const double total = overrideCashAmount > 0
                                 ? overrideCashAmount
                                 : ProgressionManager::CurrentAverageEnemyCashDrop *
                                       (manager ? manager->cashPickupsNumEnemiesWorthOfCashRewarded : 5);
        if (UI_CurrencyFlyoutManager* flyouts = UI_CurrencyFlyoutManager::instance.get())
            flyouts->StartCurrencyFlyout(CameraRig::WorldToScreenPos(position), coins, total, 0.05f);
    }

    PlayDeathPfx();
    engine::AudioCues::PlaySound("Powerup_Explo");
    engine::AudioCues::StopSound("Powerup_Charge");
    if (!GameManager::hapticsOff) Haptics::Play(HapticTypes::LightImpact);
    if (GameManager::instance) GameManager::instance->AddPowerupsThisRound(1);
    if (PowerupManager* manager = PowerupManager::Instance.get()) {
        auto& items = manager->activeSpecialItems;
        // Stops at the first match, since erasing shifts the later entries down and would upset
        // the running index. A pickup that was never listed simply finds nothing.
        for (size_t i = 0; i < items.size(); ++i)
            if (items[i].get() == gameObject()) {
                items.erase(items.begin() + static_cast<std::ptrdiff_t>(i));
                break;
            }
    }
    engine::Destroy(gameObject());
}

// Does nothing without an effect template or a PFXManager, and tolerates PlayPFX returning null,
// so a pickup can be removed without its effect.
void Powerup::PlayDeathPfx() {
    if (!deathPFX || !PFXManager::instance) return;
    const engine::Vector3 position = transform()->position();
    if (engine::ParticleSystem* ps = PFXManager::PlayPFX(deathPFX, position, PFXManager::instance->transform())) {
        ps->transform()->SetPosition(position);
        ps->Play();
    }
}

// Damage adds up until health is zero or below: from 100, a hit of 60 leaves 40 and a second one
// leaves -20, which triggers the pickup. If a full store refuses it, health stays spent and the
// next hit tries again.
void Powerup::TakeDamage(double damage) {
    if (propDestroyed) return;
    engine::AudioCues::PlaySound("Powerup_Start");
    FlashWhite();
    currentHealth -= damage;
    if (currentHealth > 0) return;
    try {
        TriggerPowerup();
    } catch (const std::exception& e) {
        engine::Debug::LogError(std::string("Caught TriggerPowerup exception to prevent crash: ") + e.what());
    }
}

void Powerup::FlashWhite() {
    if (renderer && hitMaterial) renderer->SetSharedMaterial(hitMaterial);
    Invoke(&Powerup::SetNormalColour, 0.05f);
}

void Powerup::SetNormalColour() {
    if (renderer && normalMaterial) renderer->SetSharedMaterial(normalMaterial);
}

// Removes the pickup without paying: no consumable, cash or count, and the boss explosion sound in
// place of the pickup's own.
void Powerup::DestoryForBoss() {
    PlayDeathPfx();
    engine::AudioCues::PlaySound("Boss_Explo");
    engine::Destroy(gameObject());
    StopPickupLoops();
}

}  // namespace game
