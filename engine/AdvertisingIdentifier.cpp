#include "engine/AdvertisingIdentifier.h"

#include "engine/AdvertisingIdentifierStandIn.h"

namespace engine {
namespace {
std::shared_ptr<AdvertisingIdentifier>& Installed() {
    static std::shared_ptr<AdvertisingIdentifier> service;
    return service;
}
}  // namespace

AdvertisingIdentifier& AdvertisingIdentifier::Service() {
    if (!Installed()) Installed() = std::make_shared<AdvertisingIdentifierStandIn>();
    return *Installed();
}

void AdvertisingIdentifier::Use(std::shared_ptr<AdvertisingIdentifier> service) { Installed() = std::move(service); }

}  // namespace engine
