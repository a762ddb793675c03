#pragma once
#include <string>
#include <string_view>

#include "engine/Vector4.h"

namespace engine {

// Shader property names as ids, computed once from the name, as the engine did: per-frame code sets
// properties by id and never by name.
class Shader {
public:
    // The same id for the same name for the whole process.
    static int PropertyToID(std::string_view name);
    static const std::string& PropertyName(int id);

    // Values every material sees (the wind of vertex-animated props). 0 and zero until set.
    static void SetGlobalFloat(int id, float value);
    static void SetGlobalVector(int id, const Vector4& value);
    static float GetGlobalFloat(int id);
    static Vector4 GetGlobalVector(int id);
    static float GetGlobalFloat(std::string_view name) { return GetGlobalFloat(PropertyToID(name)); }
    static Vector4 GetGlobalVector(std::string_view name) { return GetGlobalVector(PropertyToID(name)); }
    // Forgets every global value (a fresh scene in tests).
    static void ResetGlobals();
};

}  // namespace engine
