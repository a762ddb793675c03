#include "services/AdManager.h"

#include "engine/ComponentRegistry.h"
#include "engine/Log.h"
#include "foundation/PrefsWrapper.h"
#include "foundation/SavedKeys.h"

namespace game {

HAVLOK_COMPONENT(AdManager)

void AdManager::Describe(engine::Fields<AdManager>& f) {
    f.Field("adUnitID_InterstitialsAndroid", &AdManager::adUnitID_InterstitialsAndroid);
    f.Field("adUnitID_RewardedVidAndroid", &AdManager::adUnitID_RewardedVidAndroid);
    f.Field("adUnitID_InterstitialsIOS", &AdManager::adUnitID_InterstitialsIOS);
    f.Field("adUnitID_RewardedVidIOS", &AdManager::adUnitID_RewardedVidIOS);
    f.Field("_UseDemoKey", &AdManager::_UseDemoKey);
    f.Field("MediationAndroidDemoAppKey", &AdManager::MediationAndroidDemoAppKey);
    f.Field("MediationAndroidAppKey", &AdManager::MediationAndroidAppKey);
    f.Field("MediationIOSDemoAppKey", &AdManager::MediationIOSDemoAppKey);
    f.Field("MediationIOSAppKey", &AdManager::MediationIOSAppKey);
    f.Field("adRequestInterval", &AdManager::adRequestInterval);
}

bool AdManager::EuConsentPrompted() { return PrefsWrapper::GetInt(SavedKeys::EuConsentPrompted2.key, 0) == 1; }
void AdManager::EuConsentPrompted(bool value) { PrefsWrapper::SetInt(SavedKeys::EuConsentPrompted2.key, value ? 1 : 0); }
bool AdManager::EuConsentGiven() { return PrefsWrapper::GetInt(SavedKeys::EuConsentGiven.key, 0) == 1; }
void AdManager::EuConsentGiven(bool value) { PrefsWrapper::SetInt(SavedKeys::EuConsentGiven.key, value ? 1 : 0); }

void AdManager::Awake() {
    if (!Instance) Instance = this;
}

void AdManager::Init() {
    if (!Instance) Instance = this;
    // The consent dialog answers later, when it is asked; a stored answer starts the networks at once.
    if (EuConsentPrompted()) InitSecondAdNetwork(EuConsentGiven());
}

void AdManager::InitSecondAdNetwork(bool euConsent) { EuConsentGiven(euConsent); }

}  // namespace game
