#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/AnimationCurve.h"
#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Fields.h"
#include "engine/Object.h"
#include "engine/Vector3.h"

namespace engine {
class TextMesh;
class Transform;
}  // namespace engine

namespace game {

class Damageable;

// A floating damage number: it rises, drifts and falls for its lifetime, then switches its object off and is
// free for the next hit. Its motion is its own, not physics. The popup manager steps every flying label in one
// pass each frame rather than each taking its own turn (a heavy fight keeps hundreds in the air).
class UI_WorldSpaceFlyout final : public engine::Component {
public:
    float gravity = 1;
    float initialUpSpeed = 10;
    float initialRadialSpread = 0.5f;
    engine::AnimationCurve scaleCurve;
    float lifetime = 1;
    engine::Ref<engine::TextMesh> tmpLabel;
    engine::Color normalColor{1, 1, 1, 1};
    engine::Color fadedColor{1, 1, 1, 0.5f};
    engine::Vector3 vec3One = engine::Vector3::one;
    engine::Vector3 gravityDirection{0, -1, 0};
    bool initialized = false;
    double totalDamageValue = 0;

    // The flight as it stands: seconds since the start (0 once it ended), the share of the lifetime, the
    // simulated position and velocity.
    float flyoutAge() const { return Now().age; }
    float progress() const;
    const engine::Vector3& position() const { return Now().position; }
    const engine::Vector3& velocity() const { return Now().velocity; }

    // What the flights of the same settings share, taken at a flight's start: lifetime, fall, base scale and
    // the scale curve, as cubics when it is short enough, else the curve itself, read where it is. Kept once
    // for every label with those settings (in practice one per template), so a flight's own state is small.
    struct FlightShape {
        float lifetime = 1;
        engine::Vector3 fall;        // gravityDirection × gravity
        engine::Vector3 baseScale = engine::Vector3::one;
        // Where the scale comes from: none (the size is kept), the cubics, or the curve.
        enum class Scale : unsigned char { Kept, Cubics, Curve } scaleFrom = Scale::Kept;
        engine::CurveCubics cubics;
        const engine::AnimationCurve* curve = nullptr;   // Curve: one label's own
        std::array<engine::Keyframe, engine::CurveCubics::kMaxKeys> keys{};   // Cubics: worked out from these
        size_t keyCount = 0;
        int users = 0;   // labels whose last flight had it
    };

    // What one frame of a flight reads and writes, kept by the popup manager at the label's place in one
    // flat table, so its pass over hundreds of labels runs through adjacent memory and touches nothing else
    // (but the label when the flight ends). The label's transform is driven by the flight (see
    // engine::TransformDriver) from its first start until the label goes: written when something reads or
    // writes it (the next start does), not at every step or at the end; it reads what the last step would
    // have written. A transform that cannot be driven (a parent, a child, a collider) is written at every step.
    struct alignas(64) FlightState {   // one line
        float age = 0;
        float progress = 0;          // age / lifetime, worked out when asked for (see ProgressNow)
        engine::Vector3 position, velocity;
        float scale = 1;             // a curve read where it is: the size the last step came to
        int shape = -1;              // its settings; -1: never started, and a label never started switches off
        uint32_t segment = 0;        // where the last progress fell in a curve read where it is
        bool driven = false;         // the transform is written when looked at
        bool written = true;         // the transform holds what the last step came to
        bool progressKnown = true;   // progress is that of the last step
        bool sizeKept = false;       // ended: scale is the size of the last step
        // A flight in a batch (see PopupTextManager::Start): its age, position and velocity are those of
        // the passes before `from`, brought on when looked at. 0: stepped at each pass (or not flying).
        enum class Lazy : unsigned char { No, Flying, Ended } lazy = Lazy::No;
        uint32_t batch = 0;   // the pass of its first step
        uint32_t from = 0;
        uint32_t until = 0;   // ended: the pass that ended it
    };

    // The common step of a flight, in the manager's pass: a driven flight that goes on, by a short curve or
    // none. False, with nothing changed, for any other (Fly takes it). `soon`: another step of this time would
    // end it.
    static bool Step(FlightState& f, const FlightShape* shapes, float dt, bool& soon) {
        if (f.shape < 0 || !f.driven) return false;
        const FlightShape& s = shapes[f.shape];
        const float age = f.age + dt;
        if (age >= s.lifetime || s.scaleFrom == FlightShape::Scale::Curve) return false;
        Advance(f, s, age, dt);
        f.written = false;
        soon = age + dt >= s.lifetime;
        return true;
    }
    // The share of the lifetime at the flight's last step, worked out now if not yet.
    static float ProgressNow(FlightState& f);

    // An empty text keeps the label as it was.
    void Init(const engine::Vector3& initialPosition, float scaleMult, float fadeAmount, const std::string& textToShow);
    // Damage 0 or below keeps the label and the total of the last use.
    void Init(const engine::Vector3& initialPosition, float scaleMult, float fadeAmount, double damage);
    void AddToTextValue(double damage);
    // Which flight it is on: it changes when the label starts and when it ends, so a holder of an older
    // number can tell the label no longer shows it.
    int Flight() const { return flight; }
    // The target that keeps this label for its shot, and where in its list; told when the label ends or
    // starts again, so it drops the entry there and then. Where the entry is later moved to is told to the
    // manager by the label's place (PopupTextManager::EntryMoved), not to the label.
    void ShownFor(Damageable* target, int slot);
    // Its place in the manager's table of flights, from its making until it goes.
    int Place() const { return flightSlot; }
    // That target is going: the label no longer tells it anything.
    void HolderGone(const Damageable* target);
    // One frame of the label's flight (scaled frame time): false once it ended, with the label switched off.
    static bool Fly(FlightState& flight, UI_WorldSpaceFlyout* label, float deltaTime, const FlightShape* shapes);
    // The end of a flight whose last step came to `f` and whose next age, `age`, is past its lifetime.
    static void End(FlightState& f, UI_WorldSpaceFlyout* label, const FlightShape& s, float age);
    // The move of one step of `dt` (Advance's, on its own).
    static void Move(FlightState& f, const FlightShape& s, float dt) {
        f.velocity += s.fall * dt;
        f.position += f.velocity * dt;
    }
    // The local scale the last step of a flight came to.
    static engine::Vector3 ScaleNow(FlightState& flight, const FlightShape& shape);
    // Every flight's settings, by FlightState::shape.
    static const FlightShape* Shapes() { return shapeStore ? shapeStore->data() : nullptr; }

    UI_WorldSpaceFlyout();
    ~UI_WorldSpaceFlyout() override;

    std::string TypeName() const override { return "UI_WorldSpaceFlyout"; }
    static void Describe(engine::Fields<UI_WorldSpaceFlyout>& f);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PopupTextManager;
    int flight = 0;
    int poolType = -1;   // its place in the popup pools, -1 when it is in none
    int poolSlot = -1;
    int poolGeneration = 0;
    int flightSlot = -1;   // its place in the manager's table of flights, from its making to its end
    Damageable* holder = nullptr;   // exists while set: a target going says so (HolderGone)
    engine::Transform* ownTransform = nullptr;   // from Awake, or the first start
    int shape = -1;     // the settings of its last flight, which it holds
    // The settings of a flight starting now: the ones held when they match, else ones with the same values,
    // else new ones.
    int TakeShape();
    static std::vector<FlightShape>& ShapeList();
    // Made at first use and never destroyed; a plain pointer, so that each use is one load.
    static inline std::vector<FlightShape>* shapeStore = nullptr;

    // The flight, kept by the manager.
    const FlightState& Now() const;
    FlightState& Now();
    void TellHolder();

    static float SizeAt(FlightState& flight, const FlightShape& shape);
    // A flight going on: its new age, its fall and its move (Step and Fly share it).
    static void Advance(FlightState& f, const FlightShape& s, float age, float dt) {
        f.age = age;
        f.progressKnown = false;
        Move(f, s, dt);
    }
    void Begin(const engine::Vector3& initialPosition, float fadeAmount);
    void ShowTotal();
};

}  // namespace game
