#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Fields.h"
#include "engine/Object.h"
#include "engine/Vector3.h"

namespace game {

// The coins that fly from a kill or a reward to the currency bar. For now the cash they carry is credited
// at once; the flight comes with the currency bar.
class UI_CurrencyFlyoutManager final : public engine::Component {
public:
    static inline engine::Ref<UI_CurrencyFlyoutManager> instance;

    void Init();
    // count coins from the screen position, together worth total.
    void StartCurrencyFlyout(const engine::Vector3& screenPosition, int count, double total, float interval);
    int LastCoinCount() const { return lastCoinCount; }
    double LastTotal() const { return lastTotal; }

    std::string TypeName() const override { return "UI_CurrencyFlyoutManager"; }
    static void Describe(engine::Fields<UI_CurrencyFlyoutManager>&) {}

private:
    int lastCoinCount = 0;
    double lastTotal = 0;
};

}  // namespace game
