#include "screens/UI_Continue.h"

#include <cmath>

#include "engine/ComponentRegistry.h"
#include "engine/Time.h"
#include "run/DesignManager.h"
#include "ui/PanelManager.h"

namespace game {

HAVLOK_COMPONENT(UI_Continue)

void UI_Continue::Describe(engine::Fields<UI_Continue>&) {}

void UI_Continue::Init() {
    if (!instance) instance = this;
}

void UI_Continue::ShowPanel(Action continueAction, Action giveUpAction) {
    if (continueAction) continueCallback = std::move(continueAction);
    if (giveUpAction) didNotContinueCallback = std::move(giveUpAction);
    inAd = false;
    timer = startTime = DesignManager::instance ? DesignManager::instance->timeToContinue : 3.0f;
    currentTimer = previousTimer = static_cast<int>(std::ceil(timer));
    if (PanelManager::Instance) PanelManager::Instance->EnableScreen(PanelID::Continue);
}

void UI_Continue::Update() {
    if (timer < 0 || inAd) return;
    timer -= engine::Time::deltaTime;
    currentTimer = static_cast<int>(std::ceil(timer));
    if (timer <= 0) DidNotContinue();
    previousTimer = currentTimer;
}

void UI_Continue::DidNotContinue() {
    if (didNotContinueCallback) didNotContinueCallback();
    if (PanelManager::Instance) PanelManager::Instance->DisableScreen(PanelID::Continue);
}

}  // namespace game
