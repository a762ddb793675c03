#pragma once
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "engine/Color.h"
#include "engine/ShaderProperties.h"
#include "engine/Vector2.h"

namespace engine {

class Texture2D;

// A material: a shader name and its named values. Nothing is drawn; renderers hold materials and the game
// sets and reads their values. A copy (Material(source)) is a new material with the same values.
//
// Materials shipped as data live under the resource folder "Materials" as JSON:
//   { "name": "ZombieHit", "shader": "Standard", "colors": {"_Color": [1, 1, 1, 1]}, "floats": {"_Glossiness": 0.2},
//     "textureOffsets": {"_MainTex": [0, 0.5]} }
// A scene or template field names one by resource path ("Materials/ZombieHit") or describes it inline.
class Material {
public:
    std::string name;
    std::string shader = "Standard";
    ShaderProperties properties;

    Material() = default;
    explicit Material(std::string shaderName) : shader(std::move(shaderName)) {}

    void SetColor(std::string_view property, const Color& value);
    void SetColor(int propertyId, const Color& value) { properties.SetColor(propertyId, value); }
    Color GetColor(std::string_view property) const;
    Color GetColor(int propertyId) const { return properties.GetColor(propertyId); }
    void SetFloat(std::string_view property, float value);
    void SetFloat(int propertyId, float value) { properties.SetFloat(propertyId, value); }
    float GetFloat(std::string_view property) const;
    void SetTexture(std::string_view property, std::shared_ptr<const Texture2D> value);
    std::shared_ptr<const Texture2D> GetTexture(std::string_view property) const;
    bool HasProperty(std::string_view property) const;
    // Where the named texture starts; (0, 0) until set. Per-frame callers pass the id.
    void SetTextureOffset(std::string_view property, const Vector2& value);
    void SetTextureOffset(int propertyId, const Vector2& value) { properties.SetTextureOffset(propertyId, value); }
    Vector2 GetTextureOffset(std::string_view property) const;
    Vector2 GetTextureOffset(int propertyId) const { return properties.GetTextureOffset(propertyId); }

    // "_Color".
    Color color() const { return GetColor(ColorId()); }
    void SetMainColor(const Color& value) { SetColor(ColorId(), value); }
    // "_MainTex".
    Vector2 mainTextureOffset() const { return GetTextureOffset(MainTexId()); }
    void SetMainTextureOffset(const Vector2& value) { SetTextureOffset(MainTexId(), value); }

    // A material resource, read once and shared; none (logged) when missing or malformed.
    static std::shared_ptr<Material> Load(std::string_view resourcePath);
    // where names the source in messages.
    static std::shared_ptr<Material> FromJson(const nlohmann::json& description, const std::string& where);
    // Every material of a resource folder (not its subfolders) into the cache: at start-up, so that no copy
    // made in play reads one from disk.
    static void LoadFolder(std::string_view folder);
    static void ClearCache();

private:
    static int ColorId();
    static int MainTexId();
};

}  // namespace engine
