/*
 * Fills the distance strip from chapter, environment and saved data. Init shows the level label
 * with a full bar and places the death marker; BeginGame switches to the zone length with an empty
 * bar, and UpdateSlider then overwrites both with the progress of the run. In a boss fight the
 * score group gives way to the boss group until OnBossDefeated swaps them back. Unset widgets are
 * skipped.
 */
#include "screens/UI_Distance.h"

#include <charconv>
#include <cmath>

#include "engine/AudioCues.h"
#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Slider.h"
#include "engine/TextMesh.h"
#include "engine/Time.h"
#include "foundation/Extensions.h"
#include "foundation/SaveData.h"
#include "run/ChapterManager.h"
#include "run/CustomControls.h"
#include "run/EnvironmentManager.h"
#include "run/GameManager.h"
#include "ui/PanelManager.h"

namespace game {

HAVLOK_COMPONENT(UI_Distance)

void UI_Distance::Describe(engine::Fields<UI_Distance>& f) {
    f.Field("currentScoreText", &UI_Distance::currentScoreText);
    f.Field("currentScoreSlider", &UI_Distance::currentScoreSlider);
    f.Field("highscoreMarker", &UI_Distance::highscoreMarker);
    f.Field("settingsButton", &UI_Distance::settingsButton);
    f.Field("pauseButton", &UI_Distance::pauseButton);
    f.Field("scoreHeirarchy", &UI_Distance::scoreHeirarchy);
    f.Field("bossHierarchy", &UI_Distance::bossHierarchy);
    f.Field("bossHealth", &UI_Distance::bossHealth);
    f.Method("PauseGame", &UI_Distance::PauseGame);
}

void UI_Distance::Init() {
    if (!instance) instance = this;
    SetCurrentZoneText();
    SetHighScoreMarker();
}

void UI_Distance::BeginGame() {
    if (currentScoreText) currentScoreText->SetText(Extensions::InvariantText(EnvironmentManager::TotalZoneLength()));
    if (currentScoreSlider) currentScoreSlider->SetValue(0);
    CheckForPauseOrSettings();
}

void UI_Distance::CheckForPauseOrSettings() {
    const bool inGame = GameManager::IsCurrentGameState(GameState::InGame);
    const ChapterManager* chapters = ChapterManager::instance.get();
    // Either index above 0 is enough: safe house 0 of chapter 1 counts as past the first level,
    // safe house 0 of chapter 0 does not.
    const bool pastFirstLevel = chapters && (chapters->currentSafeHouseIndex > 0 || chapters->currentChapterIndex > 0);
    // In a run on the very first level both buttons end up hidden.
    if (pauseButton) pauseButton->SetActive(inGame && pastFirstLevel);
    if (settingsButton) settingsButton->SetActive(!inGame);
}

void UI_Distance::PauseGame() {
    // The method is also registered by name in Describe, so it checks the state itself and does
    // not rely on the button being hidden.
    if (!GameManager::IsCurrentGameState(GameState::InGame)) return;
    CustomControls* controls = CustomControls::instance.get();
    if (controls) controls->isLeftSafeHouse = false;
    engine::Time::timeScale = 1;
    if (controls) controls->DisableHUD();
    if (PanelManager::Instance) PanelManager::Instance->EnableScreen(PanelID::Pause);
    engine::AudioCues::PlaySound("UI_Select");
}

void UI_Distance::UpdateSlider() {
    const EnvironmentManager* env = EnvironmentManager::instance.get();
    const float length = EnvironmentManager::TotalZoneLength();
    const float left = env ? env->PlayerDistanceFromSafeHouse(false) : 0.0f;
    // Turns metres left into progress: with 125 of 500 metres left the bar stands at 0.75. A
    // length of 0 would divide by zero, so it gives an empty bar instead.
    if (currentScoreSlider) currentScoreSlider->SetValue(length > 0 ? 1 - left / length : 0.0f);
    if (currentScoreText) {
        // Written in place: the bar changes every metre of a run.
        char buf[16];
        // One byte is held back for the unit added below. The longest int takes 11 characters, so
        // 16 bytes are enough.
        auto [end, ec] = std::to_chars(buf, buf + sizeof buf - 1, static_cast<int>(std::lround(left)));
        if (ec == std::errc()) {
            *end++ = 'm';
            // The buffer has no terminating zero, so the end pointer marks where the text stops.
            currentScoreText->text.assign(buf, end);
        }
    }
}

void UI_Distance::SetHighScoreMarker() {
    if (!highscoreMarker) return;
    // A stored 0 and a missing key look the same here, and both hide the marker.
    const float v = SaveData::GetFloat(SavedKeys::PreviousDeathVal.key, 0);
    if (v == 0) {
        UpdateHighscoreMarker(false);
        return;
    }
    // Both anchors get the same x, which pins the marker to one point along the bar: 0.4 puts it
    // at 40 percent of the width.
    highscoreMarker->anchorMin.x = v;
    highscoreMarker->anchorMax.x = v;
    UpdateHighscoreMarker(true);
}

void UI_Distance::UpdateHighscoreMarker(bool isActive) {
    if (highscoreMarker) highscoreMarker->gameObject()->SetActive(isActive);
}

void UI_Distance::SetCurrentZoneText() {
    const ChapterManager* chapters = ChapterManager::instance.get();
    const int level = chapters ? chapters->currentSafeHouseIndex : 0;
    // The current chapter is asked for only when a chapter manager exists; otherwise the label
    // keeps its old text.
    if (currentScoreText && chapters)
        currentScoreText->SetText("Havlok " + ChapterManager::CurrentChapter().GetDisplayLevelNumber(level));
    if (currentScoreSlider) currentScoreSlider->SetValue(1);
}

// ---- The boss fight ----

void UI_Distance::OnBossFightEntered() {
    if (scoreHeirarchy) scoreHeirarchy->SetActive(false);
    if (bossHierarchy) bossHierarchy->SetActive(true);
    // The bar starts full, as health is a share from 0 to 1; later values are passed on without
    // clamping.
    if (bossHealth) bossHealth->SetValue(1);
}

void UI_Distance::UpdateBossHealth(float health) {
    if (bossHealth) bossHealth->SetValue(health);
}

void UI_Distance::OnBossDefeated() {
    if (scoreHeirarchy) scoreHeirarchy->SetActive(true);
    if (bossHierarchy) bossHierarchy->SetActive(false);
}

}  // namespace game
