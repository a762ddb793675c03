#pragma once
// Component types by the name the descriptions use. In a class's .cpp, at namespace scope:
//   HAVLOK_COMPONENT(GameManager)                  // registered as "GameManager"
//   HAVLOK_COMPONENT_NAMED(ui::Button, "Button")
// The field table comes from the class's `static void Describe(engine::Fields<T>&)` (see Fields.h); a class
// without one registers with no fields.
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/Component.h"
#include "engine/Fields.h"

namespace engine {

class ComponentRegistry {
public:
    struct Entry {
        std::string name;
        std::type_index type;
        std::shared_ptr<Component> (*create)();
        void* (*cast)(Component*);   // null when the component is not of this type
        const FieldTable& (*table)();
    };

    template <class T>
    static bool Add(std::string name) {
        static_assert(std::is_base_of_v<Component, T>, "only components can be registered");
        return AddEntry(Entry{std::move(name), typeid(T),
                              &Component::Make<T>,
                              [](Component* c) -> void* { return dynamic_cast<T*>(c); }, &detail::TableOf<T>});
    }
    // A second type under a taken name is logged and ignored.
    static bool AddEntry(Entry entry);

    static std::shared_ptr<Component> Create(std::string_view name);
    static bool Has(std::string_view name);
    static std::vector<std::string> Names();   // sorted
    static const Entry* Find(std::string_view name);
    // The entry of c's own type, else of the first registered type c derives from.
    static const Entry* EntryOf(const Component* c);

    // False when c's type has no method of that name (or the argument doesn't fit it, which is logged).
    // An unregistered subclass answers with the methods of its registered bases.
    static bool CallMethod(Component* c, std::string_view method, const MethodArg& arg = {});
    static bool HasMethod(const Component* c, std::string_view method);

    // Reads one field of c (registered as `type`) from a description; unknown names are logged.
    static void ReadField(Component* c, const Entry& type, std::string_view field, const Json& value,
                          ReadContext& ctx, const std::string& path);
};

namespace detail {
std::string UnqualifiedName(std::string_view name);
}

}  // namespace engine

#define HAVLOK_REG_CAT2(a, b) a##b
#define HAVLOK_REG_CAT(a, b) HAVLOK_REG_CAT2(a, b)
#define HAVLOK_COMPONENT_NAMED(T, NAME)                                                   \
    [[maybe_unused]] static const bool HAVLOK_REG_CAT(havlokComponentRegistered_, __LINE__) = \
        ::engine::ComponentRegistry::Add<T>(NAME);
#define HAVLOK_COMPONENT(T) HAVLOK_COMPONENT_NAMED(T, ::engine::detail::UnqualifiedName(#T))
