#pragma once
#include <memory>
#include <string>

#include "engine/AdvertisingIdentifier.h"

namespace engine {

// Stand-in for the advertising-identifier request. Tests choose when it answers and with what.
class AdvertisingIdentifierStandIn final : public AdvertisingIdentifier,
                                           public std::enable_shared_from_this<AdvertisingIdentifierStandIn> {
public:
    enum class Timing { AtOnce, Later, Never };

    static constexpr const char* ZeroIdentifier = "00000000-0000-0000-0000-000000000000";

    // A fresh stand-in, installed as the service.
    static std::shared_ptr<AdvertisingIdentifierStandIn> Install();

    Timing timing = Timing::Later;
    int delayFrames = 1;                    // for Later
    bool canRequest = true;                 // false: the request is refused (returns false)
    std::string identifier = "5f0c6a52-8e1d-4b7a-9c3e-2d4f6b8a0e17";
    bool trackingEnabled = true;
    std::string error;

    // The usual answers.
    void AnswerWithError(std::string text);   // no identifier, the error text
    void AnswerWithZeros();                   // the all-zero identifier
    void AnswerTrackingLimited();             // an identifier with tracking switched off

    int requests = 0;
    int answers = 0;

    bool RequestAdvertisingIdentifierAsync(Answer answer) override;
};

}  // namespace engine
