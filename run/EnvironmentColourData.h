#pragma once
#include "engine/Color.h"
#include "engine/Fields.h"
#include "engine/Vector3.h"

namespace game {

// A stage's lighting: the sun's colour, intensity and direction, the fog, and the highlight the characters are
// tinted with. The main menu has one of its own.
struct EnvironmentColourData {
    engine::Color lightingColour{0, 0, 0, 0};
    engine::Color fogColour{0, 0, 0, 0};
    engine::Color highlightColour{0, 0, 0, 0};
    engine::Color ambientColour{0, 0, 0, 0};   // used only in lighting-test mode
    float fogStart = 20;
    float fogEnd = 35;
    float lightingIntensity = 0.95f;
    engine::Vector3 offsetRotation{0, -120, -100};   // Euler degrees of the sun's pivot

    static void Describe(engine::Fields<EnvironmentColourData>& f);
};

}  // namespace game
