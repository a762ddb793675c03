#pragma once
#include <string>
#include <vector>

#include "engine/Callback.h"
#include "engine/Component.h"
#include "engine/Fields.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/Template.h"
#include "engine/TriggerEvents.h"

namespace engine {
class Collider;
class SphereCollider;
}  // namespace engine

namespace game {

// A hazard or enemy projectile: a pooled effect object that lives for a set time, hurts the player on each
// new contact and carries moving parts (its child effects). The plain parent effect owns the lifetime and the
// way back to the roster's pool of its template; the specialised kinds move.
class EnemyVariantEffect : public engine::Component, public engine::TriggerEvents {
public:
    float duration = 5;
    std::vector<engine::Ref<EnemyVariantEffect>> childrenEff;
    engine::Ref<engine::SphereCollider> sphereCollider;
    float sphereColliderDuration = 3.5f;

    // The template the effect was taken from (the key of its pool); none for a boss projectile.
    const engine::Template& SourcePrefab() const { return sourcePrefab; }
    bool IsChild() const { return isChild; }
    bool LifetimeRunning() const { return recycleDelayIe.IsRunning(); }

    virtual void Init(const engine::Template& prefab, bool isChild);
    virtual void Recycle();

    std::string TypeName() const override { return "EnemyVariantEffect"; }
    static void Describe(engine::Fields<EnemyVariantEffect>& f);

protected:
    void Awake() override;
    void OnDestroy() override;
    void OnTriggerEnter(engine::Collider* other) override;

private:
    engine::Template sourcePrefab;
    bool isChild = false;
    engine::Coroutine recycleDelayIe;
    engine::Coroutine colliderDelay;
    engine::Connection clearConnection;
};

}  // namespace game
