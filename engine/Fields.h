#pragma once
// Field tables: how a description's values reach a component's (or a plain struct's) members.
//
//   struct Stats { float speed = 1; static void Describe(engine::Fields<Stats>& f) { f.Field("speed", &Stats::speed); } };
//   class Zombie : public Enemy {
//   public:
//       static void Describe(engine::Fields<Zombie>& f) {
//           f.Base<Enemy>();                          // Enemy's own Describe: its fields and methods
//           f.Field("stats", &Zombie::stats);
//           f.Field("mode", &Zombie::mode, {{"Walk", 0}, {"Run", 1}});   // enum by name or by number
//           f.Method("OnAnimationEvent", &Zombie::OnAnimationEvent);
//       }
//   };
//
// Supported members: bool, integers, float, double, std::string, enums, Vector2, Vector3, Quaternion, Color,
// AnimationCurve, Template, std::shared_ptr<Material>, std::shared_ptr<Mesh>, Ref<GameObject>, Ref<C> for a
// component C, std::vector / std::array of any of these, and structs with their own Describe. Raw pointers are not: hold a Ref.
// A derived class without its own Describe gets its base's table.
// Values: Vector2/Vector3 [x, y(, z)] or {"x": .., ...}; Quaternion Euler degrees [x, y, z] or {x, y, z, w};
// Color [r, g, b(, a)] or "#RRGGBB[AA]"; AnimationCurve [[time, value(, inTangent, outTangent)], ...] or
// [{"time": .., "value": ..}, ...]; Ref {"ref": path(, "component": type)}, a bare path or null;
// Template {"template": path}, a bare path or null; Material a resource path, {"material": path}, an inline
// description (see Material.h) or null.
#include <array>
#include <concepts>
#include <functional>
#include <initializer_list>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/GameObject.h"
#include "engine/Object.h"

namespace engine {

class AnimationCurve;
class Material;
class Mesh;
class Scene;
class Template;
struct Color;
struct Quaternion;
struct Vector2;
struct Vector3;

using Json = nlohmann::json;

// The argument of a method called by name (animation events, button actions).
using MethodArg = std::variant<std::monostate, std::string, int, float>;

// Where a reference was written, so that it can be resolved once every object of the copy exists.
struct RefSite {
    std::string path;        // as written; "" or "." is the root
    std::string component;   // optional type name of the wanted component
    std::string file, object, field;
    GameObject* root = nullptr;
};

// State shared while one copy (or one scene) is read: message context, reference roots and deferred work.
class ReadContext {
public:
    Scene* scene = nullptr;
    std::string file;      // shown in messages
    std::string object;    // path of the object being read, shown in messages
    GameObject* refRoot = nullptr;
    // The roots this load built: a scene path names one of these before an object that outlived an earlier
    // scene (kept with DontDestroyOnLoad) under the same name, as the scene's own reference would.
    const std::vector<GameObject*>* builtRoots = nullptr;
    int errors = 0;
    bool quiet = false;   // counts errors without logging them

    void Error(std::string_view field, std::string_view message);
    void Defer(std::function<void(ReadContext&)> fn) { deferred.push_back(std::move(fn)); }
    void RunDeferred();
    RefSite Site(std::string path, std::string component, std::string field) const;
    // Logs and returns null when nothing is found.
    GameObject* Resolve(const RefSite& s);
    Component* FindComponent(GameObject* g, const RefSite& s, bool (*isWanted)(Component*), std::string_view wanted);
    void SiteError(const RefSite& s, std::string_view message);

private:
    std::vector<std::function<void(ReadContext&)>> deferred;
};

// Copying a live object: where each of the original's objects and components lands in the copy. A reference to
// anything else stays as it is.
struct CopyMap {
    std::unordered_map<const GameObject*, GameObject*> objects;
    std::unordered_map<const Component*, Component*> components;
    GameObject* Map(GameObject* g) const {
        auto it = objects.find(g);
        return it != objects.end() ? it->second : g;
    }
    Component* Map(Component* c) const {
        auto it = components.find(c);
        return it != components.end() ? it->second : c;
    }
};

// Type-erased table; entries take a pointer to the struct the table was made for.
struct FieldTable {
    struct Entry {
        std::string name;
        std::function<void(void* obj, const Json& value, ReadContext& ctx, const std::string& path)> read;
        // Gives to the value from has, references into a copied object moved over to the copy.
        std::function<void(void* to, const void* from, const CopyMap& map)> copy;
    };
    struct MethodEntry {
        std::string name;
        std::function<bool(void* obj, const MethodArg& arg)> call;
    };
    std::vector<Entry> fields;
    std::vector<MethodEntry> methods;

    // Later entries win, so a derived class can take over a base's name.
    const Entry* FindField(std::string_view name) const;
    const MethodEntry* FindMethod(std::string_view name) const;
    // values is an object of name: value; unknown names are logged.
    void Apply(void* obj, const Json& values, ReadContext& ctx, const std::string& path) const;
    // Every field's value, from one object of the table's type to another.
    void Copy(void* to, const void* from, const CopyMap& map) const {
        for (const Entry& e : fields)
            if (e.copy) e.copy(to, from, map);
    }
};

template <class T>
class Fields;

namespace detail {

template <class F>
struct DescribeOwner {};
template <class B>
struct DescribeOwner<void (*)(Fields<B>&)> {
    using type = B;
};
template <class T>
concept Describable = requires { typename DescribeOwner<decltype(&T::Describe)>::type; };

template <class T>
const FieldTable& TableOf();

template <class T>
struct IsVector : std::false_type {};
template <class X, class A>
struct IsVector<std::vector<X, A>> : std::true_type {};
template <class T>
struct IsArray : std::false_type {};
template <class X, size_t N>
struct IsArray<std::array<X, N>> : std::true_type {};
template <class T>
struct IsRef : std::false_type {};
template <class X>
struct IsRef<Ref<X>> : std::true_type {
    using target = X;
};
template <class>
inline constexpr bool kUnsupported = false;

// Leaf readers assign only when the value is good; otherwise they log and leave `out` alone.
bool ReadLeaf(const Json& v, bool& out, ReadContext& ctx, const std::string& path);
bool ReadLeaf(const Json& v, float& out, ReadContext& ctx, const std::string& path);
bool ReadLeaf(const Json& v, double& out, ReadContext& ctx, const std::string& path);
bool ReadLeaf(const Json& v, std::string& out, ReadContext& ctx, const std::string& path);
bool ReadLeaf(const Json& v, Vector2& out, ReadContext& ctx, const std::string& path);
bool ReadLeaf(const Json& v, Vector3& out, ReadContext& ctx, const std::string& path);
bool ReadLeaf(const Json& v, Quaternion& out, ReadContext& ctx, const std::string& path);
bool ReadLeaf(const Json& v, Color& out, ReadContext& ctx, const std::string& path);
bool ReadLeaf(const Json& v, AnimationCurve& out, ReadContext& ctx, const std::string& path);
bool ReadLeaf(const Json& v, Template& out, ReadContext& ctx, const std::string& path);  // in Template.cpp
bool ReadLeaf(const Json& v, std::shared_ptr<Material>& out, ReadContext& ctx, const std::string& path);  // in Material.cpp
bool ReadLeaf(const Json& v, std::shared_ptr<Mesh>& out, ReadContext& ctx, const std::string& path);  // in Mesh.cpp
bool ReadInteger(const Json& v, long long lo, long long hi, long long& out, ReadContext& ctx, const std::string& path);
struct EnumName {
    std::string name;
    long long value;
};
bool ReadEnum(const Json& v, const std::vector<EnumName>* names, long long lo, long long hi, long long& out,
              ReadContext& ctx, const std::string& path);

template <class T>
concept Leaf = requires(const Json& v, T& out, ReadContext& ctx, const std::string& p) { ReadLeaf(v, out, ctx, p); };

bool IsArrayValue(const Json& v);
bool IsObjectValue(const Json& v);
size_t ArraySize(const Json& v);
const Json& ArrayAt(const Json& v, size_t i);
std::string Index(const std::string& path, size_t i);
void ExpectError(ReadContext& ctx, const std::string& path, std::string_view what);

enum class RefKind { None, Ref, Bad };
// null gives None; {"ref": path[, "component": type]} or a bare path string gives Ref.
RefKind ParseRef(const Json& v, std::string& path, std::string& component, ReadContext& ctx, const std::string& field);
std::string TypeLabel(const std::type_info& t);

template <class C>
bool IsA(Component* c) {
    return dynamic_cast<C*>(c) != nullptr;
}

template <class T>
void DescribeInto(Fields<T>& f);

template <class M>
void ReadInto(M& out, const Json& v, ReadContext& ctx, const std::string& path) {
    if constexpr (std::is_pointer_v<M>) {
        static_assert(kUnsupported<M>, "raw pointers can't be fields: hold an engine::Ref");
    } else if constexpr (Leaf<M>) {
        ReadLeaf(v, out, ctx, path);
    } else if constexpr (std::is_integral_v<M>) {
        static_assert(sizeof(M) < sizeof(long long) || std::is_signed_v<M>, "integer field too wide");
        long long x;
        if (ReadInteger(v, std::numeric_limits<M>::min(), std::numeric_limits<M>::max(), x, ctx, path))
            out = static_cast<M>(x);
    } else if constexpr (std::is_enum_v<M>) {
        using U = std::underlying_type_t<M>;
        long long x;
        if (ReadEnum(v, nullptr, std::numeric_limits<U>::min(), static_cast<long long>(std::numeric_limits<U>::max()),
                     x, ctx, path))
            out = static_cast<M>(x);
    } else if constexpr (IsVector<M>::value) {
        using X = typename M::value_type;
        if (!IsArrayValue(v)) return ExpectError(ctx, path, "an array");
        size_t n = ArraySize(v);
        out.clear();
        out.resize(n);
        for (size_t i = 0; i < n; ++i) {
            if constexpr (std::is_same_v<X, bool>) {
                bool b = false;
                ReadInto(b, ArrayAt(v, i), ctx, Index(path, i));
                out[i] = b;
            } else {
                // In place: deferred references point at the element itself.
                ReadInto(out[i], ArrayAt(v, i), ctx, Index(path, i));
            }
        }
    } else if constexpr (IsArray<M>::value) {
        constexpr size_t n = std::tuple_size_v<M>;
        if (!IsArrayValue(v) || ArraySize(v) != n)
            return ExpectError(ctx, path, "an array of " + std::to_string(n) + " values");
        for (size_t i = 0; i < n; ++i) ReadInto(out[i], ArrayAt(v, i), ctx, Index(path, i));
    } else if constexpr (IsRef<M>::value) {
        using X = typename IsRef<M>::target;
        static_assert(std::is_same_v<X, GameObject> || std::is_base_of_v<Component, X>,
                      "Ref fields must point at a GameObject or a component");
        std::string refPath, component;
        RefKind kind = ParseRef(v, refPath, component, ctx, path);
        if (kind == RefKind::Bad) return;
        out.reset();
        if (kind == RefKind::None) return;
        M* target = &out;
        ctx.Defer([target, site = ctx.Site(std::move(refPath), std::move(component), path)](ReadContext& c) {
            GameObject* g = c.Resolve(site);
            if (!g) return;
            if constexpr (std::is_same_v<X, GameObject>) {
                *target = g;
            } else {
                static const std::string wanted = TypeLabel(typeid(X));   // demangled once, for messages
                *target = dynamic_cast<X*>(c.FindComponent(g, site, &IsA<X>, wanted));
            }
        });
    } else if constexpr (Describable<M>) {
        if (!IsObjectValue(v)) return ExpectError(ctx, path, "an object of fields");
        TableOf<M>().Apply(&out, v, ctx, path);
    } else {
        static_assert(kUnsupported<M>, "unsupported field type");
    }
}

// The field counterpart of ReadInto: the same kinds, copied from a live value.
template <class M>
void CopyInto(M& to, const M& from, const CopyMap& map) {
    if constexpr (IsRef<M>::value) {
        using X = typename IsRef<M>::target;
        if constexpr (std::is_same_v<X, GameObject>)
            to = map.Map(from.get());
        else
            to = dynamic_cast<X*>(map.Map(static_cast<Component*>(from.get())));
    } else if constexpr (IsVector<M>::value) {
        if constexpr (std::is_same_v<typename M::value_type, bool>) {
            to = from;
        } else {
            to.resize(from.size());
            for (size_t i = 0; i < from.size(); ++i) CopyInto(to[i], from[i], map);
        }
    } else if constexpr (IsArray<M>::value) {
        for (size_t i = 0; i < from.size(); ++i) CopyInto(to[i], from[i], map);
    } else if constexpr (Describable<M> && !Leaf<M>) {
        TableOf<M>().Copy(&to, &from, map);
    } else {
        to = from;
    }
}

template <class A>
bool ArgAs(const MethodArg& arg, A& out) {
    if constexpr (std::is_same_v<A, std::string>) {
        if (std::holds_alternative<std::monostate>(arg)) return out.clear(), true;
        if (auto* s = std::get_if<std::string>(&arg)) return out = *s, true;
        return false;
    } else {
        static_assert(std::is_same_v<A, int> || std::is_same_v<A, float>, "methods take a string, an int or a float");
        if (std::holds_alternative<std::monostate>(arg)) return out = A{}, true;
        if (auto* i = std::get_if<int>(&arg)) return out = static_cast<A>(*i), true;
        if (auto* f = std::get_if<float>(&arg)) return out = static_cast<A>(*f), true;
        return false;
    }
}

void LogBadMethodArg(std::string_view method, std::string_view wanted);

}  // namespace detail

// Collects the fields and methods of T for its table (see the top of this file).
template <class T>
class Fields {
public:
    using Cast = std::function<T*(void*)>;
    Fields(FieldTable& table, Cast cast) : table(table), cast(std::move(cast)) {}

    // Members of T or of one of its bases.
    template <class M, class C>
        requires std::is_base_of_v<C, T>
    Fields& Field(std::string name, M C::*member) {
        table.fields.push_back({std::move(name),
                                [cast = cast, member](void* obj, const Json& v, ReadContext& ctx,
                                                      const std::string& path) {
                                    detail::ReadInto(cast(obj)->*member, v, ctx, path);
                                },
                                [cast = cast, member](void* to, const void* from, const CopyMap& map) {
                                    detail::CopyInto(cast(to)->*member, cast(const_cast<void*>(from))->*member, map);
                                }});
        return *this;
    }

    // An enum that the description may also spell by name.
    template <class E, class C>
        requires std::is_enum_v<E> && std::is_base_of_v<C, T>
    Fields& Field(std::string name, E C::*member, std::initializer_list<std::pair<std::string_view, long long>> names) {
        std::vector<detail::EnumName> list;
        for (auto& [n, value] : names) list.push_back({std::string(n), value});
        using U = std::underlying_type_t<E>;
        table.fields.push_back(
            {std::move(name), [cast = cast, member, list](void* obj, const Json& v, ReadContext& ctx,
                                                          const std::string& path) {
                 long long x;
                 if (detail::ReadEnum(v, &list, std::numeric_limits<U>::min(),
                                      static_cast<long long>(std::numeric_limits<U>::max()), x, ctx, path))
                     cast(obj)->*member = static_cast<E>(x);
             },
             [cast = cast, member](void* to, const void* from, const CopyMap&) {
                 cast(to)->*member = cast(const_cast<void*>(from))->*member;
             }});
        return *this;
    }

    // A value behind a getter and a setter, for a class that must hear of every change of it.
    template <class M, class C>
        requires std::is_base_of_v<C, T> && (!detail::IsRef<M>::value)
    Fields& Property(std::string name, M (C::*get)() const, void (C::*set)(M)) {
        table.fields.push_back({std::move(name),
                                [cast = cast, get, set](void* obj, const Json& v, ReadContext& ctx,
                                                        const std::string& path) {
                                    T* t = cast(obj);
                                    M value = (t->*get)();
                                    detail::ReadInto(value, v, ctx, path);
                                    (t->*set)(value);
                                },
                                [cast = cast, get, set](void* to, const void* from, const CopyMap&) {
                                    (cast(to)->*set)((cast(const_cast<void*>(from))->*get)());
                                }});
        return *this;
    }

    // A method callable by name with no argument (any argument is ignored) or one string, int or float.
    template <class R, class C>
        requires std::is_base_of_v<C, T>
    Fields& Method(std::string name, R (C::*method)()) {
        table.methods.push_back({std::move(name), [cast = cast, method](void* obj, const MethodArg&) {
                                     (cast(obj)->*method)();
                                     return true;
                                 }});
        return *this;
    }
    template <class R, class C, class A>
        requires std::is_base_of_v<C, T>
    Fields& Method(std::string name, R (C::*method)(A)) {
        using Arg = std::remove_cvref_t<A>;
        std::string label = name;
        table.methods.push_back({std::move(name), [cast = cast, method, label](void* obj, const MethodArg& arg) {
                                     Arg a{};
                                     if (!detail::ArgAs(arg, a)) {
                                         detail::LogBadMethodArg(label, std::is_same_v<Arg, std::string>
                                                                            ? "a string"
                                                                            : "a number");
                                         return false;
                                     }
                                     (cast(obj)->*method)(a);
                                     return true;
                                 }});
        return *this;
    }

    // Includes the fields and methods that B's Describe registers.
    template <class B>
        requires std::is_base_of_v<B, T> && detail::Describable<B>
    Fields& Base() {
        Fields<B> fb(table, [c = cast](void* obj) -> B* { return c(obj); });
        detail::DescribeInto(fb);
        return *this;
    }

private:
    FieldTable& table;
    Cast cast;
};

namespace detail {
// A Describe found on a base (the class declares none of its own) describes the base part.
template <class T>
void DescribeInto(Fields<T>& f) {
    using Owner = typename DescribeOwner<decltype(&T::Describe)>::type;
    if constexpr (std::is_same_v<Owner, T>)
        T::Describe(f);
    else
        f.template Base<Owner>();
}

template <class T>
const FieldTable& TableOf() {
    static const FieldTable table = [] {
        FieldTable t;
        if constexpr (Describable<T>) {
            Fields<T> f(t, [](void* obj) { return static_cast<T*>(obj); });
            DescribeInto(f);
        }
        return t;
    }();
    return table;
}
}  // namespace detail

}  // namespace engine
