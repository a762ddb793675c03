#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Fields.h"
#include "engine/Vector2.h"

namespace engine {

// Sets the scale factor of the canvas on its object from the screen size.
class CanvasScaler : public Component {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
    enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

    ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
    float scaleFactor = 1;                         // ConstantPixelSize
    Vector2 referenceResolution{800.0f, 600.0f};   // ScaleWithScreenSize
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight = 0;                  // 0 matches the width, 1 the height

    // For the current screen.
    float ComputeScaleFactor() const;
    // Gives the canvas the computed factor.
    void Handle();

    std::string TypeName() const override { return "CanvasScaler"; }
    static void Describe(Fields<CanvasScaler>& f);

protected:
    void OnEnable() override { Handle(); }
    void Update() override { Handle(); }
};

}  // namespace engine
