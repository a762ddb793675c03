/*
 * Shows the first-purchase badge while its saved time window is open. UpdateFPP stores the end
 * time that IsOfferOpen reports.
 */
#include "screens/UI_FPP.h"

#include "engine/ComponentRegistry.h"
#include "foundation/OrvUtils.h"
#include "foundation/SaveData.h"
#include "foundation/TimeValidator.h"

namespace game {

HAVLOK_COMPONENT(UI_FPP)

void UI_FPP::Describe(engine::Fields<UI_FPP>& f) { f.Field("fppContainer", &UI_FPP::fppContainer); }

void UI_FPP::Init() {
    if (!instance) instance = this;
}

// The expiration argument is written only when the pack is unbought and an end time is saved;
// otherwise it keeps its old value.
bool UI_FPP::IsOfferOpen(engine::DateTime& expiration) {
    if (SaveData::HasKey(SaveData::KEY_FPP_PURCHASED) || !SaveData::HasKey(SaveData::KEY_FPP_END_TIME)) return false;
    expiration = OrvUtils::ToExactDateTime(SaveData::GetFPPEndTime(), engine::DateTime::MinValue);
    // An end time of MinValue lies in the past and so counts as closed.
    return (expiration - TimeValidator::Instance().GetRealTime()).TotalSeconds() > 0;
}

void UI_FPP::UpdateFPP() {
    const bool shown = IsOfferOpen(expirationTime);
    if (fppContainer) fppContainer->SetActive(shown);
}

}  // namespace game
