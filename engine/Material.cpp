/*
 * Stores named shader values and builds materials from JSON. Access by name resolves to a property
 * id first, so the name and id overloads reach the same value. Load puts a process-wide cache in
 * front of FromJson, LoadFolder fills that cache ahead of time, and ReadLeaf lets a scene field
 * either share a cached material or describe its own inline.
 */
#include "engine/Material.h"

#include <algorithm>
#include <filesystem>
#include <map>

#include <nlohmann/json.hpp>

#include "engine/Fields.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Shader.h"
#include "engine/Texture2D.h"

namespace engine {

namespace {
// Keyed by resource path. The transparent std::less<> lets find take a string_view without
// building a string for each lookup.
std::map<std::string, std::shared_ptr<Material>, std::less<>>& Cache() {
    static std::map<std::string, std::shared_ptr<Material>, std::less<>> cache;
    return cache;
}

// Accepts three or four numbers. out is assigned only after all of them pass, so a bad colour
// leaves it untouched.
bool ReadColor(const nlohmann::json& v, Color& out) {
    if (!v.is_array() || v.size() < 3 || v.size() > 4) return false;
    // Alpha starts at 1, so [1, 0, 0] becomes opaque red (1, 0, 0, 1).
    float c[4] = {0, 0, 0, 1};
    for (size_t i = 0; i < v.size(); ++i) {
        if (!v[i].is_number()) return false;
        c[i] = v[i].get<float>();
    }
    out = Color(c[0], c[1], c[2], c[3]);
    return true;
}
}  // namespace

// The id is resolved on the first call and kept, so later main-colour access skips the name
// lookup.
int Material::ColorId() {
    static const int id = Shader::PropertyToID("_Color");
    return id;
}

int Material::MainTexId() {
    static const int id = Shader::PropertyToID("_MainTex");
    return id;
}

void Material::SetColor(std::string_view property, const Color& value) {
    properties.SetColor(Shader::PropertyToID(property), value);
}
Color Material::GetColor(std::string_view property) const { return properties.GetColor(Shader::PropertyToID(property)); }
void Material::SetFloat(std::string_view property, float value) {
    properties.SetFloat(Shader::PropertyToID(property), value);
}
float Material::GetFloat(std::string_view property) const { return properties.GetFloat(Shader::PropertyToID(property)); }
void Material::SetTexture(std::string_view property, std::shared_ptr<const Texture2D> value) {
    properties.SetTexture(Shader::PropertyToID(property), std::move(value));
}
std::shared_ptr<const Texture2D> Material::GetTexture(std::string_view property) const {
    return properties.GetTexture(Shader::PropertyToID(property));
}
void Material::SetTextureOffset(std::string_view property, const Vector2& value) {
    properties.SetTextureOffset(Shader::PropertyToID(property), value);
}
Vector2 Material::GetTextureOffset(std::string_view property) const {
    return properties.GetTextureOffset(Shader::PropertyToID(property));
}
// Looks among colours, floats and textures; texture offsets aren't consulted.
bool Material::HasProperty(std::string_view property) const {
    const int id = Shader::PropertyToID(property);
    return properties.HasColor(id) || properties.HasFloat(id) || properties.HasTexture(id);
}

// Only a description that isn't an object gives null. Within an object, a section that is absent
// or of the wrong type is passed over silently, while a bad entry in a good section is logged and
// skipped, so the rest of the material still loads.
std::shared_ptr<Material> Material::FromJson(const nlohmann::json& d, const std::string& where) {
    if (!d.is_object()) {
        Debug::LogError("[Material] " + where + " is not a material description");
        return nullptr;
    }
    // Starts from the defaults, so a description without a shader keeps "Standard" and one without
    // a name stays unnamed until Load names it.
    auto m = std::make_shared<Material>();
    if (auto it = d.find("name"); it != d.end() && it->is_string()) m->name = it->get<std::string>();
    if (auto it = d.find("shader"); it != d.end() && it->is_string()) m->shader = it->get<std::string>();
    if (auto it = d.find("colors"); it != d.end() && it->is_object())
        for (auto& [key, value] : it->items()) {
            Color c;
            if (ReadColor(value, c))
                m->SetColor(key, c);
            else
                Debug::LogError("[Material] " + where + ": colour '" + key + "' is not [r, g, b(, a)]; skipped");
        }
    if (auto it = d.find("floats"); it != d.end() && it->is_object())
        for (auto& [key, value] : it->items()) {
            if (value.is_number())
                m->SetFloat(key, value.get<float>());
            else
                Debug::LogError("[Material] " + where + ": float '" + key + "' is not a number; skipped");
        }
    if (auto it = d.find("textureOffsets"); it != d.end() && it->is_object())
        for (auto& [key, value] : it->items()) {
            if (value.is_array() && value.size() == 2 && value[0].is_number() && value[1].is_number())
                m->SetTextureOffset(key, Vector2(value[0].get<float>(), value[1].get<float>()));
            else
                Debug::LogError("[Material] " + where + ": texture offset '" + key + "' is not [x, y]; skipped");
        }
    return m;
}

// Returns the shared instance, not a copy: a value changed through one holder shows for all who
// loaded the same path. Code that wants its own values must copy the material first.
std::shared_ptr<Material> Material::Load(std::string_view resourcePath) {
    auto& cache = Cache();
    if (auto it = cache.find(resourcePath); it != cache.end()) return it->second;
    std::optional<TextAsset> asset = Resources::Load(resourcePath);
    if (!asset) return nullptr;
    // With exceptions off, a syntax error gives a discarded value. That isn't an object, so
    // FromJson logs it and returns null like any other malformed description.
    const nlohmann::json d = nlohmann::json::parse(asset->text, nullptr, false);
    std::shared_ptr<Material> m = FromJson(d, std::string(resourcePath));
    // Failures aren't cached; the next request for this path reads and reports again.
    if (!m) return nullptr;
    if (m->name.empty()) m->name = asset->name;
    cache.emplace(std::string(resourcePath), m);
    return m;
}

void Material::LoadFolder(std::string_view folder) {
    // Errors go into ec instead of being thrown, so a folder that can't be opened simply yields no
    // names.
    std::error_code ec;
    std::vector<std::string> names;
    for (auto it = std::filesystem::directory_iterator(Resources::Root() / folder, ec);
         !ec && it != std::filesystem::directory_iterator(); it.increment(ec))
        if (it->path().extension() == ".json" && it->is_regular_file(ec)) names.push_back(it->path().stem().string());
    std::sort(names.begin(), names.end());   // the same order, and the same messages, on every machine
    // The key must be spelt as later callers spell it: folder "Materials" and file ZombieHit.json
    // give "Materials/ZombieHit". A trailing slash in folder would make a different key.
    for (const std::string& name : names) Load(std::string(folder) + "/" + name);
}

// Drops only the cache's own references. Materials held elsewhere live on, but the next Load of
// their path makes a separate instance.
void Material::ClearCache() { Cache().clear(); }

namespace detail {

// Reads a material field in one of its forms: null for none, a path string, an object whose
// "material" is a path, or an inline description. On failure out keeps its earlier value.
bool ReadLeaf(const Json& v, std::shared_ptr<Material>& out, ReadContext& ctx, const std::string& path) {
    if (v.is_null()) {
        out = nullptr;
        return true;
    }
    std::shared_ptr<Material> m;
    if (v.is_string()) {
        m = Material::Load(v.get<std::string>());
    } else if (v.is_object() && v.contains("material") && v["material"].is_string()) {
        // Tested before the inline form, so with a "material" string present any other keys of the
        // object are ignored.
        m = Material::Load(v["material"].get<std::string>());
    } else if (v.is_object()) {
        // Inline materials bypass the cache, so two fields with identical descriptions get
        // separate instances.
        m = Material::FromJson(v, ctx.file + " " + path);
    } else {
        ctx.Error(path, "expected a material resource path or description");
        return false;
    }
    // Reached only by the two path forms, as FromJson never returns null for an object.
    if (!m) {
        ctx.Error(path, "no such material");
        return false;
    }
    out = std::move(m);
    return true;
}

}  // namespace detail
}  // namespace engine
