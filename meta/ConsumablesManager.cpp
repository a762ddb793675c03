/*
 * Keeps the owned consumables and their loadout in the saved preferences, and runs the timed
 * shield and fiery bullets. The counting methods are static and go through CountKey, so they work
 * without a manager in the scene. The timed effects need a live one: each sets a flag, then starts
 * a delayed routine on the component that clears it.
 */
#include "meta/ConsumablesManager.h"

#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ParticleSystem.h"
#include "engine/Scene.h"
#include "foundation/PrefsWrapper.h"
#include "foundation/OrvUtils.h"
#include "foundation/SavedKeys.h"
#include "run/Player.h"

namespace game {

HAVLOK_COMPONENT(ConsumablesManager)

void ConsumablesManager::Describe(engine::Fields<ConsumablesManager>& f) {
    // isFireBullets is left out of the described fields, as it is run-time state that the fiery
    // bullets switch on and off.
    f.Field("consumableIcons", &ConsumablesManager::consumableIcons);
    f.Field("inGameMaxUsage", &ConsumablesManager::inGameMaxUsage);
    f.Field("shieldDuration", &ConsumablesManager::shieldDuration);
    f.Field("shieldPFX", &ConsumablesManager::shieldPFX);
    f.Field("mercenaryDuration", &ConsumablesManager::mercenaryDuration);
    f.Field("fieryBulletDuration", &ConsumablesManager::fieryBulletDuration);
    f.Field("fieryBulletDamageMultiplier", &ConsumablesManager::fieryBulletDamageMultiplier);
    f.Field("fireTickDamage", &ConsumablesManager::fireTickDamage);
    f.Field("fireTickRate", &ConsumablesManager::fireTickRate);
    f.Field("bossFreezeDuration", &ConsumablesManager::bossFreezeDuration);
    f.Field("grenadeBossHealthDamage", &ConsumablesManager::grenadeBossHealthDamage);
    f.Field("bossFireTickDamage", &ConsumablesManager::bossFireTickDamage);
}

ConsumablesManager* ConsumablesManager::FindInstance() {
    // A failed search leaves _inst empty, so the next Instance() call searches the scene again.
    _inst = engine::Scene::Current().FindObjectOfType<ConsumablesManager>();
    return _inst.get();
}

std::string_view ConsumablesManager::CountKey(Consumable consumable) {
    switch (consumable) {
        case Consumable::Grenade: return SavedKeys::Grenade.key;
        case Consumable::FreezeGrenade: return SavedKeys::FreezeGrenade.key;
        case Consumable::Mercenary: return SavedKeys::Mercenary.key;
        case Consumable::FieryBullets: return SavedKeys::FieryBullets.key;
        case Consumable::Shield: return SavedKeys::Shield.key;
        // Numbers outside the enum, which the int overload can pass in, also end here and count as
        // 0 owned.
        default: return {};
    }
}

int ConsumablesManager::GetConsumableAmount(Consumable consumable) {
    std::string_view key = CountKey(consumable);
    return key.empty() ? 0 : PrefsWrapper::GetInt(key, 0);
}

// Replaces the count and leaves the loadout alone; a kind without a key is ignored without a log,
// unlike in AddConsumableAmount.
void ConsumablesManager::SetConsumableAmount(int value, Consumable consumable) {
    std::string_view key = CountKey(consumable);
    if (!key.empty()) PrefsWrapper::SetInt(key, value);
}

void ConsumablesManager::EnableShieldConsumable() {
    if (Player* player = Player::instance.get()) player->godMode = true;
    if (shieldPFX) {
        shieldPFX->gameObject()->SetActive(true);
        shieldPFX->Play();
    }
    // The routine isn't tied to DisableShieldConsumable: ending the shield early leaves this timer
    // running, and it calls Disable once more.
    StartCoroutine(OrvUtils::Delay(shieldDuration, [this] { DisableShieldConsumable(); }));
}

void ConsumablesManager::DisableShieldConsumable() {
    // The player is looked up afresh, since the one that was current when the shield started may
    // be gone by now.
    if (Player* player = Player::instance.get()) player->godMode = false;
    if (shieldPFX) {
        shieldPFX->gameObject()->SetActive(false);
        shieldPFX->Stop(true);
    }
}

void ConsumablesManager::EnableFieryBulletsConsumable() {
    isFireBullets = true;
    // Each use has its own timer and the first to end clears the flag: with 6 seconds, uses at 0
    // and 4 stop at 6, not 10.
    StartCoroutine(OrvUtils::Delay(fieryBulletDuration, [this] { isFireBullets = false; }));
}

int ConsumablesManager::GetConsumableAmount(int consumable) {
    return GetConsumableAmount(static_cast<Consumable>(consumable));
}

void ConsumablesManager::AddConsumableAmount(int value, Consumable consumable, bool doNotEquip) {
    std::string_view key = CountKey(consumable);
    if (key.empty()) {
        engine::Debug::LogError("[ConsumablesManager] " + EnumName(consumable) + " is not a consumable; nothing added");
        return;
    }
    // A negative value spends: 5 owned and a value of -1 stores 4, and the test below then returns
    // before the slots.
    PrefsWrapper::SetInt(key, PrefsWrapper::GetInt(key, 0) + value);
    // TODO: refresh the loadout screen's buttons once it exists.
    if (value <= 0 || doNotEquip) return;
    // All slots are searched before one is filled. With None, Shield, None, a gained Shield must
    // not land in slot 0 as well. If no slot is free, only the count grows.
    for (int slot = 0; slot < LoadoutSlots; ++slot)
        if (GetLoadoutSlot(slot) == consumable) return;
    for (int slot = 0; slot < LoadoutSlots; ++slot)
        if (GetLoadoutSlot(slot) == Consumable::None) {
            SetLoadoutSlot(slot, consumable);
            return;
        }
}

ConsumablesManager::Consumable ConsumablesManager::GetLoadoutSlot(int slot) {
    // A slot that was never saved reads as -1, which is None, so a new save starts with an empty
    // loadout.
    return static_cast<Consumable>(PrefsWrapper::GetInt(SavedKeys::ConsumableLoadout(slot), -1));
}

void ConsumablesManager::SetLoadoutSlot(int slot, Consumable consumable) {
    PrefsWrapper::SetInt(SavedKeys::ConsumableLoadout(slot), static_cast<int>(consumable));
}

}  // namespace game
