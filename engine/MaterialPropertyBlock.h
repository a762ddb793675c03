#pragma once
#include <string_view>

#include "engine/Color.h"
#include "engine/ShaderProperties.h"

namespace engine {

// Per-renderer values laid over its materials without copying them (the zone tint of bodies and zombies).
class MaterialPropertyBlock {
public:
    ShaderProperties properties;

    void SetColor(int propertyId, const Color& value) { properties.SetColor(propertyId, value); }
    void SetColor(std::string_view property, const Color& value);
    Color GetColor(int propertyId) const { return properties.GetColor(propertyId); }
    Color GetColor(std::string_view property) const;
    void SetFloat(int propertyId, float value) { properties.SetFloat(propertyId, value); }
    float GetFloat(int propertyId) const { return properties.GetFloat(propertyId); }
    bool isEmpty() const { return properties.empty(); }
    void Clear() { properties.Clear(); }
};

}  // namespace engine
