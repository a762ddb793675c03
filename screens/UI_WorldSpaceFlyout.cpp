#include "screens/UI_WorldSpaceFlyout.h"

#include <algorithm>
#if defined(__SSE2__)
#include <xmmintrin.h>
#endif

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
    holder = target;
    PopupTextManager::HeldAt(*this, target, slot);
}

void UI_WorldSpaceFlyout::HolderGone(const Damageable* target) {
    if (holder != target) return;
    holder = nullptr;
    PopupTextManager::HeldAt(*this, nullptr, -1);
}

void UI_WorldSpaceFlyout::TellHolder() {
    Damageable* target = holder;
    if (!target) return;
    holder = nullptr;
    target->LabelEnded(this, PopupTextManager::LetGo(*this));
}

UI_WorldSpaceFlyout::UI_WorldSpaceFlyout() { flightSlot = PopupTextManager::Place(*this); }

const UI_WorldSpaceFlyout::FlightState& UI_WorldSpaceFlyout::Now() const { return PopupTextManager::FlightOf(*this); }

UI_WorldSpaceFlyout::FlightState& UI_WorldSpaceFlyout::Now() { return PopupTextManager::FlightOf(*this); }

float UI_WorldSpaceFlyout::progress() const { return ProgressNow(PopupTextManager::FlightOf(*this)); }

float UI_WorldSpaceFlyout::ProgressNow(FlightState& f) {
    // The settings it was stepped with: a label holds them until its next start, which asks first.
    if (!f.progressKnown) {
        const float lifetime = Shapes()[f.shape].lifetime;
        f.progress = lifetime > 0 ? f.age / lifetime : 1.0f;
        f.progressKnown = true;
    }
    return f.progress;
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
    if (!ownTransform) ownTransform = transform();
    PopupTextManager::Start(*this, initialPosition, {sideways.x, initialUpSpeed, sideways.z});
}

std::vector<UI_WorldSpaceFlyout::FlightShape>& UI_WorldSpaceFlyout::ShapeList() {
    // Never destroyed: labels of a scene torn down at exit let go of theirs after other statics are gone.
    if (!shapeStore) shapeStore = new std::vector<FlightShape>();
    return *shapeStore;
}

int UI_WorldSpaceFlyout::TakeShape() {
    using Scale = FlightShape::Scale;
    std::vector<FlightShape>& shapes = ShapeList();
    const std::vector<engine::Keyframe>& curveKeys = scaleCurve.keys;
    const engine::Vector3 fall = gravityDirection * gravity;
    const Scale wanted = curveKeys.empty() ? Scale::Kept
                         : curveKeys.size() <= engine::CurveCubics::kMaxKeys ? Scale::Cubics
                                                                             : Scale::Curve;
    const auto sameKeys = [](const engine::Keyframe* a, const engine::Keyframe* b, size_t n) {
        for (size_t k = 0; k < n; ++k) {
#if defined(__SSE2__)
            // The four fields compared at once, as floats: -0 matches 0, NaN matches nothing.
            static_assert(sizeof(engine::Keyframe) == 4 * sizeof(float));
            const __m128 eq = _mm_cmpeq_ps(_mm_loadu_ps(&a[k].time), _mm_loadu_ps(&b[k].time));
            if (_mm_movemask_ps(eq) != 0xF) return false;
#else
            if (!(a[k].time == b[k].time && a[k].value == b[k].value && a[k].inTangent == b[k].inTangent &&
                  a[k].outTangent == b[k].outTangent))
                return false;
#endif
        }
        return true;
    };
    const auto exactly = [](const engine::Vector3& a, const engine::Vector3& b) {
        return a.x == b.x && a.y == b.y && a.z == b.z;
    };
    const auto matches = [&](const FlightShape& s) {
        if (s.users <= 0 || s.lifetime != lifetime || !exactly(s.fall, fall) || !exactly(s.baseScale, vec3One) ||
            s.scaleFrom != wanted)
            return false;
        if (wanted == Scale::Curve) return s.curve == &scaleCurve;
        return wanted == Scale::Kept ||
               (s.keyCount == curveKeys.size() && sameKeys(curveKeys.data(), s.keys.data(), curveKeys.size()));
    };
    if (shape >= 0 && matches(shapes[static_cast<size_t>(shape)])) return shape;
    if (shape >= 0) --shapes[static_cast<size_t>(shape)].users;
    shape = -1;
    for (size_t i = 0; i < shapes.size(); ++i)
        if (matches(shapes[i])) {
            ++shapes[i].users;
            return static_cast<int>(i);
        }
    // New settings: in a free place, or a new one (the list only grows while new settings appear).
    size_t at = 0;
    while (at < shapes.size() && shapes[at].users > 0) ++at;
    if (at == shapes.size()) shapes.emplace_back();
    FlightShape& s = shapes[at];
    s = FlightShape();
    s.users = 1;
    s.lifetime = lifetime;
    s.fall = fall;
    s.baseScale = vec3One;
    s.scaleFrom = wanted;
    if (wanted == Scale::Cubics) {
        if (s.cubics.Set(curveKeys.data(), curveKeys.size())) {
            std::copy(curveKeys.begin(), curveKeys.end(), s.keys.begin());
            s.keyCount = curveKeys.size();
        } else {
            s.scaleFrom = Scale::Curve;   // a segment too narrow for them: no other label matches it
        }
    }
    if (s.scaleFrom == Scale::Curve) s.curve = &scaleCurve;
    return static_cast<int>(at);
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
    // Written into the text's own buffer: no allocation, no copy per number.
    if (tmpLabel) OrvUtils::Abbreviate(totalDamageValue, tmpLabel->text);
}

void UI_WorldSpaceFlyout::OnEnable() {
    PopupTextManager::Switched(*this, true);
}

void UI_WorldSpaceFlyout::OnDisable() {
    // The transform stays driven: it reads where the flight got to, written by the next start.
    PopupTextManager::Switched(*this, false);
    ++flight;
    TellHolder();
}

UI_WorldSpaceFlyout::~UI_WorldSpaceFlyout() {
    // Also when its scene goes without callbacks: the manager's list and a holder's entries never point at a
    // label that is gone, and no settings point at its curve. The holder first: its entry's place is kept at
    // the label's place in the table.
    TellHolder();
    PopupTextManager::Flying(*this, false);
    PopupTextManager::Undrive(*this);
    PopupTextManager::Unplace(*this);
    if (shape >= 0) --ShapeList()[static_cast<size_t>(shape)].users;
    shape = -1;
    PopupTextManager::Forget(*this);
}

float UI_WorldSpaceFlyout::SizeAt(FlightState& f, const FlightShape& s) {
    // A template without a curve keeps its size.
    if (s.scaleFrom == FlightShape::Scale::Cubics) return s.cubics.Evaluate(ProgressNow(f));
    if (s.scaleFrom == FlightShape::Scale::Curve && s.curve->length() > 0) {
        size_t segment = f.segment;
        const float size =
            engine::AnimationCurve::Evaluate(s.curve->keys.data(), s.curve->keys.size(), ProgressNow(f), segment);
        f.segment = static_cast<uint32_t>(segment);
        return size;
    }
    return 1.0f;
}

engine::Vector3 UI_WorldSpaceFlyout::ScaleNow(FlightState& f, const FlightShape& s) {
    // A curve read where it is may change mid-flight: its size is taken at the step, as the label's own.
    return s.baseScale * (s.scaleFrom == FlightShape::Scale::Curve || f.sizeKept ? f.scale : SizeAt(f, s));
}

void UI_WorldSpaceFlyout::End(FlightState& f, UI_WorldSpaceFlyout* label, const FlightShape& s, float age) {
    // The transform keeps what the last step came to: the size is kept before the progress moves on.
    if (f.driven && !f.written && s.scaleFrom != FlightShape::Scale::Curve) f.scale = SizeAt(f, s);
    f.sizeKept = true;
    f.progress = s.lifetime > 0 ? age / s.lifetime : 1.0f;
    f.progressKnown = true;
    f.age = 0;
    label->gameObject()->SetActive(false);
}

bool UI_WorldSpaceFlyout::Fly(FlightState& f, UI_WorldSpaceFlyout* label, float dt, const FlightShape* shapes) {
    if (f.shape < 0) {
        label->SetEnabled(false);
        return false;
    }
    const FlightShape& s = shapes[f.shape];
    const float age = f.age + dt;
    if (age >= s.lifetime) {
        End(f, label, s, age);
        return false;
    }
    Advance(f, s, age, dt);
    if (s.scaleFrom == FlightShape::Scale::Curve) f.scale = SizeAt(f, s);
    if (f.driven)
        f.written = false;   // the size, too, is worked out when looked at
    else
        label->ownTransform->SetPositionAndLocalScale(f.position, ScaleNow(f, s));
    return true;
}

}  // namespace game
