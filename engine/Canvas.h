#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Fields.h"
#include "engine/KeptComponent.h"
#include "engine/Object.h"
#include "engine/Quaternion.h"
#include "engine/Rect.h"
#include "engine/Vector2.h"
#include "engine/Vector3.h"

namespace engine {

class Camera;
class CanvasScaler;
class RectTransform;
class Transform;

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

// The root of a tree of interface elements. A root canvas over the screen is placed and sized to cover it:
// overlay canvases in screen pixels, camera canvases planeDistance in front of their camera.
class Canvas : public Component {
public:
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    Ref<Camera> worldCamera;
    float planeDistance = 100;
    int sortingOrder = 0;
    float scaleFactor = 1;   // a CanvasScaler on the object sets it

    bool isRootCanvas() const;
    Canvas* rootCanvas() const;
    // The scale of a root canvas over the screen (the scaler's, when there is one), else 1.
    float ScaleFactorNow() const;
    // Screen pixels divided by the scale factor.
    Vector2 ScreenSizeInUnits() const;
    // The same for a canvas known to be a root over the screen (isRootCanvas, not world space): asks nothing above.
    Vector2 ScreenSizeInUnitsAsRoot() const;
    // The camera that turns this canvas's world points into screen points; none for overlay.
    Camera* EventCamera() const;
    // The same for a canvas known to be a root: asks nothing above.
    Camera* EventCameraAsRoot() const;
    // Places a root canvas over the screen. Done on enable, and after the frame's movement whenever the screen,
    // the scale or the camera may have changed; call it to place the canvas at once. A camera canvas whose
    // camera, screen, scale, own rectangle and transforms (its own and those above) are all as its last
    // placement left them is not placed again: the same writes would change nothing.
    void UpdatePlacement();

    std::string TypeName() const override { return "Canvas"; }
    static void Describe(Fields<Canvas>& f);

protected:
    void Awake() override;
    void OnEnable() override;
    void LateUpdate() override;

private:
    CanvasScaler* Scaler() const;
    float RootScaleFactor() const;
    RectTransform* OwnRect() const;

    mutable CanvasScaler* scaler = nullptr;   // found again when the object's components change
    mutable unsigned scalerVersion = ~0u;
    KeptComponent<RectTransform> ownRect;
    // What the last placement was made for; an overlay canvas over the same screen at the same scale stays.
    int placedWidth = -1, placedHeight = -1;
    float placedScale = 0;
    RenderMode placedMode = RenderMode::WorldSpace;

    // A camera canvas's last placement: what of the camera it read, and the local values it left on the
    // canvas's transform and found on the transforms above (their inverse turned its world values into local
    // ones). All of them the same, bit for bit, means the placement would write what is already there.
    struct Pose {
        Vector3 position, scale;
        Quaternion rotation;
    };
    struct CameraPlacement {
        static constexpr int kAbove = 4;   // a canvas deeper than this is placed every time
        const Camera* camera = nullptr;    // none: nothing kept
        Rect rect;
        float orthographicSize = 0, fieldOfView = 0, aspect = 0, planeDistance = 0;
        bool orthographic = false;
        Vector3 cameraPosition;
        Quaternion cameraRotation;
        Pose own;
        int above = 0;
        const Transform* chain[kAbove] = {};
        Pose chainPose[kAbove];
    };
    CameraPlacement cameraPlacement;
    bool StillPlaced(const Camera& cam, float scale) const;
    void KeepPlacement(const Camera& cam);
};

}  // namespace engine
