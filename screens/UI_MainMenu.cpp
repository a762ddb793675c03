/*
 * Starts the current level from the menu and drops the blood moon look when the menu is enabled.
 * StartGame chooses the game mode, enables the follow camera and starts the run, then swaps the
 * menu for the HUD and the intro music for the game music.
 */
#include "screens/UI_MainMenu.h"

#include "engine/AudioCues.h"
#include "engine/Camera.h"
#include "engine/ComponentRegistry.h"
#include "run/CameraRig.h"
#include "run/ChapterManager.h"
#include "run/GameManager.h"
#include "run/MainCamera.h"
#include "ui/PanelManager.h"

namespace game {

HAVLOK_COMPONENT(UI_MainMenu)

void UI_MainMenu::Describe(engine::Fields<UI_MainMenu>&) {}

void UI_MainMenu::Init() {
    if (!instance) instance = this;
}

void UI_MainMenu::OnEnable() {
    if (MainCamera* camera = MainCamera::instance.get()) camera->StopBloodMoonEffects(true);
}

void UI_MainMenu::StartGame() {
    GameManager* game = GameManager::instance.get();
    if (!game) return;
    // The mode has to be chosen before the run starts below; without a chapter manager the
    // previous mode stays.
    if (ChapterManager::instance)
        game->SetGameMode(
            ChapterManager::CurrentChapter().GetLevelGamemode(ChapterManager::instance->currentSafeHouseIndex));
    if (CameraRig::instance && CameraRig::instance->followCam) CameraRig::instance->followCam->SetEnabled(true);
    game->StartGame();
    if (PanelManager::Instance) PanelManager::Instance->SwitchToScreen(PanelID::MainMenu, PanelID::HUD);
    engine::AudioCues::SetCategoryVolume("JQ_Music_Intro", 0);
    // Leaving a run through the pause screen sets this category to volume 0, so music that still
    // plays is turned up again, not started a second time.
    if (engine::AudioCues::IsSoundPlaying("Music_Game"))
        engine::AudioCues::SetCategoryVolume("JQ_Music_Game", 1);
    else
        engine::AudioCues::PlaySound("Music_Game");
}

}  // namespace game
