/*
 * Loads meshes from JSON resources and shares them through a process-wide cache keyed by resource
 * path. A field read from scene data reaches Mesh::Load when it holds a path, and FromJson
 * directly when it holds an inline description. Load itself also builds through FromJson, so both
 * sources obey the same checks. The setters count changes so that a reader can notice an edit.
 */
#include "engine/Mesh.h"

#include <map>

#include <nlohmann/json.hpp>

#include "engine/ComponentRegistry.h"
#include "engine/Log.h"
#include "engine/Resources.h"

namespace engine {

HAVLOK_COMPONENT(engine::MeshFilter)

namespace {
// A function-local static is built on first use, so the order of static initialisation does not
// matter. std::less<> lets find take a string_view without building a string.
std::map<std::string, std::shared_ptr<Mesh>, std::less<>>& Cache() {
    static std::map<std::string, std::shared_ptr<Mesh>, std::less<>> cache;
    return cache;
}
}  // namespace

void Mesh::SetVertices(std::vector<Vector3> points) {
    vertexList = std::move(points);
    ++changes;
}

void Mesh::SetUVs(int channel, const std::vector<Vector3>& uvs) {
    if (channel < 0 || channel >= kChannels) {
        Debug::LogError("[Mesh] '" + name + "' has no texture-coordinate channel " + std::to_string(channel));
        return;
    }
    channels[static_cast<size_t>(channel)] = uvs;
    ++changes;
}

const std::vector<Vector3>& Mesh::GetUVs(int channel) const {
    // Static so that the reference returned for a bad channel stays valid after the call.
    static const std::vector<Vector3> none;
    return channel >= 0 && channel < kChannels ? channels[static_cast<size_t>(channel)] : none;
}

std::shared_ptr<Mesh> Mesh::FromJson(const nlohmann::json& d, const std::string& where) {
    if (!d.is_object()) {
        Debug::LogError("[Mesh] " + where + " is not a mesh description");
        return nullptr;
    }
    auto mesh = std::make_shared<Mesh>();
    if (auto it = d.find("name"); it != d.end() && it->is_string()) mesh->name = it->get<std::string>();
    std::vector<Vector3> points;
    if (auto it = d.find("vertices"); it != d.end() && it->is_array()) {
        for (const auto& v : *it) {
            if (!v.is_array() || v.size() != 3 || !v[0].is_number() || !v[1].is_number() || !v[2].is_number()) {
                Debug::LogError("[Mesh] " + where + ": a vertex is not [x, y, z]; skipped");
                // A bad vertex is dropped, not replaced, so later ones move down an index: the
                // third of three becomes number 1 when the second is malformed.
                continue;
            }
            points.emplace_back(v[0].get<float>(), v[1].get<float>(), v[2].get<float>());
        }
    }
    // Set directly, not through SetVertices, so a freshly loaded mesh starts at version 0.
    mesh->vertexList = std::move(points);
    return mesh;
}

// The cache holds a strong reference, so a mesh outlives its users until ClearCache. Failures are
// not cached, and the next call tries again.
std::shared_ptr<Mesh> Mesh::Load(std::string_view resourcePath) {
    auto& cache = Cache();
    if (auto it = cache.find(resourcePath); it != cache.end()) return it->second;
    std::optional<TextAsset> asset = Resources::Load(resourcePath);
    if (!asset) return nullptr;
    // With exceptions off, a syntax error yields a discarded value, which is not an object;
    // FromJson then logs it and returns null.
    const nlohmann::json d = nlohmann::json::parse(asset->text, nullptr, false);
    std::shared_ptr<Mesh> mesh = FromJson(d, std::string(resourcePath));
    if (!mesh) return nullptr;
    if (mesh->name.empty()) mesh->name = asset->name;
    cache.emplace(std::string(resourcePath), mesh);
    return mesh;
}

// Holders keep their old mesh alive, but a later Load of the same path builds a separate one.
void Mesh::ClearCache() { Cache().clear(); }

void MeshFilter::Describe(Fields<MeshFilter>& f) { f.Field("sharedMesh", &MeshFilter::sharedMesh); }

namespace detail {

// null is a valid value and clears the field. On an error, out keeps what it held. An inline
// object gives each field its own mesh, outside the cache.
bool ReadLeaf(const Json& v, std::shared_ptr<Mesh>& out, ReadContext& ctx, const std::string& path) {
    if (v.is_null()) {
        out = nullptr;
        return true;
    }
    std::shared_ptr<Mesh> mesh;
    if (v.is_string())
        mesh = Mesh::Load(v.get<std::string>());
    else if (v.is_object())
        mesh = Mesh::FromJson(v, ctx.file + " " + path);
    else
        return ctx.Error(path, "expected a mesh resource path or description"), false;
    if (!mesh) return ctx.Error(path, "no such mesh"), false;
    out = std::move(mesh);
    return true;
}

}  // namespace detail
}  // namespace engine
