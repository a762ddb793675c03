#pragma once
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Fields.h"
#include "engine/Object.h"

namespace game {

// The advertising manager. For now its start-up and the saved consent answer; the ad networks and the
// shows come with the advertising services.
class AdManager final : public engine::Component {
public:
    static inline engine::Ref<AdManager> Instance;

    std::vector<std::string> adUnitID_InterstitialsAndroid;
    std::vector<std::string> adUnitID_RewardedVidAndroid;
    std::vector<std::string> adUnitID_InterstitialsIOS;
    std::vector<std::string> adUnitID_RewardedVidIOS;
    bool _UseDemoKey = false;
    std::string MediationAndroidDemoAppKey;
    std::string MediationAndroidAppKey;
    std::string MediationIOSDemoAppKey;
    std::string MediationIOSAppKey;
    float adRequestInterval = 3;

    // Saved over "EuConsentPrompted2" and "EuConsentGiven".
    static bool EuConsentPrompted();
    static void EuConsentPrompted(bool value);
    static bool EuConsentGiven();
    static void EuConsentGiven(bool value);

    void Init();
    // Starts the ad networks with the player's consent answer.
    void InitSecondAdNetwork(bool euConsent);

    std::string TypeName() const override { return "AdManager"; }
    static void Describe(engine::Fields<AdManager>& f);

protected:
    void Awake() override;
};

}  // namespace game
