#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Fields.h"
#include "engine/Object.h"

namespace game {

// The device's local notifications. For now its start-up, which clears every notification; scheduling on
// pause comes with the notifications service.
class LocalNotificationManager final : public engine::Component {
public:
    static inline engine::Ref<LocalNotificationManager> inst;

    bool showLogs = false;

    void Init();
    static bool UserAcceptedLocalNotifications();
    static void UserAcceptedLocalNotifications(bool value);
    static void RegisterForLocalNotifications();
    void LogAllNotifications() {}

    std::string TypeName() const override { return "LocalNotificationManager"; }
    static void Describe(engine::Fields<LocalNotificationManager>& f);

private:
    // Delivered and scheduled alike.
    void CancelAllNotifications();
};

}  // namespace game
