/*
 * Defines the tutorial steps and the table that pairs each with its name. The numbers are what
 * FTUEManager writes to the save, and the table's size is the limit it checks them against on
 * loading, so the enum and the table have to change together.
 */
#pragma once
#include <array>
#include <string_view>

#include "foundation/EnumInfo.h"

namespace game {

// The steps of the first-time user experience.
enum class FTUEState : int {
    // Values are explicit because saves hold them: after a renumbering, a stored 3 would mark a
    // different step as finished.
    SwapWeapon = 0,
    UpgradeCharacter = 1,
    LootPickup = 2,
    PickupWeapon = 3,
    SpeedyBoi = 4,
    WeaponTab = 5,
    UpgradeWeapon = 6,
    Grenade = 7,
    Elite = 8,
    Deaths = 9,
    TapToShoot = 10,
    Critters = 11,
    SelectWeaponToUpgrade = 12,
    BloodMoonStart = 13,
    LevelLoot = 14,
    EquipWeapon = 15,
    UpgradeWeaponComplete = 16,
    LevelScroll = 17,
    ExplainLevelSelect = 18,
    ExplainFreeBoxes = 19,
    EquipEpic = 20,
    Store = 21,
    ControlsUpdate = 22,
    Consumables = 23,
    // A further step would take 25, with a matching entry below and the array size raised to 26.
    LegendaryTrial = 24,
};

}  // namespace game

// Entries follow the enum's order, so each one's index equals its value.
template <>
struct game::EnumInfo<game::FTUEState> {
    using S = game::FTUEState;
    static constexpr std::string_view fullName = "FTUEState";
    static constexpr std::array<EnumEntry<S>, 25> entries{{
        {"SwapWeapon", S::SwapWeapon},
        {"UpgradeCharacter", S::UpgradeCharacter},
        {"LootPickup", S::LootPickup},
        {"PickupWeapon", S::PickupWeapon},
        {"SpeedyBoi", S::SpeedyBoi},
        {"WeaponTab", S::WeaponTab},
        {"UpgradeWeapon", S::UpgradeWeapon},
        {"Grenade", S::Grenade},
        {"Elite", S::Elite},
        {"Deaths", S::Deaths},
        {"TapToShoot", S::TapToShoot},
        {"Critters", S::Critters},
        {"SelectWeaponToUpgrade", S::SelectWeaponToUpgrade},
        {"BloodMoonStart", S::BloodMoonStart},
        {"LevelLoot", S::LevelLoot},
        {"EquipWeapon", S::EquipWeapon},
        {"UpgradeWeaponComplete", S::UpgradeWeaponComplete},
        {"LevelScroll", S::LevelScroll},
        {"ExplainLevelSelect", S::ExplainLevelSelect},
        {"ExplainFreeBoxes", S::ExplainFreeBoxes},
        {"EquipEpic", S::EquipEpic},
        {"Store", S::Store},
        {"ControlsUpdate", S::ControlsUpdate},
        {"Consumables", S::Consumables},
        {"LegendaryTrial", S::LegendaryTrial},
    }};
};
