#pragma once

namespace engine {

class Collider;

// Implemented by a component that wants the trigger contacts of its object's colliders (and, on a rigid
// body's object, of the colliders the body carries). Delivered in the fixed step after FixedUpdate, also to
// disabled components, as the engine did.
class TriggerEvents {
public:
    virtual ~TriggerEvents() = default;
    virtual void OnTriggerEnter(Collider* other) {}
    virtual void OnTriggerStay(Collider* other) {}
    virtual void OnTriggerExit(Collider* other) {}
};

}  // namespace engine
