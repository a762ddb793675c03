#pragma once
// A serialised enum field that the scene may spell by the value's name as well as by its number, with the
// names taken from the enum's EnumInfo.
#include <cstddef>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "engine/Fields.h"
#include "foundation/EnumInfo.h"

namespace game {

namespace detail {
template <class T, class E, class C, size_t... I>
void EnumFieldImpl(engine::Fields<T>& f, std::string name, E C::*member, std::index_sequence<I...>) {
    f.Field(std::move(name), member,
            {std::pair<std::string_view, long long>{
                EnumInfo<E>::entries[I].name,
                static_cast<long long>(static_cast<std::underlying_type_t<E>>(EnumInfo<E>::entries[I].value))}...});
}
}  // namespace detail

template <class T, NamedEnum E, class C>
    requires std::is_base_of_v<C, T>
void EnumField(engine::Fields<T>& f, std::string name, E C::*member) {
    detail::EnumFieldImpl(f, std::move(name), member, std::make_index_sequence<EnumInfo<E>::entries.size()>{});
}

}  // namespace game
