/*
 * Registers the component as the shared instance at start-up and keeps two saved permission
 * values. Acceptance and the need to check are stored under separate keys, so changing one leaves
 * the other alone.
 */
#include "services/LocalNotificationManager.h"

#include "engine/ComponentRegistry.h"
#include "engine/Log.h"
#include "foundation/PrefsWrapper.h"
#include "foundation/SavedKeys.h"

namespace game {

HAVLOK_COMPONENT(LocalNotificationManager)

void LocalNotificationManager::Describe(engine::Fields<LocalNotificationManager>& f) {
    f.Field("showLogs", &LocalNotificationManager::showLogs);
}

void LocalNotificationManager::Init() {
    // The latest component to run Init becomes the shared instance.
    inst = this;
    CancelAllNotifications();
}

void LocalNotificationManager::CancelAllNotifications() {
    // The notifications package joins with the notifications service; until then nothing is ever scheduled.
    if (!showLogs) return;
    engine::Debug::Log("LocalNotificationManager >> Clearing local notifications.");
    engine::Debug::Log("LocalNotificationManager >> Cancelling scheduled notifications.");
}

bool LocalNotificationManager::UserAcceptedLocalNotifications() {
    // Any stored value above 0 counts as accepted; the setter writes only 1 or 0.
    return PrefsWrapper::GetInt(SavedKeys::PermissionAccepted.key, SavedKeys::PermissionAccepted.intDefault) > 0;
}

void LocalNotificationManager::UserAcceptedLocalNotifications(bool value) {
    PrefsWrapper::SetInt(SavedKeys::PermissionAccepted.key, value ? 1 : 0);
}

void LocalNotificationManager::RegisterForLocalNotifications() {
    engine::Debug::Log("Registering for local notifications");
    // Clears the check-required mark only; acceptance is recorded through its own setter.
    PrefsWrapper::SetInt(SavedKeys::PermissionCheckRequired.key, 0);
}

}  // namespace game
