/*
 * Numbers the environment kit kinds and pairs each with its name for code that works through
 * EnumInfo. The values run from 0 to 39 without a gap, and the name table follows the same order.
 * A new kind therefore needs an enumerator, a table row and a larger table size together.
 */
#pragma once
#include <array>
#include <string_view>

#include "foundation/EnumInfo.h"

namespace game {

// The kind of an environment kit; a stage lists its kits by these. A house is told by its kit's flag, never
// by the kind.
enum class ProgressionTypes : int {
    None = 0,
    Urban = 1,
    Rural = 2,
    Field = 3,
    Forest = 4,
    Boss = 5,
    // These three houses do not sit beside their kinds: Urban is 1 and its house 6, Rural 2 and 7,
    // Forest 4 and 8. Field has none.
    UrbanSafeHouse = 6,
    RuralSafeHouse = 7,
    ForestSafeHouse = 8,
    UrbanRuralTransition_1 = 9,
    RuralFieldTransition = 10,
    FieldForestTransition = 11,
    UrbanRuralTransition_2 = 12,
    RuralForestTransition_1 = 13,
    RuralForestTransition_2 = 14,
    RuralUrbanTransition_1 = 15,
    RuralUrbanTransition_2 = 16,
    ForestRuralTransition_1 = 17,
    ForestRuralTransition_2 = 18,
    Sewer = 19,
    Rural_Sewer_Transition = 20,
    // Two above Sewer, because the transition takes the number between them.
    SewerSafeHouse = 21,
    // From here on each kind is even and its house is the next number, as with 22 and 23. Earlier
    // kinds break that pattern, so adding one to a kind is no general way to find its house.
    ShoppingMall = 22,
    ShoppingMallSafeHouse = 23,
    ScienceLab = 24,
    ScienceLabSafeHouse = 25,
    Urban_Snow = 26,
    Urban_SnowSafeHouse = 27,
    Forest_Snow = 28,
    Forest_SnowSafeHouse = 29,
    Urban_Overgrown = 30,
    Urban_OvergrownSafeHouse = 31,
    ScienceLab_Overgrown = 32,
    ScienceLab_OvergrownSafeHouse = 33,
    ShoppingMall_Overgrown = 34,
    ShoppingMall_OvergrownSafeHouse = 35,
    Urban_Rainy = 36,
    Urban_RainySafeHouse = 37,
    Rural_Rainy = 38,
    Rural_RainySafeHouse = 39,
};

}  // namespace game

// Must be seen before anything uses EnumInfo for this enum, as C++ does not allow a specialisation
// to be declared after the general template has been instantiated for the same type.
template <>
struct game::EnumInfo<game::ProgressionTypes> {
    using E = game::ProgressionTypes;
    static constexpr std::string_view fullName = "ProgressionTypes";
    // Row n holds value n, so row 20 is Rural_Sewer_Transition. The size is written by hand: a row
    // too many fails to compile, while a size too large compiles and leaves blank entries at the
    // end.
    static constexpr std::array<EnumEntry<E>, 40> entries{{
        {"None", E::None},
        {"Urban", E::Urban},
        {"Rural", E::Rural},
        {"Field", E::Field},
        {"Forest", E::Forest},
        {"Boss", E::Boss},
        {"UrbanSafeHouse", E::UrbanSafeHouse},
        {"RuralSafeHouse", E::RuralSafeHouse},
        {"ForestSafeHouse", E::ForestSafeHouse},
        {"UrbanRuralTransition_1", E::UrbanRuralTransition_1},
        {"RuralFieldTransition", E::RuralFieldTransition},
        {"FieldForestTransition", E::FieldForestTransition},
        {"UrbanRuralTransition_2", E::UrbanRuralTransition_2},
        {"RuralForestTransition_1", E::RuralForestTransition_1},
        {"RuralForestTransition_2", E::RuralForestTransition_2},
        {"RuralUrbanTransition_1", E::RuralUrbanTransition_1},
        {"RuralUrbanTransition_2", E::RuralUrbanTransition_2},
        {"ForestRuralTransition_1", E::ForestRuralTransition_1},
        {"ForestRuralTransition_2", E::ForestRuralTransition_2},
        {"Sewer", E::Sewer},
        {"Rural_Sewer_Transition", E::Rural_Sewer_Transition},
        {"SewerSafeHouse", E::SewerSafeHouse},
        {"ShoppingMall", E::ShoppingMall},
        {"ShoppingMallSafeHouse", E::ShoppingMallSafeHouse},
        {"ScienceLab", E::ScienceLab},
        {"ScienceLabSafeHouse", E::ScienceLabSafeHouse},
        {"Urban_Snow", E::Urban_Snow},
        {"Urban_SnowSafeHouse", E::Urban_SnowSafeHouse},
        {"Forest_Snow", E::Forest_Snow},
        {"Forest_SnowSafeHouse", E::Forest_SnowSafeHouse},
        {"Urban_Overgrown", E::Urban_Overgrown},
        {"Urban_OvergrownSafeHouse", E::Urban_OvergrownSafeHouse},
        {"ScienceLab_Overgrown", E::ScienceLab_Overgrown},
        {"ScienceLab_OvergrownSafeHouse", E::ScienceLab_OvergrownSafeHouse},
        {"ShoppingMall_Overgrown", E::ShoppingMall_Overgrown},
        {"ShoppingMall_OvergrownSafeHouse", E::ShoppingMall_OvergrownSafeHouse},
        {"Urban_Rainy", E::Urban_Rainy},
        {"Urban_RainySafeHouse", E::Urban_RainySafeHouse},
        {"Rural_Rainy", E::Rural_Rainy},
        {"Rural_RainySafeHouse", E::Rural_RainySafeHouse},
    }};
};
