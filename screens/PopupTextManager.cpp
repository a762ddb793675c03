#include "screens/PopupTextManager.h"

#include <algorithm>
#include <bit>

#include "engine/Camera.h"
#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Prefetch.h"
#include "engine/Scene.h"
#include "engine/TextMesh.h"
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
    // Nothing flies until switched on again; the labels keep their places and where their flights got to.
    Flights& table = FlightTable();
    std::fill(table.flying.begin(), table.flying.end(), 0);
    std::fill(table.soon.begin(), table.soon.end(), 0);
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

PopupTextManager::Flights& PopupTextManager::FlightTable() {
    // Never destroyed: labels of a scene torn down at exit leave it after other statics are gone.
    static auto* table = new Flights();
    return *table;
}

int PopupTextManager::Place(UI_WorldSpaceFlyout& label) {
    Flights& table = FlightTable();
    size_t w = table.firstFree;
    while (w < table.taken.size() && table.taken[w] == ~uint64_t{0}) ++w;
    table.firstFree = w;
    if (w == table.taken.size()) {
        table.taken.push_back(0);
        table.flying.push_back(0);
        table.joined.push_back(0);
        table.soon.push_back(0);
        table.soonNext.push_back(0);
        table.states.resize(table.taken.size() * 64);
        table.labels.resize(table.taken.size() * 64, nullptr);
        table.ahead.resize(table.taken.size() * 64);
    }
    const size_t slot = w * 64 + static_cast<size_t>(std::countr_one(table.taken[w]));
    table.taken[w] |= uint64_t{1} << (slot % 64);
    table.states[slot] = UI_WorldSpaceFlyout::FlightState();
    table.labels[slot] = &label;
    table.ahead[slot] = Ahead();
    return static_cast<int>(slot);
}

void PopupTextManager::Unplace(UI_WorldSpaceFlyout& label) {
    Flights& table = FlightTable();
    const size_t slot = static_cast<size_t>(label.flightSlot);
    if (label.flightSlot < 0 || slot >= table.labels.size() || table.labels[slot] != &label) return;
    const uint64_t keep = ~(uint64_t{1} << (slot % 64));
    table.taken[slot / 64] &= keep;
    table.flying[slot / 64] &= keep;
    table.joined[slot / 64] &= keep;
    table.soon[slot / 64] &= keep;
    table.soonNext[slot / 64] &= keep;
    table.labels[slot] = nullptr;
    table.ahead[slot] = Ahead();
    table.firstFree = std::min(table.firstFree, slot / 64);
    label.flightSlot = -1;
}

UI_WorldSpaceFlyout::FlightState& PopupTextManager::FlightOf(const UI_WorldSpaceFlyout& label) {
    // Only a label gone already has no place; what it reads then is nobody's.
    static UI_WorldSpaceFlyout::FlightState none;
    if (label.flightSlot < 0) return none = UI_WorldSpaceFlyout::FlightState();
    return FlightTable().states[static_cast<size_t>(label.flightSlot)];
}

class PopupTextManager::FlightDriver final : public engine::TransformDriver {
public:
    void Settle(engine::Transform& t, int key) override {
        UI_WorldSpaceFlyout::FlightState& f = FlightTable().states[static_cast<size_t>(key)];
        if (f.written || f.shape < 0) return;
        f.written = true;
        t.SetPositionAndLocalScale(f.position, UI_WorldSpaceFlyout::ScaleNow(f, UI_WorldSpaceFlyout::Shapes()[f.shape]));
    }
    void Released(int key) override { FlightTable().states[static_cast<size_t>(key)].driven = false; }
};

PopupTextManager::FlightDriver& PopupTextManager::Driver() {
    static auto* driver = new FlightDriver();   // never destroyed, as the table
    return *driver;
}

void PopupTextManager::Drive(UI_WorldSpaceFlyout& label) {
    if (label.flightSlot < 0 || !label.ownTransform) return;
    UI_WorldSpaceFlyout::FlightState& f = FlightTable().states[static_cast<size_t>(label.flightSlot)];
    f.driven = label.ownTransform->Drive(&Driver(), label.flightSlot);
}

void PopupTextManager::Undrive(UI_WorldSpaceFlyout& label) {
    if (label.flightSlot < 0) return;
    // Not driven once the transform went first: it said so.
    if (FlightTable().states[static_cast<size_t>(label.flightSlot)].driven) label.ownTransform->Undrive();
}

void PopupTextManager::Remember(const UI_WorldSpaceFlyout& label) {
    if (label.flightSlot < 0) return;
    Ahead& a = FlightTable().ahead[static_cast<size_t>(label.flightSlot)];
    a.label = &label;
    a.object = label.gameObject();
    a.transform = label.ownTransform ? label.ownTransform : label.transform();
    a.text = label.tmpLabel.get();
    a.keys = label.scaleCurve.keys.data();
}

void PopupTextManager::HeldAt(const UI_WorldSpaceFlyout& label, const void* entry) {
    if (label.flightSlot >= 0) FlightTable().ahead[static_cast<size_t>(label.flightSlot)].entry = entry;
}

void PopupTextManager::AskAhead(const Ahead& a, bool starting) {
    if (!a.label) return;
    const char* label = reinterpret_cast<const char*>(a.label);
    for (size_t at = 0; at < sizeof(UI_WorldSpaceFlyout); at += 64) engine::Prefetch(label + at);
    if (a.object) a.object->PrefetchSwitch();
    if (a.text) {
        // From the handle's counts just before it to the string.
        const char* text = static_cast<const char*>(a.text);
        for (size_t at = 0; at < sizeof(engine::TextMesh) + 16; at += 64) engine::Prefetch(text - 16 + at);
    }
    if (starting) {
        if (a.transform) a.transform->Prefetch();
        engine::Prefetch(a.keys);
    } else {
        engine::Prefetch(a.entry);
    }
}

void PopupTextManager::Flying(UI_WorldSpaceFlyout& label, bool flying) {
    if (label.flightSlot < 0) return;
    Flights& table = FlightTable();
    const size_t slot = static_cast<size_t>(label.flightSlot);
    const uint64_t bit = uint64_t{1} << (slot % 64);
    uint64_t& word = table.flying[slot / 64];
    if (!flying) {
        word &= ~bit;
        return;
    }
    if (word & bit) return;
    word |= bit;
    if (table.passing) {
        table.joined[slot / 64] |= bit;
        table.anyJoined = true;
    }
}

void PopupTextManager::Update() {
    // One pass a frame, whichever manager ticks first.
    if (lastFlownFrame == engine::Time::frameCount) return;
    lastFlownFrame = engine::Time::frameCount;
    const float dt = engine::Time::deltaTime;
    Flights& table = FlightTable();
    table.passing = true;
    const UI_WorldSpaceFlyout::FlightShape* shapes = UI_WorldSpaceFlyout::Shapes();
    // The flights the last pass found would end in this one: asked for a few ends ahead of the pass, as each
    // end waits on the label's lines otherwise.
    size_t scoutWord = 0;
    uint64_t scoutBits = table.soon.empty() ? 0 : table.soon[0];
    const auto scout = [&](size_t after) {
        for (;;) {
            while (scoutBits == 0) {
                if (++scoutWord >= table.soon.size()) return;
                scoutBits = table.soon[scoutWord];
            }
            const size_t slot = scoutWord * 64 + static_cast<size_t>(std::countr_zero(scoutBits));
            scoutBits &= scoutBits - 1;
            if (slot >= after) {   // not passed already
                AskAhead(table.ahead[slot], false);
                return;
            }
        }
    };
    constexpr int kEndsAhead = 4;
    for (int i = 0; i < kEndsAhead; ++i) scout(0);
    for (size_t w = 0; w < table.flying.size(); ++w) {
        // A label started since the pass began flies from the next frame.
        uint64_t bits = table.flying[w];
        if (table.anyJoined) bits &= ~table.joined[w];
        uint64_t soon = 0;
        while (bits != 0) {
            const int bit = std::countr_zero(bits);
            const size_t slot = w * 64 + static_cast<size_t>(bit);
            bits &= bits - 1;
            bool ending = false;
            if (UI_WorldSpaceFlyout::Step(table.states[slot], shapes, dt, ending)) {
                soon |= uint64_t{ending} << bit;
                continue;
            }
            scout(slot + 1);
            // An end could start another flight, and so move the settings; it could end others, or start
            // them again, which then wait for the next frame.
            if (!UI_WorldSpaceFlyout::Fly(table.states[slot], table.labels[slot], dt, shapes))
                shapes = UI_WorldSpaceFlyout::Shapes();
            bits &= table.flying[w];
            if (table.anyJoined) bits &= ~table.joined[w];
        }
        table.soonNext[w] = soon;
    }
    std::swap(table.soon, table.soonNext);
    table.passing = false;
    if (table.anyJoined) {
        std::fill(table.joined.begin(), table.joined.end(), 0);
        table.anyJoined = false;
    }
}

void PopupTextManager::Enlist(PopupType popupType, UI_WorldSpaceFlyout* label) {
    popupTextStacks[popupType].emplace_back(label);
    Pool& pool = Pools()[static_cast<size_t>(popupType)];
    label->poolType = static_cast<int>(popupType);
    label->poolSlot = static_cast<int>(pool.labels.size());
    label->poolGeneration = generation;
    pool.labels.push_back(label);
    pool.places.push_back(label->flightSlot);
    Remember(*label);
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

void PopupTextManager::AskAheadForNext(const Pool& pool, size_t taken) {
    // The next take of the kind is the next free label after this one: asked for now, it has come by then.
    size_t w = taken / 64;
    uint64_t bits = w < pool.free.size() ? pool.free[w] & ~((uint64_t{2} << (taken % 64)) - 1) : 0;
    while (bits == 0) {
        if (++w >= pool.free.size()) return;
        bits = pool.free[w];
    }
    const int place = pool.places[w * 64 + static_cast<size_t>(std::countr_zero(bits))];
    if (place >= 0) AskAhead(FlightTable().ahead[static_cast<size_t>(place)], true);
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
                AskAheadForNext(pool, slot);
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
