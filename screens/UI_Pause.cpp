/*
 * Freezes the run when the pause panel is enabled and gives two ways out. OnEnable sets the Paused
 * state, stops scaled time and pauses the audio; ResumeGame and ReturnToMenu each undo the time
 * and audio part themselves. Manager instances are tested before use, so an absent one is skipped.
 */
#include "screens/UI_Pause.h"

#include "engine/AudioCues.h"
#include "engine/ComponentRegistry.h"
#include "engine/Time.h"
#include "meta/InventoryManager.h"
#include "meta/LootManager.h"
#include "run/CustomControls.h"
#include "run/EnvironmentManager.h"
#include "run/GameManager.h"
#include "run/Player.h"
#include "screens/FTUEManager.h"
#include "screens/UI_Distance.h"
#include "ui/PanelManager.h"

namespace game {

HAVLOK_COMPONENT(UI_Pause)

namespace {
constexpr float kAudioFade = 0.3f;
}

void UI_Pause::Describe(engine::Fields<UI_Pause>& f) {
    f.Method("ResumeGame", &UI_Pause::ResumeGame);
    f.Method("ReturnToMenu", &UI_Pause::ReturnToMenu);
}

void UI_Pause::Init() {
    if (!instance) instance = this;
}

void UI_Pause::OnEnable() {
    // While no pause screen is registered, as before Init, an enable must not freeze the game.
    if (!instance) return;
    if (GameManager::instance) GameManager::instance->SetGameState(GameState::Paused);
    engine::Time::timeScale = 0;
    engine::AudioCues::PauseAll(kAudioFade);
}

void UI_Pause::ResumeGame() {
    // This relies on GameManager still holding the state from before the pause in previousState.
    if (GameManager::instance) GameManager::instance->SetGameState(GameManager::previousState);
    engine::Time::timeScale = 1;
    engine::AudioCues::ResumeAll(kAudioFade);
    if (CustomControls::instance) CustomControls::instance->isLeftSafeHouse = true;
    if (PanelManager::Instance) PanelManager::Instance->DisableScreen(PanelID::Pause);
}

void UI_Pause::ReturnToMenu() {
    if (CustomControls* controls = CustomControls::instance.get()) {
        controls->isLeftSafeHouse = false;
        controls->DisableHUD();
    }
    // This path does not go through ResumeGame, so it has to lift the freeze itself or the menu
    // would run at time scale 0.
    engine::Time::timeScale = 1;

    if (Player::instance) Player::instance->godMode = true;
    // The trial weapon is static and would otherwise outlast the abandoned run.
    InventoryManager::TrialWeapon.reset();
    if (LootManager::instance) LootManager::instance->ClearLoot();

    if (EnvironmentManager* environment = EnvironmentManager::instance.get(); environment && environment->BloodMoonActive())
        environment->EndBloodMoon(true);

    if (PanelManager::Instance) PanelManager::Instance->DisableScreen(PanelID::HUD);
    if (GameManager::instance) GameManager::instance->ReturnToMenu(PanelID::Pause, true);

    engine::AudioCues::ResumeAll(kAudioFade);
    if (FTUEManager::instance) FTUEManager::instance->LevelEnd();
    if (UI_Distance::instance) UI_Distance::instance->CheckForPauseOrSettings();
    // ResumeAll above covers the game music too, so it is muted here by volume, not stopped.
    engine::AudioCues::SetCategoryVolume("JQ_Music_Game", 0);

    if (GameManager::instance) GameManager::instance->CheckForAd();
}

}  // namespace game
