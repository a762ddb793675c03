/*
 * Enters the row layout in the component registry.
 */
#include "engine/HorizontalLayoutGroup.h"

#include "engine/ComponentRegistry.h"

namespace engine {

HAVLOK_COMPONENT(engine::HorizontalLayoutGroup)

}  // namespace engine
