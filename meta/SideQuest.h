/*
 * Defines the actions a side quest can count and pairs each with a text name, so that enum code
 * working through EnumInfo can handle ActionType.
 */
#pragma once
#include <array>
#include <string_view>

#include "foundation/EnumInfo.h"

namespace game {

// One side quest. For now the actions the game reports; the quest record comes with the side quests.
class SideQuest {
public:
    enum class ActionType : int {
        KillZombies = 0,
        KillHeavyZombies = 1,
        KillSpeedyZombies = 2,
        KillHeadcrabs = 3,
        InspectWeapons = 4,
        ReachHavloks = 5,
        UpgradeTimes = 6,
        BlowUpBarrels = 7,
        CollectPowerUps = 8,
        OpenLootCrates = 9,
    };
};

}  // namespace game

template <>
struct game::EnumInfo<game::SideQuest::ActionType> {
    using A = game::SideQuest::ActionType;
    static constexpr std::string_view fullName = "SideQuest+ActionType";
    // The size is written by hand: an eleventh action needs its own entry and a size of 11. A
    // larger size without a new entry would leave a value-initialized one at the end, whose action
    // value 0 equals KillZombies.
    static constexpr std::array<EnumEntry<A>, 10> entries{{
        {"KillZombies", A::KillZombies},
        {"KillHeavyZombies", A::KillHeavyZombies},
        {"KillSpeedyZombies", A::KillSpeedyZombies},
        {"KillHeadcrabs", A::KillHeadcrabs},
        {"InspectWeapons", A::InspectWeapons},
        {"ReachHavloks", A::ReachHavloks},
        {"UpgradeTimes", A::UpgradeTimes},
        {"BlowUpBarrels", A::BlowUpBarrels},
        {"CollectPowerUps", A::CollectPowerUps},
        {"OpenLootCrates", A::OpenLootCrates},
    }};
};
