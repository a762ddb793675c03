#include "run/ExplosiveProp.h"

#include "engine/ComponentRegistry.h"

namespace game {

HAVLOK_COMPONENT(ExplosiveProp)

void ExplosiveProp::Describe(engine::Fields<ExplosiveProp>& f) { f.Field("explosionRadius", &ExplosiveProp::explosionRadius); }

void ExplosiveProp::TakeDamage(double damage) {
    if (propDestroyed) return;
    currentHealth -= damage;
    if (currentHealth <= 0) propDestroyed = true;
}

}  // namespace game
