/*
 * Fills and shows the end-of-zone card, then decides where its button leads. ShowPanel writes the
 * title and the round's figures, turns the screen and button on and silences the game music;
 * TapToContinue reads the chapter and safe house indices and either starts the next game at once
 * or returns to the menu. Missing managers are tolerated: the figures then read as 0.
 */
#include "screens/UI_ZoneComplete.h"

#include "engine/AudioCues.h"
#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/ComponentRegistry.h"
#include "engine/Text.h"
#include "meta/CurrencyManager.h"
#include "run/CameraRig.h"
#include "run/ChapterManager.h"
#include "run/GameManager.h"
#include "ui/LocManager.h"
#include "ui/PanelManager.h"

namespace game {

HAVLOK_COMPONENT(UI_ZoneComplete)

void UI_ZoneComplete::Describe(engine::Fields<UI_ZoneComplete>& f) {
    f.Field("currentChapterTitleText", &UI_ZoneComplete::currentChapterTitleText);
    f.Field("zombiesKilledText", &UI_ZoneComplete::zombiesKilledText);
    f.Field("cashEarnedText", &UI_ZoneComplete::cashEarnedText);
    f.Field("continueButton", &UI_ZoneComplete::continueButton);
    f.Method("TapToContinue", &UI_ZoneComplete::TapToContinue);
}

void UI_ZoneComplete::Init() {
    if (!instance) instance = this;
}

void UI_ZoneComplete::ShowPanel() {
    const GameManager* game = GameManager::instance.get();
    if (currentChapterTitleText && LocManager::instance)
        currentChapterTitleText->text = LocManager::instance->Get(ChapterManager::CurrentChapter().chapterName);
    if (zombiesKilledText) zombiesKilledText->text = std::to_string(game ? game->ZombiesKilledThisRound() : 0);
    if (cashEarnedText) cashEarnedText->text = CurrencyManager::FormatCurrencyForUI(game ? game->CashEarnedThisRound() : 0);
    if (PanelManager* panels = PanelManager::Instance.get()) panels->EnableScreen(PanelID::ZoneComplete);
    // TapToContinue turns the button off against a second tap, so each showing has to turn it on
    // again.
    if (continueButton) continueButton->interactable = true;
    engine::AudioCues::PlaySound("UI_ReachedHavlok");
    engine::AudioCues::SetCategoryVolume("JQ_Music_Game", 0);
}

void UI_ZoneComplete::TapToContinue() {
    if (continueButton) continueButton->interactable = false;
    const ChapterManager* chapters = ChapterManager::instance.get();
    const int chapter = chapters ? chapters->currentChapterIndex : 0;
    // Without a chapter manager both indices are 0, which leads to the menu. Only chapter 0 with
    // safe house 1 starts a game from here; 0 with 2, or 1 with 1, goes to the menu.
    const int next = chapters ? chapters->currentSafeHouseIndex : 0;
    PanelManager* panels = PanelManager::Instance.get();
    GameManager* game = GameManager::instance.get();
    // The reveal screen takes the run's loot here once it exists; until then the card goes on as without loot.
    if (chapter != 0 || next != 1) {
        if (CameraRig::instance && CameraRig::instance->followCam) CameraRig::instance->followCam->SetEnabled(false);
        // Straight to the menu: the loading screen joins here once it exists.
        if (panels) panels->SwitchToScreen(PanelID::ZoneComplete, PanelID::MainMenu);
        // Chapter 0 with index 1 does not get this far, so in practice this hides the navigation
        // for chapter 0 with index 0.
        if (panels && chapter == 0 && next <= 1) panels->DisableScreen(PanelID::Navigation);
        if (game) game->MenuReturnData();
        return;
    }
    if (game && !GameManager::awaitingAdPlay) {
        game->StartGame();
        if (panels) panels->SwitchToScreen(PanelID::ZoneComplete, PanelID::HUD);
    }
}

}  // namespace game
