/*
 * Turns JSON values from scene descriptions into typed fields and reports what does not fit.
 * FieldTable::Apply looks up a reader for each key, and the ReadLeaf overloads check the value and
 * store it. References take a second path: ParseRef extracts the text, Site records where it was
 * read, and Resolve and FindComponent look the target up, with RunDeferred running the work that
 * was put off. Errors are counted in the context and reading goes on, so one pass can report
 * several mistakes.
 */
#include "engine/Fields.h"

#include <algorithm>
#include <cmath>
#include <cxxabi.h>

#include <nlohmann/json.hpp>

#include "engine/AnimationCurve.h"
#include "engine/Color.h"
#include "engine/ComponentRegistry.h"
#include "engine/JsonReader.h"
#include "engine/Log.h"
#include "engine/Quaternion.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "engine/Vector2.h"
#include "engine/Vector3.h"

namespace engine {

namespace {
// Joins the parts as "[Scene] file: object: field: what". An empty object or field is left out
// together with its separator.
std::string Message(std::string_view file, std::string_view object, std::string_view field, std::string_view what) {
    std::string m = "[Scene] ";
    m += file;
    for (std::string_view part : {object, field})
        if (!part.empty()) {
            m += ": ";
            m += part;
        }
    m += ": ";
    m += what;
    return m;
}

// n numbers from an array whose length is one of the allowed ones.
bool ArrayNumbers(const Json& v, std::initializer_list<size_t> lengths, float* out, size_t& n) {
    // The length is checked before anything is written, so out needs room for the longest allowed
    // length only. A bad element later on can still leave out partly filled.
    if (!v.is_array() || std::find(lengths.begin(), lengths.end(), v.size()) == lengths.end()) return false;
    n = v.size();
    for (size_t i = 0; i < n; ++i) {
        auto f = JsonReader::Float(v[i]);
        if (!f) return false;
        out[i] = *f;
    }
    return true;
}

// Writes the numbers in the order of keys, not in the order of the JSON object. Other keys in the
// object are ignored.
bool ObjectNumbers(const Json& v, std::initializer_list<const char*> keys, float* out) {
    if (!v.is_object()) return false;
    size_t i = 0;
    for (const char* k : keys) {
        auto it = v.find(k);
        if (it == v.end()) return false;
        auto f = JsonReader::Float(*it);
        if (!f) return false;
        out[i++] = *f;
    }
    return true;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
}  // namespace

// A quiet context still counts the error, so callers can test a value without filling the log.
void ReadContext::Error(std::string_view field, std::string_view message) {
    ++errors;
    if (!quiet) Debug::LogError(Message(file, object, field, message));
}

// Uses the place stored in the site, because by the time a reference is resolved the context may
// have moved on to another object.
void ReadContext::SiteError(const RefSite& s, std::string_view message) {
    ++errors;
    if (!quiet) Debug::LogError(Message(s.file, s.object, s.field, message));
}

void ReadContext::RunDeferred() {
    // Work added while running (none today) still runs.
    for (size_t i = 0; i < deferred.size(); ++i) {
        // Moved out before the call: work that appends to deferred can reallocate the vector and
        // would otherwise destroy the function while it runs. The index loop survives that growth
        // as well.
        auto fn = std::move(deferred[i]);
        fn(*this);
    }
    deferred.clear();
}

RefSite ReadContext::Site(std::string path, std::string component, std::string field) const {
    return RefSite{std::move(path), std::move(component), file, object, std::move(field), refRoot};
}

// Searches from the nearest scope outwards: below the site's own root, then among the roots built
// so far, then in the scene. An empty path or "." means the site's root itself and never reaches
// the wider searches, so without a root it is an error.
GameObject* ReadContext::Resolve(const RefSite& s) {
    std::string_view path = s.path;
    if (path.starts_with("./")) path.remove_prefix(2);
    GameObject* g = nullptr;
    if (GameObject* root = s.root) {
        if (path.empty() || path == ".")
            g = root;
        else if (Transform* t = root->transform()->Find(path))
            g = t->gameObject();
    }
    if (!g && !path.empty() && path != "." && builtRoots) {
        // For "Canvas/Menu/Play" the root must be named "Canvas" and "Menu/Play" is looked up
        // below it. Roots may share a name, so the loop goes on when one of them lacks the child.
        std::string_view first = path.substr(0, path.find('/'));
        for (GameObject* r : *builtRoots) {
            if (r->IsDestroyRequested() || r->name != first) continue;
            if (first.size() == path.size()) {
                g = r;
            } else if (Transform* t = r->transform()->Find(path.substr(first.size() + 1))) {
                g = t->gameObject();
            }
            if (g) break;
        }
    }
    if (!g && !path.empty() && path != ".") g = (scene ? scene : &Scene::Current())->FindByPath(path);
    if (!g) SiteError(s, "no object '" + s.path + "'");
    return g;
}

// Returns the first live component that passes isWanted and, if the reference names a type, is of
// that type too. An unknown type name is reported by itself, before the object is searched.
Component* ReadContext::FindComponent(GameObject* g, const RefSite& s, bool (*isWanted)(Component*),
                                      std::string_view wanted) {
    const ComponentRegistry::Entry* named = nullptr;
    if (!s.component.empty()) {
        named = ComponentRegistry::Find(s.component);
        if (!named) {
            SiteError(s, "unknown component type '" + s.component + "'");
            return nullptr;
        }
    }
    for (auto& c : g->Components())
        if (!c->IsDestroyed() && isWanted(c.get()) && (!named || named->cast(c.get()))) return c.get();
    SiteError(s, "'" + s.path + "' has no " + std::string(named ? s.component : wanted));
    return nullptr;
}

const FieldTable::Entry* FieldTable::FindField(std::string_view name) const {
    // Searched from the back, so among entries with the same name the one added last wins.
    for (auto it = fields.rbegin(); it != fields.rend(); ++it)
        if (it->name == name) return &*it;
    return nullptr;
}

const FieldTable::MethodEntry* FieldTable::FindMethod(std::string_view name) const {
    for (auto it = methods.rbegin(); it != methods.rend(); ++it)
        if (it->name == name) return &*it;
    return nullptr;
}

// A bad or unknown field does not stop the others, so the object may end up partly updated. Nested
// names are joined with dots for the messages: path "a" and key "b" give "a.b".
void FieldTable::Apply(void* obj, const Json& values, ReadContext& ctx, const std::string& path) const {
    if (!values.is_object()) {
        ctx.Error(path, "expected an object of fields");
        return;
    }
    for (auto& [key, value] : values.items()) {
        std::string sub = path.empty() ? key : path + "." + key;
        if (const Entry* e = FindField(key))
            e->read(obj, value, ctx, sub);
        else
            ctx.Error(sub, "unknown field");
    }
}

namespace detail {

bool IsArrayValue(const Json& v) { return v.is_array(); }
bool IsObjectValue(const Json& v) { return v.is_object(); }
size_t ArraySize(const Json& v) { return v.size(); }
const Json& ArrayAt(const Json& v, size_t i) { return v[i]; }
std::string Index(const std::string& path, size_t i) { return path + "[" + std::to_string(i) + "]"; }
void ExpectError(ReadContext& ctx, const std::string& path, std::string_view what) {
    ctx.Error(path, "expected " + std::string(what));
}

void LogBadMethodArg(std::string_view method, std::string_view wanted) {
    Debug::LogError("[Scene] method '" + std::string(method) + "' takes " + std::string(wanted));
}

std::string TypeLabel(const std::type_info& t) {
    int status = 0;
    char* d = abi::__cxa_demangle(t.name(), nullptr, nullptr, &status);
    std::string n = status == 0 && d ? d : t.name();
    // The demangler allocates its result with malloc, so it is freed here, after the text was
    // copied into n. On failure d is null, which free accepts.
    std::free(d);
    return UnqualifiedName(n);
}

// The ReadLeaf overloads share one contract: on a mismatch they report the error, return false and
// leave out as it was, so the field keeps its earlier value.
bool ReadLeaf(const Json& v, bool& out, ReadContext& ctx, const std::string& path) {
    if (!v.is_boolean()) return ExpectError(ctx, path, "true or false"), false;
    out = v.get<bool>();
    return true;
}

bool ReadLeaf(const Json& v, float& out, ReadContext& ctx, const std::string& path) {
    auto f = JsonReader::Float(v);
    // A value that is a number and still has no float result gets its own message, since its type
    // is right and only its size is wrong.
    if (!f) return ExpectError(ctx, path, v.is_number() ? "a number in the float range" : "a number"), false;
    out = *f;
    return true;
}

bool ReadLeaf(const Json& v, double& out, ReadContext& ctx, const std::string& path) {
    if (!v.is_number()) return ExpectError(ctx, path, "a number"), false;
    out = v.get<double>();
    return true;
}

bool ReadLeaf(const Json& v, std::string& out, ReadContext& ctx, const std::string& path) {
    if (!v.is_string()) return ExpectError(ctx, path, "a string"), false;
    out = v.get<std::string>();
    return true;
}

// Accepts floats without a fraction, so 3.0 reads as 3 while 3.5 is refused. Both lo and hi are
// allowed values.
bool ReadInteger(const Json& v, long long lo, long long hi, long long& out, ReadContext& ctx,
                 const std::string& path) {
    long long x = 0;
    // Checked while still unsigned: a value above LLONG_MAX would turn negative in the conversion
    // below and could pass as a small number.
    if (v.is_number_unsigned() && v.get<unsigned long long>() > static_cast<unsigned long long>(hi)) {
        ctx.Error(path, "out of range");
        return false;
    }
    if (v.is_number_integer()) {
        x = v.get<long long>();
    } else if (v.is_number_float()) {
        double d = v.get<double>();
        if (std::floor(d) != d) return ExpectError(ctx, path, "a whole number"), false;
        // 2^63 itself does not fit a long long, though LLONG_MAX rounds to it as a double.
        if (d < static_cast<double>(lo) || d > static_cast<double>(hi) || d >= 0x1p63) {
            ctx.Error(path, "out of range");
            return false;
        }
        x = static_cast<long long>(d);
    } else {
        return ExpectError(ctx, path, "a whole number"), false;
    }
    // Catches negative integers below lo, and floats that passed only because a bound was rounded
    // when converted to double.
    if (x < lo || x > hi) {
        ctx.Error(path, "out of range");
        return false;
    }
    out = x;
    return true;
}

// Names match exactly, including case, and give the listed value without a range check. Numbers
// are accepted too and must lie within lo and hi. Without a name table a string is refused.
bool ReadEnum(const Json& v, const std::vector<EnumName>* names, long long lo, long long hi, long long& out,
              ReadContext& ctx, const std::string& path) {
    if (v.is_string() && names) {
        const std::string& s = v.get_ref<const std::string&>();
        for (auto& n : *names)
            if (n.name == s) return out = n.value, true;
        std::string known;
        for (auto& n : *names) known += (known.empty() ? "" : ", ") + n.name;
        ctx.Error(path, "unknown name '" + s + "' (one of " + known + ")");
        return false;
    }
    if (v.is_string()) return ExpectError(ctx, path, "a whole number"), false;
    return ReadInteger(v, lo, hi, out, ctx, path);
}

bool ReadLeaf(const Json& v, Vector2& out, ReadContext& ctx, const std::string& path) {
    float f[2];
    size_t n;
    if (!ArrayNumbers(v, {2}, f, n) && !ObjectNumbers(v, {"x", "y"}, f))
        return ExpectError(ctx, path, "[x, y]"), false;
    out = Vector2(f[0], f[1]);
    return true;
}

bool ReadLeaf(const Json& v, Vector3& out, ReadContext& ctx, const std::string& path) {
    float f[3];
    size_t n;
    if (!ArrayNumbers(v, {3}, f, n) && !ObjectNumbers(v, {"x", "y", "z"}, f))
        return ExpectError(ctx, path, "[x, y, z]"), false;
    out = Vector3(f[0], f[1], f[2]);
    return true;
}

// Three numbers are Euler degrees and four are the raw components in x, y, z, w order, passed on
// without normalizing.
bool ReadLeaf(const Json& v, Quaternion& out, ReadContext& ctx, const std::string& path) {
    float f[4];
    size_t n = 0;
    if (ArrayNumbers(v, {3, 4}, f, n)) {
        out = n == 3 ? Quaternion::Euler(f[0], f[1], f[2]) : Quaternion(f[0], f[1], f[2], f[3]);
        return true;
    }
    if (ObjectNumbers(v, {"x", "y", "z", "w"}, f)) {
        out = Quaternion(f[0], f[1], f[2], f[3]);
        return true;
    }
    return ExpectError(ctx, path, "Euler degrees [x, y, z] or {x, y, z, w}"), false;
}

bool ReadLeaf(const Json& v, Color& out, ReadContext& ctx, const std::string& path) {
    // Alpha starts at 1, so a three-number array gives an opaque color.
    float f[4] = {0, 0, 0, 1};
    size_t n = 0;
    if (ArrayNumbers(v, {3, 4}, f, n)) {
        out = Color(f[0], f[1], f[2], f[3]);
        return true;
    }
    if (v.is_string()) {
        const std::string& s = v.get_ref<const std::string&>();
        // Seven characters are '#' and three pairs, nine add the alpha pair. In "#FF8000" the pair
        // FF gives 255 / 255 = 1, 80 gives 128 / 255, about 0.5, and 00 gives 0. Array values, by
        // contrast, are taken unscaled.
        if (s.size() == 7 || s.size() == 9) {
            bool ok = s[0] == '#';
            for (size_t i = 0; ok && i < (s.size() - 1) / 2; ++i) {
                int hi = HexDigit(s[1 + 2 * i]), lo = HexDigit(s[2 + 2 * i]);
                ok = hi >= 0 && lo >= 0;
                f[i] = ok ? (hi * 16 + lo) / 255.0f : 0;
            }
            if (ok) {
                out = Color(f[0], f[1], f[2], s.size() == 9 ? f[3] : 1.0f);
                return true;
            }
        }
    }
    return ExpectError(ctx, path, "[r, g, b], [r, g, b, a] or \"#RRGGBB[AA]\""), false;
}

// One bad key rejects the whole curve, and out is assigned only after the last key was read. An
// empty array is valid and gives a curve built from no keys.
bool ReadLeaf(const Json& v, AnimationCurve& out, ReadContext& ctx, const std::string& path) {
    std::vector<Keyframe> keys;
    bool ok = v.is_array();
    for (size_t i = 0; ok && i < v.size(); ++i) {
        // The slots are time, value, inTangent and outTangent; tangents that are not given stay 0.
        float f[4] = {0, 0, 0, 0};
        size_t n = 0;
        const Json& k = v[i];
        if (!ArrayNumbers(k, {2, 4}, f, n)) {
            ok = ObjectNumbers(k, {"time", "value"}, f);
            for (const char* t : {"inTangent", "outTangent"})
                if (ok && k.contains(t)) {
                    auto x = JsonReader::Float(k[t]);
                    ok = x.has_value();
                    // The first letter tells the two names apart: 'i' for inTangent goes to slot
                    // 2, outTangent to slot 3.
                    if (ok) f[t[0] == 'i' ? 2 : 3] = *x;
                }
        }
        if (ok) keys.emplace_back(f[0], f[1], f[2], f[3]);
    }
    if (!ok) return ExpectError(ctx, path, "an array of keys [time, value, inTangent, outTangent]"), false;
    out = AnimationCurve(std::move(keys));
    return true;
}

// A plain string is short for an object with only "ref". Null is a valid empty reference and is
// not reported, unlike a malformed one. The component text is written only when the object names
// one.
RefKind ParseRef(const Json& v, std::string& path, std::string& component, ReadContext& ctx,
                 const std::string& field) {
    if (v.is_null()) return RefKind::None;
    if (v.is_string()) {
        path = v.get<std::string>();
        return RefKind::Ref;
    }
    if (v.is_object()) {
        auto r = v.find("ref");
        auto c = v.find("component");
        // The size test refuses extra keys: "ref" alone must give size 1 and "ref" with
        // "component" size 2, so a misspelled "component" is reported instead of ignored.
        bool ok = r != v.end() && r->is_string() && (c == v.end() || c->is_string()) &&
                  v.size() == 1u + (c != v.end());
        if (ok) {
            path = r->get<std::string>();
            if (c != v.end()) component = c->get<std::string>();
            return RefKind::Ref;
        }
    }
    ExpectError(ctx, field, "{\"ref\": path} or null");
    return RefKind::Bad;
}

}  // namespace detail
}  // namespace engine
