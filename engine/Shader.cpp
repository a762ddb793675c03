/*
 * Interns shader property names as integer ids and holds the process-wide global values under
 * those ids. Ids() maps a name to its id and Names() maps it back; PropertyToID is the one place
 * that adds to either, so the two stay in step. The global setters and getters pass straight to
 * one shared ShaderProperties.
 */
#include "engine/Shader.h"

#include <unordered_map>
#include <vector>

#include "engine/ShaderProperties.h"

namespace engine {

namespace {
// is_transparent, together with std::equal_to<>, lets find take a string_view without building a
// std::string.
struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};
std::unordered_map<std::string, int, NameHash, std::equal_to<>>& Ids() {
    static std::unordered_map<std::string, int, NameHash, std::equal_to<>> ids;
    return ids;
}
std::vector<std::string>& Names() {
    static std::vector<std::string> names;
    return names;
}
ShaderProperties& Globals() {
    static ShaderProperties globals;
    return globals;
}
}  // namespace

int Shader::PropertyToID(std::string_view name) {
    auto& ids = Ids();
    if (auto it = ids.find(name); it != ids.end()) return it->second;
    // The id is the index the name is about to get in Names(), so ids run 0, 1, 2 and the size
    // must be read before the append.
    const int id = static_cast<int>(Names().size());
    Names().emplace_back(name);
    ids.emplace(std::string(name), id);
    return id;
}

const std::string& Shader::PropertyName(int id) {
    static const std::string none;
    return id >= 0 && id < static_cast<int>(Names().size()) ? Names()[static_cast<size_t>(id)] : none;
}

void Shader::SetGlobalFloat(int id, float value) { Globals().SetFloat(id, value); }
void Shader::SetGlobalVector(int id, const Vector4& value) { Globals().SetVector(id, value); }
float Shader::GetGlobalFloat(int id) { return Globals().GetFloat(id); }
Vector4 Shader::GetGlobalVector(int id) { return Globals().GetVector(id); }
void Shader::ResetGlobals() { Globals().Clear(); }

}  // namespace engine
