#pragma once
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <typeinfo>

namespace engine {

// dynamic_cast<T*>(p) with a memory. The answer depends only on the dynamic type of *p (where the T part sits
// in it, or that there is none), so each pair of types asks the runtime once per dynamic type it meets and then
// reads the kept offset. The runtime's cast walks the class tree comparing type names by strcmp, which
// GetComponent and the trigger delivery did many times a frame.
// Sound for classes without virtual bases (the engine's and the game's have none): while such an object is
// being built or torn down, its dynamic type is the class whose constructor runs, which typeid sees too.
template <class T, class From>
T* FastCastAs(From* p, const std::type_info* type);

template <class T, class From>
T* FastCast(From* p) {
    static_assert(std::is_polymorphic_v<From>, "FastCast needs a polymorphic source");
    if (!p) return nullptr;
    return FastCastAs<T, From>(p, &typeid(*const_cast<std::remove_cv_t<From>*>(p)));
}

// The same for a non-null p whose dynamic type is known already (typeid(*p), kept by the caller): p itself is
// read only the first time its type meets T.
template <class T, class From>
T* FastCastAs(From* p, const std::type_info* type) {
    static_assert(std::is_polymorphic_v<From>, "FastCast needs a polymorphic source");
    using To = std::remove_cv_t<T>;
    using Src = std::remove_cv_t<From>;
    struct Entry {
        const std::type_info* type;
        std::ptrdiff_t offset;
    };
    constexpr std::ptrdiff_t kNone = PTRDIFF_MIN;   // not a T
    constexpr unsigned kWays = 8;                  // dynamic types one question meets in a frame are few
    static thread_local Entry cache[kWays];
    static thread_local unsigned next = 0;
    Src* src = const_cast<Src*>(p);
    for (const Entry& e : cache)
        if (e.type == type)
            return e.offset == kNone ? nullptr : reinterpret_cast<To*>(reinterpret_cast<char*>(src) + e.offset);
    To* t = dynamic_cast<To*>(src);
    cache[next++ % kWays] = {type, t ? reinterpret_cast<char*>(t) - reinterpret_cast<char*>(src) : kNone};
    return t;
}

}  // namespace engine
