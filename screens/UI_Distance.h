#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Fields.h"
#include "engine/GameObject.h"
#include "engine/Object.h"

namespace engine {
class RectTransform;
class Slider;
class TextMesh;
}  // namespace engine

namespace game {

// The distance strip of a run and of the main menu: its label, its bar, the marker of the last death on the
// level, the pause and settings buttons, and the boss's health bar during a boss fight.
class UI_Distance final : public engine::Component {
public:
    static inline engine::Ref<UI_Distance> instance;

    engine::Ref<engine::TextMesh> currentScoreText;
    engine::Ref<engine::Slider> currentScoreSlider;
    engine::Ref<engine::RectTransform> highscoreMarker;
    engine::Ref<engine::GameObject> settingsButton;
    engine::Ref<engine::GameObject> pauseButton;
    // The boss fight's bar in place of the distance: the group of each, and the boss's health (0 to 1).
    engine::Ref<engine::GameObject> scoreHeirarchy;
    engine::Ref<engine::GameObject> bossHierarchy;
    engine::Ref<engine::Slider> bossHealth;

    void Init();
    void BeginGame();
    void SetHighScoreMarker();
    void UpdateHighscoreMarker(bool isActive);
    void SetCurrentZoneText();
    // The pause button only in a run past the very first level; the settings button only outside runs.
    void CheckForPauseOrSettings();
    // The pause button: only in a run.
    void PauseGame();
    // The bar toward the Havlok and the metres left, from the level builder's remaining distance.
    void UpdateSlider();
    void OnBossFightEntered();
    void UpdateBossHealth(float health);
    void OnBossDefeated();

    std::string TypeName() const override { return "UI_Distance"; }
    static void Describe(engine::Fields<UI_Distance>& f);
};

}  // namespace game
