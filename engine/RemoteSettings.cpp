#include "engine/RemoteSettings.h"

#include "engine/RemoteSettingsStandIn.h"

namespace engine {
namespace {
std::shared_ptr<RemoteSettings>& Installed() {
    static std::shared_ptr<RemoteSettings> service;
    return service;
}
}  // namespace

RemoteSettings& RemoteSettings::Service() {
    if (!Installed()) {
        auto s = std::make_shared<RemoteSettingsStandIn>();
        s->LoadFromSaveFolder();
        Installed() = s;
    }
    return *Installed();
}

void RemoteSettings::Use(std::shared_ptr<RemoteSettings> service) { Installed() = std::move(service); }

}  // namespace engine
