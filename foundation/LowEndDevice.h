#pragma once
#include "engine/Vector2.h"

namespace game {

// The device tier and the screen resolution.
class LowEndDevice {
public:
    // Every device counts as low end; only the editor does not.
    static bool IsLowEnd();
    // Scales the current resolution by the multiplier: full screen, 60 Hz.
    static void SetResolution(float multiplier);

    // Resolution by target density: 140 dpi on screens below 300 dpi, else 280.
    static void DownRes();
    // The resolution that gives the screen the density dpi.
    static engine::Vector2 DpiToResolution(float dpi);
    // Diagonal in inches.
    static float PhysicalScreenSize();
    static float DpiFromResolution(engine::Vector2 resolution, float screenSize);
};

}  // namespace game
