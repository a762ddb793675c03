#pragma once
#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/Fields.h"
#include "engine/GameObject.h"
#include "engine/Object.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace game {

// The continue offer after a death: a countdown during which the player may watch a rewarded
// advertisement to be revived; declining or letting the countdown run out confirms the death.
class UI_Continue final : public engine::Component {
public:
    using Action = std::function<void()>;

    static inline engine::Ref<UI_Continue> instance;

    engine::Ref<engine::Image> countdownImage;
    engine::Ref<engine::Text> countdownText;
    engine::Ref<engine::Button> continueButton;
    engine::Ref<engine::GameObject> darkenator;

    float startTime = 0;
    float timer = -1;   // below 0: no countdown runs
    int currentTimer = 0;
    int previousTimer = 0;
    Action continueCallback;
    Action didNotContinueCallback;
    // The revive advertisement is showing; the countdown halts meanwhile. The advertising manager clears it
    // when it cannot show one for lack of a connection.
    bool inAd = false;

    void Init();
    // A missing action keeps the stored one.
    void ShowPanel(Action continueAction, Action giveUpAction);
    // The advertisement button.
    void Continue();
    // The decline button; also the end of the countdown.
    void DidNotContinue();

    // Whether an opened offer has not yet ended in a revive or a give-up.
    bool OfferOpen() const { return offerOpen; }

    std::string TypeName() const override { return "UI_Continue"; }
    static void Describe(engine::Fields<UI_Continue>& f);

protected:
    void Update() override;

private:
    void ShowCount(int seconds);
    // An offer ends once: a later report of its advertisement changes nothing.
    bool IsCurrentOffer(int offer) const { return offerOpen && offer == offerNumber; }
    void Revive();
    void AdFailed();

    bool offerOpen = false;
    int offerNumber = 0;
};

}  // namespace game
