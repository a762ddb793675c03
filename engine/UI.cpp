#include "engine/UI.h"

#include <algorithm>
#include <array>
#include <string>

#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/CanvasGroup.h"
#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/PointerHandler.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/Selectable.h"
#include "engine/Transform.h"

namespace engine {

namespace {

void Refuse(std::string_view what, std::string_view path, const std::string& why) {
    Debug::LogWarning("[UI] " + std::string(what) + " '" + std::string(path) + "' refused: " + why);
}

std::vector<PointerHandler*> Handlers(GameObject* g) {
    std::vector<PointerHandler*> out;
    for (auto& c : g->Components())
        if (!c->IsDestroyed() && c->enabled())
            if (auto* h = dynamic_cast<PointerHandler*>(c.get())) out.push_back(h);
    return out;
}

PointerEventData EventAt(GameObject* g) {
    PointerEventData e;
    Rect r;
    if (auto* rt = g->GetComponent<RectTransform>(); rt && UI::ScreenRect(rt, r)) e.position = r.center();
    return e;
}

// The object at path, active in the scene, or none (with the reason logged).
GameObject* Target(std::string_view what, std::string_view path) {
    GameObject* g = Scene::Current().FindByPath(path);
    if (!g) {
        Refuse(what, path, "no object at that path");
        return nullptr;
    }
    if (!g->activeInHierarchy()) {
        Refuse(what, path, g->activeSelf() ? "a parent is inactive" : "the object is inactive");
        return nullptr;
    }
    return g;
}

}  // namespace

bool UI::Press(std::string_view path) {
    GameObject* g = Target("press", path);
    if (!g) return false;
    Selectable* control = g->GetComponent<Selectable>();
    if (!control) {
        Refuse("press", path, "it has no button");
        return false;
    }
    if (!control->enabled()) {
        Refuse("press", path, "its " + control->TypeName() + " is disabled");
        return false;
    }
    if (!control->interactable) {
        Refuse("press", path, "its " + control->TypeName() + " is not interactable");
        return false;
    }
    if (CanvasGroup* group = CanvasGroup::FindNonInteractable(g)) {
        Refuse("press", path, "canvas group on '" + group->name() + "' is not interactable");
        return false;
    }
    if (CanvasGroup* group = CanvasGroup::FindNonBlocking(g)) {
        Refuse("press", path, "canvas group on '" + group->name() + "' lets taps through");
        return false;
    }
    PointerEventData e = EventAt(g);
    // A handler may deactivate the object; the rest of the tap still reaches the handlers that were there.
    auto handlers = Handlers(g);
    Scene::Guarded(nullptr, "press", [&] {
        for (auto* h : handlers) h->OnPointerDown(e);
        for (auto* h : handlers) h->OnPointerUp(e);
        for (auto* h : handlers) h->OnPointerClick(e);
    });
    return true;
}

bool UI::BeginDrag(std::string_view path) {
    GameObject* g = Target("drag", path);
    if (!g) return false;
    PointerEventData e = EventAt(g);
    for (auto* h : Handlers(g)) h->OnBeginDrag(e);
    return true;
}

bool UI::Drag(std::string_view path, const Vector2& delta) {
    GameObject* g = Target("drag", path);
    if (!g) return false;
    PointerEventData e = EventAt(g);
    e.delta = delta;
    for (auto* h : Handlers(g)) h->OnDrag(e);
    return true;
}

bool UI::EndDrag(std::string_view path) {
    GameObject* g = Scene::Current().FindByPath(path);
    if (!g) {
        Refuse("drag", path, "no object at that path");
        return false;
    }
    // Ends even on an object hidden meanwhile, so no drag stays open.
    PointerEventData e = EventAt(g);
    for (auto* h : Handlers(g)) h->OnEndDrag(e);
    return true;
}

namespace {
// One pass of the pointer test over the graphics. Nothing a pass does changes a rectangle or a camera, so what
// one graphic needed (a root canvas placed, its camera's projection, a parent's rectangle) serves the rest.
struct PointerPass {
    unsigned number = 0;   // the rectangles' own memory of the pass; 0 is none
    struct Root {
        Canvas* canvas;
        Camera* camera;
        Camera::ScreenProjection project;
    };
    static constexpr size_t kRoots = 4;   // a fight's raycast targets sit under one or two roots
    std::array<Root, kRoots> roots;   // the first rootCount are set
    size_t rootCount = 0;

    static unsigned Next() {
        static unsigned last = 0;
        if (++last == 0) ++last;
        return last;
    }
    static void Place(Canvas* root, Root& r) {
        root->UpdatePlacement();
        r.canvas = root;
        r.camera = root->EventCameraAsRoot();   // the outermost canvas above the rectangle
        r.project = r.camera ? r.camera->ScreenProjectionNow() : Camera::ScreenProjection{};
    }
    // The root placed and its camera's projection, once per root in a pass (more roots are placed again).
    const Root& Placed(Canvas* root, Root& scratch) {
        for (size_t i = 0; i < rootCount; ++i)
            if (roots[i].canvas == root) return roots[i];
        Root& r = rootCount < kRoots ? roots[rootCount++] : scratch;
        Place(root, r);
        return r;
    }
};

// The screen rectangle of rt, alone or in a pass.
bool ScreenRectOf(const RectTransform* rt, Rect& out, PointerPass* pass) {
    if (!rt) return false;
    const unsigned number = pass ? pass->number : 0;
    Canvas* canvas = nullptr;
    Canvas* root = nullptr;
    rt->CanvasesInPass(number, canvas, root);
    if (!canvas) return false;
    PointerPass::Root scratch;   // for a rectangle asked alone, or a pass's root beyond those it keeps
    const PointerPass::Root* found = &scratch;
    if (pass)
        found = &pass->Placed(root, scratch);
    else
        PointerPass::Place(root, scratch);
    const PointerPass::Root& placed = *found;
    Camera* cam = placed.camera;
    if (!cam && root->renderMode == RenderMode::WorldSpace) return false;
    std::array<Vector3, 4> corners;
    rt->WorldCornersInPass(corners, number);
    Vector2 lo{Mathf::Infinity, Mathf::Infinity}, hi{Mathf::NegativeInfinity, Mathf::NegativeInfinity};
    for (auto& c : corners) {
        Vector3 s = cam ? placed.project(c) : c;
        lo = Vector2::Min(lo, Vector2(s.x, s.y));
        hi = Vector2::Max(hi, Vector2(s.x, s.y));
    }
    out = Rect::MinMaxRect(lo.x, lo.y, hi.x, hi.y);
    return true;
}

bool CatchesTapIn(Graphic* graphic, const Vector2& screenPosition, PointerPass* pass) {
    if (!graphic->raycastTarget() || graphic->IsDestroyRequested() || !graphic->isActiveAndEnabled()) return false;
    const RectTransform* rt = graphic->rectTransform();
    if (!rt) return false;   // no rectangle on the screen
    // The cheap test first: a hidden panel's group lets taps through.
    if (CanvasGroup::FindNonBlockingInPass(rt, pass ? pass->number : 0)) return false;
    Rect r;
    return ScreenRectOf(rt, r, pass) && r.Contains(screenPosition);
}
}  // namespace

bool UI::ScreenRect(const RectTransform* rt, Rect& out) { return ScreenRectOf(rt, out, nullptr); }

namespace {
// Sibling indices from the root down: in this order the interface is drawn, later on top.
std::vector<int> DrawOrder(GameObject* g, const std::vector<GameObject*>& roots) {
    std::vector<int> key;
    Transform* t = g->transform();
    for (; t->parent(); t = t->parent()) key.push_back(t->GetSiblingIndex());
    auto it = std::find(roots.begin(), roots.end(), t->gameObject());
    key.push_back(static_cast<int>(it - roots.begin()));
    std::reverse(key.begin(), key.end());
    return key;
}
}  // namespace

bool UI::CatchesTap(Graphic* graphic, const Vector2& screenPosition) {
    return CatchesTapIn(graphic, screenPosition, nullptr);
}

bool UI::IsPointerOverUI(const Vector2& screenPosition) {
    // Any one graphic will do, so nothing is sorted or collected.
    PointerPass pass;
    pass.number = PointerPass::Next();
    const std::vector<Graphic*>& graphics = Graphic::RaycastTargets();
    for (size_t i = 0; i < graphics.size(); ++i)
        if (CatchesTapIn(graphics[i], screenPosition, &pass)) return true;
    return false;
}

std::vector<GameObject*> UI::RaycastAll(const Vector2& screenPosition) {
    struct Hit {
        GameObject* g;
        bool overlay;
        int sortingOrder;
        std::vector<int> order;
    };
    std::vector<Hit> hits;
    std::vector<GameObject*> roots = Scene::Current().RootObjects();
    for (Graphic* graphic : Graphic::RaycastTargets()) {
        if (!CatchesTap(graphic, screenPosition)) continue;
        GameObject* g = graphic->gameObject();
        Canvas* root = graphic->canvas()->rootCanvas();
        bool overlay = root->renderMode == RenderMode::ScreenSpaceOverlay;
        hits.push_back({g, overlay, root->sortingOrder, DrawOrder(g, roots)});
    }
    // Overlay canvases lie over the others, then a higher sorting order, then what is drawn later.
    std::stable_sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) {
        if (a.overlay != b.overlay) return a.overlay;
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
        return a.order > b.order;
    });
    std::vector<GameObject*> out;
    for (auto& h : hits)
        if (out.empty() || out.back() != h.g) out.push_back(h.g);
    return out;
}

bool UI::IsPointerOverUI() {
    Vector3 p = Input::touchCount() > 0 ? Vector3(Input::GetTouch(0).position) : Input::mousePosition();
    return IsPointerOverUI(Vector2(p.x, p.y));
}

void UI::InstallPointerTest() {
    if (!Input::pointerOverUI) Input::pointerOverUI = [] { return UI::IsPointerOverUI(); };
}

}  // namespace engine

