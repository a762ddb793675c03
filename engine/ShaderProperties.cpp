#include "engine/ShaderProperties.h"

#include "engine/Texture2D.h"

namespace engine {

Color ShaderProperties::GetColor(int id) const {
    const Color* c = Find(colors, id);
    return c ? *c : Color(0, 0, 0, 0);
}

float ShaderProperties::GetFloat(int id) const {
    const float* f = Find(floats, id);
    return f ? *f : 0.0f;
}

std::shared_ptr<const Texture2D> ShaderProperties::GetTexture(int id) const {
    const auto* t = Find(textures, id);
    return t ? *t : nullptr;
}

void ShaderProperties::Clear() {
    colors.clear();
    floats.clear();
    textures.clear();
}

}  // namespace engine
