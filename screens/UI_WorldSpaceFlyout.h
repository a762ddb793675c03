#pragma once
#include <array>
#include <string>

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
    float flyoutAge = 0;
    float progress = 0;
    engine::Vector3 position;
    engine::Vector3 velocity;
    engine::Vector3 gravityDirection{0, -1, 0};
    bool initialized = false;
    double totalDamageValue = 0;

    // An empty text keeps the label as it was.
    void Init(const engine::Vector3& initialPosition, float scaleMult, float fadeAmount, const std::string& textToShow);
    // Damage 0 or below keeps the label and the total of the last use.
    void Init(const engine::Vector3& initialPosition, float scaleMult, float fadeAmount, double damage);
    void AddToTextValue(double damage);
    // Which flight it is on: it changes when the label starts and when it ends, so a holder of an older
    // number can tell the label no longer shows it.
    int Flight() const { return flight; }
    // The target that keeps this label for its shot; told when the label ends or starts again, so it prunes
    // its list only then.
    void ShownFor(Damageable* target);
    // One frame of its flight (scaled frame time).
    void Fly(float deltaTime);
    // Ask for the memory the next Fly reads, ahead of it: the label itself (only its address is used, so it
    // may be called on a label that is gone), then what it points to.
    void PrefetchLabel() const;
    void PrefetchFlight() const;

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
    int flyingSlot = -1;   // its place among the labels the manager steps, -1 when not there
    engine::Ref<Damageable> holder;
    engine::Transform* ownTransform = nullptr;
    // A short scale curve is copied in at each start, so a flight reads its keys from the label itself rather
    // than from storage elsewhere; -1 when the curve is longer and is read where it is.
    std::array<engine::Keyframe, 4> flightCurve{};
    int flightCurveKeys = -1;

    void TellHolder();

    void Begin(const engine::Vector3& initialPosition, float fadeAmount);
    void ShowTotal();
};

}  // namespace game
