/*
 * Runs the timed offer to continue after a death. ShowPanel stores the two callbacks, opens a
 * numbered offer and starts the timer; Update counts it down and ends in DidNotContinue. Continue
 * halts the countdown and game time and requests a rewarded advertisement, whose result leads to
 * Revive or AdFailed. The offerOpen flag and the offer number decide whether a press or a late
 * report still counts.
 */
#include "screens/UI_Continue.h"

#include <cmath>

#include "engine/Button.h"
#include "engine/ComponentRegistry.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Text.h"
#include "engine/Time.h"
#include "meta/InventoryManager.h"
#include "run/CustomControls.h"
#include "run/DesignManager.h"
#include "run/GameManager.h"
#include "screens/UI_HUD.h"
#include "services/AdManager.h"
#include "services/UAManager.h"
#include "ui/PanelManager.h"

namespace game {

HAVLOK_COMPONENT(UI_Continue)

void UI_Continue::Describe(engine::Fields<UI_Continue>& f) {
    f.Field("countdownImage", &UI_Continue::countdownImage);
    f.Field("countdownText", &UI_Continue::countdownText);
    f.Field("continueButton", &UI_Continue::continueButton);
    f.Field("darkenator", &UI_Continue::darkenator);
    f.Method("Continue", &UI_Continue::Continue);
    f.Method("DidNotContinue", &UI_Continue::DidNotContinue);
}

void UI_Continue::Init() {
    if (!instance) instance = this;
}

void UI_Continue::ShowPanel(Action continueAction, Action giveUpAction) {
    if (continueAction) continueCallback = std::move(continueAction);
    if (giveUpAction) didNotContinueCallback = std::move(giveUpAction);
    ++offerNumber;
    offerOpen = true;

    inAd = false;
    timer = startTime = DesignManager::instance ? DesignManager::instance->timeToContinue : 3.0f;
    currentTimer = previousTimer = static_cast<int>(std::ceil(timer));
    ShowCount(static_cast<int>(timer));
    if (countdownImage) countdownImage->fillAmount = 1;

    if (PanelManager::Instance) PanelManager::Instance->EnableScreen(PanelID::Continue);

    const bool adReady = AdManager::IncentivizedAdAvaialable();
    if (continueButton) continueButton->interactable = adReady;
    if (darkenator) darkenator->SetActive(!adReady);
}

void UI_Continue::Update() {
    // Zero still passes, so an offer opened with 0 seconds is declined on the next update; an
    // ended offer holds -1 and stops here.
    if (timer < 0 || inAd) return;
    timer -= engine::Time::deltaTime;
    if (countdownImage) countdownImage->fillAmount = startTime > 0 ? timer / startTime : 0;
    // Rounding up keeps a number on screen for its whole second: 2.98 still counts as 3, while
    // 1.99 gives 2 and rewrites the text.
    currentTimer = static_cast<int>(std::ceil(timer));
    if (currentTimer != previousTimer) ShowCount(currentTimer);
    if (timer <= 0) DidNotContinue();
    previousTimer = currentTimer;
}

void UI_Continue::ShowCount(int seconds) {
    // ceil of a little below zero is minus zero, which shows as 0 too.
    if (countdownText) countdownText->text = std::to_string(seconds < 0 ? 0 : seconds);
}

void UI_Continue::DidNotContinue() {
    if (!offerOpen) {
        engine::Debug::Log("[UI_Continue] The offer has already ended; the decline changes nothing");
        return;
    }
    // Closed before the callback runs, so a decline made from inside the callback is ignored.
    offerOpen = false;
    timer = -1;
    if (didNotContinueCallback) didNotContinueCallback();
    // Dropped after the callback, which can therefore still read the trial weapon.
    InventoryManager::TrialWeapon.reset();
    if (PanelManager::Instance) PanelManager::Instance->DisableScreen(PanelID::Continue);
}

void UI_Continue::Continue() {
    // One advertisement per offer: a second press while it shows would start another.
    if (!offerOpen || inAd) return;
    // Set before the request, so that a failure reported during the call itself is not overwritten
    // afterwards.
    inAd = true;
    engine::Time::timeScale = 0;
    // The callbacks carry their offer's number: a report for offer 4 that arrives while offer 5 is
    // open is dropped.
    const int offer = offerNumber;
    AdManager::ShowRewardedAd(
        "havlok_revive", std::nullopt,
        [self = engine::Ref<UI_Continue>(this), offer] {
            if (self && self->IsCurrentOffer(offer)) self->Revive();
        },
        [self = engine::Ref<UI_Continue>(this), offer] {
            if (self && self->IsCurrentOffer(offer)) self->AdFailed();
        });
    if (CustomControls* controls = CustomControls::instance.get()) controls->DisableHUD();
    if (UI_HUD::instance) UI_HUD::instance->isConsumableActive = false;
    if (CustomControls* controls = CustomControls::instance.get()) controls->isLeftSafeHouse = true;
}

void UI_Continue::Revive() {
    offerOpen = false;
    if (PanelManager::Instance) PanelManager::Instance->DisableScreen(PanelID::Continue);
    if (GameManager::instance) GameManager::instance->SetGameState(GameState::InGame);
    if (CustomControls* controls = CustomControls::instance.get()) controls->ResetDelayTimer();
    UAManager::SendAnalyticsEvent("Ad_Complete", "Type", std::string("Continue"));
    // The callback runs while inAd is still set and the time scale is still 0; both are restored
    // after it returns.
    if (continueCallback) continueCallback();
    inAd = false;
    timer = -1;
    engine::Time::timeScale = 1;
}

void UI_Continue::AdFailed() {
    inAd = false;
    engine::Time::timeScale = 1;
    // The caller has checked that the offer is open, so a failed advertisement ends it just as a
    // decline does, callback included.
    DidNotContinue();
}

}  // namespace game
