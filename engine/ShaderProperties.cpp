/*
 * Supplies the getters and the reset of the property lists. Each getter searches its own type's
 * list, so one id can hold a float and a colour at once, and a null from Find becomes a default
 * value.
 */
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

Vector4 ShaderProperties::GetVector(int id) const {
    const Vector4* v = Find(vectors, id);
    return v ? *v : Vector4();
}

Vector2 ShaderProperties::GetTextureOffset(int id) const {
    const Vector2* v = Find(offsets, id);
    return v ? *v : Vector2();
}

// Clearing a vector keeps its capacity, so refilling to the same size allocates nothing.
void ShaderProperties::Clear() {
    colors.clear();
    floats.clear();
    textures.clear();
    vectors.clear();
    offsets.clear();
}

}  // namespace engine
