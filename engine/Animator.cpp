/*
 * Plays described state machines: one scene hook walks the enabled animators each frame, and
 * Advance takes the layers through transitions, clip time, due events, cross-fades and curves.
 * BuildCache resolves names into hashes, property ids and method lists beforehand, so a frame
 * works on numbers. Calls that read or set states and parameters go through EnsureReady first,
 * which rebuilds the cache when the controller's shape has changed. Events and curve setters run
 * foreign code that may replace the controller or disable the animator, so cacheVersion and a
 * layer's generation are compared after them, and the walk stops when they differ.
 */
#include "engine/Animator.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <unordered_map>

#include "engine/ComponentRegistry.h"
#include "engine/Holes.h"
#include "engine/Log.h"
#include "engine/Prefetch.h"
#include "engine/Scene.h"
#include "engine/Time.h"

namespace engine {

HAVLOK_COMPONENT(Animator)

namespace {

// Size of the ring of recorded calls: the 257th overwrites the oldest.
constexpr size_t kMaxCalls = 256;
// Moves to a next state within one step. Two states of length 0 that lead to each other would
// otherwise hop without end; after sixteen hops the state reached stays and its time runs on.
constexpr int kMaxHopsPerAdvance = 16;
// Bounds the cycles of a looping clip whose events one step collects, since a tiny length can turn
// a single frame into a huge number of cycles.
constexpr int kMaxCyclesPerAdvance = 1000;

// Filled from static initialisers in other files, so they are made on first use.
std::map<std::string, std::vector<Animator::EventCall>, std::less<>>& EventMethods() {
    static std::map<std::string, std::vector<Animator::EventCall>, std::less<>> m;
    return m;
}
// Every property a curve names gets an id once; animators work with the ids from then on. Deques keep what
// the animators point at in place as more is registered.
struct PropertyEntry {
    std::string name;
    std::deque<Animator::PropertySet> setters;
};
std::deque<PropertyEntry>& Properties() {
    static std::deque<PropertyEntry> list;
    return list;
}
std::map<std::string, int, std::less<>>& PropertyIds() {
    static std::map<std::string, int, std::less<>> ids;
    return ids;
}
// Ids are indexes into Properties and entries are not removed, so an id stays valid once given.
// Without create an unknown name gives -1, which no registered property has.
int PropertyId(std::string_view name, bool create) {
    auto& ids = PropertyIds();
    if (auto it = ids.find(name); it != ids.end()) return it->second;
    if (!create) return -1;
    int id = static_cast<int>(Properties().size());
    Properties().push_back({std::string(name), {}});
    ids.emplace(std::string(name), id);
    return id;
}
// Every name hashed so far, so that a hash reads as its name in messages and in the record.
std::unordered_map<int, std::string>& HashNames() {
    static std::unordered_map<int, std::string> m;
    return m;
}

// CRC-32 (IEEE), the same on every machine.
int Crc32(std::string_view s) {
    // 0u - (crc & 1u) is all ones when the low bit is set and 0 otherwise, so the polynomial is
    // mixed in without a branch. The cast at the end can make a hash negative; hashes are only
    // compared for equality or looked up.
    uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char c : s) {
        crc ^= c;
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return static_cast<int>(~crc);
}

// A hash that never went through StringToHash has no name here and reads as its number.
std::string NameOf(int hash) {
    auto& names = HashNames();
    auto it = names.find(hash);
    return it != names.end() ? it->second : std::to_string(hash);
}

const char* ParamTypeName(AnimatorControllerParameterType t) {
    switch (t) {
        case AnimatorControllerParameterType::Float: return "Float";
        case AnimatorControllerParameterType::Int: return "Int";
        case AnimatorControllerParameterType::Bool: return "Bool";
        case AnimatorControllerParameterType::Trigger: return "Trigger";
    }
    return "?";
}

// An empty source and the word Any mean the same, so a state that is really called Any can't be
// named as a transition's source.
bool IsAny(const std::string& from) { return from.empty() || from == "Any"; }

// Time within the clip's cycle, 0..1.
float CycleTime(float normalizedTime, bool loop) {
    // A looping time of 2.25 gives 0.25 and exactly 1 gives 0, while a clip that doesn't loop
    // stays at 1 once it has ended.
    if (!loop) return std::clamp(normalizedTime, 0.0f, 1.0f);
    float f = normalizedTime - std::floor(normalizedTime);
    return f < 0 ? 0 : f;
}

// Keys all at +0 with level (or stepped) tangents: every Hermite term is a zero, and a sum of zeros with a +0
// among them is +0, at any time. A hidden panel's idle clip holds three such curves.
bool FlatAtZero(const AnimationCurve& c) {
    // The bits are compared because == can't tell -0 from +0; a key at -0 goes the long way
    // through Evaluate. A non-finite tangent passes, as it makes the segment hold its left key,
    // which is +0 here. A curve without keys passes too, since Evaluate gives 0 for it.
    for (const Keyframe& k : c.keys)
        if (std::bit_cast<uint32_t>(k.value) != 0 || (std::isfinite(k.inTangent) && k.inTangent != 0) ||
            (std::isfinite(k.outTangent) && k.outTangent != 0))
            return false;
    return true;
}

// The curve's value at a clip's time, as Evaluate gives it.
float CurveAt(const AnimationCurve& c, float normalizedTime, bool loop) {
    return FlatAtZero(c) ? 0.0f : c.Evaluate(CycleTime(normalizedTime, loop));
}

}  // namespace

// ---- description ----

void AnimatorControllerParameter::Describe(Fields<AnimatorControllerParameter>& f) {
    f.Field("name", &AnimatorControllerParameter::name);
    f.Field("type", &AnimatorControllerParameter::type,
            {{"Float", 1}, {"Int", 3}, {"Bool", 4}, {"Trigger", 9}});
    // One number serves all four types: ResetToDefaults cuts it to a whole number for an Int and
    // turns it into 0 or 1 for a Bool or Trigger.
    f.Field("default", &AnimatorControllerParameter::defaultFloat);
}

void AnimationEvent::Describe(Fields<AnimationEvent>& f) {
    // A share of the clip, not seconds; FireEvents clamps it to 0..1.
    f.Field("time", &AnimationEvent::time);
    f.Field("function", &AnimationEvent::functionName);
    f.Field("string", &AnimationEvent::stringParameter);
    f.Field("int", &AnimationEvent::intParameter);
    f.Field("float", &AnimationEvent::floatParameter);
}

void AnimatedCurve::Describe(Fields<AnimatedCurve>& f) {
    f.Field("property", &AnimatedCurve::property);
    f.Field("curve", &AnimatedCurve::curve);
}

void AnimatorStateDescription::Describe(Fields<AnimatorStateDescription>& f) {
    f.Field("name", &AnimatorStateDescription::name);
    // Seconds of one cycle. With 0 or less the clip counts as ended in its first step, because
    // Step then puts its time at 1 or later.
    f.Field("length", &AnimatorStateDescription::length);
    f.Field("loop", &AnimatorStateDescription::loop);
    // Names a state of the same layer that is entered when this clip ends. It is not followed
    // while the layer is cross-fading.
    f.Field("next", &AnimatorStateDescription::next);
    f.Field("events", &AnimatorStateDescription::events);
    f.Field("curves", &AnimatorStateDescription::curves);
}

void AnimatorCondition::Describe(Fields<AnimatorCondition>& f) {
    f.Field("parameter", &AnimatorCondition::parameter);
    f.Field("mode", &AnimatorCondition::mode,
            {{"If", 1}, {"IfNot", 2}, {"Greater", 3}, {"Less", 4}, {"Equals", 6}, {"NotEqual", 7}});
    // Not looked at for If and IfNot, which only ask whether the value is 0.
    f.Field("threshold", &AnimatorCondition::threshold);
}

void AnimatorTransition::Describe(Fields<AnimatorTransition>& f) {
    f.Field("from", &AnimatorTransition::from);
    f.Field("to", &AnimatorTransition::to);
    // In seconds, as CheckTransitions hands it straight to Enter. CrossFade's duration is a share
    // of the current clip instead.
    f.Field("duration", &AnimatorTransition::duration);
    f.Field("conditions", &AnimatorTransition::conditions);
}

void AnimatorLayer::Describe(Fields<AnimatorLayer>& f) {
    f.Field("name", &AnimatorLayer::name);
    f.Field("defaultState", &AnimatorLayer::defaultState);
    f.Field("states", &AnimatorLayer::states);
    f.Field("transitions", &AnimatorLayer::transitions);
}

void AnimatorController::Describe(Fields<AnimatorController>& f) {
    f.Field("parameters", &AnimatorController::parameters);
    f.Field("layers", &AnimatorController::layers);
}

void Animator::Describe(Fields<Animator>& f) {
    f.Field("controller", &Animator::controller);
    f.Field("speed", &Animator::speed);
    f.Field("updateMode", &Animator::updateMode, {{"Normal", 0}, {"AnimatePhysics", 1}, {"UnscaledTime", 2}});
    f.Field("keepAnimatorStateOnDisable", &Animator::keepAnimatorStateOnDisable);
}

// Matches the bare name as well as the one with its layer: a state Idle in a layer Base answers to
// "Idle" and "Base.Idle". Info with both hashes at 0 stands for no state and matches nothing.
bool AnimatorStateInfo::IsName(std::string_view stateName) const {
    if (shortNameHash == 0 && fullPathHash == 0) return false;
    int h = Crc32(stateName);
    return h == shortNameHash || h == fullPathHash;
}

// ---- registries and hashes ----

int Animator::StringToHash(std::string_view name) {
    int h = Crc32(name);
    // The first name stored for a hash stays, so if two names ever shared one, messages would show
    // the earlier.
    HashNames().try_emplace(h, name);
    return h;
}

// State caches keep the address of this name's list, which a map leaves in place as it grows. A
// call added to a known name is therefore seen at once; a name that was unknown when a cache was
// built is looked up again only by the next BuildCache.
bool Animator::AddEventMethod(std::string name, EventCall call) {
    EventMethods()[std::move(name)].push_back(std::move(call));
    return true;
}

// A property may have several setters, and BindTargets takes the first that matches each
// component, so the order of registration counts. An animator that has already bound its targets
// sees a new setter only when it binds again.
bool Animator::AddAnimatedProperty(std::string property, PropertySet set) {
    Properties()[static_cast<size_t>(PropertyId(property, true))].setters.push_back(std::move(set));
    return true;
}

// The animators of the running scene that are enabled, advanced in the animation phase by one hook.
struct AnimatorPhase {
    std::vector<Animator*> list;   // null where one left
    size_t holes = 0;
    std::weak_ptr<int> hookAlive;   // lives inside the hook, so it expires with the scene that holds it

    static AnimatorPhase& Get() {
        static AnimatorPhase phase;
        return phase;
    }
    void Join(Animator* a) {
        if (hookAlive.expired()) {
            // A new scene: whatever the list held went with the old one.
            list.clear();
            holes = 0;
            // The copy inside the lambda is the only one left after this block. The weak pointer
            // thus expires when the scene drops its hook, and the next Join knows that it has to
            // register a new one.
            auto alive = std::make_shared<int>(0);
            hookAlive = alive;
            Scene::Current().AddHook(FramePhase::Animation, [alive] { Get().Run(); });
        }
        a->activeIndex = static_cast<int>(list.size());
        list.push_back(a);
    }
    void Leave(Animator* a) {
        // The slot must still hold this very animator: the list may have been cleared for a new
        // scene since, and an old index would then take out somebody else.
        if (a->activeIndex < 0 || a->activeIndex >= static_cast<int>(list.size()) || list[a->activeIndex] != a) return;
        // Set to null and not erased, because an animator can be disabled from inside Run's walk,
        // and erasing would shift those still to come.
        list[static_cast<size_t>(a->activeIndex)] = nullptr;
        a->activeIndex = -1;
        ++holes;
    }
    void Run() {
        // Holes are closed only before the walk starts, since closing moves animators to other
        // indexes, and the loop below could then skip one or step it twice.
        if (WorthClosing(holes, list.size())) {
            CloseHoles(list, [](Animator* a, size_t i) { a->activeIndex = static_cast<int>(i); });
            holes = 0;
        }
        // Those enabled meanwhile start advancing on the next frame.
        const size_t n = list.size();
        constexpr size_t kAhead = 4;   // animators sit apart in memory
        for (size_t i = 0; i < n; ++i) {
            if (i + kAhead < n && list[i + kAhead]) Prefetch(&list[i + kAhead]->pace);
            Animator* a = list[i];
            if (!a) continue;
            // Unknown takes the full step like Full does; the Advance at its end then settles the
            // pace for the following frames.
            if (a->pace == Animator::Pace::Plain)
                a->PlainStep();   // calls nothing out: needs no guard
            else
                Scene::Guarded(a, "animation", [a] { a->FrameStep(); });
        }
    }
};

// ---- life cycle ----

void Animator::Awake() {
    // Builds the cache if no earlier call has done so. The reset after it applies in either case,
    // so parameters set before Awake go back to their defaults.
    EnsureReady();
    ResetToDefaults();
}

void Animator::OnEnable() {
    // The reset also sets the pace to Unknown, so the first frame after it is a full step that
    // checks transitions and fires events at the clip's start.
    if (wasDisabled && !keepAnimatorStateOnDisable) ResetToDefaults();
    wasDisabled = false;
    // An animator whose object is in no scene isn't listed, and its time moves only if Advance is
    // called on it directly.
    if (gameObject()->scene()) AnimatorPhase::Get().Join(this);
}

void Animator::OnDisable() {
    wasDisabled = true;
    AnimatorPhase::Get().Leave(this);
}

namespace {
// A clip's normalised time moved on from `from` to `to`. Frame times rarely add up to a clip exactly: a hair
// short of a cycle's end counts as the end.
float SnappedToCycleEnd(float from, float to) {
    // Going from 0.98 to 0.999995 gives 1, so the events and the next state due at the end come
    // now and not a frame late. The test against from keeps time from being pulled back to where
    // it was: from 1 to 1.000004 is left alone.
    if (float whole = std::round(to); whole > from && std::fabs(to - whole) < 1e-5f) return whole;
    return to;
}
}  // namespace

void Animator::FrameStep() {
    if (!isActiveAndEnabled()) return;
    float dt = updateMode == AnimatorUpdateMode::UnscaledTime ? Time::unscaledDeltaTime : Time::deltaTime;
    Advance(dt * speed);
}

void Animator::PlainStep() {
    // No look at the object: the phase lists only animators enabled on active objects (OnDisable leaves it).
    float d = (updateMode == AnimatorUpdateMode::UnscaledTime ? Time::unscaledDeltaTime : Time::deltaTime) * speed;
    // Time never runs backwards: a negative speed or a NaN leaves the clip where it is, as in
    // Advance.
    if (!(d > 0)) d = 0;
    Playing& p = layerStates.front().current;
    p.time = SnappedToCycleEnd(p.time, p.time + d / plainLength);
    p.entered = false;
}

// Picks the cheap step when a frame can do nothing but move time: one layer, no fade, no
// transitions, and a state of positive length without events, curves or a next state. Code that
// changes any of this has to set pace to Unknown, as Enter, ResetToDefaults and BuildCache do, or
// PlainStep would carry on with the old plainLength.
void Animator::SettlePace() {
    pace = Pace::Full;
    if (layerStates.size() != 1 || cache.size() != 1 || controller.layers.size() != 1) return;
    const LayerState& ls = layerStates.front();
    if (ls.next.state >= 0 || !cache.front().transitions.empty()) return;
    const AnimatorStateDescription* s = StateOf(0, ls.current.state);
    if (!s || !(s->length > 0) || !s->events.empty() || !s->curves.empty() ||
        cache.front().states[static_cast<size_t>(ls.current.state)].next >= 0)
        return;
    plainLength = s->length;
    pace = Pace::Plain;
}

void Animator::SetController(AnimatorController c) {
    controller = std::move(c);
    // Forces a rebuild even when the new controller has as many layers, states and transitions as
    // the old one, which the comparison of sizes in EnsureReady would take for no change.
    cacheLayers = kNoCache;
    pace = Pace::Unknown;
    EnsureReady();
}

// Compares counts only. Adding a state in place is noticed and starts everything over from the
// defaults; renaming one keeps the counts, leaves the old hashes in use and so needs
// SetController. It is const because readers such as GetBool need the cache too.
void Animator::EnsureReady() const {
    // Also catches a controller edited in place after it was read (SetController is the proper way).
    // Fresh, the cache has cacheLayers layers: its own size need not be read.
    bool fresh = cacheLayers == controller.layers.size();
    // The first layer's counts are held in the animator itself, so the check for a controller with
    // a single layer doesn't have to follow the cache's pointers.
    if (fresh && cacheLayers > 0)
        fresh = firstLayerStates == controller.layers[0].states.size() &&
                firstLayerTransitions == controller.layers[0].transitions.size();
    for (size_t l = 1; fresh && l < cacheLayers; ++l)
        fresh = cache[l].states.size() == controller.layers[l].states.size() &&
                cache[l].transitions.size() == controller.layers[l].transitions.size();
    if (fresh) return;
    BuildCache();
    ResetToDefaults();
}

void Animator::BuildCache() const {
    pace = Pace::Unknown;
    // Tells a walk that is in the middle of a call out that its references into cache and
    // controller no longer hold. BindTargets uses it as well, to see that its list is out of date.
    ++cacheVersion;
    cache.assign(controller.layers.size(), {});
    cacheLayers = static_cast<uint32_t>(cache.size());
    firstLayerStates = controller.layers.empty() ? 0 : static_cast<uint32_t>(controller.layers[0].states.size());
    firstLayerTransitions =
        controller.layers.empty() ? 0 : static_cast<uint32_t>(controller.layers[0].transitions.size());
    std::string where = gameObject() ? " on '" + name() + "'" : "";
    for (size_t l = 0; l < controller.layers.size(); ++l) {
        const AnimatorLayer& layer = controller.layers[l];
        LayerCache& lc = cache[l];
        for (const auto& s : layer.states) {
            StateCache sc{StringToHash(s.name), StringToHash(layer.name + "." + s.name), -1, {}, {}};
            // One id for each curve in the same order: Step and ApplyCurves pair the two lists by
            // index.
            for (const auto& c : s.curves) sc.curveProperties.push_back(PropertyId(c.property, true));
            for (const auto& e : s.events) {
                auto it = EventMethods().find(e.functionName);
                // A function nobody registered gets a null entry, which keeps eventCalls in line
                // with events. CallEvent then looks for a method of that name on the components.
                sc.eventCalls.push_back(it != EventMethods().end() ? &it->second : nullptr);
            }
            lc.states.push_back(std::move(sc));
        }
        // Searches this layer only, by the short name; of two states with the same name the first
        // is found.
        auto find = [&](const std::string& n) {
            int h = Crc32(n);
            for (size_t i = 0; i < lc.states.size(); ++i)
                if (lc.states[i].shortNameHash == h) return static_cast<int>(i);
            return -1;
        };
        // A second pass, because a state may move on to one that is listed after it. Where the
        // name isn't found the link stays -1 and the clip just runs on.
        for (size_t i = 0; i < layer.states.size(); ++i) {
            const auto& s = layer.states[i];
            if (s.next.empty()) continue;
            lc.states[i].next = find(s.next);
            if (lc.states[i].next < 0)
                Debug::LogError("[Animator] state '" + s.name + "' of layer '" + layer.name + "'" + where +
                                " moves on to unknown state '" + s.next + "'");
        }
        // Without a name the first state is the default. A layer with no states gets -1, for which
        // StateOf gives null and Step does nothing.
        if (layer.defaultState.empty()) {
            lc.defaultState = layer.states.empty() ? -1 : 0;
        } else {
            lc.defaultState = find(layer.defaultState);
            if (lc.defaultState < 0) {
                Debug::LogError("[Animator] default state '" + layer.defaultState + "' of layer '" + layer.name +
                                "'" + where + " doesn't exist; the first state is used");
                lc.defaultState = layer.states.empty() ? -1 : 0;
            }
        }
        for (const auto& t : layer.transitions) {
            TransitionCache tc;
            tc.from = IsAny(t.from) ? -1 : find(t.from);
            tc.to = find(t.to);
            // Here -1 stands for any state, yet find returns it for an unknown name too. The -2
            // keeps the two apart: no state has that index, so such a transition never matches its
            // source.
            if (tc.from == -1 && !IsAny(t.from)) tc.from = -2;
            if (tc.from == -2 || tc.to < 0)
                Debug::LogError("[Animator] transition '" + t.from + "' -> '" + t.to + "' of layer '" + layer.name +
                                "'" + where + " names a state that doesn't exist; it is ignored");
            for (const auto& c : t.conditions) tc.conditionHashes.push_back(StringToHash(c.parameter));
            // Ignored transitions are stored as well, so that an index means the same transition
            // here and in the controller.
            lc.transitions.push_back(std::move(tc));
        }
    }
}

void Animator::ResetToDefaults() const {
    pace = Pace::Unknown;
    params.clear();
    for (const auto& p : controller.parameters) {
        double v = p.defaultFloat;
        if (p.type == AnimatorControllerParameterType::Bool || p.type == AnimatorControllerParameterType::Trigger)
            v = v != 0 ? 1 : 0;
        else if (p.type == AnimatorControllerParameterType::Int)
            v = std::trunc(v);
        // Replaces whatever SetParam has added or changed since: the list is cleared above and
        // holds only declared parameters again.
        params.push_back({StringToHash(p.name), p.type, v});
    }
    layerStates.assign(controller.layers.size(), {});
    for (size_t l = 0; l < layerStates.size() && l < cache.size(); ++l) {
        // The last value marks the state as just entered, so that the first step also fires events
        // at time 0.
        layerStates[l].current = {cache[l].defaultState, 0, true};
    }
}

// ---- reading state ----

const AnimatorStateDescription* Animator::StateOf(int layer, int state) const {
    // Out-of-range indexes give null, and so does the -1 that stands for no state; callers need to
    // test only the pointer.
    if (layer < 0 || layer >= static_cast<int>(controller.layers.size())) return nullptr;
    const auto& states = controller.layers[layer].states;
    if (state < 0 || state >= static_cast<int>(states.size())) return nullptr;
    return &states[state];
}

AnimatorStateInfo Animator::InfoOf(int layer, const Playing& p) const {
    AnimatorStateInfo info;
    const AnimatorStateDescription* s = StateOf(layer, p.state);
    if (!s || layer >= static_cast<int>(cache.size())) return info;
    info.name = s->name;
    info.shortNameHash = cache[layer].states[p.state].shortNameHash;
    info.fullPathHash = cache[layer].states[p.state].fullPathHash;
    info.length = s->length;
    info.normalizedTime = p.time;
    info.loop = s->loop;
    return info;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layerIndex) const {
    EnsureReady();
    if (layerIndex < 0 || layerIndex >= static_cast<int>(layerStates.size())) {
        Debug::LogWarning("[Animator] invalid layer index " + std::to_string(layerIndex) + " on '" + name() + "'");
        return {};
    }
    return InfoOf(layerIndex, layerStates[layerIndex].current);
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layerIndex) const {
    EnsureReady();
    if (layerIndex < 0 || layerIndex >= static_cast<int>(layerStates.size())) return {};
    const LayerState& ls = layerStates[layerIndex];
    return ls.next.state >= 0 ? InfoOf(layerIndex, ls.next) : AnimatorStateInfo{};
}

bool Animator::IsInTransition(int layerIndex) const {
    EnsureReady();
    if (layerIndex < 0 || layerIndex >= static_cast<int>(layerStates.size())) return false;
    // The next state is set only while a cross-fade runs. It is cleared when the fade is over or
    // when a state is entered without one.
    return layerStates[layerIndex].next.state >= 0;
}

float Animator::GetCurveValue(std::string_view property, float fallback) const {
    // Asks without creating, so a mere query doesn't register the name. The value found is the one
    // last written by SetCurve, even if the state now playing no longer animates the property.
    int id = PropertyId(property, false);
    for (const auto& [p, v] : curveValues)
        if (p == id) return v;
    return fallback;
}

std::vector<AnimatorCall> Animator::Calls() const {
    std::vector<AnimatorCall> out;
    out.reserve(calls.size());
    for (size_t i = 0; i < calls.size(); ++i) {
        // callsHead moves only once the ring is full, and then points at the oldest call. With 256
        // calls and the head at 3 the order is 3, 4 and so on to 255, then 0, 1, 2.
        const CallRecord& c = calls[(callsHead + i) % calls.size()];
        out.push_back({c.method, NameOf(c.hash), c.layer, c.value, c.normalizedTime});
    }
    return out;
}

size_t Animator::CountCalls(std::string_view method, std::string_view nameFilter) const {
    size_t n = 0;
    // Counts only what the ring still holds, that is at most the last 256 calls.
    for (const auto& c : calls)
        if (c.method == method && (nameFilter.empty() || NameOf(c.hash) == nameFilter)) ++n;
    return n;
}

void Animator::Record(const char* method, int hash, int layer, float value, float normalizedTime) {
    // Names are looked up only when the record is read, so recording costs no string.
    if (calls.size() < kMaxCalls) {
        // Reserved whole on the first call: an animator that is never told anything needs no
        // buffer, and later calls don't reallocate.
        if (calls.capacity() == 0) calls.reserve(kMaxCalls);
        calls.push_back({method, hash, layer, value, normalizedTime});
        return;
    }
    calls[callsHead] = {method, hash, layer, value, normalizedTime};
    callsHead = (callsHead + 1) % kMaxCalls;
}

// ---- parameters ----

const Animator::Param* Animator::FindParam(int hash) const {
    for (const auto& p : params)
        if (p.hash == hash) return &p;
    return nullptr;
}

void Animator::SetParam(const char* method, int hash, AnimatorControllerParameterType type, double value) {
    EnsureReady();
    // Recorded before the lookup, so calls with the wrong type or an undeclared name show up too.
    // The -1 is passed because a parameter belongs to no layer.
    Record(method, hash, -1, static_cast<float>(value));
    for (auto& p : params) {
        if (p.hash != hash) continue;
        // Setting asks for the exact type, even between Bool and Trigger, whereas GetParam lets
        // those two be read as each other. A refused call leaves the value as it was.
        if (p.type != type) {
            Debug::LogWarning("[Animator] parameter '" + NameOf(p.hash) + "' on '" + name() + "' is a " + ParamTypeName(p.type) +
                              ", not a " + ParamTypeName(type));
            return;
        }
        p.value = value;
        return;
    }
    // An undeclared parameter is added with the type of this first call, and is lost again at the
    // next ResetToDefaults.
    params.push_back({hash, type, value});
}

double Animator::GetParam(int hash, AnimatorControllerParameterType type) const {
    EnsureReady();
    const Param* p = FindParam(hash);
    // An undeclared parameter reads as 0 or false without a warning, just as ConditionsHold takes
    // it.
    if (!p) return 0;
    bool boolish = [](AnimatorControllerParameterType t) {
        return t == AnimatorControllerParameterType::Bool || t == AnimatorControllerParameterType::Trigger;
    }(p->type);
    bool wantBool = type == AnimatorControllerParameterType::Bool || type == AnimatorControllerParameterType::Trigger;
    if (p->type != type && !(boolish && wantBool)) {
        Debug::LogWarning("[Animator] parameter '" + NameOf(p->hash) + "' on '" + name() + "' is a " + ParamTypeName(p->type) +
                          ", not a " + ParamTypeName(type));
        return 0;
    }
    return p->value;
}

void Animator::SetTrigger(std::string_view n) { SetTrigger(StringToHash(n)); }
// A trigger is stored as 1 and stays set, over many frames if need be, until a transition that
// tests it with If is taken, ResetTrigger is called or the animator goes back to its defaults.
void Animator::SetTrigger(int id) { SetParam("SetTrigger", id, AnimatorControllerParameterType::Trigger, 1); }
void Animator::ResetTrigger(std::string_view n) { ResetTrigger(StringToHash(n)); }
void Animator::ResetTrigger(int id) { SetParam("ResetTrigger", id, AnimatorControllerParameterType::Trigger, 0); }
void Animator::SetBool(std::string_view n, bool value) { SetBool(StringToHash(n), value); }
void Animator::SetBool(int id, bool value) {
    SetParam("SetBool", id, AnimatorControllerParameterType::Bool, value ? 1 : 0);
}
bool Animator::GetBool(std::string_view n) const { return GetBool(StringToHash(n)); }
bool Animator::GetBool(int id) const { return GetParam(id, AnimatorControllerParameterType::Bool) != 0; }
void Animator::SetFloat(std::string_view n, float value) { SetFloat(StringToHash(n), value); }
void Animator::SetFloat(int id, float value) { SetParam("SetFloat", id, AnimatorControllerParameterType::Float, value); }
float Animator::GetFloat(std::string_view n) const { return GetFloat(StringToHash(n)); }
float Animator::GetFloat(int id) const {
    return static_cast<float>(GetParam(id, AnimatorControllerParameterType::Float));
}
void Animator::SetInteger(std::string_view n, int value) { SetInteger(StringToHash(n), value); }
void Animator::SetInteger(int id, int value) {
    SetParam("SetInteger", id, AnimatorControllerParameterType::Int, value);
}
int Animator::GetInteger(std::string_view n) const { return GetInteger(StringToHash(n)); }
// Values are held as double, which represents each 32-bit int and each float exactly, so set and
// get lose nothing.
int Animator::GetInteger(int id) const { return static_cast<int>(GetParam(id, AnimatorControllerParameterType::Int)); }

// ---- playing ----

int Animator::FindState(int layer, int hash) const {
    if (layer < 0 || layer >= static_cast<int>(cache.size())) return -1;
    const auto& states = cache[layer].states;
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].shortNameHash == hash || states[i].fullPathHash == hash) return static_cast<int>(i);
    return -1;
}

bool Animator::Locate(int hash, int layer, const char* method, int& outLayer, int& outState) const {
    EnsureReady();
    outLayer = -1;
    outState = -1;
    // Layer -1 searches the layers in order and takes the first that has the state. A caller may
    // use outLayer and outState only after a true return.
    if (layer == -1) {
        for (int l = 0; l < static_cast<int>(cache.size()) && outState < 0; ++l)
            if ((outState = FindState(l, hash)) >= 0) outLayer = l;
    } else if (layer >= 0 && layer < static_cast<int>(cache.size())) {
        outLayer = layer;
        outState = FindState(layer, hash);
    } else {
        Debug::LogWarning(std::string("[Animator] ") + method + ": invalid layer index " + std::to_string(layer) +
                          " on '" + name() + "'");
        return false;
    }
    if (outState < 0) {
        Debug::LogWarning(std::string("[Animator] ") + method + ": state '" + NameOf(hash) +
                          "' could not be found on '" + name() + "'");
        return false;
    }
    return true;
}

void Animator::Enter(int layer, int state, float normalizedTime, float fadeSeconds) {
    pace = Pace::Unknown;
    LayerState& ls = layerStates[layer];
    // Raised for a jump and a fade alike. An event walk that finds another generation than its own
    // stops, since the state it was calling for may no longer be the one playing.
    ++ls.generation;
    if (fadeSeconds > 0) {
        // A fade begun during another one replaces its target and counts from 0 again. The former
        // target drops out of the blend, and the current state keeps running.
        ls.next = {state, normalizedTime, true};
        ls.fadeDuration = fadeSeconds;
        ls.fadeElapsed = 0;
    } else {
        ls.current = {state, normalizedTime, true};
        ls.next = {};
        ls.fadeDuration = ls.fadeElapsed = 0;
    }
}

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
    Play(StringToHash(stateName), layer, normalizedTime);
}

void Animator::Play(int stateNameHash, int layer, float normalizedTime) {
    Record("Play", stateNameHash, layer, 0, normalizedTime);
    int l, s;
    if (!Locate(stateNameHash, layer, "Play", l, s)) return;
    LayerState& ls = layerStates[l];
    // With kKeepTime a state that is playing or being faded to goes on from where it is; one that
    // is neither starts at 0.
    if (normalizedTime == kKeepTime) {
        if (ls.current.state == s) {
            float keep = ls.current.time;
            Enter(l, s, keep, 0);
            // Enter marked the state as just entered, which would fire an event lying exactly at
            // the kept time a second time. The call itself is still needed to end a fade and raise
            // the generation.
            ls.current.entered = false;
            return;
        }
        if (ls.next.state == s) {
            // Copied because Enter clears next. The copy keeps its own entered flag, so a target
            // that hasn't been stepped yet still fires the events at its start.
            Playing keep = ls.next;
            Enter(l, s, 0, 0);
            ls.current = keep;
            return;
        }
        normalizedTime = 0;
    }
    Enter(l, s, normalizedTime, 0);
}

void Animator::CrossFade(std::string_view stateName, float normalizedTransitionDuration, int layer,
                         float normalizedTimeOffset) {
    CrossFade(StringToHash(stateName), normalizedTransitionDuration, layer, normalizedTimeOffset);
}

void Animator::CrossFade(int stateNameHash, float normalizedTransitionDuration, int layer,
                         float normalizedTimeOffset) {
    Record("CrossFade", stateNameHash, layer, normalizedTransitionDuration, normalizedTimeOffset);
    int l, s;
    if (!Locate(stateNameHash, layer, "CrossFade", l, s)) return;
    LayerState& ls = layerStates[l];
    const AnimatorStateDescription* cur = StateOf(l, ls.current.state);
    // The duration is a share of the current clip: 0.25 with a clip of 2 seconds fades for 0.5
    // seconds.
    float seconds = cur ? normalizedTransitionDuration * cur->length : 0;
    if (normalizedTimeOffset == kKeepTime) {
        if (ls.current.state == s && ls.next.state < 0) return;   // already there
        if (ls.next.state == s) return;                           // already on its way
        // Also reached when the state is current but fading out: it is then faded to as a new run
        // from its start.
        normalizedTimeOffset = 0;
    }
    // With no state to fade from, or no time to fade in (a NaN included), the state is entered at
    // once.
    if (!(seconds > 0) || ls.current.state < 0) {
        Enter(l, s, normalizedTimeOffset, 0);
        return;
    }
    Enter(l, s, normalizedTimeOffset, seconds);
}

// ---- advancing ----

bool Animator::ConditionsHold(int layer, size_t transition) const {
    const TransitionCache& t = cache[layer].transitions[transition];
    const auto& conditions = controller.layers[layer].transitions[transition].conditions;
    // All conditions must hold. A transition without any holds at once, so it is taken as soon as
    // its source state plays.
    for (size_t i = 0; i < conditions.size(); ++i) {
        const AnimatorCondition& c = conditions[i];
        const Param* p = FindParam(t.conditionHashes[i]);
        double v = p ? p->value : 0;
        bool ok = false;
        switch (c.mode) {
            case AnimatorConditionMode::If: ok = v != 0; break;
            case AnimatorConditionMode::IfNot: ok = v == 0; break;
            case AnimatorConditionMode::Greater: ok = v > c.threshold; break;
            case AnimatorConditionMode::Less: ok = v < c.threshold; break;
            case AnimatorConditionMode::Equals: ok = v == c.threshold; break;
            case AnimatorConditionMode::NotEqual: ok = v != c.threshold; break;
        }
        if (!ok) return false;
    }
    return true;
}

void Animator::CheckTransitions(int layer) {
    const LayerCache& lc = cache[layer];
    if (lc.transitions.empty()) return;
    const LayerState& ls = layerStates[layer];
    // During a fade the state faded to is the source, so transitions out of the old state are no
    // longer looked at.
    int from = ls.next.state >= 0 ? ls.next.state : ls.current.state;
    // Transitions from any state are checked first.
    for (int pass = 0; pass < 2; ++pass) {
        for (size_t i = 0; i < lc.transitions.size(); ++i) {
            const TransitionCache& t = lc.transitions[i];
            if (t.to < 0 || (pass == 0 ? t.from != -1 : t.from != from)) continue;
            const AnimatorTransition& desc = controller.layers[layer].transitions[i];
            bool onTrigger = false;
            for (size_t k = 0; k < desc.conditions.size(); ++k) {
                // Only a trigger tested with If counts, because only such a trigger is used up
                // below and can't hold again on the next frame by itself.
                const Param* p = FindParam(t.conditionHashes[k]);
                onTrigger |= p && p->type == AnimatorControllerParameterType::Trigger &&
                             desc.conditions[k].mode == AnimatorConditionMode::If;
            }
            // From any state into the state already playing only on a trigger, or it would restart every frame.
            if (t.from == -1 && t.to == from && !onTrigger) continue;
            if (!ConditionsHold(layer, i)) continue;
            // Uses up the triggers, so that one SetTrigger gives one transition. The layers share
            // the parameters and are checked in order: a later layer waiting for the same trigger
            // doesn't see it any more in this advance.
            for (size_t k = 0; k < desc.conditions.size(); ++k)
                for (auto& p : params)
                    if (p.hash == t.conditionHashes[k] && p.type == AnimatorControllerParameterType::Trigger &&
                        desc.conditions[k].mode == AnimatorConditionMode::If)
                        p.value = 0;
            // At most one transition is taken per layer and advance, the first in listed order
            // within its pass. Whatever else holds is looked at again on the next one.
            Enter(layer, t.to, 0, desc.duration);
            return;
        }
    }
}

bool Animator::Alive(int layer, unsigned generation) const {
    // The generation is the one the caller last read: a difference means that some call has
    // entered another state on this layer since.
    return isActiveAndEnabled() && layer < static_cast<int>(layerStates.size()) &&
           layerStates[layer].generation == generation;
}

bool Animator::MayCallOut(int layer) const {
    const LayerState& ls = layerStates[layer];
    for (const Playing* p : {&ls.current, &ls.next}) {
        const AnimatorStateDescription* s = StateOf(layer, p->state);
        if (s && (!s->events.empty() || !s->curves.empty() || cache[layer].states[p->state].next >= 0)) return true;
    }
    return false;
}

void Animator::Advance(float deltaSeconds) {
    EnsureReady();
    if (!(deltaSeconds > 0)) deltaSeconds = 0;   // also NaN
    // Held only once a layer may call out (an event, a curve's setter, or a clip moving on to the next state,
    // which may have either): a walk of plain clips takes no handle.
    std::optional<Ref<Animator>> self;
    auto gone = [&] { return (self && !*self) || !isActiveAndEnabled(); };
    // The size is read anew for each layer, as a call out may bring in a controller with fewer
    // layers.
    for (int l = 0; l < static_cast<int>(layerStates.size()); ++l) {
        CheckTransitions(l);   // calls nothing out
        if (!self && MayCallOut(l)) self.emplace(this);
        // Read after CheckTransitions, which may have raised it itself. Any change after this that
        // Step didn't make comes from a call out.
        unsigned gen = layerStates[l].generation;
        bool fading = layerStates[l].next.state >= 0;
        // False means only that this layer's walk was cut short, for instance by an event that
        // called Play. If the animator is still active the other layers go on advancing.
        if (!Step(l, false, !fading, deltaSeconds, gen)) {
            if (gone()) return;
            continue;
        }
        if (fading) {
            if (!Step(l, true, false, deltaSeconds, gen)) {
                if (gone()) return;
                continue;
            }
            LayerState& ls = layerStates[l];
            ls.fadeElapsed += deltaSeconds;
            if (ls.fadeElapsed >= ls.fadeDuration) {
                // The target keeps the time it reached while fading in, so it doesn't start over
                // when it becomes the current state.
                ls.current = ls.next;
                ls.next = {};
                ls.fadeDuration = ls.fadeElapsed = 0;
                // While fading the pace was Full; without the fade the animator may qualify for
                // PlainStep again.
                pace = Pace::Unknown;
            }
        }
        // Runs after the fade has been moved on, so the frame that completes a fade already shows
        // the target state alone.
        ApplyCurves(l);
        if (gone()) return;
    }
    if (pace == Pace::Unknown) SettlePace();
}

bool Animator::Step(int layer, bool fadingIn, bool allowNext, float deltaSeconds, unsigned& generation) {
    // Works on a copy that is written back only at the regular end. When a call out has put the
    // layer into another state, false is returned and that state isn't overwritten.
    Playing p = fadingIn ? layerStates[layer].next : layerStates[layer].current;
    const AnimatorStateDescription* s = StateOf(layer, p.state);
    if (!s) return true;
    float remaining = deltaSeconds;
    for (int hop = 0;; ++hop) {
        float from = p.time;
        const float to =
            SnappedToCycleEnd(from, s->length > 0 ? from + remaining / s->length : std::max(from, 1.0f));
        // A next state goes before looping: a clip that has one leaves at its first end even if it
        // is marked as a loop.
        int nextState = allowNext && to >= 1 ? cache[layer].states[p.state].next : -1;
        if (hop >= kMaxHopsPerAdvance) nextState = -1;
        // A clip that went past 1 during a fade is left right where it stands: from 1.4 the end is
        // 1.4, no event fires again, and the whole step goes to the next state.
        float end = nextState >= 0 ? std::max(from, 1.0f) : to;
        if (!FireEvents(layer, p.state, from, end, p.entered, generation)) return false;
        if (nextState < 0) {
            p.time = to;
            p.entered = false;
            (fadingIn ? layerStates[layer].next : layerStates[layer].current) = p;
            return true;
        }
        // What is left after the clip's end, turned back into seconds: from 0.9 in a clip of 2
        // seconds, 0.5 seconds lead to 1.15, so 0.15 * 2 = 0.3 seconds go to the next state.
        remaining = std::max(0.0f, to - end) * s->length;
        // The clip's last values stay behind for what the next state doesn't animate.
        const unsigned version = cacheVersion;
        const auto& props = cache[layer].states[p.state].curveProperties;
        for (size_t i = 0; i < props.size() && i < s->curves.size(); ++i) {
            // Evaluates at 1 directly, because CurveAt would wrap the end of a looping clip round
            // to its first value.
            SetCurve(props[i], s->curves[i].curve.Evaluate(1));
            if (version != cacheVersion) return false;   // a setter replaced the controller
        }
        if (!Alive(layer, generation)) return false;
        Enter(layer, nextState, 0, 0);
        // Enter has just raised the generation on this walk's own behalf. Without taking over the
        // new number the next check would see it as a foreign change and stop.
        generation = layerStates[layer].generation;
        p = layerStates[layer].current;
        s = StateOf(layer, p.state);
    }
}

bool Animator::FireEvents(int layer, int state, float from, float to, bool includeFrom, unsigned generation) {
    const AnimatorStateDescription& s = controller.layers[layer].states[state];
    if (s.events.empty()) return true;
    // An event that advances this animator again gets a list of its own.
    std::vector<EventDue> nested;
    std::vector<EventDue>& due = firing ? nested : dueScratch;
    due.clear();
    // Each time belongs to one step only: the end is included and the start is not, except for a
    // state just entered, whose events at the starting time would otherwise be missed.
    auto inRange = [&](float t) { return (includeFrom ? t >= from : t > from) && t <= to; };
    for (size_t i = 0; i < s.events.size(); ++i) {
        float e = std::clamp(s.events[i].time, 0.0f, 1.0f);
        if (!s.loop) {
            if (inRange(e)) due.push_back({e, i});
            continue;
        }
        // In cycle k the event lies at e + k. With e = 0.5, from 1.75 and to 3.25, k runs from 0
        // to 4 and only 2.5 is in range. The cycle before is needed for an event at 1: a state
        // entered at time 1 finds it at 0 + 1.
        float first = std::floor(from) - 1;
        float last = std::min(std::floor(to) + 1, first + kMaxCyclesPerAdvance);
        for (float k = std::max(0.0f, first); k <= last; ++k)
            if (inRange(e + k)) due.push_back({e + k, i});
    }
    if (due.empty()) return true;
    // By time, equal times in the clip's order. The list is short, and sorting it in place needs no buffer.
    for (size_t i = 1; i < due.size(); ++i)
        for (size_t j = i; j > 0 && due[j].at < due[j - 1].at; --j) std::swap(due[j], due[j - 1]);
    Ref<Animator> self(this);
    const unsigned version = cacheVersion;
    const bool outer = !firing;
    firing = true;
    bool alive = true;
    for (size_t k = 0; k < due.size(); ++k) {
        // The controller may be replaced by the call: what it needs is read first, and the walk stops if so.
        const auto& calls = cache[layer].states[state].eventCalls;
        const size_t index = due[k].index;
        CallEvent(controller.layers[layer].states[state].events[index], index < calls.size() ? calls[index] : nullptr);
        // self is asked first, because the other two read members of an object that the event may
        // have destroyed.
        if (!self || version != cacheVersion || !Alive(layer, generation)) {
            alive = false;
            break;
        }
    }
    // Only the outermost walk clears the flag. If a nested one did, the next nested walk would
    // take dueScratch while the outer one is still reading it.
    if (outer) firing = false;
    return alive;
}

void Animator::CallEvent(const AnimationEvent& e, const std::vector<EventCall>* registered) {
    MethodArg arg;
    // An event passes one argument at most: the string goes before the int and the int before the
    // float. Zeros and an empty string count as not given.
    if (!e.stringParameter.empty())
        arg = e.stringParameter;
    else if (e.intParameter != 0)
        arg = e.intParameter;
    else if (e.floatParameter != 0)
        arg = e.floatParameter;
    GameObject* go = gameObject();
    if (!go) return;
    int receivers = 0;
    const unsigned version = cacheVersion;
    // By index: a call may add or remove components. It may also replace the controller, and e with it: then
    // the event ends there.
    for (size_t i = 0; i < go->Components().size(); ++i) {
        Component* c = go->Components()[i].get();
        if (c->IsDestroyed()) continue;
        bool handled = false;
        // Registered calls are tried first, and the first that takes the component ends the loop.
        // The method found by name comes into play only if none did, so a component doesn't get
        // the same event twice.
        if (registered)
            for (size_t k = 0; k < registered->size() && !handled; ++k) {
                bool threw = true;   // a receiver that throws was still the one
                Scene::Guarded(c, "animation event", [&] {
                    handled = (*registered)[k](c, arg);
                    threw = false;
                });
                handled |= threw;
            }
        if (version != cacheVersion) return;
        if (!handled && ComponentRegistry::HasMethod(c, e.functionName)) {
            handled = true;
            Scene::Guarded(c, "animation event", [&] { ComponentRegistry::CallMethod(c, e.functionName, arg); });
            if (version != cacheVersion) return;
        }
        receivers += handled;
    }
    if (receivers == 0)
        Debug::LogError("[Animator] AnimationEvent '" + e.functionName + "' on '" + go->name + "' has no receiver");
}

void Animator::BindTargets() {
    targets.clear();
    // These two versions are what SetCurve compares: the list is stale once the object's
    // components change or the cache is rebuilt, as its pointers and ids come from both.
    targetsVersion = gameObject()->ComponentsVersion();
    targetsCache = cacheVersion;
    auto& properties = Properties();
    for (const LayerCache& lc : cache)
        for (const StateCache& sc : lc.states)
            for (int id : sc.curveProperties) {
                bool bound = false;
                // Several states may animate the same property. It is bound once, or SetCurve
                // would call the same setter again for each of them.
                for (const Target& t : targets) bound |= t.property == id;
                if (bound) continue;
                for (const auto& c : gameObject()->Components()) {
                    if (c->IsDestroyed()) continue;
                    for (const PropertySet& set : properties[static_cast<size_t>(id)].setters)
                        if (void* obj = set.match(c.get())) {
                            targets.push_back({id, c.get(), obj, &set});
                            break;
                        }
                }
            }
}

void Animator::SetCurve(int property, float value) {
    // The value is kept even if no component takes it, so GetCurveValue also works for a property
    // that has no setter.
    bool found = false;
    for (auto& [p, v] : curveValues)
        if (p == property) {
            v = value;
            found = true;
            break;
        }
    if (!found) curveValues.emplace_back(property, value);
    GameObject* go = gameObject();
    if (!go) return;
    // Bound only when a value is written, so an animator without curves never builds the list.
    if (targetsVersion != go->ComponentsVersion() || targetsCache != cacheVersion) BindTargets();
    // Once a setter has added or removed components, the remaining targets may point at something
    // gone. They are skipped for this value, and the next SetCurve binds afresh.
    const unsigned version = targetsVersion;
    for (size_t i = 0; i < targets.size(); ++i) {
        const Target& t = targets[i];
        if (t.property != property || t.component->IsDestroyed()) continue;
        t.setter->set(t.object, value);
        if (version != go->ComponentsVersion()) break;   // the setter changed the object's components
    }
}

void Animator::ApplyCurves(int layer) {
    // A copy, because a setter may call Play and change the layer halfway through; all curves of
    // this pass then still use the same states and times.
    const LayerState ls = layerStates[layer];
    const AnimatorStateDescription* cur = StateOf(layer, ls.current.state);
    const AnimatorStateDescription* nxt = ls.next.state >= 0 ? StateOf(layer, ls.next.state) : nullptr;
    if ((!cur || cur->curves.empty()) && (!nxt || nxt->curves.empty())) return;
    const std::vector<int> none;
    const auto& curProps = cur ? cache[layer].states[ls.current.state].curveProperties : none;
    const auto& nxtProps = nxt ? cache[layer].states[ls.next.state].curveProperties : none;
    // The weight of the next state: 0.1 seconds into a fade of 0.4 gives 0.25. Without a fade it
    // is 0 and the current state counts alone.
    float w = nxt && ls.fadeDuration > 0 ? std::clamp(ls.fadeElapsed / ls.fadeDuration, 0.0f, 1.0f) : 0;
    auto indexIn = [](const std::vector<int>& props, int id) {
        for (size_t i = 0; i < props.size(); ++i)
            if (props[i] == id) return static_cast<int>(i);
        return -1;
    };
    const unsigned version = cacheVersion;
    for (size_t i = 0; cur && i < curProps.size() && i < cur->curves.size(); ++i) {
        float a = CurveAt(cur->curves[i].curve, ls.current.time, cur->loop);
        int j = nxt ? indexIn(nxtProps, curProps[i]) : -1;
        // A property that only the current state animates gets b = a, so it keeps its full value
        // throughout the fade.
        float b = j >= 0 ? CurveAt(nxt->curves[static_cast<size_t>(j)].curve, ls.next.time, nxt->loop) : a;
        // With a = 10, b = 20 and a weight of 0.25 this writes 12.5.
        SetCurve(curProps[i], a + (b - a) * w);
        if (version != cacheVersion) return;   // a setter replaced the controller
    }
    for (size_t i = 0; nxt && i < nxtProps.size() && i < nxt->curves.size(); ++i) {
        // Those that both states animate were blended above. What only the next state animates is
        // written at its full value from the fade's first frame, without a weight.
        if (cur && indexIn(curProps, nxtProps[i]) >= 0) continue;
        SetCurve(nxtProps[i], CurveAt(nxt->curves[i].curve, ls.next.time, nxt->loop));
        if (version != cacheVersion) return;
    }
}

}  // namespace engine
