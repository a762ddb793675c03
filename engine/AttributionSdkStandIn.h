#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/AttributionSdk.h"
#include "engine/RecordRing.h"

namespace engine {

// Stand-in for the second attribution SDK: counts what it is asked. It hands out one instance (itself)
// for any key of 32 upper-case letters and digits while available, none otherwise.
class AttributionSdkStandIn final : public AttributionSdk {
public:
    // A fresh stand-in, installed as the provider.
    static std::shared_ptr<AttributionSdkStandIn> Install();
    static bool IsValidKey(std::string_view apiKey);

    bool available = true;
    int instanceRequests = 0;
    std::string lastApiKey;
    int connects = 0;
    RecordRing<std::string, 256> events;

    void Connect() override { ++connects; }
    void SendEvent(const std::string& name) override { events.Push(name); }
};

}  // namespace engine
