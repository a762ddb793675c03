#include "run/LaserWeaponCollider.h"

#include "enemies/Enemy.h"
#include "engine/Collider.h"
#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "meta/ProgressionManager.h"
#include "run/ExplosiveProp.h"
#include "run/Weapon_Laser.h"

namespace game {

HAVLOK_COMPONENT(LaserWeaponCollider)

void LaserWeaponCollider::Describe(engine::Fields<LaserWeaponCollider>& f) {
    f.Field("weapon", &LaserWeaponCollider::weapon);
}

void LaserWeaponCollider::OnTriggerStay(engine::Collider* other) {
    if (!other || !weapon) return;
    engine::GameObject* go = other->gameObject();
    if (go->tag == "Enemy") {
        // Only a zombie's own collider carries its Enemy; a boss's takes nothing from the beam.
        // Index 0: every tick on one zombie adds to one number until that number's flight ends.
        if (auto* zombie = go->GetComponent<Enemy>())
            zombie->TakeDamage(0, weapon->Damage, weapon->Damage, 0, 0, false);
    } else if (go->tag == "ExplosiveCrate") {
        if (auto* barrel = go->GetComponentInParent<ExplosiveProp>())
            barrel->TakeDamage(ProgressionManager::CurrentStandardEnemyHealth);
    }
}

}  // namespace game
