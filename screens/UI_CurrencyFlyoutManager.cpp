/*
 * Credits the cash of a coin flyout at once, and records the last count and total even when a
 * total of zero or less credits nothing.
 */
#include "screens/UI_CurrencyFlyoutManager.h"

#include "engine/ComponentRegistry.h"
#include "meta/CurrencyManager.h"

namespace game {

HAVLOK_COMPONENT(UI_CurrencyFlyoutManager)

void UI_CurrencyFlyoutManager::Init() {
    if (!instance) instance = this;
}

void UI_CurrencyFlyoutManager::StartCurrencyFlyout(const engine::Vector3&, int count, double total, float) {
    lastCoinCount = count;
    lastTotal = total;
    if (total > 0) CurrencyManager::AddCurrency(total);
}

}  // namespace game
