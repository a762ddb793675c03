#include "screens/PopupTextManager.h"

#include <algorithm>
#include <bit>
#include <limits>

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
#include "run/Damageable.h"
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
    for (Group& batch : table.batches) BreakUp(batch);
    std::fill(table.flying.begin(), table.flying.end(), 0);
    std::fill(table.eager.begin(), table.eager.end(), 0);
    std::fill(table.soon.begin(), table.soon.end(), 0);
    lastFlownFrame = -1;
}

std::array<PopupTextManager::Pool, 2>& PopupTextManager::Pools() {
    // Never destroyed, as the flights below.
    if (!poolStore) poolStore = new std::array<Pool, 2>();
    return *poolStore;
}

PopupTextManager::Pool* PopupTextManager::PoolOf(const UI_WorldSpaceFlyout& label) {
    if (label.poolSlot < 0 || label.poolGeneration != generation) return nullptr;
    Pool& pool = Pools()[static_cast<size_t>(label.poolType)];
    return static_cast<size_t>(label.poolSlot) < pool.labels.size() ? &pool : nullptr;
}

PopupTextManager::Flights& PopupTextManager::MakeFlightTable() {
    // Never destroyed: labels of a scene torn down at exit leave it after other statics are gone.
    flightStore = new Flights();
    return *flightStore;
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
        table.eager.push_back(0);
        table.ending.push_back(0);
        table.soon.push_back(0);
        table.soonNext.push_back(0);
        table.states.resize(table.taken.size() * 64);
        table.links.resize(table.taken.size() * 64);
        table.labels.resize(table.taken.size() * 64, nullptr);
        table.ahead.resize(table.taken.size() * 64);
    }
    const size_t slot = w * 64 + static_cast<size_t>(std::countr_one(table.taken[w]));
    table.taken[w] |= uint64_t{1} << (slot % 64);
    table.states[slot] = UI_WorldSpaceFlyout::FlightState();
    table.links[slot] = Link();
    table.labels[slot] = &label;
    table.ahead[slot] = Ahead();
    return static_cast<int>(slot);
}

void PopupTextManager::Unplace(UI_WorldSpaceFlyout& label) {
    Flights& table = FlightTable();
    const size_t slot = static_cast<size_t>(label.flightSlot);
    if (label.flightSlot < 0 || slot >= table.labels.size() || table.labels[slot] != &label) return;
    Unlink(slot);
    const uint64_t keep = ~(uint64_t{1} << (slot % 64));
    table.taken[slot / 64] &= keep;
    table.flying[slot / 64] &= keep;
    table.joined[slot / 64] &= keep;
    table.eager[slot / 64] &= keep;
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
    BringOn(static_cast<size_t>(label.flightSlot));
    return FlightTable().states[static_cast<size_t>(label.flightSlot)];
}

void PopupTextManager::BringOn(size_t slot) {
    using Lazy = UI_WorldSpaceFlyout::FlightState::Lazy;
    Flights& table = FlightTable();
    UI_WorldSpaceFlyout::FlightState& f = table.states[slot];
    if (f.lazy == Lazy::No) return;
    const Group& batch = table.batches[f.batch % kPasses];
    // The passes it has had: all done, or while passing, this one too once the pass went by its place.
    uint32_t upto = f.lazy == Lazy::Ended ? f.until : table.pass + (table.passing && slot < table.cursor ? 1 : 0);
    upto = std::max(upto, f.from);
    if (upto > f.from) {
        const UI_WorldSpaceFlyout::FlightShape& s = UI_WorldSpaceFlyout::Shapes()[f.shape];
        for (uint32_t p = f.from; p != upto; ++p) UI_WorldSpaceFlyout::Move(f, s, table.times[p % kPasses]);
        f.from = upto;
        f.written = false;
        if (f.lazy == Lazy::Flying) {
            f.age = upto == table.pass + 1 || !table.passing ? batch.age : batch.agePrev;
            f.progressKnown = false;
        }
    }
    if (f.lazy == Lazy::Ended) Unlink(slot);
}

void PopupTextManager::Unlink(size_t slot) {
    using Lazy = UI_WorldSpaceFlyout::FlightState::Lazy;
    Flights& table = FlightTable();
    UI_WorldSpaceFlyout::FlightState& f = table.states[slot];
    if (f.lazy == Lazy::No) return;
    Group& batch = table.batches[f.batch % kPasses];
    Link& link = table.links[slot];
    if (link.prev >= 0)
        table.links[static_cast<size_t>(link.prev)].next = link.next;
    else
        batch.head = link.next;
    if (link.next >= 0) table.links[static_cast<size_t>(link.next)].prev = link.prev;
    if (f.lazy == Lazy::Flying) --batch.flying;
    link = Link();
    f.lazy = Lazy::No;
    table.ending[slot / 64] &= ~(uint64_t{1} << (slot % 64));
}

bool PopupTextManager::StepOnItsOwn(size_t slot) {
    Flights& table = FlightTable();
    const bool batched = table.states[slot].lazy == UI_WorldSpaceFlyout::FlightState::Lazy::Flying;
    BringOn(slot);
    Unlink(slot);
    const uint64_t bit = uint64_t{1} << (slot % 64);
    if (!batched || !(table.flying[slot / 64] & bit)) return false;
    table.eager[slot / 64] |= bit;
    return true;
}

void PopupTextManager::BreakUp(Group& batch) {
    while (batch.head >= 0) StepOnItsOwn(static_cast<size_t>(batch.head));
    batch.flying = 0;
}

class PopupTextManager::FlightDriver final : public engine::TransformDriver {
public:
    void Settle(engine::Transform& t, int key) override {
        UI_WorldSpaceFlyout::FlightState& f = FlightTable().states[static_cast<size_t>(key)];
        if (f.lazy != UI_WorldSpaceFlyout::FlightState::Lazy::No) BringOn(static_cast<size_t>(key));
        if (f.written || f.shape < 0) return;
        f.written = true;
        t.SetPositionAndLocalScale(f.position, UI_WorldSpaceFlyout::ScaleNow(f, UI_WorldSpaceFlyout::Shapes()[f.shape]));
    }
    void Released(int key) override {
        const size_t slot = static_cast<size_t>(key);
        StepOnItsOwn(slot);   // written at each step from now on
        FlightTable().states[slot].driven = false;
    }
};

PopupTextManager::FlightDriver& PopupTextManager::Driver() {
    static auto* driver = new FlightDriver();   // never destroyed, as the table
    return *driver;
}

void PopupTextManager::Start(UI_WorldSpaceFlyout& label, const engine::Vector3& position,
                             const engine::Vector3& velocity) {
    using Lazy = UI_WorldSpaceFlyout::FlightState::Lazy;
    if (label.flightSlot < 0) {
        label.shape = label.TakeShape();
        return;
    }
    // One call for the whole start: the table and the place are looked up once.
    Flights& table = FlightTable();
    const size_t slot = static_cast<size_t>(label.flightSlot);
    const uint64_t bit = uint64_t{1} << (slot % 64);
    UI_WorldSpaceFlyout::FlightState& f = table.states[slot];
    // A take brought on and unlinked an ended flight already: most often there is nothing to do here.
    if (f.lazy != Lazy::No && StepOnItsOwn(slot) && table.passing) {
        // It waits for the next pass, as any flight started during one.
        table.joined[slot / 64] |= bit;
        table.anyJoined = true;
    }
    UI_WorldSpaceFlyout::ProgressNow(f);   // by the settings it was stepped with, before they change
    f.position = position;
    f.velocity = velocity;
    f.segment = 0;
    f.shape = label.shape = label.TakeShape();
    f.written = true;
    f.sizeKept = false;
    if (label.ownTransform) f.driven = label.ownTransform->Drive(&Driver(), label.flightSlot);
    Note(table.ahead[slot], label);
    if (f.lazy != Lazy::No || !(table.flying[slot / 64] & bit) || f.shape < 0 || !f.driven || f.age != 0) return;
    const UI_WorldSpaceFlyout::FlightShape& s = UI_WorldSpaceFlyout::Shapes()[f.shape];
    if (s.scaleFrom == UI_WorldSpaceFlyout::FlightShape::Scale::Curve) return;
    // Its first step is the next pass (the one after this, when started during one).
    const uint32_t first = table.pass + (table.passing ? 1 : 0);
    Group& batch = table.batches[first % kPasses];
    if (batch.pass != first) {
        BreakUp(batch);
        batch = Group();
        batch.pass = first;
        batch.soonest = s.lifetime;
    }
    batch.soonest = std::min(batch.soonest, s.lifetime);
    f.lazy = Lazy::Flying;
    f.batch = f.from = first;
    table.links[slot] = Link{-1, batch.head, s.lifetime, true};
    if (batch.head >= 0) table.links[static_cast<size_t>(batch.head)].prev = static_cast<int>(slot);
    batch.head = static_cast<int>(slot);
    ++batch.flying;
    table.eager[slot / 64] &= ~bit;
    table.joined[slot / 64] &= ~bit;
}

void PopupTextManager::Undrive(UI_WorldSpaceFlyout& label) {
    if (label.flightSlot < 0) return;
    // Not driven once the transform went first: it said so.
    if (FlightTable().states[static_cast<size_t>(label.flightSlot)].driven) label.ownTransform->Undrive();
}

void PopupTextManager::Remember(const UI_WorldSpaceFlyout& label) {
    if (label.flightSlot >= 0) Note(FlightTable().ahead[static_cast<size_t>(label.flightSlot)], label);
}

void PopupTextManager::Note(Ahead& a, const UI_WorldSpaceFlyout& label) {
    a.label = &label;
    a.object = label.gameObject();
    a.transform = label.ownTransform ? label.ownTransform : label.transform();
    a.text = label.tmpLabel.get();
    a.keys = label.scaleCurve.keys.data();
}

void PopupTextManager::HeldAt(const UI_WorldSpaceFlyout& label, const Damageable* holder, int slot) {
    if (label.flightSlot < 0) return;
    if (holder && slot >= 0) {
        EntryMoved(label.flightSlot, *holder, slot);
        return;
    }
    Ahead& a = FlightTable().ahead[static_cast<size_t>(label.flightSlot)];
    a.heldAt = -1;
    a.entry = nullptr;
    a.holder = nullptr;
}

void PopupTextManager::EntryMoved(int place, const Damageable& holder, int slot) {
    Flights& table = FlightTable();
    if (place < 0 || static_cast<size_t>(place) >= table.ahead.size()) return;
    Ahead& a = table.ahead[static_cast<size_t>(place)];
    a.heldAt = slot;
    a.entry = holder.activePopups.data() + slot;
    a.holder = &holder;
}

int PopupTextManager::HeldSlot(const UI_WorldSpaceFlyout& label) {
    static_assert(sizeof(Ahead) == 64, "a flight's addresses are asked for as one line");
    if (label.flightSlot < 0) return -1;
    return FlightTable().ahead[static_cast<size_t>(label.flightSlot)].heldAt;
}

int PopupTextManager::LetGo(const UI_WorldSpaceFlyout& label) {
    const int slot = HeldSlot(label);
    HeldAt(label, nullptr, -1);
    return slot;
}

static_assert(sizeof(UI_WorldSpaceFlyout::FlightState) == 64, "a flight's state is asked for as one line");

void PopupTextManager::AskForFlight(size_t slot) {
    // A batched flight's state is not read between its start and its end.
    const char* state = reinterpret_cast<const char*>(&FlightTable().states[slot]);
    engine::Prefetch(state);   // one line
}

void PopupTextManager::AskAhead(const Ahead& a, bool starting) {
    if (!a.label) return;
    const char* label = reinterpret_cast<const char*>(a.label);
    for (size_t at = 0; at < sizeof(UI_WorldSpaceFlyout); at += 64) engine::Prefetch(label + at);
    if (a.object) {
        // A label's template has no children: its switch reads the object's first two lines, not the third
        // that PrefetchSwitch asks for too (the children's copies).
        engine::Prefetch(a.object);
        engine::Prefetch(reinterpret_cast<const char*>(a.object) + 64);
    }
    if (a.text) {
        // From the handle's counts just before it to the string.
        const char* text = static_cast<const char*>(a.text);
        for (size_t at = 0; at < sizeof(engine::TextMesh) + 16; at += 64) engine::Prefetch(text - 16 + at);
    }
    if (starting) {
        if (a.transform) a.transform->Prefetch();
        // Four keys of 16 bytes: most often on two lines.
        engine::Prefetch(a.keys);
        engine::Prefetch(static_cast<const char*>(a.keys) + 63);
    } else {
        engine::Prefetch(a.entry);
        if (a.holder) a.holder->AskForLabels();
    }
}

void PopupTextManager::Flying(UI_WorldSpaceFlyout& label, bool flying) {
    if (label.flightSlot < 0) return;
    Flights& table = FlightTable();
    const size_t slot = static_cast<size_t>(label.flightSlot);
    const uint64_t bit = uint64_t{1} << (slot % 64);
    uint64_t& word = table.flying[slot / 64];
    if (!flying) {
        // Stopped: where it got to (an ended one is brought on when looked at).
        if (table.states[slot].lazy == UI_WorldSpaceFlyout::FlightState::Lazy::Flying) {
            BringOn(slot);
            Unlink(slot);
        }
        word &= ~bit;
        table.eager[slot / 64] &= ~bit;
        return;
    }
    if (word & bit) return;
    word |= bit;
    table.eager[slot / 64] |= bit;
    if (table.passing) {
        table.joined[slot / 64] |= bit;
        table.anyJoined = true;
    }
}

void PopupTextManager::Switched(UI_WorldSpaceFlyout& label, bool on) {
    LabelInUse(label, on);
    Flying(label, on);
}

void PopupTextManager::Update() {
    using Lazy = UI_WorldSpaceFlyout::FlightState::Lazy;
    // One pass a frame, whichever manager ticks first.
    if (lastFlownFrame == engine::Time::frameCount) return;
    lastFlownFrame = engine::Time::frameCount;
    const float dt = engine::Time::deltaTime;
    Flights& table = FlightTable();
    const uint32_t pass = table.pass;
    table.times[pass % kPasses] = dt;
    const UI_WorldSpaceFlyout::FlightShape* shapes = UI_WorldSpaceFlyout::Shapes();
    // Each batch ages by the frame; one past a lifetime marks the flights it ends.
    for (uint32_t b = table.oldestFlying; b != pass + 1; ++b) {
        Group& batch = table.batches[b % kPasses];
        if (batch.pass != b || batch.flying == 0) continue;
        batch.agePrev = batch.age;
        batch.age += dt;
        if (batch.age < batch.soonest) continue;
        float soonest = std::numeric_limits<float>::infinity();
        for (int m = batch.head; m >= 0; m = table.links[static_cast<size_t>(m)].next) {
            const Link& link = table.links[static_cast<size_t>(m)];
            if (!link.flying) continue;
            const float lifetime = link.lifetime;
            if (batch.age >= lifetime)
                table.ending[static_cast<size_t>(m) / 64] |= uint64_t{1} << (m % 64);
            else
                soonest = std::min(soonest, lifetime);
        }
        batch.soonest = soonest;
    }
    table.passing = true;
    table.cursor = 0;
    // The flights that end in this pass (and those the last pass found would): a few ends ahead their lines
    // are asked for, as each end waits on them otherwise; as many ends further ahead, the entry that says
    // where those lines are, which would wait too.
    struct Scout {
        size_t word = 0;
        uint64_t bits = 0;
    };
    const uint64_t firstBits = table.soon.empty() ? 0 : table.soon[0] | table.ending[0];
    Scout nearEnds{0, firstBits}, farEnds{0, firstBits}, closeEnds{0, firstBits};
    const auto nextEnd = [&table](Scout& s, size_t after) {
        for (;;) {
            while (s.bits == 0) {
                if (++s.word >= table.soon.size()) return std::numeric_limits<size_t>::max();
                s.bits = table.soon[s.word] | table.ending[s.word];
            }
            const size_t slot = s.word * 64 + static_cast<size_t>(std::countr_zero(s.bits));
            s.bits &= s.bits - 1;
            if (slot >= after) return slot;   // not passed already
        }
    };
    // A couple of ends ahead, the holder's lists (their places asked for with the label's lines) tell where
    // the end's removal from them will write.
    const auto scout = [&](size_t after, bool close) {
        if (close) {
            if (const size_t slot = nextEnd(closeEnds, after); slot != std::numeric_limits<size_t>::max()) {
                const Ahead& a = table.ahead[slot];
                if (a.holder) a.holder->AskForLabelEnd(a.heldAt);
            }
        }
        if (const size_t far = nextEnd(farEnds, after); far != std::numeric_limits<size_t>::max()) {
            engine::Prefetch(&table.ahead[far]);   // one line
        }
        if (const size_t slot = nextEnd(nearEnds, after); slot != std::numeric_limits<size_t>::max()) {
            AskAhead(table.ahead[slot], false);
            AskForFlight(slot);
        }
    };
    constexpr int kEndsAhead = 4;
    for (int i = 0; i < kEndsAhead; ++i) {
        if (const size_t far = nextEnd(farEnds, 0); far != std::numeric_limits<size_t>::max())
            engine::Prefetch(&table.ahead[far]);
    }
    constexpr int kCloseAhead = 2;
    for (int i = 0; i < kEndsAhead; ++i) scout(0, i >= kEndsAhead - kCloseAhead);
    for (size_t w = 0; w < table.flying.size(); ++w) {
        // Stepped here: the flights not in a batch, and the batches' ends. A label started since the pass
        // began flies from the next frame.
        uint64_t bits = (table.eager[w] | table.ending[w]) & table.flying[w];
        if (table.anyJoined) bits &= ~table.joined[w];
        uint64_t soon = 0;
        while (bits != 0) {
            const int bit = std::countr_zero(bits);
            const size_t slot = w * 64 + static_cast<size_t>(bit);
            bits &= bits - 1;
            UI_WorldSpaceFlyout::FlightState& f = table.states[slot];
            if (f.lazy == Lazy::No) {
                bool ending = false;
                if (UI_WorldSpaceFlyout::Step(f, shapes, dt, ending)) {
                    soon |= uint64_t{ending} << bit;
                    continue;
                }
            }
            table.cursor = slot;
            scout(slot + 1, true);
            // An end could start another flight, and so move the settings; it could end others, or start
            // them again, which then wait for the next frame (or, started over mid-flight, go on here).
            if (f.lazy == Lazy::Flying) {
                Group& batch = table.batches[f.batch % kPasses];
                // Its last step is the one before this pass.
                if (f.from < pass) {
                    f.written = false;
                    f.progressKnown = false;
                }
                f.age = batch.agePrev;
                f.lazy = Lazy::Ended;
                table.links[slot].flying = false;
                f.until = pass;
                --batch.flying;
                table.ending[w] &= ~(uint64_t{1} << bit);
                UI_WorldSpaceFlyout::End(f, table.labels[slot], shapes[f.shape], batch.age);
                shapes = UI_WorldSpaceFlyout::Shapes();
            } else if (!UI_WorldSpaceFlyout::Fly(f, table.labels[slot], dt, shapes)) {
                shapes = UI_WorldSpaceFlyout::Shapes();
            }
            const uint64_t above = bit == 63 ? 0 : ~uint64_t{0} << (bit + 1);
            bits = (table.eager[w] | table.ending[w]) & table.flying[w] & above;
            if (table.anyJoined) bits &= ~table.joined[w];
        }
        table.soonNext[w] = soon;
    }
    std::swap(table.soon, table.soonNext);
    std::fill(table.ending.begin(), table.ending.end(), 0);
    table.passing = false;
    if (table.anyJoined) {
        std::fill(table.joined.begin(), table.joined.end(), 0);
        table.anyJoined = false;
    }
    table.pass = pass + 1;
    // The place the next pass's batch takes: a batch of that age is broken up.
    Group& next = table.batches[table.pass % kPasses];
    if (next.pass != table.pass && next.head >= 0) BreakUp(next);
    while (table.oldestFlying != table.pass) {
        const Group& batch = table.batches[table.oldestFlying % kPasses];
        if (batch.pass == table.oldestFlying && batch.flying > 0) break;
        ++table.oldestFlying;
    }
}

void PopupTextManager::Enlist(PopupType popupType, UI_WorldSpaceFlyout* label) {
    popupTextStacks[popupType].emplace_back(label);
    Pool& pool = Pools()[static_cast<size_t>(popupType)];
    label->poolType = static_cast<int>(popupType);
    label->poolSlot = static_cast<int>(pool.labels.size());
    label->poolGeneration = generation;
    pool.labels.push_back(label);
    pool.objects.push_back(label->gameObject());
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
    pool->objects[static_cast<size_t>(label.poolSlot)] = nullptr;
    label.poolSlot = -1;   // nothing it says from now on counts
}

void PopupTextManager::AskAheadForNext(const Pool& pool, size_t taken) {
    // The next take of the kind is the next free label after this one: asked for now, it has come by then.
    // The one after it only has its entry of addresses asked for, which this look would wait on otherwise.
    const auto nextFree = [&pool](size_t after) {
        size_t w = after / 64;
        uint64_t bits = w < pool.free.size() ? pool.free[w] & ~((uint64_t{2} << (after % 64)) - 1) : 0;
        while (bits == 0) {
            if (++w >= pool.free.size()) return std::numeric_limits<size_t>::max();
            bits = pool.free[w];
        }
        return w * 64 + static_cast<size_t>(std::countr_zero(bits));
    };
    const size_t next = nextFree(taken);
    if (next == std::numeric_limits<size_t>::max()) return;
    Flights& table = FlightTable();
    if (const size_t later = nextFree(next); later != std::numeric_limits<size_t>::max()) {
        if (const int place = pool.places[later]; place >= 0) engine::Prefetch(&table.ahead[static_cast<size_t>(place)]);
    }
    const int place = pool.places[next];
    if (place < 0) return;
    AskAhead(table.ahead[static_cast<size_t>(place)], true);
    AskForFlight(static_cast<size_t>(place));
    // A take of a flight in a batch unlinks it, and the start links it into the next.
    engine::PrefetchForWrite(&table.links[static_cast<size_t>(place)]);
}

UI_WorldSpaceFlyout* PopupTextManager::Take(PopupType popupType, const engine::Vector3& position) {
    PopupTextManager* manager = instance.get();
    if (!manager) return nullptr;
    if (popupType != PopupType::Normal && popupType != PopupType::Critical) {
        engine::Debug::LogError("[PopupTextManager] Unknown popup type " + std::to_string(static_cast<int>(popupType)));
        return nullptr;
    }
    // The camera first: its chain of reads and the look for a free label wait on memory side by side, and
    // nothing before the turn is set moves the camera.
    const engine::Quaternion* turn = nullptr;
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
        turn = &lastTurn;
    }
    Pool& pool = Pools()[static_cast<size_t>(popupType)];
    UI_WorldSpaceFlyout* flyout = nullptr;
    for (size_t w = pool.firstFree; w < pool.free.size() && !flyout; ++w) {
        pool.firstFree = w;
        while (pool.free[w] != 0) {
            const size_t slot = w * 64 + static_cast<size_t>(std::countr_zero(pool.free[w]));
            if (!pool.objects[slot]->activeSelf()) {
                flyout = pool.labels[slot];
                AskAheadForNext(pool, slot);
                // Where its last flight got to is written over below: not worked out.
                if (const int place = pool.places[slot]; place >= 0) {
                    UI_WorldSpaceFlyout::FlightState& flight = FlightTable().states[static_cast<size_t>(place)];
                    if (flight.lazy == UI_WorldSpaceFlyout::FlightState::Lazy::Ended) {
                        flight.position = position;
                        Unlink(static_cast<size_t>(place));
                    }
                }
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
    // The position is the start's to write (Init): nothing before it reads the transform.
    if (turn) flyout->transform()->SetRotation(*turn);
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
