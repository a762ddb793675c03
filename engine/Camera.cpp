/*
 * Converts points between world, viewport and screen space, and runs the handlers added around the
 * camera's render. World points go through a ScreenProjection built for the call; the way back
 * goes from screen to viewport to world. Both read the transform, the lens fields and the device's
 * screen size afresh, so a change shows in the next conversion. The handlers run from a scene hook
 * that is added or removed as the camera is enabled or disabled and as handlers come and go.
 */
#include "engine/Camera.h"

#include <cmath>

#include "engine/ComponentRegistry.h"
#include "engine/DeviceInfo.h"
#include "engine/GameObject.h"
#include "engine/Mathf.h"
#include "engine/Quaternion.h"
#include "engine/Scene.h"
#include "engine/Transform.h"

namespace engine {

HAVLOK_COMPONENT(engine::Camera)

void Camera::Describe(Fields<Camera>& f) {
    f.Field("orthographic", &Camera::orthographic);
    f.Field("fieldOfView", &Camera::fieldOfView);
    f.Field("orthographicSize", &Camera::orthographicSize);
    f.Field("nearClipPlane", &Camera::nearClipPlane);
    f.Field("farClipPlane", &Camera::farClipPlane);
    f.Field("rect", &Camera::rect);
    f.Field("depth", &Camera::depth);
}

void Camera::OnEnable() {
    hooked = true;
    UpdateRenderHook();
}
void Camera::OnDisable() {
    hooked = false;
    UpdateRenderHook();
}

void Camera::UpdateRenderHook() {
    const bool wanted = hooked && !(preRender.Empty() && postRender.Empty());
    // Token 0 stands for no hook, so a call that changes nothing neither adds a second hook nor
    // removes a missing one.
    if (wanted == (renderHook != 0)) return;
    if (wanted) {
        // Kept so that the removal goes to the scene that took the hook, even if another scene is
        // current by then.
        hookScene = &Scene::Current();
        // The hook holds a Ref and tests it on each run instead of trusting a raw pointer to the
        // camera.
        Ref<Camera> self(this);
        renderHook = hookScene->AddHook(FramePhase::Render, [self] {
            if (Camera* c = self.get()) c->Render();
        });
    } else {
        hookScene->RemoveHook(FramePhase::Render, renderHook);
        renderHook = 0;
        hookScene = nullptr;
    }
}

Callback<>::Token Camera::AddPreRender(std::function<void()> fn) {
    // The handler goes in first, because UpdateRenderHook decides by whether the two lists are
    // empty.
    auto t = preRender += std::move(fn);
    UpdateRenderHook();
    return t;
}
Callback<>::Token Camera::AddPostRender(std::function<void()> fn) {
    auto t = postRender += std::move(fn);
    UpdateRenderHook();
    return t;
}
void Camera::RemovePreRender(Callback<>::Token token) {
    // Taking out the last handler of both lists also ends the scene hook.
    preRender.Remove(token);
    UpdateRenderHook();
}
void Camera::RemovePostRender(Callback<>::Token token) {
    postRender.Remove(token);
    UpdateRenderHook();
}

void Camera::Render() {
    preRender.Invoke();
    postRender.Invoke();
}

Camera* Camera::main() {
    for (GameObject* g : Scene::Current().FindGameObjectsWithTag("MainCamera"))
        for (Camera* c : g->GetComponents<Camera>())
            if (c->enabled()) return c;
    return nullptr;
}

Rect Camera::pixelRect() const {
    float w = static_cast<float>(DeviceInfo::screenWidth), h = static_cast<float>(DeviceInfo::screenHeight);
    return {rect.x * w, rect.y * h, rect.width * w, rect.height * h};
}

void Camera::SetPixelRect(const Rect& pixels) {
    float w = static_cast<float>(DeviceInfo::screenWidth), h = static_cast<float>(DeviceInfo::screenHeight);
    // The inverse of pixelRect: on a screen 1920 wide, x 480 is stored as 0.25, so the rectangle
    // keeps its share when the screen size changes.
    rect = {pixels.x / w, pixels.y / h, pixels.width / w, pixels.height / h};
}

// Rounded to the nearest pixel, since a product such as 1079.9999 would otherwise be cut to 1079.
int Camera::pixelWidth() const { return static_cast<int>(std::lround(pixelRect().width)); }
int Camera::pixelHeight() const { return static_cast<int>(std::lround(pixelRect().height)); }

float Camera::aspect() const {
    // Only a positive override counts, so the 0 left by ResetAspect falls back to the pixel
    // rectangle; one without height gives 1.
    if (aspectOverride > 0) return aspectOverride;
    Rect r = pixelRect();
    return r.height > 0 ? r.width / r.height : 1.0f;
}

namespace {
// Half the view's height at distance 1 (perspective) or in world units (orthographic).
float HalfHeight(const Camera& c) {
    // The field of view spans the whole height, hence the half angle: 60 degrees gives tan 30,
    // about 0.577.
    return c.orthographic ? c.orthographicSize : std::tan(c.fieldOfView * 0.5f * Mathf::Deg2Rad);
}
// A point on the camera's own plane has no direction; keep the division finite.
float SafeDepth(float z) {
    if (std::abs(z) >= 1e-7f) return z;
    return z < 0 ? -1e-7f : 1e-7f;
}
}  // namespace

Camera::ScreenProjection Camera::ScreenProjectionNow() const {
    ScreenProjection p;
    const Transform* t = transform();
    p.inverse = Quaternion::Inverse(t->rotation());
    p.origin = t->position();
    p.halfH = HalfHeight(*this);
    p.halfW = p.halfH * aspect();
    p.orthographic = orthographic;
    p.pixels = pixelRect();
    return p;
}

Vector3 Camera::ScreenProjection::Viewport(const Vector3& world) const {
    Vector3 v = inverse * (world - origin);
    // In perspective the visible width and height grow with depth: at halfH 1, a point 1 up and 2
    // ahead lands at 1 / 2 * 0.5 + 0.5 = 0.75. A point behind the camera comes out mirrored, with
    // a negative z to tell it by.
    float scale = orthographic ? 1.0f : SafeDepth(v.z);
    return {v.x / (scale * halfW) * 0.5f + 0.5f, v.y / (scale * halfH) * 0.5f + 0.5f, v.z};
}

Vector3 Camera::ScreenProjection::operator()(const Vector3& world) const {
    const Vector3 viewport = Viewport(world);
    return {pixels.x + viewport.x * pixels.width, pixels.y + viewport.y * pixels.height, viewport.z};
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const { return ScreenProjectionNow().Viewport(world); }

Vector3 Camera::ViewportToWorldPoint(const Vector3& viewport) const {
    float halfH = HalfHeight(*this), halfW = halfH * aspect();
    // z is the distance to unproject to, so in perspective z 0 gives the camera's own position
    // whatever x and y are.
    float scale = orthographic ? 1.0f : viewport.z;
    Vector3 local{(viewport.x - 0.5f) * 2.0f * halfW * scale, (viewport.y - 0.5f) * 2.0f * halfH * scale, viewport.z};
    Transform* t = transform();
    return t->position() + t->rotation() * local;
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& viewport) const {
    Rect r = pixelRect();
    return {r.x + viewport.x * r.width, r.y + viewport.y * r.height, viewport.z};
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& screen) const {
    Rect r = pixelRect();
    // An empty rectangle divides by 1, which keeps the result finite.
    float w = r.width != 0 ? r.width : 1.0f, h = r.height != 0 ? r.height : 1.0f;
    return {(screen.x - r.x) / w, (screen.y - r.y) / h, screen.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const { return ScreenProjectionNow()(world); }

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

}  // namespace engine
