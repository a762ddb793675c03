#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Fields.h"
#include "engine/Object.h"

namespace engine {
class RectTransform;
class Slider;
class TextMesh;
}  // namespace engine

namespace game {

// The distance strip of a run and of the main menu. For now its label, its bar and the marker of the
// last death on the level.
class UI_Distance final : public engine::Component {
public:
    static inline engine::Ref<UI_Distance> instance;

    engine::Ref<engine::TextMesh> currentScoreText;
    engine::Ref<engine::Slider> currentScoreSlider;
    engine::Ref<engine::RectTransform> highscoreMarker;

    void Init();
    void BeginGame();
    void SetHighScoreMarker();
    void UpdateHighscoreMarker(bool isActive);
    void SetCurrentZoneText();

    std::string TypeName() const override { return "UI_Distance"; }
    static void Describe(engine::Fields<UI_Distance>& f);
};

}  // namespace game
