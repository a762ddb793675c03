/*
 * Places root canvases over the screen and answers for their scale, their size in units and their
 * event camera. UpdatePlacement does the writing, called from Awake, OnEnable and LateUpdate, and
 * records what it worked from so that an unchanged canvas can be skipped. World-space canvases are
 * left where they are, and a nested canvas takes its event camera from the outermost one. The
 * functions ending in AsRoot skip the walk up the parents and rely on the caller to know that the
 * canvas is a root.
 */
#include "engine/Canvas.h"

#include <bit>
#include <cmath>
#include <cstdint>

#include "engine/Camera.h"
#include "engine/CanvasScaler.h"
#include "engine/ComponentRegistry.h"
#include "engine/DeviceInfo.h"
#include "engine/GameObject.h"
#include "engine/Mathf.h"
#include "engine/RectTransform.h"
#include "engine/Transform.h"
#include "engine/UI.h"

namespace engine {

HAVLOK_COMPONENT(engine::Canvas)

void Canvas::Describe(Fields<Canvas>& f) {
    f.Field("renderMode", &Canvas::renderMode,
            {{"ScreenSpaceOverlay", 0}, {"ScreenSpaceCamera", 1}, {"WorldSpace", 2}});
    f.Field("worldCamera", &Canvas::worldCamera);
    f.Field("planeDistance", &Canvas::planeDistance);
    f.Field("sortingOrder", &Canvas::sortingOrder);
    f.Field("scaleFactor", &Canvas::scaleFactor);
}

bool Canvas::isRootCanvas() const {
    // The search starts at the parent, so this canvas does not count as its own ancestor.
    Transform* p = transform()->parent();
    return !p || !p->gameObject()->GetComponentInParent<Canvas>();
}

Canvas* Canvas::rootCanvas() const {
    const Canvas* root = this;
    // The walk goes on to the top and the last hit wins, so the outermost of several nested
    // canvases is returned, or this one when there is none above.
    for (Transform* p = transform()->parent(); p; p = p->parent())
        if (Canvas* c = p->gameObject()->GetComponent<Canvas>()) root = c;
    return const_cast<Canvas*>(root);
}

CanvasScaler* Canvas::Scaler() const {
    // A null result is kept as well, so an object without a scaler is not searched again until its
    // components change.
    if (scalerVersion != gameObject()->ComponentsVersion()) {
        scaler = GetComponent<CanvasScaler>();
        scalerVersion = gameObject()->ComponentsVersion();
    }
    return scaler;
}

RectTransform* Canvas::OwnRect() const { return ownRect.Get(gameObject()); }

float Canvas::ScaleFactorNow() const {
    if (renderMode == RenderMode::WorldSpace || (transform()->parent() && !isRootCanvas())) return 1.0f;
    return RootScaleFactor();
}

float Canvas::RootScaleFactor() const {
    // A disabled scaler is passed over for the canvas's own factor, and a factor of 0 or less
    // becomes 1, as callers divide by the result.
    if (auto* s = Scaler(); s && s->enabled()) return s->CurrentScaleFactor();
    return scaleFactor > 0 ? scaleFactor : 1.0f;
}

namespace {
Vector2 ScreenInUnits(float s) {
    // A 1920 x 1080 screen at scale 2 is 960 x 540 units.
    return {static_cast<float>(DeviceInfo::screenWidth) / s, static_cast<float>(DeviceInfo::screenHeight) / s};
}
}  // namespace

Vector2 Canvas::ScreenSizeInUnits() const { return ScreenInUnits(ScaleFactorNow()); }

Vector2 Canvas::ScreenSizeInUnitsAsRoot() const { return ScreenInUnits(RootScaleFactor()); }

Camera* Canvas::EventCamera() const { return rootCanvas()->EventCameraAsRoot(); }

Camera* Canvas::EventCameraAsRoot() const {
    switch (renderMode) {
        case RenderMode::ScreenSpaceOverlay: return nullptr;
        // Null when no camera is set, the same answer as for an overlay.
        case RenderMode::ScreenSpaceCamera: return worldCamera.get();
        case RenderMode::WorldSpace: return worldCamera ? worldCamera.get() : Camera::main();
    }
    return nullptr;
}

namespace {
// Bit for bit, so that a changed zero's sign still counts.
bool Same(float a, float b) { return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b); }
bool Same(const Vector2& a, const Vector2& b) { return Same(a.x, b.x) && Same(a.y, b.y); }
bool Same(const Vector3& a, const Vector3& b) { return Same(a.x, b.x) && Same(a.y, b.y) && Same(a.z, b.z); }
bool Same(const Quaternion& a, const Quaternion& b) {
    return Same(a.x, b.x) && Same(a.y, b.y) && Same(a.z, b.z) && Same(a.w, b.w);
}
bool Same(const Rect& a, const Rect& b) {
    return Same(a.x, b.x) && Same(a.y, b.y) && Same(a.width, b.width) && Same(a.height, b.height);
}
}  // namespace

bool Canvas::StillPlaced(const Camera& cam, float scale) const {
    const CameraPlacement& k = cameraPlacement;
    // An empty record holds a null camera, which can't equal the address of cam, so it always
    // leads to a new placement.
    if (k.camera != &cam || placedMode != renderMode || placedWidth != DeviceInfo::screenWidth ||
        placedHeight != DeviceInfo::screenHeight || !Same(placedScale, scale))
        return false;
    // These are the lens fields the placement depends on; the clip planes play no part in it and
    // are not compared.
    if (k.orthographic != cam.orthographic || !Same(k.orthographicSize, cam.orthographicSize) ||
        !Same(k.fieldOfView, cam.fieldOfView) || !Same(k.rect, cam.rect) || !Same(k.planeDistance, planeDistance))
        return false;
    const Transform* camera = cam.transform();
    if (!Same(k.cameraPosition, camera->position()) || !Same(k.cameraRotation, camera->rotation())) return false;
    // The rectangle is checked against the values a placement writes, so a change made to it from
    // elsewhere causes a new placement.
    if (const RectTransform* rt = OwnRect()) {
        const float w = static_cast<float>(placedWidth), h = static_cast<float>(placedHeight);
        if (!Same(rt->anchorMin, Vector2(0, 0)) || !Same(rt->anchorMax, Vector2(0, 0)) ||
            !Same(rt->pivot, Vector2(0.5f, 0.5f)) || !Same(rt->sizeDelta, Vector2(w / scale, h / scale)))
            return false;
    }
    auto same = [](const Transform* t, const Pose& p) {
        return Same(p.position, t->localPosition()) && Same(p.rotation, t->localRotation()) &&
               Same(p.scale, t->localScale());
    };
    const Transform* t = transform();
    if (!same(t, k.own)) return false;
    // The same transforms above with the same local values: the same inverse turns world values into local ones.
    int i = 0;
    for (const Transform* p = t->parent(); p; p = p->parent(), ++i)
        if (i >= k.above || p != k.chain[i] || !same(p, k.chainPose[i])) return false;
    // A longer or different chain fails inside the loop; the count catches one that has become
    // shorter.
    return i == k.above && Same(k.aspect, cam.aspect());
}

void Canvas::KeepPlacement(const Camera& cam) {
    CameraPlacement& k = cameraPlacement;
    // Cleared first and set again on the last line, so the early return for a chain of more than
    // four transforms leaves no half-filled record that StillPlaced could match.
    k.camera = nullptr;
    auto pose = [](const Transform* t) { return Pose{t->localPosition(), t->localScale(), t->localRotation()}; };
    const Transform* t = transform();
    int i = 0;
    for (const Transform* p = t->parent(); p; p = p->parent(), ++i) {
        if (i >= CameraPlacement::kAbove) return;
        k.chain[i] = p;
        k.chainPose[i] = pose(p);
    }
    k.above = i;
    // These are the local values after the placement's writes, so this must run once position,
    // rotation and scale are set.
    k.own = pose(t);
    k.rect = cam.rect;
    k.orthographic = cam.orthographic;
    k.orthographicSize = cam.orthographicSize;
    k.fieldOfView = cam.fieldOfView;
    k.aspect = cam.aspect();
    k.planeDistance = planeDistance;
    k.cameraPosition = cam.transform()->position();
    k.cameraRotation = cam.transform()->rotation();
    k.camera = &cam;
}

void Canvas::UpdatePlacement() {
    if (renderMode == RenderMode::WorldSpace) return;
    float s = RootScaleFactor();
    // A camera canvas without a camera gets null here and is placed like an overlay.
    Camera* cam = renderMode == RenderMode::ScreenSpaceCamera ? worldCamera.get() : nullptr;
    // Nothing it reads changed: placed again it would write what is there, and a canvas no longer a root would
    // not be placed at all, so whether it still is one need not be asked.
    if (cam && StillPlaced(*cam, s)) return;
    if (transform()->parent() && !isRootCanvas()) return;
    placedWidth = DeviceInfo::screenWidth;
    placedHeight = DeviceInfo::screenHeight;
    placedScale = s;
    placedMode = renderMode;
    float w = static_cast<float>(DeviceInfo::screenWidth), h = static_cast<float>(DeviceInfo::screenHeight);
    Transform* t = transform();
    if (auto* rt = OwnRect()) {
        // StillPlaced tests for these same anchors, pivot and size; change them in both places, or
        // a camera canvas will be placed again every frame.
        rt->anchorMin = rt->anchorMax = Vector2(0, 0);
        rt->pivot = Vector2(0.5f, 0.5f);
        rt->sizeDelta = Vector2(w / s, h / s);
    }
    if (!cam) {
        // Overlay: one world unit is one pixel.
        cameraPlacement.camera = nullptr;
        t->SetPosition(Vector3(w * 0.5f, h * 0.5f, 0));
        t->SetRotation(Quaternion::identity);
        t->SetLocalScale(Vector3(s, s, s));
        return;
    }
    float d = planeDistance;
    // World units per screen pixel at the plane. Orthographic size 5 on a screen 1000 high gives
    // 10 / 1000 = 0.01; in perspective the visible height at distance d takes the place of the 10.
    float unitsPerPixel = cam->orthographic ? 2.0f * cam->orthographicSize / h
                                            : 2.0f * d * std::tan(cam->fieldOfView * 0.5f * Mathf::Deg2Rad) / h;
    t->SetPosition(cam->ScreenToWorldPoint(Vector3(w * 0.5f, h * 0.5f, d)));
    t->SetRotation(cam->transform()->rotation());
    // The rectangle was divided by s, so s is multiplied back in: at scale 2 and 0.01 units per
    // pixel, 960 canvas units span 960 * 0.02 = 19.2 world units, the width of 1920 pixels.
    float k = s * unitsPerPixel;
    t->SetLocalScale(Vector3(k, k, k));
    KeepPlacement(*cam);
}

void Canvas::Awake() {
    UI::InstallPointerTest();
    UpdatePlacement();
}

void Canvas::OnEnable() { UpdatePlacement(); }

void Canvas::LateUpdate() {
    // A camera canvas follows its camera, so it is placed every frame; an overlay only when something changed.
    bool overlay = renderMode == RenderMode::ScreenSpaceOverlay ||
                   (renderMode == RenderMode::ScreenSpaceCamera && !worldCamera);
    // placedMode starts as WorldSpace, so an overlay that has not been placed yet can't pass this
    // test. Scale is compared too, because a scaler may change it while the screen stays the same.
    if (overlay && placedMode == renderMode && placedWidth == DeviceInfo::screenWidth &&
        placedHeight == DeviceInfo::screenHeight && placedScale == ScaleFactorNow())
        return;
    UpdatePlacement();
}

}  // namespace engine
