/*
 * Holds one complete fog setting, together with the table of names for the engine's fog modes.
 */
#pragma once
#include <array>
#include <string_view>

#include "engine/Color.h"
#include "engine/Fields.h"
#include "engine/RenderSettings.h"
#include "foundation/EnumInfo.h"

namespace game {

// A fog setting for the scene, applied whole by GameManager::SetFogSettings.
struct FogProfile {
    bool fogEnabled = true;
    engine::Color fogColour{1, 1, 1, 1};
    engine::FogMode fogMode = engine::FogMode::Linear;
    // Distances for the linear mode: by default fog begins at 19 and is full at 36, so it is half
    // thick at 27.5.
    float fogStart = 19;
    float fogEnd = 36;

    static void Describe(engine::Fields<FogProfile>& f);
};

}  // namespace game

template <>
struct game::EnumInfo<engine::FogMode> {
    using M = engine::FogMode;
    static constexpr std::string_view fullName = "FogMode";
    static constexpr std::array<EnumEntry<M>, 3> entries{{
        {"Linear", M::Linear},
        {"Exponential", M::Exponential},
        {"ExponentialSquared", M::ExponentialSquared},
    }};
};
