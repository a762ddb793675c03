#include "engine/Template.h"

#include <map>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "engine/ComponentRegistry.h"
#include "engine/JsonReader.h"
#include "engine/LiveCopy.h"
#include "engine/Log.h"
#include "engine/PersistentData.h"
#include "engine/Quaternion.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "engine/Vector3.h"

namespace engine {

struct Template::Data {
    std::string name, path, file;
    Json json;
};

class TemplateAccess {
public:
    static const std::shared_ptr<const Template::Data>& Of(const Template& t) { return t.data; }
    static Template Make(std::shared_ptr<const Template::Data> d) {
        Template t;
        t.data = std::move(d);
        return t;
    }
};

namespace {

constexpr int kMaxTemplateDepth = 16;   // a template naming itself would otherwise never end

struct TemplateStore {
    std::filesystem::path dataDir;
    std::unordered_map<std::string, Template> cache;
};
TemplateStore& Store() {
    static TemplateStore s;
    return s;
}

const Json& NullJson() {
    static const Json j;
    return j;
}
const std::string& EmptyString() {
    static const std::string s;
    return s;
}

// Resource templates are cached under this prefix, which no templates-folder path can start with.
constexpr std::string_view kResourceKey = "?Resources/";

// Loads without logging; why says what went wrong. fromResources: the path is a resource path.
Template LoadTemplate(std::string_view rawPath, std::string& why, bool fromResources = false) {
    std::string path(rawPath);
    if (path.ends_with(".json")) path.resize(path.size() - 5);
    while (path.starts_with("/")) path.erase(0, 1);
    const std::string key = fromResources ? std::string(kResourceKey) + path : path;
    auto& store = Store();
    if (auto it = store.cache.find(key); it != store.cache.end()) return it->second;

    const char* folder = fromResources ? "Resources" : "templates";
    std::filesystem::path rel(path);
    for (auto& part : rel)
        if (part == "..") {
            why = "template path '" + path + "' leaves the " + folder + " folder";
            return {};
        }
    std::filesystem::path file = (fromResources ? Store().dataDir / "Resources" : Templates::Root()) / (path + ".json");
    std::string shown = detail::DisplayPath(file);
    std::string text, error;
    if (path.empty() || !ReadWholeFile(file, text, error, detail::kMaxDescriptionBytes)) {
        why = "missing template '" + path + "' (" + shown + (error.empty() ? "" : ": " + error) + ")";
        return {};
    }
    if (text.starts_with("\xEF\xBB\xBF")) text.erase(0, 3);

    auto data = std::make_shared<Template::Data>();
    auto json = JsonReader::Parse(text, error);
    if (!json) {
        why = "template '" + path + "' is malformed: " + shown + ": " + error;
        return {};
    }
    data->json = std::move(*json);
    if (!data->json.is_object()) {
        why = "template '" + path + "' is malformed: " + shown + ": expected one object";
        return {};
    }
    data->path = path;
    data->file = shown;
    auto n = data->json.find("name");
    if (n != data->json.end() && n->is_string())
        data->name = n->get<std::string>();
    else
        data->name = rel.filename().string();
    Template t = TemplateAccess::Make(std::move(data));
    store.cache.emplace(key, t);
    return t;
}

}  // namespace

void Templates::SetRoot(const std::filesystem::path& dataDir) {
    Store().dataDir = dataDir;
    ClearCache();
}
std::filesystem::path Templates::Root() { return Store().dataDir / "templates"; }
void Templates::ClearCache() { Store().cache.clear(); }

Template Template::Load(std::string_view path) {
    std::string why;
    Template t = LoadTemplate(path, why);
    if (!t) Debug::LogError("[Scene] " + why);
    return t;
}

Template Template::LoadResource(std::string_view resourcePath) {
    std::string why;
    Template t = LoadTemplate(resourcePath, why, true);
    if (!t) Debug::LogError("[Resources] " + why);
    return t;
}

const std::string& Template::name() const { return data ? data->name : EmptyString(); }
const std::string& Template::path() const { return data ? data->path : EmptyString(); }
const std::string& Template::file() const { return data ? data->file : EmptyString(); }
const Json& Template::description() const { return data ? data->json : NullJson(); }

namespace detail {

std::string DisplayPath(const std::filesystem::path& file) {
    auto dir = Store().dataDir.lexically_normal();
    if (dir.filename().empty()) dir = dir.parent_path();
    if (!dir.empty()) {
        auto rel = file.lexically_normal().lexically_relative(dir);
        if (!rel.empty() && *rel.begin() != "..") return (dir.filename() / rel).generic_string();
    }
    return file.generic_string();
}

bool ReadLeaf(const Json& v, Template& out, ReadContext& ctx, const std::string& path) {
    const Json* p = &v;
    if (v.is_object() && v.size() == 1 && v.contains("template")) p = &v["template"];
    if (p->is_null()) {
        out = Template();
        return true;
    }
    if (!p->is_string()) return ExpectError(ctx, path, "{\"template\": path} or null"), false;
    std::string why;
    Template t = LoadTemplate(p->get<std::string>(), why);
    if (!t) {
        ctx.Error(path, why);
        return false;
    }
    out = std::move(t);
    return true;
}

// ---- building ----

namespace {
struct Layer {
    std::shared_ptr<const void> doc;   // keeps node alive
    const Json* node;
    std::string file;
    Ref<GameObject> refRoot;            // where the layer's references start
};
}  // namespace

struct DescriptionBuilder::Impl {
    Scene& scene;
    ReadContext ctx;
    int built = 0;
    bool full = false;
    std::vector<GameObject*> roots;
    std::unordered_map<GameObject*, std::vector<std::pair<const ComponentRegistry::Entry*, Component*>>> made;
    struct PendingField {
        Component* comp;
        const ComponentRegistry::Entry* type;
        std::string name;
        const Json* value;
        std::string file, object;
        GameObject* refRoot;
    };
    std::vector<PendingField> pending;
    std::map<std::pair<Component*, std::string>, size_t> pendingIndex;

    explicit Impl(Scene& s) : scene(s) {
        ctx.scene = &s;
        ctx.builtRoots = &roots;
    }

    // Null once this load has made as many objects as one load may.
    GameObject* Create(const std::string& name, Transform* parent) {
        if (built >= kMaxObjectsPerLoad) {
            if (!full) ctx.Error("", "more than " + std::to_string(kMaxObjectsPerLoad) +
                                         " objects in one load; the rest are left out");
            full = true;
            return nullptr;
        }
        ++built;
        return scene.CreateGameObject(name, parent, true);
    }

    // The path shown in messages is carried down from the parent, not rebuilt from the root for every object.
    static std::string LabelOf(GameObject* go, const std::string* parentLabel) {
        return parentLabel ? *parentLabel + "/" + go->name : go->name;
    }

    void Where(const Layer& layer, const std::string& label) {
        ctx.file = layer.file;
        ctx.object = label;
        ctx.refRoot = layer.refRoot.get();
    }

    Template LoadNamed(const Json& v, const std::string& field) {
        if (!v.is_string()) {
            ctx.Error(field, "expected a template path");
            return {};
        }
        std::string why;
        Template t = LoadTemplate(v.get<std::string>(), why);
        if (!t) ctx.Error(field, why);
        return t;
    }

    // The name an entry gives its object, before anything is applied.
    static std::string EntryName(const Json& e) {
        auto n = e.find("name");
        if (n != e.end() && n->is_string()) return n->get<std::string>();
        auto t = e.find("template");
        if (t != e.end() && t->is_string()) {
            std::string why;
            if (Template tp = LoadTemplate(t->get<std::string>(), why)) return tp.name();
        }
        return "GameObject";
    }

    // depth counts templates applied to one object; level is the object's depth below the load's root.
    void Apply(GameObject* go, const Layer& layer, bool followTemplate, int depth, int level,
               const std::string* parentLabel) {
        const Json& d = *layer.node;
        Where(layer, LabelOf(go, parentLabel));
        if (!d.is_object()) {
            ctx.Error("", "expected an object description");
            return;
        }
        if (auto t = d.find("template"); followTemplate && t != d.end()) {
            if (depth >= kMaxTemplateDepth) {
                ctx.Error("template", "templates nest too deep (does one name itself?)");
            } else if (Template tp = LoadNamed(*t, "template")) {
                auto& data = TemplateAccess::Of(tp);
                go->name = tp.name();
                Apply(go, Layer{data, &data->json, data->file, go}, true, depth + 1, level, nullptr);
                Where(layer, LabelOf(go, parentLabel));
            }
        }
        Transform* tr = go->transform();
        for (auto& [key, v] : d.items()) {
            if (key == "name") {
                if (v.is_string())
                    go->name = v.get<std::string>();
                else
                    ctx.Error(key, "expected a string");
            } else if (key == "tag") {
                detail::ReadLeaf(v, go->tag, ctx, key);
            } else if (key == "layer") {
                long long l;
                if (detail::ReadInteger(v, 0, 31, l, ctx, key)) go->layer = static_cast<int>(l);
            } else if (key == "active") {
                bool a = true;
                if (detail::ReadLeaf(v, a, ctx, key)) go->SetActive(a);
            } else if (key == "position") {
                detail::ReadLeaf(v, tr->localPosition, ctx, key);
            } else if (key == "rotation") {
                detail::ReadLeaf(v, tr->localRotation, ctx, key);
            } else if (key == "scale") {
                detail::ReadLeaf(v, tr->localScale, ctx, key);
            } else if (key != "template" && key != "components" && key != "children") {
                ctx.Error(key, "unknown key");
            }
        }
        if (auto c = d.find("components"); c != d.end()) ApplyComponents(go, layer, *c);
        if (auto c = d.find("children"); c != d.end()) {
            std::string label = LabelOf(go, parentLabel);
            Where(layer, label);
            ApplyChildren(go, layer, *c, depth, level, label);
        }
    }

    void ApplyComponents(GameObject* go, const Layer& layer, const Json& list) {
        if (!list.is_array()) {
            ctx.Error("components", "expected an array");
            return;
        }
        auto existing = made[go];   // from the templates under this layer
        std::map<const ComponentRegistry::Entry*, int> seen;
        for (size_t i = 0; i < list.size(); ++i) {
            const Json& e = list[i];
            std::string where = "components[" + std::to_string(i) + "]";
            auto type = e.is_object() ? e.find("type") : e.end();
            if (!e.is_object() || type == e.end() || !type->is_string()) {
                ctx.Error(where, "expected {\"type\": name, ...}");
                continue;
            }
            const std::string& typeName = type->get_ref<const std::string&>();
            const ComponentRegistry::Entry* entry = ComponentRegistry::Find(typeName);
            if (!entry) {
                ctx.Error(where, "unknown component type '" + typeName + "'");
                continue;
            }
            Component* comp = nullptr;
            int k = seen[entry]++;
            for (auto& [en, c] : existing)
                if (en == entry && k-- == 0) {
                    comp = c;
                    break;
                }
            if (!comp) {
                auto sp = entry->create();
                comp = go->AddComponentInstance(std::move(sp));
                made[go].push_back({entry, comp});
            }
            for (auto& [key, v] : e.items()) {
                if (key == "type") continue;
                if (key == "enabled") {
                    bool on = true;
                    if (detail::ReadLeaf(v, on, ctx, typeName + ".enabled")) comp->SetEnabled(on);
                } else if (key == "fields") {
                    if (!v.is_object()) {
                        ctx.Error(typeName + ".fields", "expected an object of fields");
                        continue;
                    }
                    for (auto& [name, value] : v.items()) AddPending(comp, entry, name, value, go, layer);
                } else {
                    ctx.Error(typeName + "." + key, "unknown key (fields go under \"fields\")");
                }
            }
        }
    }

    // Fields are read once the whole copy is laid out, the outermost description's value winning.
    void AddPending(Component* comp, const ComponentRegistry::Entry* type, const std::string& name, const Json& value,
                    GameObject* go, const Layer& layer) {
        PendingField p{comp, type, name, &value, layer.file, ctx.object, layer.refRoot.get()};
        auto key = std::make_pair(comp, name);
        if (auto it = pendingIndex.find(key); it != pendingIndex.end())
            pending[it->second] = std::move(p);
        else {
            pendingIndex.emplace(key, pending.size());
            pending.push_back(std::move(p));
        }
    }

    void ApplyChildren(GameObject* go, const Layer& layer, const Json& list, int depth, int level,
                       const std::string& label) {
        if (!list.is_array()) {
            ctx.Error("children", "expected an array");
            return;
        }
        if (list.empty()) return;
        if (level + 1 > kMaxObjectDepth) {
            ctx.Error("children", "objects nest deeper than " + std::to_string(kMaxObjectDepth) +
                                      " levels; these children are left out");
            return;
        }
        std::vector<GameObject*> existing;
        for (int i = 0; i < go->transform()->childCount(); ++i) existing.push_back(go->transform()->GetChild(i)->gameObject());
        for (size_t i = 0; i < list.size(); ++i) {
            const Json& e = list[i];
            std::string name = e.is_object() ? EntryName(e) : "GameObject";
            GameObject* child = nullptr;
            for (auto& x : existing)
                if (x && x->name == name) {
                    child = x;
                    x = nullptr;   // each template child takes one entry
                    break;
                }
            if (!child) child = Create(name, go->transform());
            if (!child) return;
            Apply(child, Layer{layer.doc, &e, layer.file, layer.refRoot}, true, depth, level + 1, &label);
            Where(layer, label);
        }
    }

    void Finish() {
        for (auto& p : pending) {
            ctx.file = p.file;
            ctx.object = p.object;
            ctx.refRoot = p.refRoot;
            ComponentRegistry::ReadField(p.comp, *p.type, p.name, *p.value, ctx, p.type->name + "." + p.name);
        }
        pending.clear();
        pendingIndex.clear();
        ctx.RunDeferred();
        auto list = std::move(roots);
        roots.clear();
        for (GameObject* r : list) scene.FinishConstruction(r);
    }
};

DescriptionBuilder::DescriptionBuilder(Scene& scene) : impl(std::make_unique<Impl>(scene)) {}
DescriptionBuilder::~DescriptionBuilder() = default;
int DescriptionBuilder::Built() const { return impl->built; }
ReadContext& DescriptionBuilder::Context() { return impl->ctx; }
void DescriptionBuilder::Finish() { impl->Finish(); }

GameObject* DescriptionBuilder::Build(const Json& entry, std::shared_ptr<const void> doc, const std::string& file,
                                      Transform* parent) {
    GameObject* go = impl->Create(entry.is_object() ? Impl::EntryName(entry) : "GameObject", parent);
    if (!go) return nullptr;
    impl->roots.push_back(go);
    impl->Apply(go, Layer{std::move(doc), &entry, file, go}, true, 0, 0, nullptr);
    return go;
}

GameObject* DescriptionBuilder::BuildTemplate(const Template& t, Transform* parent) {
    auto& data = TemplateAccess::Of(t);
    if (!data) return nullptr;
    GameObject* go = impl->Create(t.name(), parent);
    if (!go) return nullptr;
    impl->roots.push_back(go);
    impl->Apply(go, Layer{data, &data->json, data->file, go}, true, 0, 0, nullptr);
    go->name += "(Clone)";
    return go;
}

}  // namespace detail

GameObject* Instantiate(const Template& t, Transform* parent) {
    if (!t) {
        Debug::LogError("[Scene] Instantiate: the template is none");
        return nullptr;
    }
    detail::DescriptionBuilder b(Scene::Current());
    GameObject* go = b.BuildTemplate(t, parent);
    b.Finish();
    return go;
}

GameObject* Instantiate(const Template& t, const Vector3& position, const Quaternion& rotation, Transform* parent) {
    if (!t) {
        Debug::LogError("[Scene] Instantiate: the template is none");
        return nullptr;
    }
    detail::DescriptionBuilder b(Scene::Current());
    GameObject* go = b.BuildTemplate(t, parent);
    if (go) {
        go->transform()->SetPosition(position);
        go->transform()->SetRotation(rotation);
    }
    b.Finish();
    return go;
}

GameObject* Instantiate(GameObject* original, Transform* parent) {
    if (!original) {
        Debug::LogError("[Scene] Instantiate: the object to copy is none");
        return nullptr;
    }
    return LiveCopy::Make(original, parent);
}

}  // namespace engine
