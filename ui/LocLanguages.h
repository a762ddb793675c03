/*
 * Fixes the numbers and names of the supported languages. A number picks the cell in a table row
 * and the entry in the font override list, and it is also what gets saved as the player's choice;
 * a name becomes part of a font record's path. Reordering or renaming therefore affects data
 * outside the code.
 */
#pragma once
#include <array>
#include <cstdint>
#include <string_view>

#include "foundation/EnumInfo.h"

namespace game {

// The languages of the string table, in its column order.
enum class LocLanguages : int32_t {
    English = 0,
    French = 1,
    Italian = 2,
    German = 3,
    Spanish = 4,
    Chinese_Simplified = 5,
    Chinese_Traditional = 6,
    Japanese = 7,
    Korean = 8,
    Brazilian_Portuguese = 9,
    Russian = 10,
    Thai = 11,
    Arabic = 12,
};

template <>
struct EnumInfo<LocLanguages> {
    static constexpr std::string_view fullName = "LocLanguages";
    // LocLanguageCount is the size of this array, so a new enumerator without an entry here would
    // fail the manager's range check.
    static constexpr std::array<EnumEntry<LocLanguages>, 13> entries{{
        {"English", LocLanguages::English},
        {"French", LocLanguages::French},
        {"Italian", LocLanguages::Italian},
        {"German", LocLanguages::German},
        {"Spanish", LocLanguages::Spanish},
        {"Chinese_Simplified", LocLanguages::Chinese_Simplified},
        {"Chinese_Traditional", LocLanguages::Chinese_Traditional},
        {"Japanese", LocLanguages::Japanese},
        {"Korean", LocLanguages::Korean},
        {"Brazilian_Portuguese", LocLanguages::Brazilian_Portuguese},
        {"Russian", LocLanguages::Russian},
        {"Thai", LocLanguages::Thai},
        {"Arabic", LocLanguages::Arabic},
    }};
};

// How many languages the table holds columns for.
inline constexpr int LocLanguageCount = static_cast<int>(EnumInfo<LocLanguages>::entries.size());

}  // namespace game
