#include "engine/WorldBendController.h"

#include "engine/ComponentRegistry.h"

namespace engine {

HAVLOK_COMPONENT(engine::WorldBendController)

void WorldBendController::Describe(Fields<WorldBendController>&) {}

void WorldBendController::SetVerticalBend(float value) {
    verticalBend = value;
    if (isActiveAndEnabled()) shaderVerticalBend = value;
}

// A controller switched on again bends the world by the value it last had.
void WorldBendController::OnEnable() { shaderVerticalBend = verticalBend; }

}  // namespace engine
