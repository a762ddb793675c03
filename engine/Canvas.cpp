#include "engine/Canvas.h"

#include <cmath>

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
    Transform* p = transform()->parent();
    return !p || !p->gameObject()->GetComponentInParent<Canvas>();
}

Canvas* Canvas::rootCanvas() const {
    const Canvas* root = this;
    for (Transform* p = transform()->parent(); p; p = p->parent())
        if (Canvas* c = p->gameObject()->GetComponent<Canvas>()) root = c;
    return const_cast<Canvas*>(root);
}

CanvasScaler* Canvas::Scaler() const {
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
    if (auto* s = Scaler(); s && s->enabled()) return s->CurrentScaleFactor();
    return scaleFactor > 0 ? scaleFactor : 1.0f;
}

namespace {
Vector2 ScreenInUnits(float s) {
    return {static_cast<float>(DeviceInfo::screenWidth) / s, static_cast<float>(DeviceInfo::screenHeight) / s};
}
}  // namespace

Vector2 Canvas::ScreenSizeInUnits() const { return ScreenInUnits(ScaleFactorNow()); }

Vector2 Canvas::ScreenSizeInUnitsAsRoot() const { return ScreenInUnits(RootScaleFactor()); }

Camera* Canvas::EventCamera() const {
    const Canvas* root = rootCanvas();
    switch (root->renderMode) {
        case RenderMode::ScreenSpaceOverlay: return nullptr;
        case RenderMode::ScreenSpaceCamera: return root->worldCamera.get();
        case RenderMode::WorldSpace: return root->worldCamera ? root->worldCamera.get() : Camera::main();
    }
    return nullptr;
}

void Canvas::UpdatePlacement() {
    if (renderMode == RenderMode::WorldSpace || (transform()->parent() && !isRootCanvas())) return;
    float s = RootScaleFactor();
    placedWidth = DeviceInfo::screenWidth;
    placedHeight = DeviceInfo::screenHeight;
    placedScale = s;
    placedMode = renderMode;
    float w = static_cast<float>(DeviceInfo::screenWidth), h = static_cast<float>(DeviceInfo::screenHeight);
    Transform* t = transform();
    if (auto* rt = OwnRect()) {
        rt->anchorMin = rt->anchorMax = Vector2(0, 0);
        rt->pivot = Vector2(0.5f, 0.5f);
        rt->sizeDelta = Vector2(w / s, h / s);
    }
    Camera* cam = renderMode == RenderMode::ScreenSpaceCamera ? worldCamera.get() : nullptr;
    if (!cam) {
        // Overlay: one world unit is one pixel.
        t->SetPosition(Vector3(w * 0.5f, h * 0.5f, 0));
        t->SetRotation(Quaternion::identity);
        t->SetLocalScale(Vector3(s, s, s));
        return;
    }
    float d = planeDistance;
    float unitsPerPixel = cam->orthographic ? 2.0f * cam->orthographicSize / h
                                            : 2.0f * d * std::tan(cam->fieldOfView * 0.5f * Mathf::Deg2Rad) / h;
    t->SetPosition(cam->ScreenToWorldPoint(Vector3(w * 0.5f, h * 0.5f, d)));
    t->SetRotation(cam->transform()->rotation());
    float k = s * unitsPerPixel;
    t->SetLocalScale(Vector3(k, k, k));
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
    if (overlay && placedMode == renderMode && placedWidth == DeviceInfo::screenWidth &&
        placedHeight == DeviceInfo::screenHeight && placedScale == ScaleFactorNow())
        return;
    UpdatePlacement();
}

}  // namespace engine
