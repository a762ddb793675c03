/*
 * Switches a popup part to its purchase text whenever it is enabled, and opens the privacy policy
 * page on request.
 */
#include "ui/SubPopup.h"

#include "engine/Application.h"
#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Log.h"

namespace game {

HAVLOK_COMPONENT(game::SubPopup)

void SubPopup::Describe(engine::Fields<SubPopup>& f) {
    f.Field("adText", &SubPopup::adText);
    f.Field("iapText", &SubPopup::iapText);
    f.Field("privacyPolicyURL", &SubPopup::privacyPolicyURL);
    f.Method("OpenPrivacyPolicy", &SubPopup::OpenPrivacyPolicy);
}

// Runs on each enabling, so a change made to either object's active state is undone the next time.
// Either reference may be left empty.
void SubPopup::OnEnable() {
    if (adText) adText->SetActive(false);
    if (iapText) iapText->SetActive(true);
}

void SubPopup::OpenPrivacyPolicy() {
    if (privacyPolicyURL.empty()) {
        engine::Debug::LogError("[SubPopup] No privacy policy address is set on '" + gameObject()->name + "'");
        return;
    }
    engine::Application::OpenURL(privacyPolicyURL);
}

}  // namespace game
