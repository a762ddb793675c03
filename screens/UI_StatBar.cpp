/*
 * Turns amounts into a fill target and moves two fills towards it frame by frame. UpdateBar stores
 * the target and clears settled; Update then steps each fill at its own rate, places the burning
 * effect at the main fill's end and sets settled once both have arrived. Colours and notches are
 * written straight to the images, without passing through Update.
 */
#include "screens/UI_StatBar.h"

#include <charconv>
#include <cmath>

#include "engine/Animator.h"
#include "engine/ComponentRegistry.h"
#include "engine/Image.h"
#include "engine/Mathf.h"
#include "engine/RawImage.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "screens/UI_WorldSpaceManager.h"

namespace game {

HAVLOK_COMPONENT(UI_StatBar)

namespace {

// The fills' speeds per second: the main fill shows a drop almost at once, the trailing one drains after it.
constexpr float kMainFillRate = 8;
// A drop from 1.0 to 0.6 takes the trailing fill 0.5 s at this rate, and the main fill 0.05 s at
// 8.
constexpr float kTrailingFillRate = 0.8f;

// Whole amounts truncated towards zero, as the label shows them.
long long Whole(double v) {
    // Casting a double that long long cannot hold is undefined behaviour, so NaN and infinities
    // become 0 and larger values are clamped to 9.0e18, just under the type's limit of about
    // 9.22e18.
    if (!std::isfinite(v)) return 0;
    if (v >= 9.0e18) return static_cast<long long>(9.0e18);
    if (v <= -9.0e18) return static_cast<long long>(-9.0e18);
    return static_cast<long long>(v);
}

}  // namespace

void UI_StatBar::Describe(engine::Fields<UI_StatBar>& f) {
    f.Field("imgBG", &UI_StatBar::imgBG);
    f.Field("imgFillBar", &UI_StatBar::imgFillBar);
    f.Field("imgFillBarSecondary", &UI_StatBar::imgFillBarSecondary);
    f.Field("tileImage", &UI_StatBar::tileImage);
    f.Field("firePfx", &UI_StatBar::firePfx);
    f.Field("tmpStatAmount", &UI_StatBar::tmpStatAmount);
    f.Field("minimumSegments", &UI_StatBar::minimumSegments);
    f.Field("maximumSegments", &UI_StatBar::maximumSegments);
    f.Field("fillMultiplier", &UI_StatBar::fillMultiplier);
    f.Field("isPlayer", &UI_StatBar::isPlayer);
    f.Field("normalBar", &UI_StatBar::normalBar);
    f.Field("vipBar", &UI_StatBar::vipBar);
    f.Field("barAnim", &UI_StatBar::barAnim);
    f.Field("contentContainer", &UI_StatBar::contentContainer);
}

void UI_StatBar::Awake() {
    // ResetColor returns to this colour; without a fill image it stays white.
    if (imgFillBar) initialFillColor = imgFillBar->color;
}

void UI_StatBar::OnEnable() {
    // A bar that is enabled again takes at least one step, so its effect is placed with the width
    // read below.
    settled = false;
    if (auto* rt = GetComponent<engine::RectTransform>()) rectWidth = rt->rect().width;
    if (isPlayer) {
        if (vipBar) vipBar->SetActive(true);
        if (normalBar) normalBar->SetActive(false);
    }
}

void UI_StatBar::Update() {
    if (settled) return;
    const float dt = engine::Time::deltaTime;
    const float target = static_cast<float>(barTargetValue);
    // A bar with neither fill image counts as arrived and settles after one step.
    bool reached = true;
    if (engine::Image* fill = imgFillBar.get()) {
        fill->fillAmount = engine::Mathf::MoveTowards(fill->fillAmount, target, kMainFillRate * dt);
        // The exact comparison relies on MoveTowards ending on the target itself; a last step that
        // stopped just short would keep the bar from settling.
        reached = fill->fillAmount == target;
    }
    if (engine::Image* trail = imgFillBarSecondary.get()) {
        trail->fillAmount = engine::Mathf::MoveTowards(trail->fillAmount, target, kTrailingFillRate * dt);
        reached = reached && trail->fillAmount == target;
    }

    if (engine::Transform* fire = firePfx.get()) {
        const float fill = imgFillBar ? imgFillBar->fillAmount : 1.0f;
        // The position is measured from the bar's middle: at width 200 and fill 0.75, x is 150 -
        // 100 = 50. Without a main fill image the effect sits at the full end.
        fire->SetLocalPosition(engine::Vector3::right * (rectWidth * fill - rectWidth * 0.5f));
        engine::GameObject* effect = fire->gameObject();
        if (effect->activeSelf() != isBurning) effect->SetActive(isBurning);
    }
    // The next steps would write the same again.
    settled = reached;
}

void UI_StatBar::UpdateBar(double currentAmount, double maxAmount, bool lerp) {
    const double denominator = static_cast<double>(fillMultiplier) * maxAmount;
    // A bar with no maximum reads as empty, not as a division by zero.
    const double share = denominator > 0 ? currentAmount / denominator : 0;
    // With fillMultiplier 1, 30 of 100 gives a share of 0.3 and a target of 0.05 + 0.95 * 0.3 =
    // 0.335. A share that is not finite counts as 0 and leaves the sliver.
    barTargetValue = engine::Mathf::Lerp(0.05f, 1.0f, static_cast<float>(std::isfinite(share) ? share : 0));
    settled = false;
    if (!lerp) {
        if (imgFillBar) imgFillBar->fillAmount = static_cast<float>(barTargetValue);
        if (imgFillBarSecondary) imgFillBarSecondary->fillAmount = static_cast<float>(barTargetValue);
    }
    if (tmpStatAmount) {
        // Short enough for the string's own storage: no allocation on a hit.
        char buf[48];
        char* end = buf + sizeof(buf);
        // Whole yields at most 19 digits and a sign, so two numbers and the slash need 41 of the
        // 48 characters. No terminator is written; the text is assigned from the range.
        auto r = std::to_chars(buf, end - 1, Whole(currentAmount));
        *r.ptr++ = '/';
        r = std::to_chars(r.ptr, end, Whole(maxAmount));
        tmpStatAmount->text.assign(buf, r.ptr);
    }
    prevAmount = currentAmount;
}

void UI_StatBar::SetBarSegments(double enemyHealth, double highestHealth) {
    if (!tileImage) return;
    // Unlike UpdateBar, a missing maximum counts as a full share here and gives the most notches.
    // With the default limits, 50 health against a highest of 200 gives 3 + 12 * 0.25 = 6.
    const double share = highestHealth > 0 ? enemyHealth / highestHealth : 1;
    const float notches = engine::Mathf::Lerp(static_cast<float>(minimumSegments), static_cast<float>(maximumSegments),
                                              static_cast<float>(std::isfinite(share) ? share : 1));
    tileImage->uvRect.width = engine::Mathf::Round(notches);
}

void UI_StatBar::RecycleHealthBar() {
    if (UI_WorldSpaceManager* manager = UI_WorldSpaceManager::instance.get()) manager->RecycleHealthBar(this);
}

void UI_StatBar::SetColors(const engine::Color& fillColor, const engine::Color& fillSecondaryColor,
                           const engine::Color& bgColor) {
    if (imgFillBar) imgFillBar->color = fillColor;
    if (imgFillBarSecondary) imgFillBarSecondary->color = fillSecondaryColor;
    if (imgBG) imgBG->color = bgColor;
}

void UI_StatBar::SetColor(const engine::Color& fillColor) {
    if (imgFillBar) imgFillBar->color = fillColor;
}

void UI_StatBar::ResetColor() {
    if (imgFillBar) imgFillBar->color = initialFillColor;
}

}  // namespace game
