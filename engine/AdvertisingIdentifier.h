#pragma once
#include <functional>
#include <memory>
#include <string>

namespace engine {

// The platform's request for the device's advertising identifier.
class AdvertisingIdentifier {
public:
    // identifier, whether ad tracking is enabled, error text (empty on success).
    using Answer = std::function<void(const std::string& identifier, bool trackingEnabled, const std::string& error)>;

    virtual ~AdvertisingIdentifier() = default;

    // Asks for the identifier; the answer may come at once, on a later frame or never. False when the
    // platform cannot ask at all (then no answer comes).
    virtual bool RequestAdvertisingIdentifierAsync(Answer answer) = 0;

    static AdvertisingIdentifier& Service();
    static void Use(std::shared_ptr<AdvertisingIdentifier> service);
};

}  // namespace engine
