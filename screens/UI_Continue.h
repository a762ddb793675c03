#pragma once
#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/Fields.h"
#include "engine/Object.h"

namespace game {

// The continue offer after a death: a countdown, after which (or on decline) the death is confirmed.
// For now the offer and its give-up path; the revive by advertisement comes with the advertisements.
class UI_Continue final : public engine::Component {
public:
    using Action = std::function<void()>;

    static inline engine::Ref<UI_Continue> instance;

    Action continueCallback;
    Action didNotContinueCallback;
    bool inAd = false;
    float timer = -1;
    float startTime = 0;
    int currentTimer = 0;
    int previousTimer = 0;

    void Init();
    // A missing action keeps the stored one.
    void ShowPanel(Action continueAction, Action giveUpAction);
    // The decline button; also the end of the countdown.
    void DidNotContinue();

    std::string TypeName() const override { return "UI_Continue"; }
    static void Describe(engine::Fields<UI_Continue>& f);

protected:
    void Update() override;
};

}  // namespace game
