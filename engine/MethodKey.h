#pragma once
#include <array>
#include <cstring>
#include <typeindex>

namespace engine {

// Identifies a method for Invoke, CancelInvoke and IsInvoking. Holds the member pointer itself, so making one
// costs no allocation.
struct MethodKey {
    std::type_index type = typeid(void);
    std::array<unsigned char, 2 * sizeof(void*)> bytes{};

    template <class T>
    static MethodKey Of(void (T::*m)()) {
        static_assert(sizeof(m) <= sizeof(bytes), "a member pointer wider than expected");
        MethodKey k;
        k.type = typeid(T);
        std::memcpy(k.bytes.data(), &m, sizeof(m));
        return k;
    }
    // The method back, for the T that Of was called with.
    template <class T>
    auto As() const {
        void (T::*m)() = nullptr;
        std::memcpy(&m, bytes.data(), sizeof(m));
        return m;
    }
    bool operator==(const MethodKey& o) const { return type == o.type && bytes == o.bytes; }
};

}  // namespace engine
