#pragma once
#include "engine/GameObject.h"

namespace engine {

// One component of an object, kept for what asks for it every frame and found again once the object's
// components change. The version is compared before the kept pointer is read: a removal changes it too.
template <class T>
class KeptComponent {
public:
    T* Get(const GameObject* owner) const {
        if (!owner) return nullptr;
        if (version != owner->ComponentsVersion() || (kept && kept->IsDestroyed())) {
            kept = owner->GetComponent<T>();
            version = owner->ComponentsVersion();
        }
        return kept;
    }

private:
    mutable T* kept = nullptr;
    mutable unsigned version = ~0u;
};

}  // namespace engine
