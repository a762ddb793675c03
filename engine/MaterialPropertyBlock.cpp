/*
 * Resolves property names to shader ids, so a colour set by name can be read by id and the other
 * way round.
 */
#include "engine/MaterialPropertyBlock.h"

#include "engine/Shader.h"

namespace engine {

void MaterialPropertyBlock::SetColor(std::string_view property, const Color& value) {
    properties.SetColor(Shader::PropertyToID(property), value);
}

Color MaterialPropertyBlock::GetColor(std::string_view property) const {
    return properties.GetColor(Shader::PropertyToID(property));
}

}  // namespace engine
