#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Fields.h"
#include "engine/Vector2.h"

namespace engine {

class Canvas;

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
    // The same, worked out again only when the screen or these settings changed.
    float CurrentScaleFactor() const;
    // Gives the canvas the computed factor.
    void Handle();

    std::string TypeName() const override { return "CanvasScaler"; }
    static void Describe(Fields<CanvasScaler>& f);

protected:
    void OnEnable() override { Handle(); }
    void Update() override { Handle(); }

private:
    struct Inputs {
        int width = -1, height = -1;
        ScaleMode mode = ScaleMode::ConstantPixelSize;
        float factor = 0;
        Vector2 reference;
        ScreenMatchMode match = ScreenMatchMode::MatchWidthOrHeight;
        float weight = 0;
        bool operator==(const Inputs&) const = default;
    };
    Inputs Now() const;

    mutable Inputs computedFor;
    mutable float computed = 1;
    Canvas* canvas = nullptr;   // found again when the object's components change
    unsigned canvasVersion = ~0u;
};

}  // namespace engine
