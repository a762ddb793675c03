#pragma once
#include <array>
#include <string_view>

#include "foundation/EnumInfo.h"

namespace game {

// What a loot entry gives; only Weapon is ever produced.
enum class LootType : int { Scrap = 0, Coins = 1, Weapon = 2 };

}  // namespace game

template <>
struct game::EnumInfo<game::LootType> {
    using L = game::LootType;
    static constexpr std::string_view fullName = "LootType";
    static constexpr std::array<EnumEntry<L>, 3> entries{{
        {"Scrap", L::Scrap},
        {"Coins", L::Coins},
        {"Weapon", L::Weapon},
    }};
};
