#include "engine/SecondAdNetwork.h"

#include "engine/SecondAdNetworkStandIn.h"

namespace engine {
namespace {
std::shared_ptr<SecondAdNetwork>& Installed() {
    static std::shared_ptr<SecondAdNetwork> network;
    return network;
}
}  // namespace

SecondAdNetwork& SecondAdNetwork::Service() {
    if (!Installed()) Installed() = std::make_shared<SecondAdNetworkStandIn>();
    return *Installed();
}

void SecondAdNetwork::Use(std::shared_ptr<SecondAdNetwork> network) { Installed() = std::move(network); }

}  // namespace engine
