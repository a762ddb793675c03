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

void UI_WorldSpaceFlyout::ShownFor(Damageable* target, int slot) {
    if (holder.get() != target) holder = target;
    heldAt = slot;
}

void UI_WorldSpaceFlyout::TellHolder() {
    if (Damageable* target = holder.get()) target->LabelEnded(this, heldAt);
    holder.reset();
    heldAt = -1;
}

const UI_WorldSpaceFlyout::FlightState& UI_WorldSpaceFlyout::Now() const {
    const FlightState* f = PopupTextManager::FlightOf(*this);
    return f ? *f : rest;
}

UI_WorldSpaceFlyout::FlightState& UI_WorldSpaceFlyout::Now() {
    FlightState* f = PopupTextManager::FlightOf(*this);
    return f ? *f : rest;
}

void UI_WorldSpaceFlyout::Begin(const engine::Vector3& initialPosition, float fadeAmount) {
    TellHolder();   // normally told already, when the last flight ended
    ++flight;
    gameObject()->SetActive(true);
    vec3One = engine::Vector3::one;
    gravityDirection = {0, -1, 0};
    transform()->SetPosition(initialPosition);
    const engine::Vector2 a = engine::Random::insideUnitCircle();
    const engine::Vector2 b = engine::Random::insideUnitCircle();
    const engine::Vector3 sideways = engine::Vector3(a.x, 0, b.y) * initialRadialSpread;
    if (tmpLabel)
        tmpLabel->color =
            fadeAmount > 0 ? engine::Color::Lerp(normalColor, fadedColor, fadeAmount) : normalColor;
    initialized = true;
    SetEnabled(true);
    // Read only now: switching the label on put its flight in the manager's list.
    FlightState& f = Now();
    f.label = this;
    f.transform = ownTransform ? ownTransform : transform();
    f.position = initialPosition;
    f.velocity = {sideways.x, initialUpSpeed, sideways.z};
    f.lifetime = lifetime;
    f.fall = gravityDirection * gravity;
    f.baseScale = vec3One;
    f.started = true;
    f.curve = &scaleCurve;
    f.segment = 0;
    const std::vector<engine::Keyframe>& keys = scaleCurve.keys;
    if (keys.empty()) {
        f.scaleFrom = FlightState::Scale::Kept;
        return;
    }
    // The flight came from the label's last one, and holds the cubics worked out then.
    const auto same = [](const engine::Keyframe& a, const engine::Keyframe& b) {
        return a.time == b.time && a.value == b.value && a.inTangent == b.inTangent && a.outTangent == b.outTangent;
    };
    if (keys.size() != cubicKeyCount || !std::equal(keys.begin(), keys.end(), cubicKeys.begin(), same)) {
        cubicKeyCount = 0;
        if (f.cubics.Set(keys.data(), keys.size())) {
            std::copy(keys.begin(), keys.end(), cubicKeys.begin());
            cubicKeyCount = keys.size();
        }
    }
    f.scaleFrom = cubicKeyCount > 0 ? FlightState::Scale::Cubics : FlightState::Scale::Curve;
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

UI_WorldSpaceFlyout::~UI_WorldSpaceFlyout() {
    // Also when its scene goes without callbacks: the manager's list and a holder's entries never point at a
    // label that is gone.
    PopupTextManager::Flying(*this, false);
    PopupTextManager::Forget(*this);
    TellHolder();
}

bool UI_WorldSpaceFlyout::Fly(FlightState& f, float dt) {
    if (!f.started) {
        f.label->SetEnabled(false);
        return false;
    }
    f.age += dt;
    f.progress = f.lifetime > 0 ? f.age / f.lifetime : 1.0f;
    if (f.age >= f.lifetime) {
        f.age = 0;
        f.label->gameObject()->SetActive(false);   // f leaves the list here
        return false;
    }
    f.velocity += f.fall * dt;
    f.position += f.velocity * dt;
    f.transform->SetPosition(f.position);
    // A template without a curve keeps its size.
    float scale = 1.0f;
    if (f.scaleFrom == FlightState::Scale::Cubics)
        scale = f.cubics.Evaluate(f.progress);
    else if (f.scaleFrom == FlightState::Scale::Curve && f.curve && f.curve->length() > 0)
        scale = engine::AnimationCurve::Evaluate(f.curve->keys.data(), f.curve->keys.size(), f.progress, f.segment);
    f.transform->SetLocalScale(f.baseScale * scale);
    return true;
}

}  // namespace game
