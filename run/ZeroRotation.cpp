/*
 * Each update sets the world rotation back to identity, overriding whatever the parents gave it.
 */
#include "run/ZeroRotation.h"

#include "engine/ComponentRegistry.h"
#include "engine/Quaternion.h"
#include "engine/Transform.h"

namespace game {

HAVLOK_COMPONENT(ZeroRotation)

void ZeroRotation::Update() { transform()->SetRotation(engine::Quaternion::identity); }

}  // namespace game
