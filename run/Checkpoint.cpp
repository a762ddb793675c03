/*
 * Places the marker along the track by replacing only the z of its current position.
 */
#include "run/Checkpoint.h"

#include "engine/ComponentRegistry.h"
#include "engine/Transform.h"

namespace game {

HAVLOK_COMPONENT(Checkpoint)

void Checkpoint::Init(int position) {
    engine::Vector3 p = transform()->position();
    p.z = static_cast<float>(position);
    transform()->SetPosition(p);
}

}  // namespace game
