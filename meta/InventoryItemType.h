#pragma once
#include <array>
#include <string_view>

#include "foundation/EnumInfo.h"

namespace game {

// Category of an owned item; Count is never a valid category.
enum class InventoryItemType : int { Pickup = 0, Weapon = 1, Explosive = 2, Count = 3 };

}  // namespace game

template <>
struct game::EnumInfo<game::InventoryItemType> {
    using T = game::InventoryItemType;
    static constexpr std::string_view fullName = "InventoryItemType";
    static constexpr std::array<EnumEntry<T>, 4> entries{{
        {"Pickup", T::Pickup},
        {"Weapon", T::Weapon},
        {"Explosive", T::Explosive},
        {"Count", T::Count},
    }};
};
