#pragma once
#include <string>

#include "engine/AnimationCurve.h"
#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Fields.h"
#include "engine/Object.h"
#include "engine/Vector3.h"

namespace engine {
class TextMesh;
}

namespace game {

// A floating damage number: it rises, drifts and falls for its lifetime, then switches its object off and is
// free for the next hit. Its motion is its own, not physics.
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
    // How many times it was started: a holder of an older number can tell the label shows another now.
    int Uses() const { return uses; }

    std::string TypeName() const override { return "UI_WorldSpaceFlyout"; }
    static void Describe(engine::Fields<UI_WorldSpaceFlyout>& f);

protected:
    void Awake() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PopupTextManager;
    int uses = 0;
    int poolType = -1;   // its place in the popup pools, -1 when it is in none
    int poolSlot = -1;

    void Begin(const engine::Vector3& initialPosition, float fadeAmount);
    void ShowTotal();
};

}  // namespace game
