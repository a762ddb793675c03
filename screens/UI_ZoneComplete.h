#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Fields.h"
#include "engine/Object.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace game {

// The card shown when the player reaches the Havlok: the chapter's title and the run's kills and cash; its
// button starts the second level at once after the first level of the first chapter, else goes back to the
// menu. For now without the level strip, the reveal screen and the loading screen.
class UI_ZoneComplete final : public engine::Component {
public:
    static inline engine::Ref<UI_ZoneComplete> instance;

    engine::Ref<engine::Text> currentChapterTitleText;
    engine::Ref<engine::Text> zombiesKilledText;
    engine::Ref<engine::Text> cashEarnedText;
    engine::Ref<engine::Button> continueButton;

    void Init();
    void ShowPanel();
    void TapToContinue();

    std::string TypeName() const override { return "UI_ZoneComplete"; }
    static void Describe(engine::Fields<UI_ZoneComplete>& f);
};

}  // namespace game
