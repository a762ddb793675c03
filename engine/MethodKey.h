#pragma once
#include <string>
#include <typeindex>

namespace engine {

// Identifies a method for Invoke, CancelInvoke and IsInvoking.
struct MethodKey {
    std::type_index type = typeid(void);
    std::string bytes;
    template <class T>
    static MethodKey Of(void (T::*m)()) {
        MethodKey k;
        k.type = typeid(T);
        k.bytes.assign(reinterpret_cast<const char*>(&m), sizeof(m));
        return k;
    }
    bool operator==(const MethodKey& o) const { return type == o.type && bytes == o.bytes; }
};

}  // namespace engine
