/*
 * Replaces the base's return to the pool with a plain switch-off, needing no source template.
 */
#include "enemies/EnemyVariantEffect_Boss.h"

#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"

namespace game {

HAVLOK_COMPONENT(EnemyVariantEffect_Boss)

void EnemyVariantEffect_Boss::Recycle() {
    if (gameObject()->activeSelf()) gameObject()->SetActive(false);
}

}  // namespace game
