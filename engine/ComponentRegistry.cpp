/*
 * Keeps one process-wide table of component types and answers creation, lookup, method calls and
 * field reads from it. AddEntry fills two maps: the entries live in the name map, and the type map
 * leads from a C++ type to a name in it. A lookup by object tries the object's exact type first,
 * then each entry's cast in name order.
 */
#include "engine/ComponentRegistry.h"

#include <algorithm>
#include <map>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "engine/Log.h"

namespace engine {

namespace {
struct Registry {
    // std::less<> lets Find search with a string_view without building a string. Entries are not
    // erased and map nodes don't move, so the pointers handed out stay valid as more types
    // register.
    std::map<std::string, ComponentRegistry::Entry, std::less<>> byName;
    std::unordered_map<std::type_index, std::string> byType;
};
// Filled from static initialisers in other files, so it is made on first use.
Registry& Reg() {
    static Registry r;
    return r;
}
}  // namespace

std::string detail::UnqualifiedName(std::string_view name) {
    // "ui::Button" has its last "::" at 2, so four characters go and "Button" is left. A name
    // without "::" stays whole.
    auto pos = name.rfind("::");
    if (pos != std::string_view::npos) name.remove_prefix(pos + 2);
    while (!name.empty() && name.front() == ' ') name.remove_prefix(1);
    while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
    return std::string(name);
}

bool ComponentRegistry::AddEntry(Entry entry) {
    auto& r = Reg();
    // The same type under the same name again returns false without a log; only a different type
    // is reported.
    if (auto it = r.byName.find(entry.name); it != r.byName.end()) {
        if (it->second.type != entry.type)
            Debug::LogError("[Scene] component type name '" + entry.name + "' is registered twice; the first stays");
        return false;
    }
    // emplace keeps an existing key, so a type registered under two names can be created by
    // either, but EntryOf gives the first.
    r.byType.emplace(entry.type, entry.name);
    // The key is copied out first because entry itself is moved into the map.
    std::string name = entry.name;
    r.byName.emplace(std::move(name), std::move(entry));
    return true;
}

const ComponentRegistry::Entry* ComponentRegistry::Find(std::string_view name) {
    auto& r = Reg();
    auto it = r.byName.find(name);
    return it == r.byName.end() ? nullptr : &it->second;
}

std::shared_ptr<Component> ComponentRegistry::Create(std::string_view name) {
    const Entry* e = Find(name);
    return e ? e->create() : nullptr;
}

bool ComponentRegistry::Has(std::string_view name) { return Find(name) != nullptr; }

std::vector<std::string> ComponentRegistry::Names() {
    std::vector<std::string> out;
    for (auto& [name, e] : Reg().byName) out.push_back(name);
    return out;
}

const ComponentRegistry::Entry* ComponentRegistry::EntryOf(const Component* c) {
    if (!c) return nullptr;
    auto& r = Reg();
    if (auto it = r.byType.find(typeid(*c)); it != r.byType.end()) return Find(it->second);
    // An unregistered subclass answers to its registered base.
    auto* mc = const_cast<Component*>(c);
    // Entries are tried in name order, so with two matching bases the alphabetically first wins,
    // however close the other is.
    for (auto& [name, e] : r.byName)
        if (e.cast(mc)) return &e;
    return nullptr;
}

namespace {
// c's own type first; an unregistered subclass answers to any registered base that has the method.
const FieldTable::MethodEntry* FindMethod(const Component* c, std::string_view method,
                                          const ComponentRegistry::Entry*& owner) {
    if (!c) return nullptr;
    auto& r = Reg();
    if (auto it = r.byType.find(typeid(*c)); it != r.byType.end()) {
        // For a registered type its own table is the final answer; its bases are not searched.
        owner = ComponentRegistry::Find(it->second);
        return owner ? owner->table().FindMethod(method) : nullptr;
    }
    auto* mc = const_cast<Component*>(c);
    for (auto& [name, e] : r.byName)
        if (e.cast(mc))
            if (auto* m = e.table().FindMethod(method)) {
                owner = &e;
                return m;
            }
    return nullptr;
}
}  // namespace

bool ComponentRegistry::HasMethod(const Component* c, std::string_view method) {
    const Entry* owner = nullptr;
    return FindMethod(c, method, owner) != nullptr;
}

bool ComponentRegistry::CallMethod(Component* c, std::string_view method, const MethodArg& arg) {
    const Entry* owner = nullptr;
    const FieldTable::MethodEntry* m = FindMethod(c, method, owner);
    // The method takes a pointer to the owner's type, which may be a base of c's type at another
    // address, hence the owner's cast. A non-null m means owner was set.
    return m && m->call(owner->cast(c), arg);
}

void ComponentRegistry::ReadField(Component* c, const Entry& type, std::string_view field, const Json& value,
                                  ReadContext& ctx, const std::string& path) {
    // A component that is not of the given type gives null here and is reported like an unknown
    // field.
    void* obj = type.cast(c);
    const FieldTable::Entry* f = obj ? type.table().FindField(field) : nullptr;
    if (!f) {
        ctx.Error(path, "unknown field");
        return;
    }
    f->read(obj, value, ctx, path);
}

}  // namespace engine
