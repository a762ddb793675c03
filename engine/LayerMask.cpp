/*
 * Translates between layer indices and names through one table of 32 strings shared by the whole
 * process, so a rename shows in every later lookup.
 */
#include "engine/LayerMask.h"

#include <array>

#include "engine/Log.h"

namespace engine {

namespace {
std::array<std::string, 32> Defaults() {
    std::array<std::string, 32> n;
    n[0] = "Default";
    n[1] = "TransparentFX";
    n[2] = "Ignore Raycast";
    n[4] = "Water";
    n[5] = "UI";
    return n;
}
// Built on first use, so a call made during static initialisation already finds the default names.
std::array<std::string, 32>& Names() {
    static std::array<std::string, 32> names = Defaults();
    return names;
}
}  // namespace

int LayerMask::NameToLayer(std::string_view layerName) {
    // Unnamed slots hold empty strings; without this test an empty query would match slot 3, the
    // first gap in the defaults.
    if (layerName.empty()) return -1;
    const auto& names = Names();
    // The lowest index wins when two layers share a name.
    for (int i = 0; i < 32; ++i)
        if (names[i] == layerName) return i;
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer > 31) return "";
    return Names()[layer];
}

void LayerMask::SetLayerName(int layer, std::string layerName) {
    if (layer < 0 || layer > 31) {
        Debug::LogError("LayerMask: layer " + std::to_string(layer) + " is outside 0..31");
        return;
    }
    Names()[layer] = std::move(layerName);
}

void LayerMask::ResetNames() { Names() = Defaults(); }

}  // namespace engine
