/*
 * Declares the end-of-round card: references to its widgets, bound by name through Describe, and
 * SetEORValues, which fills them from the current state of the round.
 */
#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Fields.h"
#include "engine/GameObject.h"
#include "engine/Object.h"

namespace engine {
class RectTransform;
class Slider;
class Text;
class TextMesh;
}  // namespace engine

namespace game {

// The end-of-round card shown after a confirmed death. For now the filling of its texts and bar.
class UI_EOR final : public engine::Component {
public:
    // The first card to run Init is kept here; a later one does not replace it while it is set.
    static inline engine::Ref<UI_EOR> instance;

    int legendaryTrialInterval = 2;
    engine::Ref<engine::Text> currentChapterTitleText;
    engine::Ref<engine::Text> cashEarnedText;
    engine::Ref<engine::Text> zombiesKilledText;
    // These two numbers and the three vehicle icons below share the ends of the bar; SetEORValues
    // chooses which are visible.
    engine::Ref<engine::Text> zoneFromNumberText;
    engine::Ref<engine::Text> zoneToNumberText;
    engine::Ref<engine::Text> itemsDroppedText;
    engine::Ref<engine::Text> highscoreText;
    engine::Ref<engine::TextMesh> currentScoreText;
    engine::Ref<engine::GameObject> currentVehicleIcon;
    engine::Ref<engine::GameObject> nextVehicleIcon;
    engine::Ref<engine::GameObject> nextVehicleFinishIcon;
    engine::Ref<engine::Slider> distanceSlider;
    engine::Ref<engine::RectTransform> highscoreMarker;
    engine::Ref<engine::GameObject> claimButton;
    engine::Ref<engine::GameObject> noEmblemsLostContainer;
    engine::Ref<engine::GameObject> emblemsLostContainer;

    // Share of the level covered, computed as 1 - left / total, or 0 when the level has no length.
    float sliderTargetValue = 0;

    void Init();
    void SetEORValues();

    std::string TypeName() const override { return "UI_EOR"; }
    static void Describe(engine::Fields<UI_EOR>& f);
};

}  // namespace game
