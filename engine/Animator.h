#pragma once
// A headless animator: named states with clip lengths, parameters, transitions, animation events and
// float curves. Nothing is drawn; the state, its time and the curve values are what the game reads.
//
// The controller is a serialised field ("controller"); every key is optional:
//   { "parameters": [ {"name": "Walk", "type": "Trigger"}, {"name": "Speed", "type": "Float", "default": 1} ],
//     "layers": [ { "name": "Base Layer", "defaultState": "OffIdle",
//       "states": [ { "name": "Off", "length": 0.25, "loop": false, "next": "OffIdle",
//                     "events": [ {"time": 1, "function": "DisablePanel"} ],
//                     "curves": [ {"property": "CanvasGroup.alpha", "curve": [[0, 1], [1, 0]]} ] } ],
//       "transitions": [ { "from": "Idle", "to": "Walk", "duration": 0.1,
//                          "conditions": [ {"parameter": "Walk", "mode": "If"} ] } ] } ] }
// Times of events and keys of curves are normalised clip time: 0 is the clip's start, 1 its end.
// An event fires once each time the clip's time passes it (a looping clip: once per cycle); entering a state
// counts its start, so an event at 0 fires on the first advance; an event at 1 of a non-looping clip fires
// when the clip ends. An event calls the named method (with its string, int or float argument, the first one
// that is not empty or zero) on every component of the animator's object that has it: methods registered
// with RegisterAnimationEvent, else those its Describe lists with Fields::Method.
// "next" moves to that state when the clip reaches its end (the time left over carries on into it).
// "transitions" are checked once per advance, before time moves on; "from" empty (or "Any") is any state;
// every condition must hold; triggers they test are consumed. "duration" is a cross-fade in seconds: the
// current state stays current until it is over, while the next one already runs.
// Condition modes: "If" / "IfNot" (bool or trigger), "Greater", "Less" (float or int against "threshold"),
// "Equals", "NotEqual" (int against "threshold").
// Curves set a named float on the object's components through RegisterAnimatedProperty; the last value of
// each is also kept for GetCurveValue.
// Parameters need not be declared: setting an unknown name creates it.
// The animator advances in the frame's animation phase by deltaTime (or unscaledDeltaTime with
// updateMode UnscaledTime) times speed. Play and CrossFade take effect at once. Unless
// keepAnimatorStateOnDisable is set, enabling it again after a disable restarts it from the default states
// with the declared parameter defaults, as a freshly activated object does.
// A one-layer controller without transitions whose clip has no event, curve or "next" only moves its time on:
// the frame does that from what was read when the state was entered, without reading the controller again.
// So a controller edited in place (not through SetController) counts from the next call on the animator.
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/AnimationCurve.h"
#include "engine/Callback.h"
#include "engine/Component.h"
#include "engine/Fields.h"

namespace engine {

enum class AnimatorControllerParameterType { Float = 1, Int = 3, Bool = 4, Trigger = 9 };
enum class AnimatorUpdateMode { Normal = 0, AnimatePhysics = 1, UnscaledTime = 2 };
enum class AnimatorConditionMode { If = 1, IfNot = 2, Greater = 3, Less = 4, Equals = 6, NotEqual = 7 };

struct AnimatorControllerParameter {
    std::string name;
    AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
    float defaultFloat = 0;   // "default" in the description, for every type (bool: non-zero is true)
    static void Describe(Fields<AnimatorControllerParameter>& f);
};

struct AnimationEvent {
    float time = 0;   // normalised clip time
    std::string functionName;
    std::string stringParameter;
    int intParameter = 0;
    float floatParameter = 0;
    static void Describe(Fields<AnimationEvent>& f);
};

struct AnimatedCurve {
    std::string property;
    AnimationCurve curve;   // keyed over normalised clip time
    static void Describe(Fields<AnimatedCurve>& f);
};

struct AnimatorStateDescription {
    std::string name;
    float length = 1;   // seconds of the clip
    bool loop = false;
    std::string next;   // entered when the clip ends; empty for none
    std::vector<AnimationEvent> events;
    std::vector<AnimatedCurve> curves;
    static void Describe(Fields<AnimatorStateDescription>& f);
};

struct AnimatorCondition {
    std::string parameter;
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0;
    static void Describe(Fields<AnimatorCondition>& f);
};

struct AnimatorTransition {
    std::string from;   // empty or "Any": any state
    std::string to;
    float duration = 0;   // seconds
    std::vector<AnimatorCondition> conditions;
    static void Describe(Fields<AnimatorTransition>& f);
};

struct AnimatorLayer {
    std::string name = "Base Layer";
    std::string defaultState;   // empty: the first state
    std::vector<AnimatorStateDescription> states;
    std::vector<AnimatorTransition> transitions;
    static void Describe(Fields<AnimatorLayer>& f);
};

struct AnimatorController {
    std::vector<AnimatorControllerParameter> parameters;
    std::vector<AnimatorLayer> layers;
    static void Describe(Fields<AnimatorController>& f);
};

// One layer's state as the game reads it. A layer without states gives an empty info (hashes 0).
struct AnimatorStateInfo {
    std::string name;          // short name ("Off")
    int shortNameHash = 0;     // StringToHash("Off")
    int fullPathHash = 0;      // StringToHash("Base Layer.Off")
    float length = 0;          // seconds of the clip
    float normalizedTime = 0;  // 1 per clip cycle; keeps growing past 1 in a non-looping clip
    bool loop = false;
    // True for the short name or the full path ("Base Layer.Off").
    bool IsName(std::string_view stateName) const;
};

// What the animator was asked, in order (tests read it). value: the parameter's new value (a bool as 0 or 1),
// the cross-fade's duration; normalizedTime: the time asked of Play and CrossFade.
struct AnimatorCall {
    std::string method;   // "Play", "CrossFade", "SetTrigger", "ResetTrigger", "SetBool", "SetFloat", "SetInteger"
    std::string name;     // state or parameter; a hash nobody named shows as its number
    int layer = -1;
    float value = 0;
    float normalizedTime = 0;
};

class Animator : public Component {
public:
    static constexpr float kKeepTime = -std::numeric_limits<float>::infinity();

    // Serialised fields.
    AnimatorController controller;

private:
    // Beside the controller's layers, what the check for a controller edited in place reads of the first
    // layer: the counts the cache was built for, so that a parameter's change reads no line of the cache.
    mutable uint32_t firstLayerStates = 0, firstLayerTransitions = 0;

public:
    // From here to the first layer's state is what the advance of a plain clip reads: one line.
    alignas(64) float speed = 1;
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;
    bool keepAnimatorStateOnDisable = false;

    static void Describe(Fields<Animator>& f);

    // A stable hash of a name (the same every run and on every machine).
    static int StringToHash(std::string_view name);

    // Replaces the controller and restarts every layer in its default state.
    void SetController(AnimatorController c);
    int layerCount() const { return static_cast<int>(controller.layers.size()); }

    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layerIndex) const;
    // The state being cross-faded into; an empty info when no cross-fade runs.
    AnimatorStateInfo GetNextAnimatorStateInfo(int layerIndex) const;
    bool IsInTransition(int layerIndex) const;

    // Parameters.
    void SetTrigger(std::string_view name);
    void SetTrigger(int id);
    void ResetTrigger(std::string_view name);
    void ResetTrigger(int id);
    void SetBool(std::string_view name, bool value);
    void SetBool(int id, bool value);
    bool GetBool(std::string_view name) const;   // a trigger answers whether it is set
    bool GetBool(int id) const;
    void SetFloat(std::string_view name, float value);
    void SetFloat(int id, float value);
    float GetFloat(std::string_view name) const;
    float GetFloat(int id) const;
    void SetInteger(std::string_view name, int value);
    void SetInteger(int id, int value);
    int GetInteger(std::string_view name) const;
    int GetInteger(int id) const;

    // layer -1: the first layer with that state. normalizedTime kKeepTime: a state already current keeps its
    // time, another starts from 0. An unknown state is logged and changes nothing.
    void Play(std::string_view stateName, int layer = -1, float normalizedTime = kKeepTime);
    void Play(int stateNameHash, int layer = -1, float normalizedTime = kKeepTime);
    // normalizedTransitionDuration is a fraction of the current state's length; at most 0 plays at once.
    void CrossFade(std::string_view stateName, float normalizedTransitionDuration, int layer = -1,
                   float normalizedTimeOffset = kKeepTime);
    void CrossFade(int stateNameHash, float normalizedTransitionDuration, int layer = -1,
                   float normalizedTimeOffset = kKeepTime);

    // The last value a state's curve gave the property, else fallback.
    float GetCurveValue(std::string_view property, float fallback = 0) const;

    // The record of calls, oldest first (only the last few hundred are kept).
    std::vector<AnimatorCall> Calls() const;
    size_t CountCalls(std::string_view method, std::string_view name = {}) const;
    void ClearCalls() {
        calls.clear();
        callsHead = 0;
    }

    // Moves every layer on by deltaSeconds of clip time (the frame hook calls it with the frame's time × speed).
    void Advance(float deltaSeconds);

    // Type-erased registries behind RegisterAnimationEvent and RegisterAnimatedProperty.
    using EventCall = std::function<bool(Component*, const MethodArg&)>;   // false: not that type
    // match gives the part of a component that set writes to, or null when the component is not of its type;
    // an animator asks once per component, not on every value.
    struct PropertySet {
        std::function<void*(Component*)> match;
        std::function<void(void*, float)> set;
    };
    static bool AddEventMethod(std::string name, EventCall call);
    static bool AddAnimatedProperty(std::string property, PropertySet set);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    // How the frame advances it. Unknown until a full advance has looked; Plain: see the header comment,
    // the time is all that moves (plainLength is the clip's); Full: everything else.
    enum class Pace : unsigned char { Unknown, Plain, Full };
    mutable Pace pace = Pace::Unknown;
    float plainLength = 0;

    // Small, so that a search reads one or two lines; messages name a parameter by its hash's name.
    struct Param {
        int hash;
        AnimatorControllerParameterType type;
        double value = 0;   // bool and trigger as 0 or 1
    };
    struct Playing {
        int state = -1;
        float time = 0;         // normalised
        bool entered = false;   // its start not yet passed by an advance
    };
    struct LayerState {
        Playing current, next;                      // next.state >= 0 while cross-fading
        float fadeDuration = 0, fadeElapsed = 0;   // seconds
        unsigned generation = 0;                    // bumped whenever a state is entered
    };
    // One recorded call, kept small: the record is a ring that never grows past its size.
    struct CallRecord {
        const char* method;
        int hash;
        int layer;
        float value, normalizedTime;
    };
    // Each layer's LayerState. The first one sits in the animator itself (most controllers have one layer),
    // so the frame's advance of a plain clip reads no other memory for it.
    struct LayerStateList {
        LayerState first;
        uint32_t count = 0;   // in the first's padding, so the list ends a line's quarter sooner
        std::vector<LayerState> more;

        size_t size() const { return count; }
        LayerState& front() { return first; }
        const LayerState& front() const { return first; }
        LayerState& operator[](size_t i) { return i == 0 ? first : more[i - 1]; }
        const LayerState& operator[](size_t i) const { return i == 0 ? first : more[i - 1]; }
        void assign(size_t n, const LayerState& value) {
            count = static_cast<uint32_t>(n);
            first = value;
            more.assign(n > 1 ? n - 1 : 0, value);
        }
    };
    mutable LayerStateList layerStates;
    // What a parameter's change reads of the animator itself, on one line with the parameters and the record.
    static constexpr uint32_t kNoCache = ~0u;
    mutable uint32_t cacheLayers = kNoCache;   // layers the cache was built for; kNoCache until it is
    uint32_t callsHead = 0;                    // next slot of the record once the ring is full
    mutable std::vector<Param> params;
    std::vector<CallRecord> calls;
    // The controller's names turned into indices and hashes once.
    struct StateCache {
        int shortNameHash = 0, fullPathHash = 0;
        int next = -1;
        std::vector<int> curveProperties;                    // per curve, its property's id
        std::vector<const std::vector<EventCall>*> eventCalls;   // per event, its registered methods (or null)
    };
    struct TransitionCache {
        int from = -1;   // -1 any state, -2 a state that doesn't exist
        int to = -1;
        std::vector<int> conditionHashes;
    };
    struct LayerCache {
        std::vector<StateCache> states;
        std::vector<TransitionCache> transitions;
        int defaultState = -1;
    };

    // Builds the cache (reporting the controller's faults) and the layers, when not done yet.
    void EnsureReady() const;
    void BuildCache() const;
    void ResetToDefaults() const;
    void FrameStep();
    // The frame's advance of a Plain animator: the same arithmetic as Step on a clip that calls nothing.
    void PlainStep();
    void SettlePace();
    void Record(const char* method, int hash, int layer, float value, float normalizedTime = 0);
    const Param* FindParam(int hash) const;
    void SetParam(const char* method, int hash, AnimatorControllerParameterType type, double value);
    double GetParam(int hash, AnimatorControllerParameterType type) const;
    int FindState(int layer, int hash) const;
    bool Locate(int hash, int layer, const char* method, int& outLayer, int& outState) const;
    void Enter(int layer, int state, float normalizedTime, float fadeSeconds);
    bool ConditionsHold(int layer, size_t transition) const;
    void CheckTransitions(int layer);
    // Whether advancing the layer's clips as they stand could run a receiver's code.
    bool MayCallOut(int layer) const;
    // False when an event disabled the animator or changed this layer's state: the layer stops here.
    bool Step(int layer, bool fadingIn, bool allowNext, float deltaSeconds, unsigned& generation);
    bool FireEvents(int layer, int state, float from, float to, bool includeFrom, unsigned generation);
    void CallEvent(const AnimationEvent& e, const std::vector<EventCall>* registered);
    void ApplyCurves(int layer);
    void SetCurve(int property, float value);
    void BindTargets();
    AnimatorStateInfo InfoOf(int layer, const Playing& p) const;
    const AnimatorStateDescription* StateOf(int layer, int state) const;
    bool Alive(int layer, unsigned generation) const;

    // What a curve writes to on this object: found again whenever the object's components change.
    struct Target {
        int property;
        Component* component;
        void* object;
        const PropertySet* setter;
    };
    struct EventDue {
        float at;
        size_t index;
    };

    mutable std::vector<LayerCache> cache;
    mutable unsigned cacheVersion = 0;   // bumped with every rebuild, so a walk over the old one stops
    std::vector<std::pair<int, float>> curveValues;   // property id, last value
    std::vector<Target> targets;
    unsigned targetsVersion = 0;
    unsigned targetsCache = ~0u;
    std::vector<EventDue> dueScratch;
    bool firing = false;
    int activeIndex = -1;   // in the list the animation phase walks
    bool wasDisabled = false;

    friend struct AnimatorPhase;
};

// Makes T::method callable by animation events named `name` on T and its subclasses. For a static initialiser:
//   static const bool registered = engine::RegisterAnimationEvent<Panel>("DisablePanel", &Panel::DisablePanel);
template <class T, class R, class C>
    requires std::is_base_of_v<C, T> && std::is_base_of_v<Component, T>
bool RegisterAnimationEvent(std::string name, R (C::*method)()) {
    return Animator::AddEventMethod(std::move(name), [method](Component* c, const MethodArg&) {
        auto* t = dynamic_cast<T*>(c);
        if (!t) return false;
        (t->*method)();
        return true;
    });
}
template <class T, class R, class C, class A>
    requires std::is_base_of_v<C, T> && std::is_base_of_v<Component, T>
bool RegisterAnimationEvent(std::string name, R (C::*method)(A)) {
    using Arg = std::remove_cvref_t<A>;
    std::string label = name;
    return Animator::AddEventMethod(std::move(name), [method, label](Component* c, const MethodArg& arg) {
        auto* t = dynamic_cast<T*>(c);
        if (!t) return false;
        Arg a{};
        if (!detail::ArgAs(arg, a)) {
            detail::LogBadMethodArg(label, std::is_same_v<Arg, std::string> ? "a string" : "a number");
            return true;   // the receiver exists; its argument was wrong
        }
        (t->*method)(a);
        return true;
    });
}

// Lets animator curves named `property` set a float of T (and its subclasses) on the animator's object.
//   static const bool registered = engine::RegisterAnimatedProperty<CanvasGroup>("CanvasGroup.alpha", &CanvasGroup::alpha);
template <class T, class C>
    requires std::is_base_of_v<C, T> && std::is_base_of_v<Component, T>
bool RegisterAnimatedProperty(std::string property, float C::*member) {
    return Animator::AddAnimatedProperty(
        std::move(property), {[](Component* c) -> void* { return dynamic_cast<T*>(c); },
                              [member](void* t, float v) { static_cast<T*>(t)->*member = v; }});
}
// Any callable setter; held as it is, so a value reaches it through one indirect call.
template <class T, class F>
    requires std::is_base_of_v<Component, T> && std::is_invocable_v<F&, T&, float>
bool RegisterAnimatedProperty(std::string property, F setter) {
    return Animator::AddAnimatedProperty(
        std::move(property), {[](Component* c) -> void* { return dynamic_cast<T*>(c); },
                              [setter = std::move(setter)](void* t, float v) mutable { setter(*static_cast<T*>(t), v); }});
}

}  // namespace engine
