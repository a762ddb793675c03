#pragma once
#include <string>
#include <string_view>

namespace engine {

// The 32 object layers by name. The engine's own layers are named at start; the project's are set by the
// host from its data.
class LayerMask {
public:
    // -1 when no layer has that name.
    static int NameToLayer(std::string_view layerName);
    // "" for an unnamed layer or an index outside 0..31.
    static std::string LayerToName(int layer);
    // An index outside 0..31 is logged and ignored.
    static void SetLayerName(int layer, std::string layerName);
    // Back to the engine's own names only.
    static void ResetNames();
};

}  // namespace engine
