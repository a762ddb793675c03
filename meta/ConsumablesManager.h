#pragma once
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Fields.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "foundation/EnumInfo.h"

namespace engine {
class ParticleSystem;
}

namespace game {

// The player's consumables: the owned counts and the three loadout slots (both live only in the save), the timed
// shield and fiery bullets, and the tuning the run reads while one is in use.
class ConsumablesManager final : public engine::Component {
public:
    enum class Consumable : int {
        BonusCashPickup = -2,
        None = -1,
        Grenade = 0,
        FreezeGrenade = 1,
        Mercenary = 2,
        FieryBullets = 3,
        Shield = 4,
    };
    static constexpr int LoadoutSlots = 3;

    static inline engine::Ref<ConsumablesManager> _inst;

    std::vector<std::string> consumableIcons;   // by kind, for the screens
    int inGameMaxUsage = 3;
    float shieldDuration = 7;
    engine::Ref<engine::ParticleSystem> shieldPFX;
    float mercenaryDuration = 6;
    bool isFireBullets = false;
    float fieryBulletDuration = 6;
    float fieryBulletDamageMultiplier = 1.25f;
    float fireTickDamage = 0.05f;
    float fireTickRate = 1;
    float bossFreezeDuration = 7;
    float grenadeBossHealthDamage = 1.0f / 6.0f;
    float bossFireTickDamage = 0.001f;

    // The cached manager while it lives, else the first one in the scene (cached); none when the scene has none.
    // Inline: every bullet's step asks.
    static ConsumablesManager* Instance() {
        if (ConsumablesManager* cached = _inst.get()) return cached;
        return FindInstance();
    }

    static int GetConsumableAmount(Consumable consumable);
    static int GetConsumableAmount(int consumable);
    // A gain (value above 0) goes into the first empty loadout slot unless doNotEquip or already slotted.
    static void AddConsumableAmount(int value, Consumable consumable, bool doNotEquip = false);
    static void SetConsumableAmount(int value, Consumable consumable);
    static Consumable GetLoadoutSlot(int slot);
    static void SetLoadoutSlot(int slot, Consumable consumable);

    // The player cannot be hurt for shieldDuration seconds of game time; a second use starts a second
    // timer, and the first to run out ends the shield.
    void EnableShieldConsumable();
    void DisableShieldConsumable();
    // Bullets burn and hit harder for fieryBulletDuration seconds of game time.
    void EnableFieryBulletsConsumable();
    void DisableFieryBulletsConsumable() { isFireBullets = false; }

    std::string TypeName() const override { return "ConsumablesManager"; }
    static void Describe(engine::Fields<ConsumablesManager>& f);

private:
    static ConsumablesManager* FindInstance();   // looks the scene over and caches what it finds
    // The save key of a kind; empty for None and BonusCashPickup, which are never counted.
    static std::string_view CountKey(Consumable consumable);
};

}  // namespace game

template <>
struct game::EnumInfo<game::ConsumablesManager::Consumable> {
    using C = game::ConsumablesManager::Consumable;
    static constexpr std::string_view fullName = "ConsumablesManager+Consumable";
    static constexpr std::array<EnumEntry<C>, 7> entries{{
        {"BonusCashPickup", C::BonusCashPickup},
        {"None", C::None},
        {"Grenade", C::Grenade},
        {"FreezeGrenade", C::FreezeGrenade},
        {"Mercenary", C::Mercenary},
        {"FieryBullets", C::FieryBullets},
        {"Shield", C::Shield},
    }};
};
