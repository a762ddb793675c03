#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

// The second attribution SDK: one instance per API key, which connects and reports events by name.
class AttributionSdk {
public:
    using Provider = std::function<std::shared_ptr<AttributionSdk>(std::string_view apiKey)>;

    virtual ~AttributionSdk() = default;
    virtual void Connect() = 0;
    virtual void SendEvent(const std::string& name) = 0;

    // The instance for the key, or none when the SDK gives none (no provider, a refused key).
    static std::shared_ptr<AttributionSdk> GetInstance(std::string_view apiKey);
    static void Use(Provider provider);
};

}  // namespace engine
