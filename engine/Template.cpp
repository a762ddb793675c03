/*
 * Reads JSON object descriptions, caches them and turns them into scene objects. Loading parses a
 * file and has LayoutWriter walk it once into a TemplateLayout, a flat list of steps and fields.
 * DescriptionBuilder replays such a list, or walks the description afresh when there is no usable
 * one, and Finish then reads the field values, runs deferred work and completes the roots. Cached
 * templates live in one static store whose generation number tells when a stored layout is out of
 * date. Field records point into JSON documents and layouts, so the builder holds those until
 * Finish is done with them.
 */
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

namespace detail {
struct TemplateLayout;
std::shared_ptr<const TemplateLayout> LayOutTemplate(const Template::Data& data);
}  // namespace detail

struct Template::Data {
    std::string name, path, file;
    Json json;
    // How a copy is made, when the description has no fault (see TemplateLayout).
    std::shared_ptr<const detail::TemplateLayout> layout;
    // The store's generation when this was loaded. BuildTemplate replays the layout only while the
    // two still match.
    uint64_t generation = 0;
};

// Template befriends this class, which gives the code here access to the private data pointer
// without putting accessors in the header.
class TemplateAccess {
public:
    // Returns a reference to the pointer inside t, so copy it if it has to outlive t.
    static const std::shared_ptr<const Template::Data>& Of(const Template& t) { return t.data; }
    static Template Make(std::shared_ptr<const Template::Data> d) {
        Template t;
        t.data = std::move(d);
        return t;
    }
};

namespace {

constexpr int kMaxTemplateDepth = 16;   // a template naming itself would otherwise never end

// Only templates that loaded are cached. A path that failed is read again on the next request, so
// a file added later is found without clearing the cache.
struct TemplateStore {
    std::filesystem::path dataDir;
    uint64_t generation = 0;   // a cached layout of an older one may name templates since read again
    std::unordered_map<std::string, Template> cache;
};
TemplateStore& Store() {
    static TemplateStore s;
    return s;
}

// The fallbacks are static because the Template accessors return references, which must stay valid
// for an empty Template too.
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
    // Different spellings are brought to one cache key: "/Enemies/Zombie.json" and
    // "Enemies/Zombie" both become "Enemies/Zombie".
    if (path.ends_with(".json")) path.resize(path.size() - 5);
    while (path.starts_with("/")) path.erase(0, 1);
    const std::string key = fromResources ? std::string(kResourceKey) + path : path;
    auto& store = Store();
    if (auto it = store.cache.find(key); it != store.cache.end()) return it->second;

    const char* folder = fromResources ? "Resources" : "templates";
    std::filesystem::path rel(path);
    // Compares whole path parts, so "a/../b" is refused while a name such as "v1..2" passes.
    for (auto& part : rel)
        if (part == "..") {
            why = "template path '" + path + "' leaves the " + folder + " folder";
            return {};
        }
    std::filesystem::path file = (fromResources ? Store().dataDir / "Resources" : Templates::Root()) / (path + ".json");
    std::string shown = detail::DisplayPath(file);
    std::string text, error;
    // An empty path stops before the file is read, so error stays empty and the message ends after
    // the shown path.
    if (path.empty() || !ReadWholeFile(file, text, error, detail::kMaxDescriptionBytes)) {
        why = "missing template '" + path + "' (" + shown + (error.empty() ? "" : ": " + error) + ")";
        return {};
    }
    // A UTF-8 byte order mark is dropped before the text reaches the parser.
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
    data->generation = store.generation;
    // In the cache before it is laid out, so a template that names itself finds itself and stops.
    auto* raw = data.get();
    Template t = TemplateAccess::Make(std::move(data));
    store.cache.emplace(key, t);
    // raw still points at live data, since t and the cache share ownership of it. The layout is
    // filled in through raw because Template itself exposes only const data. Laying out can load
    // further templates and so re-enter LoadTemplate; until this assignment, a lookup of this
    // template sees a null layout.
    raw->layout = detail::LayOutTemplate(*raw);
    return t;
}

}  // namespace

void Templates::SetRoot(const std::filesystem::path& dataDir) {
    // Cache keys are relative to the data folder, so entries read under the old folder have to go
    // when it changes.
    Store().dataDir = dataDir;
    ClearCache();
}
std::filesystem::path Templates::Root() { return Store().dataDir / "templates"; }
void Templates::ClearCache() {
    // Template handles held elsewhere keep their data, as ownership is shared. Raising the
    // generation makes BuildTemplate walk their descriptions again, which picks up nested
    // templates as they are on disk now.
    Store().cache.clear();
    ++Store().generation;
}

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
    // A folder given as "game/data/" has an empty last part after normalizing. Stepping to the
    // parent gives "game/data", whose filename "data" can start the shown path.
    if (dir.filename().empty()) dir = dir.parent_path();
    if (!dir.empty()) {
        auto rel = file.lexically_normal().lexically_relative(dir);
        // With the folder "game/data", the file "game/data/templates/A.json" shows as
        // "data/templates/A.json". A file outside the folder is shown with its full path.
        if (!rel.empty() && *rel.begin() != "..") return (dir.filename() / rel).generic_string();
    }
    return file.generic_string();
}

bool ReadLeaf(const Json& v, Template& out, ReadContext& ctx, const std::string& path) {
    const Json* p = &v;
    // Accepts a bare path string, {"template": path} or null. An object with a second key is not
    // unwrapped and fails the string test below. On failure out keeps its old value; null, bare or
    // wrapped, empties it.
    if (v.is_object() && v.size() == 1 && v.contains("template")) p = &v["template"];
    if (p->is_null()) {
        out = Template();
        return true;
    }
    if (!p->is_string()) return ExpectError(ctx, path, "{\"template\": path} or null"), false;
    std::string why;
    // The unlogged loader is used so that the reason is reported through ctx, together with the
    // file and object being read.
    Template t = LoadTemplate(p->get<std::string>(), why);
    if (!t) {
        ctx.Error(path, why);
        return false;
    }
    out = std::move(t);
    return true;
}

// ---- building ----

// What building one description does, worked out once: every object and component it makes and every value it
// sets, in the order the walk over the description does them, and the fields it reads once all of them exist.
// Making a copy then replays the steps, reading no key of the description; only the fields' own values are read.
struct TemplateLayout {
    enum class Kind : uint8_t { Create, Name, Tag, Layer, Active, Position, Rotation, Scale, AddComponent, Enabled };
    // One action of the replay. Objects and components are named by index, because nothing has
    // been created when the step is written; Make maps the indexes to live pointers. Which of the
    // members below carry a value depends on kind.
    struct Step {
        Kind kind;
        int object = -1;      // Enabled: the component
        int other = -1;       // Create: the parent object, -1 for the load's parent; AddComponent: the component
        bool flag = false;
        int number = 0;
        Vector3 vector;
        Quaternion rotation;
        std::string text;
        const ComponentRegistry::Entry* type = nullptr;
    };
    // A field value to be read in Finish. value points into a parsed document and file and object
    // are copies, so a message can still name its source after the walk is over.
    struct Field {
        int component;
        const ComponentRegistry::Entry* type;
        const FieldTable::Entry* entry;   // null when the type has no field of that name
        std::string path;                 // "Type.field", as messages show it
        const Json* value;
        std::string file, object;
        // Index of the object at which relative references in this value start.
        int refRoot;
    };
    std::vector<Step> steps;
    std::vector<Field> fields;
    // The documents the values live in (other than the template's own, which holds this layout).
    std::vector<std::shared_ptr<const void>> docs;
    // Doubles as the next free index. The root takes 0 and a child is numbered after its parent,
    // so during a replay the parent already exists.
    int objects = 0;
    int components = 0;
};

namespace {

using Layout = TemplateLayout;

// One description being applied to an object, with its source. Several can be stacked on the same
// object: the template first, then the entry that names it. It has nothing to do with the "layer"
// key.
struct Layer {
    std::shared_ptr<const void> doc;   // keeps node alive
    const Json* node;
    std::string file;
    int refRoot;                        // where the layer's references start
};

// Walks a description as the builder would, writing its steps into a Layout.
class LayoutWriter {
public:
    // count: objects the load has made so far; full: whether it already said it was full.
    LayoutWriter(Layout& out, ReadContext& ctx, int count, bool& full, const void* ownDoc)
        : out(out), ctx(ctx), count(count), full(full), ownDoc(ownDoc) {}

    // The root object; -1 when the load has no room left.
    int Root(const std::string& name, const Layer& layer) {
        int root = Create(name, -1);
        if (root < 0) return -1;
        // The caller's refRoot is replaced by the new root, so references in this description
        // start at the object made here.
        Apply(root, Layer{layer.doc, layer.node, layer.file, root}, true, 0, 0, nullptr);
        return root;
    }

private:
    // Stands in for an object that does not exist yet. Its name, children and components let later
    // descriptions be merged with what the templates under them planned.
    struct Node {
        std::string name;
        std::vector<int> children;
        std::vector<std::pair<const ComponentRegistry::Entry*, int>> made;
    };
    Layout& out;
    ReadContext& ctx;
    int count;
    bool& full;
    const void* ownDoc;
    std::vector<Node> nodes;
    // Maps a component index and field name to the position in out.fields, so that an outer
    // description can overwrite a template's value.
    std::map<std::pair<int, std::string>, size_t> fieldIndex;

    // The returned reference is good only until the next Add, which may reallocate the vector. Set
    // the members at once and don't hold on to it.
    Layout::Step& Add(Layout::Kind kind, int object) {
        Layout::Step& s = out.steps.emplace_back();
        s.kind = kind;
        s.object = object;
        return s;
    }

    void Keep(const std::shared_ptr<const void>& doc) {
        // A layout is owned by its template's data. If it also owned that data, the two would keep
        // each other alive and never be freed.
        if (doc.get() == ownDoc) return;
        for (auto& d : out.docs)
            if (d == doc) return;
        out.docs.push_back(doc);
    }

    // -1 once the load has made as many objects as one load may.
    int Create(const std::string& name, int parent) {
        // count starts at what the load has built already, so the limit covers its roots together.
        // full is shared with the caller, which keeps the message to one per load.
        if (count >= kMaxObjectsPerLoad) {
            if (!full) ctx.Error("", "more than " + std::to_string(kMaxObjectsPerLoad) +
                                         " objects in one load; the rest are left out");
            full = true;
            return -1;
        }
        ++count;
        // objects and nodes grow together, so an id indexes both.
        int id = out.objects++;
        nodes.push_back(Node{name, {}, {}});
        if (parent >= 0) nodes[static_cast<size_t>(parent)].children.push_back(id);
        Layout::Step& s = Add(Layout::Kind::Create, id);
        s.other = parent;
        s.text = name;
        return id;
    }

    void SetName(int object, const std::string& name) {
        // The planned name is updated along with the step, because child matching and message
        // labels read it from the node.
        nodes[static_cast<size_t>(object)].name = name;
        Add(Layout::Kind::Name, object).text = name;
    }

    // The path shown in messages is carried down from the parent, not rebuilt from the root for every object.
    std::string LabelOf(int object, const std::string* parentLabel) const {
        const std::string& name = nodes[static_cast<size_t>(object)].name;
        return parentLabel ? *parentLabel + "/" + name : name;
    }

    // Sets the file and object that the messages following it will carry. Applying a nested
    // description moves both, so callers set them again afterwards.
    void Where(const Layer& layer, const std::string& label) {
        ctx.file = layer.file;
        ctx.object = label;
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

public:
    // The name an entry gives its object, before anything is applied.
    static std::string EntryName(const Json& e) {
        auto n = e.find("name");
        if (n != e.end() && n->is_string()) return n->get<std::string>();
        auto t = e.find("template");
        if (t != e.end() && t->is_string()) {
            std::string why;
            // The name is needed early, to match the entry with an existing child. A failed load
            // is dropped here, since Apply loads the same path again and reports it.
            if (Template tp = LoadTemplate(t->get<std::string>(), why)) return tp.name();
        }
        return "GameObject";
    }

private:
    // depth counts templates applied to one object; level is the object's depth below the load's root.
    void Apply(int go, const Layer& layer, bool followTemplate, int depth, int level, const std::string* parentLabel) {
        // The order decides who wins: the named template goes on first, then this description's
        // own keys, then its components and children. Later steps override earlier ones in the
        // replay.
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
                Keep(data);
                // For {"template": "Enemies/Zombie", "name": "Boss"} the object is created as
                // "Boss", renamed to the template's name here, and set back to "Boss" by the key
                // loop below.
                SetName(go, tp.name());
                // refRoot becomes go, so the template's references start at its own top object
                // wherever it is nested. level stays the same, because this is still the same
                // object.
                Apply(go, Layer{data, &data->json, data->file, go}, true, depth + 1, level, nullptr);
                Where(layer, LabelOf(go, parentLabel));
            }
        }
        for (auto& [key, v] : d.items()) {
            if (key == "name") {
                if (v.is_string())
                    SetName(go, v.get<std::string>());
                else
                    ctx.Error(key, "expected a string");
            } else if (key == "tag") {
                std::string tag;
                // A step is written only when the value reads well. A bad one is reported and
                // leaves whatever the template or the default gave.
                if (detail::ReadLeaf(v, tag, ctx, key)) Add(Layout::Kind::Tag, go).text = std::move(tag);
            } else if (key == "layer") {
                long long l;
                if (detail::ReadInteger(v, 0, 31, l, ctx, key)) Add(Layout::Kind::Layer, go).number = static_cast<int>(l);
            } else if (key == "active") {
                bool a = true;
                if (detail::ReadLeaf(v, a, ctx, key)) Add(Layout::Kind::Active, go).flag = a;
            } else if (key == "position") {
                Vector3 p;
                if (detail::ReadLeaf(v, p, ctx, key)) Add(Layout::Kind::Position, go).vector = p;
            } else if (key == "rotation") {
                Quaternion r;
                if (detail::ReadLeaf(v, r, ctx, key)) Add(Layout::Kind::Rotation, go).rotation = r;
            } else if (key == "scale") {
                Vector3 sc;
                if (detail::ReadLeaf(v, sc, ctx, key)) Add(Layout::Kind::Scale, go).vector = sc;
            } else if (key != "template" && key != "components" && key != "children") {
                ctx.Error(key, "unknown key");
            }
        }
        if (auto c = d.find("components"); c != d.end()) ApplyComponents(go, layer, *c);
        if (auto c = d.find("children"); c != d.end()) {
            // The label is built again because the key loop may have renamed the object.
            std::string label = LabelOf(go, parentLabel);
            Where(layer, label);
            ApplyChildren(go, layer, *c, depth, level, label);
        }
    }

    void ApplyComponents(int go, const Layer& layer, const Json& list) {
        if (!list.is_array()) {
            ctx.Error("components", "expected an array");
            return;
        }
        auto existing = nodes[static_cast<size_t>(go)].made;   // from the templates under this layer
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
            int comp = -1;
            // Entries are paired by their order within a type. If the template made one
            // SphereCollider and this list has two, the first entry has k = 0 and changes that
            // one; the second has k = 1, finds no match and adds another.
            int k = seen[entry]++;
            for (auto& [en, c] : existing)
                if (en == entry && k-- == 0) {
                    comp = c;
                    break;
                }
            if (comp < 0) {
                comp = out.components++;
                Layout::Step& s = Add(Layout::Kind::AddComponent, go);
                s.other = comp;
                s.type = entry;
                nodes[static_cast<size_t>(go)].made.push_back({entry, comp});
            }
            for (auto& [key, v] : e.items()) {
                if (key == "type") continue;
                if (key == "enabled") {
                    bool on = true;
                    // This kind of step stores a component index in object, which Make has to
                    // treat apart from the rest.
                    if (detail::ReadLeaf(v, on, ctx, typeName + ".enabled")) Add(Layout::Kind::Enabled, comp).flag = on;
                } else if (key == "fields") {
                    if (!v.is_object()) {
                        ctx.Error(typeName + ".fields", "expected an object of fields");
                        continue;
                    }
                    for (auto& [name, value] : v.items()) AddField(comp, entry, name, value, layer);
                } else {
                    ctx.Error(typeName + "." + key, "unknown key (fields go under \"fields\")");
                }
            }
        }
    }

    // Fields are read once the whole copy is laid out, the outermost description's value winning.
    void AddField(int comp, const ComponentRegistry::Entry* type, const std::string& name, const Json& value,
                  const Layer& layer) {
        // An unknown field name gives a null entry and is still recorded. It is reported when the
        // fields are read, so it does not count as a fault in the layout, and each copy reports
        // it.
        Layout::Field f{comp,       type,        type->table().FindField(name), type->name + "." + name,
                        &value,     layer.file,  ctx.object,                    layer.refRoot};
        auto key = std::make_pair(comp, name);
        if (auto it = fieldIndex.find(key); it != fieldIndex.end())
            out.fields[it->second] = std::move(f);
        else {
            fieldIndex.emplace(key, out.fields.size());
            out.fields.push_back(std::move(f));
        }
    }

    void ApplyChildren(int go, const Layer& layer, const Json& list, int depth, int level, const std::string& label) {
        if (!list.is_array()) {
            ctx.Error("children", "expected an array");
            return;
        }
        if (list.empty()) return;
        // The root is at level 0, so objects at level 64 are still made and their children are
        // not. An empty list has already returned and gives no message.
        if (level + 1 > kMaxObjectDepth) {
            ctx.Error("children", "objects nest deeper than " + std::to_string(kMaxObjectDepth) +
                                      " levels; these children are left out");
            return;
        }
        // A copy taken before the loop adds children. Two entries both named "Crate" therefore
        // make two objects when the template has none, instead of the second changing the first.
        std::vector<int> existing = nodes[static_cast<size_t>(go)].children;
        for (size_t i = 0; i < list.size(); ++i) {
            const Json& e = list[i];
            std::string name = e.is_object() ? EntryName(e) : "GameObject";
            int child = -1;
            for (auto& x : existing)
                if (x >= 0 && nodes[static_cast<size_t>(x)].name == name) {
                    child = x;
                    x = -1;   // each template child takes one entry
                    break;
                }
            if (child < 0) child = Create(name, go);
            // The load is full, so the rest of this list is skipped, including entries that would
            // only have changed an existing child.
            if (child < 0) return;
            // The child keeps the layer's refRoot, so references have the same start throughout
            // one description. depth is passed on, not reset, so templates met on the way down
            // from the root count together toward kMaxTemplateDepth.
            Apply(child, Layer{layer.doc, &e, layer.file, layer.refRoot}, true, depth, level + 1, &label);
            Where(layer, label);
        }
    }
};

}  // namespace

// A template's own layout, worked out as it is loaded (quietly: a template with a fault has none, and each copy
// of it walks its description again, saying what is wrong).
std::shared_ptr<const TemplateLayout> LayOutTemplate(const Template::Data& data) {
    auto layout = std::make_shared<Layout>();
    ReadContext quiet;
    quiet.quiet = true;
    bool full = false;
    LayoutWriter w(*layout, quiet, 0, full, &data);
    // No doc is passed, because the data that will own this layout already keeps the JSON alive.
    w.Root(data.name, Layer{nullptr, &data.json, data.file, 0});
    // With a null layout, BuildTemplate walks the description using the builder's own context,
    // which reports what was kept quiet here.
    if (quiet.errors > 0 || full) return nullptr;
    return layout;
}

// State of one load. Several roots may be built before the single Finish, and they share the
// object count, the message context and the pending fields. ctx holds a pointer to roots, so an
// Impl has to stay where it was constructed.
struct DescriptionBuilder::Impl {
    Scene& scene;
    ReadContext ctx;
    int built = 0;
    bool full = false;
    std::vector<GameObject*> roots;
    struct Pending {
        const Layout::Field* field;
        Component* comp;
        GameObject* refRoot;
    };
    std::vector<Pending> pending;
    std::vector<std::shared_ptr<const void>> kept;   // the layouts and documents pending fields point into
    // Index tables for the layout being replayed, refilled by each Make. Pending entries copy the
    // pointers they need and do not depend on them later.
    std::vector<GameObject*> objects;
    std::vector<Component*> components;

    explicit Impl(Scene& s) : scene(s) {
        ctx.scene = &s;
        ctx.builtRoots = &roots;
    }

    // Makes what the layout says; null when it has no object.
    GameObject* Make(const Layout& layout, Transform* parent) {
        // A walk that found the load already full made no root and leaves an empty layout.
        if (layout.objects == 0) return nullptr;
        objects.assign(static_cast<size_t>(layout.objects), nullptr);
        components.assign(static_cast<size_t>(layout.components), nullptr);
        for (const Layout::Step& s : layout.steps) {
            // In an Enabled step, object is a component index and could lie outside the objects
            // table.
            GameObject* go = s.kind == Layout::Kind::Enabled ? nullptr : objects[static_cast<size_t>(s.object)];
            switch (s.kind) {
                case Layout::Kind::Create:
                    objects[static_cast<size_t>(s.object)] = scene.CreateGameObject(
                        s.text, s.other < 0 ? parent : objects[static_cast<size_t>(s.other)]->transform(), true);
                    break;
                case Layout::Kind::Name: go->name = s.text; break;
                case Layout::Kind::Tag: go->tag = s.text; break;
                case Layout::Kind::Layer: go->layer = s.number; break;
                case Layout::Kind::Active: go->SetActive(s.flag); break;
                case Layout::Kind::Position: go->transform()->SetLocalPosition(s.vector); break;
                case Layout::Kind::Rotation: go->transform()->SetLocalRotation(s.rotation); break;
                case Layout::Kind::Scale: go->transform()->SetLocalScale(s.vector); break;
                case Layout::Kind::AddComponent:
                    components[static_cast<size_t>(s.other)] = go->AddComponentInstance(s.type->create());
                    break;
                case Layout::Kind::Enabled: components[static_cast<size_t>(s.object)]->SetEnabled(s.flag); break;
            }
        }
        built += layout.objects;
        roots.push_back(objects[0]);
        // Values are not read yet, as a reference may name an object that a later Build makes. The
        // stored address of f stays valid because the layout is finished and held through kept.
        for (const Layout::Field& f : layout.fields)
            pending.push_back({&f, components[static_cast<size_t>(f.component)],
                               objects[static_cast<size_t>(f.refRoot)]});
        return objects[0];
    }

    // Walks the description now, saying what is wrong with it, and makes it.
    GameObject* WalkAndMake(const std::string& name, const Layer& layer, Transform* parent) {
        auto layout = std::make_shared<Layout>();
        // Passing built and full carries the load's limit into this walk. With no own document
        // given, the layout keeps hold of every template it draws on.
        LayoutWriter w(*layout, ctx, built, full, nullptr);
        w.Root(name, layer);
        // The pending fields made below point into this layout, and it in turn owns the template
        // documents their values live in.
        kept.push_back(layout);
        return Make(*layout, parent);
    }

    void Finish() {
        for (auto& p : pending) {
            const Layout::Field& f = *p.field;
            ctx.file = f.file;
            ctx.object = f.object;
            // Each field has its own reference root, so file, object and root are set again before
            // every read.
            ctx.refRoot = p.refRoot;
            void* obj = f.type->cast(p.comp);
            if (obj && f.entry)
                f.entry->read(obj, *f.value, ctx, f.path);
            else
                ctx.Error(f.path, "unknown field");
        }
        pending.clear();
        // Runs after the last field of the last root has been read. The documents are let go only
        // after that.
        ctx.RunDeferred();
        kept.clear();
        // The list is moved out first, so the loop stays valid even if roots changes while objects
        // are being completed.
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
    std::string name = entry.is_object() ? LayoutWriter::EntryName(entry) : "GameObject";
    // entry must lie inside doc: its address is stored with the fields, and this shared pointer
    // keeps it valid until Finish.
    impl->kept.push_back(doc);
    return impl->WalkAndMake(name, Layer{std::move(doc), &entry, file, 0}, parent);
}

GameObject* DescriptionBuilder::BuildTemplate(const Template& t, Transform* parent) {
    auto& data = TemplateAccess::Of(t);
    if (!data) return nullptr;
    GameObject* go = nullptr;
    // The replay makes a template whole or not at all, so it is used only if everything fits. With
    // 49990 objects built and 20 in the layout, the walk is taken instead, makes the first 10 and
    // reports the limit.
    if (data->layout && data->generation == Store().generation &&
        impl->built + data->layout->objects <= kMaxObjectsPerLoad) {
        impl->kept.push_back(data);
        go = impl->Make(*data->layout, parent);
    } else {
        impl->kept.push_back(data);
        go = impl->WalkAndMake(t.name(), Layer{data, &data->json, data->file, 0}, parent);
    }
    // Only the live root gets the suffix; the shared layout keeps the plain name for the next
    // copy.
    if (go) go->name += "(Clone)";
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
    // Finish must run before the return, or the copy would be handed out with its fields unread.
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
        // The pose is set before Finish, so it is in place when the object's construction is
        // completed. It replaces the position and rotation from the template.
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
