#pragma once
// Names of enum values, for tables, saved texts and messages. An enum opts in with a specialisation:
//   template <> struct game::EnumInfo<Rarity> {
//       static constexpr std::string_view fullName = "Rarity";
//       static constexpr std::array<EnumEntry<Rarity>, 5> entries{{{"Common", Rarity::Common}, ...}};
//   };
// entries list every value in value order; fullName is the type's name as messages spell it ("Weapon+Type"
// for a nested enum).
#include <array>
#include <concepts>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace game {

template <class E>
struct EnumEntry {
    std::string_view name;
    E value;
};

template <class E>
struct EnumInfo;

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires {
    { EnumInfo<E>::fullName } -> std::convertible_to<std::string_view>;
    EnumInfo<E>::entries.size();
};

namespace detail {
constexpr bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}
}  // namespace detail

template <NamedEnum E>
constexpr std::string_view EnumFullName() {
    return EnumInfo<E>::fullName;
}

// The value's name; a value without one is written as its number, as the engine's runtime did.
template <NamedEnum E>
std::string EnumName(E value) {
    for (const auto& e : EnumInfo<E>::entries)
        if (e.value == value) return std::string(e.name);
    return std::to_string(static_cast<long long>(static_cast<std::underlying_type_t<E>>(value)));
}

template <NamedEnum E>
std::optional<E> EnumFromName(std::string_view name, bool ignoreCase = false) {
    for (const auto& e : EnumInfo<E>::entries)
        if (ignoreCase ? detail::EqualsIgnoreCase(e.name, name) : e.name == name) return e.value;
    return std::nullopt;
}

template <NamedEnum E>
std::vector<E> EnumValues() {
    std::vector<E> out;
    out.reserve(EnumInfo<E>::entries.size());
    for (const auto& e : EnumInfo<E>::entries) out.push_back(e.value);
    return out;
}

}  // namespace game
