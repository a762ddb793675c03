#include "screens/PopupTextManager.h"

#include <algorithm>
#include <bit>

#include "engine/Camera.h"
#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "run/CameraRig.h"
#include "screens/UI_WorldSpaceFlyout.h"

namespace game {

HAVLOK_COMPONENT(PopupTextManager)

void PopupTextManager::Describe(engine::Fields<PopupTextManager>& f) {
    f.Field("criticalHitPopupPrefab", &PopupTextManager::criticalHitPopupPrefab);
    f.Field("normalHitPopupPrefab", &PopupTextManager::normalHitPopupPrefab);
}

UI_WorldSpaceFlyout* PopupTextManager::CreatePooled(const engine::Template& prefab, const char* what) {
    if (!prefab) {
        engine::Debug::LogError(std::string("[PopupTextManager] No ") + what + " popup template set");
        return nullptr;
    }
    engine::GameObject* go = engine::Instantiate(prefab);
    if (!go) return nullptr;
    auto* flyout = go->GetComponent<UI_WorldSpaceFlyout>();
    if (!flyout) {
        engine::Debug::LogError(std::string("[PopupTextManager] The ") + what + " popup template '" + prefab.name() +
                                "' has no UI_WorldSpaceFlyout");
        engine::Destroy(go);
        return nullptr;
    }
    go->SetActive(false);
    return flyout;
}

void PopupTextManager::Init() {
    if (!instance) instance = this;
    auto& critical = popupTextStacks[PopupType::Critical];
    auto& normal = popupTextStacks[PopupType::Normal];
    critical.reserve(critical.size() + poolInitSize);
    normal.reserve(normal.size() + poolInitSize);
    if (!normalHitPopupPrefab) CreatePooled(normalHitPopupPrefab, "normal");     // logs it once
    if (!criticalHitPopupPrefab) CreatePooled(criticalHitPopupPrefab, "critical");
    for (int i = 0; i < poolInitSize; ++i) {
        if (normalHitPopupPrefab)
            if (UI_WorldSpaceFlyout* f = CreatePooled(normalHitPopupPrefab, "normal")) Enlist(PopupType::Normal, f);
        if (criticalHitPopupPrefab)
            if (UI_WorldSpaceFlyout* f = CreatePooled(criticalHitPopupPrefab, "critical")) Enlist(PopupType::Critical, f);
    }
}

void PopupTextManager::DeInit() {
    popupTextStacks = {};
    Pools() = {};
    ++generation;
    FlyingLabels().clear();
    lastFlownFrame = -1;
}

std::array<PopupTextManager::Pool, 2>& PopupTextManager::Pools() {
    // Never destroyed, as the flights below.
    static auto* pools = new std::array<Pool, 2>();
    return *pools;
}

PopupTextManager::Pool* PopupTextManager::PoolOf(const UI_WorldSpaceFlyout& label) {
    if (label.poolSlot < 0 || label.poolGeneration != generation) return nullptr;
    Pool& pool = Pools()[static_cast<size_t>(label.poolType)];
    return static_cast<size_t>(label.poolSlot) < pool.labels.size() ? &pool : nullptr;
}

std::vector<UI_WorldSpaceFlyout::FlightState>& PopupTextManager::FlyingLabels() {
    // Never destroyed: labels of a scene torn down at exit leave it after other statics are gone.
    static auto* list = new std::vector<UI_WorldSpaceFlyout::FlightState>();
    return *list;
}

UI_WorldSpaceFlyout::FlightState* PopupTextManager::FlightOf(const UI_WorldSpaceFlyout& label) {
    auto& list = FlyingLabels();
    const int at = label.flyingSlot;
    if (at < 0 || at >= static_cast<int>(list.size()) || list[static_cast<size_t>(at)].label != &label) return nullptr;
    return &list[static_cast<size_t>(at)];
}

void PopupTextManager::Flying(UI_WorldSpaceFlyout& label, bool flying) {
    UI_WorldSpaceFlyout::FlightState* listed = FlightOf(label);
    if (flying) {
        if (listed) return;
        auto& list = FlyingLabels();
        label.flyingSlot = static_cast<int>(list.size());
        UI_WorldSpaceFlyout::FlightState& f = list.emplace_back(label.rest);
        f.label = &label;
        f.transform = label.ownTransform ? label.ownTransform : label.transform();
        return;
    }
    label.flyingSlot = -1;
    if (!listed) return;
    label.rest = *listed;   // what the flight came to stays readable on the label
    DropFlying(static_cast<size_t>(listed - FlyingLabels().data()));
}

void PopupTextManager::DropFlying(size_t at) {
    auto& list = FlyingLabels();
    if (at + 1 != list.size()) {
        list[at] = list.back();
        list[at].label->flyingSlot = static_cast<int>(at);
    }
    list.pop_back();
}

void PopupTextManager::Update() {
    // One pass a frame, whichever manager ticks first.
    if (lastFlownFrame == engine::Time::frameCount) return;
    lastFlownFrame = engine::Time::frameCount;
    const float dt = engine::Time::deltaTime;
    auto& list = FlyingLabels();
    // From the back: a label that ends leaves its place to the last one, which has flown already. The
    // flights lie side by side; the transforms they move do not, and are asked for a few labels ahead.
    constexpr size_t kAhead = 8;
    const UI_WorldSpaceFlyout::FlightShape* shapes = UI_WorldSpaceFlyout::Shapes();
    for (size_t i = list.size(); i-- > 0;) {
        if (i >= list.size()) continue;
        if (i >= kAhead) list[i - kAhead].transform->Prefetch();
        // An end could start another flight, and so move the settings.
        if (!UI_WorldSpaceFlyout::Fly(list[i], dt, shapes)) shapes = UI_WorldSpaceFlyout::Shapes();
    }
}

void PopupTextManager::Enlist(PopupType popupType, UI_WorldSpaceFlyout* label) {
    popupTextStacks[popupType].emplace_back(label);
    Pool& pool = Pools()[static_cast<size_t>(popupType)];
    label->poolType = static_cast<int>(popupType);
    label->poolSlot = static_cast<int>(pool.labels.size());
    label->poolGeneration = generation;
    pool.labels.push_back(label);
    if (pool.free.size() * 64 < pool.labels.size()) pool.free.push_back(0);
    LabelInUse(*label, label->gameObject()->activeSelf());
}

void PopupTextManager::LabelInUse(UI_WorldSpaceFlyout& label, bool inUse) {
    Pool* pool = PoolOf(label);
    if (!pool) return;
    // A label only says so while it exists (one going away is forgotten first).
    const size_t slot = static_cast<size_t>(label.poolSlot);
    const uint64_t bit = uint64_t{1} << (slot % 64);
    if (inUse) {
        pool->free[slot / 64] &= ~bit;
    } else {
        pool->free[slot / 64] |= bit;
        pool->firstFree = std::min(pool->firstFree, slot / 64);
    }
}

void PopupTextManager::Forget(UI_WorldSpaceFlyout& label) {
    Pool* pool = PoolOf(label);
    if (!pool) return;
    LabelInUse(label, true);
    pool->labels[static_cast<size_t>(label.poolSlot)] = nullptr;
    label.poolSlot = -1;   // nothing it says from now on counts
}

UI_WorldSpaceFlyout* PopupTextManager::Take(PopupType popupType, const engine::Vector3& position) {
    PopupTextManager* manager = instance.get();
    if (!manager) return nullptr;
    if (popupType != PopupType::Normal && popupType != PopupType::Critical) {
        engine::Debug::LogError("[PopupTextManager] Unknown popup type " + std::to_string(static_cast<int>(popupType)));
        return nullptr;
    }
    Pool& pool = Pools()[static_cast<size_t>(popupType)];
    UI_WorldSpaceFlyout* flyout = nullptr;
    for (size_t w = pool.firstFree; w < pool.free.size() && !flyout; ++w) {
        pool.firstFree = w;
        while (pool.free[w] != 0) {
            const size_t slot = w * 64 + static_cast<size_t>(std::countr_zero(pool.free[w]));
            UI_WorldSpaceFlyout* f = pool.labels[slot];
            if (!f->gameObject()->activeSelf()) {
                flyout = f;
                break;
            }
            pool.free[w] &= ~(uint64_t{1} << (slot % 64));   // switched on by someone else: not free
        }
    }
    if (!flyout) {
        const bool critical = popupType == PopupType::Critical;
        flyout = CreatePooled(critical ? manager->criticalHitPopupPrefab : manager->normalHitPopupPrefab,
                              critical ? "critical" : "normal");
        if (!flyout) return nullptr;
        Enlist(popupType, flyout);
    }
    engine::Transform* t = flyout->transform();
    t->SetPosition(position);
    if (CameraRig::instance && CameraRig::instance->followCam) {
        // Every label of a frame faces the same way: the turn is worked out again only when the camera's
        // forward changed.
        static bool known = false;
        static engine::Vector3 lastForward;
        static engine::Quaternion lastTurn;
        const engine::Vector3 forward = CameraRig::instance->followCam->transform()->forward();
        if (!known || !(forward.x == lastForward.x && forward.y == lastForward.y && forward.z == lastForward.z)) {
            known = true;
            lastForward = forward;
            lastTurn = engine::Quaternion::LookRotation(forward);
        }
        t->SetRotation(lastTurn);
    }
    return flyout;
}

void PopupTextManager::ShowPopupTextWorldSpace(PopupType popupType, const engine::Vector3& position, float scaleMult,
                                               float fadeAmount, const std::string& textToShow) {
    if (UI_WorldSpaceFlyout* f = Take(popupType, position)) f->Init(position, scaleMult, fadeAmount, textToShow);
}

UI_WorldSpaceFlyout* PopupTextManager::ShowPopupTextWorldSpace(PopupType popupType, const engine::Vector3& position,
                                                               float scaleMult, float fadeAmount, double damage) {
    UI_WorldSpaceFlyout* f = Take(popupType, position);
    if (f) f->Init(position, scaleMult, fadeAmount, damage);
    return f;
}

}  // namespace game
