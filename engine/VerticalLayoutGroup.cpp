/*
 * Hands the vertical layout group to the component registration macro.
 */
#include "engine/VerticalLayoutGroup.h"

#include "engine/ComponentRegistry.h"

namespace engine {

HAVLOK_COMPONENT(engine::VerticalLayoutGroup)

}  // namespace engine
