#pragma once
#include <memory>
#include <string>
#include <type_traits>

#include "engine/FastCast.h"

namespace engine {

// Base of everything that lives in the scene (objects and their components).
class Object : public std::enable_shared_from_this<Object> {
public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() = default;

    int GetInstanceID() const { return instanceId; }
    // True once Destroy was asked for; the object still answers until the end of the frame.
    bool IsDestroyRequested() const { return destroyRequested; }
    // True once it was torn down (OnDestroy delivered); handles to it read as none from then on.
    bool IsDestroyed() const { return destroyed; }

protected:
    Object();

private:
    friend class Scene;
    friend class GameObject;
    int instanceId;
    bool destroyRequested = false;
    bool destroyed = false;
};

// A weak handle: tests false once its target has been destroyed, as a destroyed engine object compares to none.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : ptr(p) {
        if (p) {
            obj = static_cast<const Object*>(p);
            ctl = std::weak_ptr<const Object>(obj->weak_from_this());
        }
        if (ctl.expired()) ptr = nullptr;
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& o) : Ref(static_cast<T*>(o.get())) {}

    // The object lives on until the frame's end after it is torn down, so the flag can be read first.
    T* get() const { return ctl.expired() || obj->IsDestroyed() ? nullptr : ptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    bool operator==(const T* p) const { return get() == p; }
    void reset() {
        ptr = nullptr;
        obj = nullptr;
        ctl.reset();
    }

    // Casts like the engine's `as`: none when the target is not a U.
    template <class U>
    Ref<U> As() const {
        return Ref<U>(FastCast<U>(get()));
    }

private:
    T* ptr = nullptr;
    const Object* obj = nullptr;
    std::weak_ptr<const Object> ctl;
};

}  // namespace engine
