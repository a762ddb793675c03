#pragma once
#include <string>

#include "engine/Callback.h"
#include "engine/Component.h"
#include "engine/Fields.h"
#include "engine/Quaternion.h"
#include "engine/Rect.h"
#include "engine/Vector3.h"

namespace engine {

class Scene;

// A camera's projection, for turning points between world, viewport and screen. Left-handed, y up, looking
// along its transform's forward (z). Viewport points run 0..1 across the camera's part of the screen; screen
// points are pixels from the bottom-left corner. In both, z is the distance in front of the camera.
class Camera : public Component {
public:
    bool orthographic = false;
    float fieldOfView = 60;        // vertical, degrees
    float orthographicSize = 5;    // half the view's height, world units
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    Rect rect{0, 0, 1, 1};         // the part of the screen it covers, in viewport units
    float depth = 0;

    // The first enabled camera of an active object tagged "MainCamera"; none when there is none.
    static Camera* main();

    Rect pixelRect() const;
    void SetPixelRect(const Rect& pixels);
    int pixelWidth() const;
    int pixelHeight() const;
    // Width over height of the pixel rectangle, unless set.
    float aspect() const;
    void SetAspect(float value) { aspectOverride = value; }
    void ResetAspect() { aspectOverride = 0; }

    // WorldToScreenPoint for many points of one pose of the camera: what depends on the camera alone is
    // worked out once. Gives the same points as WorldToScreenPoint while the camera stays as it was.
    struct ScreenProjection {
        Quaternion inverse;
        Vector3 origin;
        float halfW = 1, halfH = 1;
        bool orthographic = false;
        Rect pixels;
        Vector3 Viewport(const Vector3& world) const;
        Vector3 operator()(const Vector3& world) const;
    };
    ScreenProjection ScreenProjectionNow() const;

    Vector3 WorldToViewportPoint(const Vector3& world) const;
    Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    Vector3 ViewportToScreenPoint(const Vector3& viewport) const;
    Vector3 ScreenToViewportPoint(const Vector3& screen) const;

    // What runs just before and just after this camera renders (per-camera render settings, effects).
    // While an enabled camera has handlers it renders once a frame, in the frame's render phase.
    Callback<>::Token AddPreRender(std::function<void()> fn);
    Callback<>::Token AddPostRender(std::function<void()> fn);
    void RemovePreRender(Callback<>::Token token);
    void RemovePostRender(Callback<>::Token token);
    // One render: the pre-render handlers, then (nothing is drawn) the post-render ones.
    void Render();

    std::string TypeName() const override { return "Camera"; }
    static void Describe(Fields<Camera>& f);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // The render hook exists exactly while the camera is enabled and has handlers.
    void UpdateRenderHook();

    float aspectOverride = 0;
    Callback<> preRender, postRender;
    Callback<>::Token renderHook = 0;
    Scene* hookScene = nullptr;
    bool hooked = false;   // between OnEnable and OnDisable
};

}  // namespace engine
