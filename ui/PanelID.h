/*
 * Numbers the panels and gives each number a name for text output. The enum value doubles as an
 * index into the panel manager's table, so the values run without gaps from 0 to 39 and
 * kPanelIDCount is one more than the last. The EnumInfo specialization below pairs each value with
 * its name and has to grow together with the enum.
 */
#pragma once
#include <array>
#include <cstdint>
#include <string_view>

#include "foundation/EnumInfo.h"

namespace game {

// Every screen and overlay; the value is the panel's slot in the panel manager's table.
enum class PanelID : int32_t {
    // The numbers are written out because they are used as numbers: as table slots and as the int
    // that buttons pass to EnableScreen. Renumbering a value would point such a button at another
    // panel.
    HUD = 0,
    MainMenu = 1,
    Settings = 2,
    Credits = 3,
    Currency = 4,
    Popups = 5,
    Store = 6,
    Achievements = 7,
    EOR = 8,
    Pause = 9,
    AchUnlock = 10,
    FTUE = 11,
    Distance = 12,
    Upgrades = 13,
    Loading = 14,
    Splash = 15,
    Duels = 16,
    OfflineCoins = 17,
    Inventory = 18,
    EmblemReveal = 19,
    ZoneComplete = 20,
    Costumes = 21,
    Continue = 22,
    Navigation = 23,
    SideQuests = 24,
    Havlok = 25,
    LevelUp = 26,
    ForceSelect = 27,
    VIP = 28,
    SagaMap = 29,
    QuickUpgrade = 30,
    ModeType = 31,
    LoadingIAP = 32,
    Loadout = 33,
    Equipment = 34,
    Drone = 35,
    ChapterSelect = 36,
    // Still occupies slot 37, which keeps ChapterUnlock at 38 and BuyEquipment at 39.
    MainMenu_DEPRECATED = 37,
    ChapterUnlock = 38,
    // A further value would be 40, and kPanelIDCount and the size of the entries array would both
    // become 41.
    BuyEquipment = 39,
};

// One table slot per value.
inline constexpr int kPanelIDCount = 40;

}  // namespace game

// Kept beside the enum because a specialization must be declared before its first use.
template <>
struct game::EnumInfo<game::PanelID> {
    using P = game::PanelID;
    static constexpr std::string_view fullName = "PanelID";
    // An entry beyond 40 fails to compile, but a forgotten one can pass as a value-initialized
    // entry at the end.
    static constexpr std::array<EnumEntry<P>, 40> entries{{
        {"HUD", P::HUD},
        {"MainMenu", P::MainMenu},
        {"Settings", P::Settings},
        {"Credits", P::Credits},
        {"Currency", P::Currency},
        {"Popups", P::Popups},
        {"Store", P::Store},
        {"Achievements", P::Achievements},
        {"EOR", P::EOR},
        {"Pause", P::Pause},
        {"AchUnlock", P::AchUnlock},
        {"FTUE", P::FTUE},
        {"Distance", P::Distance},
        {"Upgrades", P::Upgrades},
        {"Loading", P::Loading},
        {"Splash", P::Splash},
        {"Duels", P::Duels},
        {"OfflineCoins", P::OfflineCoins},
        {"Inventory", P::Inventory},
        {"EmblemReveal", P::EmblemReveal},
        {"ZoneComplete", P::ZoneComplete},
        {"Costumes", P::Costumes},
        {"Continue", P::Continue},
        {"Navigation", P::Navigation},
        {"SideQuests", P::SideQuests},
        {"Havlok", P::Havlok},
        {"LevelUp", P::LevelUp},
        {"ForceSelect", P::ForceSelect},
        {"VIP", P::VIP},
        {"SagaMap", P::SagaMap},
        {"QuickUpgrade", P::QuickUpgrade},
        {"ModeType", P::ModeType},
        {"LoadingIAP", P::LoadingIAP},
        {"Loadout", P::Loadout},
        {"Equipment", P::Equipment},
        {"Drone", P::Drone},
        {"ChapterSelect", P::ChapterSelect},
        {"MainMenu_DEPRECATED", P::MainMenu_DEPRECATED},
        {"ChapterUnlock", P::ChapterUnlock},
        {"BuyEquipment", P::BuyEquipment},
    }};
};
