/*
 * Ranks five rarities from 0 to 4 and pairs each with its text name.
 */
#pragma once
#include <array>
#include <string_view>

#include "foundation/EnumInfo.h"

namespace game {

// Rarity of weapons, chests, elites and loot.
enum class Rarity : int { Common = 0, Uncommon = 1, Rare = 2, Epic = 3, Legendary = 4 };

}  // namespace game

template <>
struct game::EnumInfo<game::Rarity> {
    using R = game::Rarity;
    static constexpr std::string_view fullName = "Rarity";
    // The size is fixed at five, so another rarity needs a larger size and its own entry.
    static constexpr std::array<EnumEntry<R>, 5> entries{{
        {"Common", R::Common},
        {"Uncommon", R::Uncommon},
        {"Rare", R::Rare},
        {"Epic", R::Epic},
        {"Legendary", R::Legendary},
    }};
};
