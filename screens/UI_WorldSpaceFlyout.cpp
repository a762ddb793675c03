#include "screens/UI_WorldSpaceFlyout.h"

#include <algorithm>

#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/TextMesh.h"
#include "engine/Transform.h"
#include "foundation/OrvUtils.h"
#include "run/Damageable.h"
#include "screens/PopupTextManager.h"

namespace game {

HAVLOK_COMPONENT(UI_WorldSpaceFlyout)

void UI_WorldSpaceFlyout::Describe(engine::Fields<UI_WorldSpaceFlyout>& f) {
    f.Field("gravity", &UI_WorldSpaceFlyout::gravity);
    f.Field("initialUpSpeed", &UI_WorldSpaceFlyout::initialUpSpeed);
    f.Field("initialRadialSpread", &UI_WorldSpaceFlyout::initialRadialSpread);
    f.Field("scaleCurve", &UI_WorldSpaceFlyout::scaleCurve);
    f.Field("lifetime", &UI_WorldSpaceFlyout::lifetime);
    f.Field("tmpLabel", &UI_WorldSpaceFlyout::tmpLabel);
    f.Field("normalColor", &UI_WorldSpaceFlyout::normalColor);
    f.Field("fadedColor", &UI_WorldSpaceFlyout::fadedColor);
}

void UI_WorldSpaceFlyout::Awake() {
    if (!tmpLabel) tmpLabel = GetComponentInChildren<engine::TextMesh>(true);
    ownTransform = transform();
}

void UI_WorldSpaceFlyout::ShownFor(Damageable* target) { holder = target; }

void UI_WorldSpaceFlyout::TellHolder() {
    if (Damageable* target = holder.get()) target->LabelEnded(this);
    holder.reset();
}

void UI_WorldSpaceFlyout::Begin(const engine::Vector3& initialPosition, float fadeAmount) {
    TellHolder();   // normally told already, when the last flight ended
    ++flight;
    flightCurveKeys = -1;
    if (scaleCurve.keys.size() <= flightCurve.size()) {
        std::copy(scaleCurve.keys.begin(), scaleCurve.keys.end(), flightCurve.begin());
        flightCurveKeys = static_cast<int>(scaleCurve.keys.size());
    }
    gameObject()->SetActive(true);
    vec3One = engine::Vector3::one;
    gravityDirection = {0, -1, 0};
    position = initialPosition;
    transform()->SetPosition(position);
    const engine::Vector2 a = engine::Random::insideUnitCircle();
    const engine::Vector2 b = engine::Random::insideUnitCircle();
    const engine::Vector3 sideways = engine::Vector3(a.x, 0, b.y) * initialRadialSpread;
    if (tmpLabel)
        tmpLabel->color =
            fadeAmount > 0 ? engine::Color::Lerp(normalColor, fadedColor, fadeAmount) : normalColor;
    velocity = {sideways.x, initialUpSpeed, sideways.z};
    initialized = true;
    SetEnabled(true);
}

void UI_WorldSpaceFlyout::Init(const engine::Vector3& initialPosition, float scaleMult, float fadeAmount,
                               const std::string& textToShow) {
    if (tmpLabel && !textToShow.empty()) tmpLabel->text = textToShow;
    Begin(initialPosition, fadeAmount);
}

void UI_WorldSpaceFlyout::Init(const engine::Vector3& initialPosition, float scaleMult, float fadeAmount,
                               double damage) {
    if (damage > 0) {
        totalDamageValue = damage;
        ShowTotal();
    }
    Begin(initialPosition, fadeAmount);
}

void UI_WorldSpaceFlyout::AddToTextValue(double damage) {
    totalDamageValue += damage;
    ShowTotal();
}

void UI_WorldSpaceFlyout::ShowTotal() {
    // Short texts fit the string's own buffer: no allocation per number.
    if (tmpLabel) tmpLabel->text = OrvUtils::Abbreviate(totalDamageValue);
}

void UI_WorldSpaceFlyout::OnEnable() {
    PopupTextManager::LabelInUse(*this, true);
    PopupTextManager::Flying(*this, true);
}

void UI_WorldSpaceFlyout::OnDisable() {
    PopupTextManager::LabelInUse(*this, false);
    PopupTextManager::Flying(*this, false);
    ++flight;
    TellHolder();
}

void UI_WorldSpaceFlyout::PrefetchLabel() const {
#if defined(__GNUC__)
    __builtin_prefetch(this);
    __builtin_prefetch(&flyoutAge);
    __builtin_prefetch(&scaleCurve);
    __builtin_prefetch(&flightCurve);
    __builtin_prefetch(&flightCurveKeys);
#endif
}

void UI_WorldSpaceFlyout::PrefetchFlight() const {
#if defined(__GNUC__)
    if (flightCurveKeys < 0) __builtin_prefetch(scaleCurve.keys.data());
    __builtin_prefetch(ownTransform);
#endif
}

void UI_WorldSpaceFlyout::Fly(float dt) {
    if (!initialized) {
        SetEnabled(false);
        return;
    }
    flyoutAge += dt;
    progress = lifetime > 0 ? flyoutAge / lifetime : 1.0f;
    if (flyoutAge >= lifetime) {
        flyoutAge = 0;
        gameObject()->SetActive(false);
        return;
    }
    velocity += gravityDirection * gravity * dt;
    position += velocity * dt;
    engine::Transform* t = ownTransform ? ownTransform : transform();
    t->SetPosition(position);
    // A template without a curve keeps its size.
    float scale = 1.0f;
    if (flightCurveKeys > 0)
        scale = engine::AnimationCurve::Evaluate(flightCurve.data(), static_cast<size_t>(flightCurveKeys), progress);
    else if (flightCurveKeys < 0 && scaleCurve.length() > 0)
        scale = scaleCurve.Evaluate(progress);
    t->SetLocalScale(vec3One * scale);
}

}  // namespace game
