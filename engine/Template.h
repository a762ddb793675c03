#pragma once
// Templates: object descriptions in data/templates/<path>.json, copied into the scene by Instantiate.
//
// One description is a JSON object; every key is optional:
//   { "name": "Zombie", "tag": "Enemy", "layer": 8, "active": true,
//     "position": [0, 0, 0], "rotation": [0, 90, 0] (Euler degrees, or {x, y, z, w}), "scale": [1, 1, 1],
//     "template": "Enemies/Base",          start from that template, then apply this entry's values over it
//     "components": [ { "type": "Zombie", "enabled": true,
//                       "fields": { "speed": 2.5, "target": {"ref": "Body/Head"},
//                                   "art": {"ref": "Body", "component": "CharacterArt"},
//                                   "corpse": {"template": "Enemies/Corpse"} } } ],
//     "children": [ ...descriptions... ] }
// Over a template, a component entry applies to the template's n-th component of the same type (or adds one),
// a child entry to the template's child of the same name (or adds one), and a field value replaces the
// template's value of that field whole.
// A reference {"ref": path} names an object relative to the root of the copy ("" or "." is the root itself),
// else by scene path from a root object ("Canvas/MainMenu"). References resolve once every object of the copy
// (or of the scene) exists; then the components get Awake and OnEnable with their fields already set.
// Bad values are logged with file, object and field, and keep their defaults; the rest still loads.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "engine/Fields.h"

namespace engine {

class Scene;
class Transform;

// Where templates live: <dataDir>/templates.
class Templates {
public:
    // Also forgets every cached template.
    static void SetRoot(const std::filesystem::path& dataDir);
    static std::filesystem::path Root();
    static void ClearCache();
};

// A parsed, immutable template description; empty (tests false) when it could not be loaded.
class Template {
public:
    Template() = default;
    // path like "Enemies/Zombie"; cached. A missing or malformed file is logged and gives an empty Template.
    static Template Load(std::string_view path);
    // A template shipped as a resource: <dataDir>/Resources/<resourcePath>.json ("Kits/Urban_Street"). Cached
    // apart from the templates folder; a missing or malformed file is logged and gives an empty Template.
    static Template LoadResource(std::string_view resourcePath);

    explicit operator bool() const { return data != nullptr; }
    bool operator==(const Template& o) const { return data == o.data; }
    const std::string& name() const;   // the description's "name", else the last part of the path
    const std::string& path() const;
    const std::string& file() const;   // as shown in messages ("data/templates/Enemies/Zombie.json")
    const Json& description() const;   // null when empty

    struct Data;

private:
    friend class TemplateAccess;
    std::shared_ptr<const Data> data;
};

// Copies named "<name>(Clone)", made in Scene::Current(). Null for an empty template.
GameObject* Instantiate(const Template& t, Transform* parent = nullptr);
// World position and rotation.
GameObject* Instantiate(const Template& t, const Vector3& position, const Quaternion& rotation,
                        Transform* parent = nullptr);
// Copies a live object as it is now (see LiveCopy).
GameObject* Instantiate(GameObject* original, Transform* parent = nullptr);

namespace detail {

// What one load (a scene, or one Instantiate) may build; past these it logs and leaves the rest out, so a
// template that names itself, or a file nested a hundred thousand deep, cannot exhaust the stack or memory.
inline constexpr int kMaxObjectDepth = 64;
inline constexpr int kMaxObjectsPerLoad = 50000;
inline constexpr size_t kMaxDescriptionBytes = size_t{64} << 20;

// Builds objects from descriptions and finishes them together, so that references see every object built.
class DescriptionBuilder {
public:
    explicit DescriptionBuilder(Scene& scene);
    ~DescriptionBuilder();
    DescriptionBuilder(const DescriptionBuilder&) = delete;
    DescriptionBuilder& operator=(const DescriptionBuilder&) = delete;

    // One root object from an entry of a document that doc keeps alive.
    GameObject* Build(const Json& entry, std::shared_ptr<const void> doc, const std::string& file, Transform* parent);
    GameObject* BuildTemplate(const Template& t, Transform* parent);
    // Reads the fields, resolves references, then delivers Awake and OnEnable to every root built.
    void Finish();

    int Built() const;
    ReadContext& Context();

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};

// A path as shown in messages: from the data folder's own name down ("data/scene/main.json").
std::string DisplayPath(const std::filesystem::path& file);

}  // namespace detail
}  // namespace engine
