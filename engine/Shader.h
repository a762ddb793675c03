#pragma once
#include <string>
#include <string_view>

namespace engine {

// Shader property names as ids, computed once from the name, as the engine did: per-frame code sets
// properties by id and never by name.
class Shader {
public:
    // The same id for the same name for the whole process.
    static int PropertyToID(std::string_view name);
    static const std::string& PropertyName(int id);
};

}  // namespace engine
