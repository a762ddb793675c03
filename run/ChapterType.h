/*
 * Defines the chapter settings and the table that pairs each with its name as text, so an
 * enumerator added to the enum needs a matching row in the table.
 */
#pragma once
#include <array>
#include <string_view>

#include "foundation/EnumInfo.h"

namespace game {

// The setting of a chapter, shown by the menus and used for the house at the end of a level.
enum class ChapterType : int {
    None = 0,
    Tutorial = 1,
    Urban = 2,
    Rural = 3,
    Forest = 4,
    Sewer = 5,
    ScienceLab = 6,
    ShoppingMall = 7,
    ForestSnow = 8,
    UrbanSnow = 9,
    UrbanOvergrown = 10,
    ScienceLabOvergrown = 11,
    ShoppingMallOvergrown = 12,
    RuralRainy = 13,
    UrbanRainy = 14,
};

}  // namespace game

template <>
struct game::EnumInfo<game::ChapterType> {
    using E = game::ChapterType;
    static constexpr std::string_view fullName = "ChapterType";
    // Rows follow the enum's order, so with values running from 0 to 14 a row's index equals its
    // value: Sewer is 5 and sits at index 5. The size is written by hand; a row beyond it does not
    // compile, while a size larger than the list leaves blank rows at the end.
    static constexpr std::array<EnumEntry<E>, 15> entries{{
        {"None", E::None},
        {"Tutorial", E::Tutorial},
        {"Urban", E::Urban},
        {"Rural", E::Rural},
        {"Forest", E::Forest},
        {"Sewer", E::Sewer},
        {"ScienceLab", E::ScienceLab},
        {"ShoppingMall", E::ShoppingMall},
        {"ForestSnow", E::ForestSnow},
        {"UrbanSnow", E::UrbanSnow},
        {"UrbanOvergrown", E::UrbanOvergrown},
        {"ScienceLabOvergrown", E::ScienceLabOvergrown},
        {"ShoppingMallOvergrown", E::ShoppingMallOvergrown},
        {"RuralRainy", E::RuralRainy},
        {"UrbanRainy", E::UrbanRainy},
    }};
};
