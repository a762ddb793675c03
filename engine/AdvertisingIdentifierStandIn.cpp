/*
 * Answers identifier requests with preset values, at once, later or never, while counting requests
 * and delivered answers. The AnswerWith methods only set the fields that the next request copies.
 */
#include "engine/AdvertisingIdentifierStandIn.h"

#include "engine/ServiceQueue.h"

namespace engine {

std::shared_ptr<AdvertisingIdentifierStandIn> AdvertisingIdentifierStandIn::Install() {
    auto s = std::make_shared<AdvertisingIdentifierStandIn>();
    AdvertisingIdentifier::Use(s);
    return s;
}

void AdvertisingIdentifierStandIn::AnswerWithError(std::string text) {
    identifier.clear();
    trackingEnabled = false;
    error = std::move(text);
}

void AdvertisingIdentifierStandIn::AnswerWithZeros() {
    identifier = ZeroIdentifier;
    trackingEnabled = true;
    error.clear();
}

// The identifier is left as it was, so the answer still carries one.
void AdvertisingIdentifierStandIn::AnswerTrackingLimited() {
    trackingEnabled = false;
    error.clear();
}

bool AdvertisingIdentifierStandIn::RequestAdvertisingIdentifierAsync(Answer answer) {
    // Refused requests count as well.
    ++requests;
    if (!canRequest) return false;
    // The answer carries the values of the moment of the request.
    auto deliver = [weak = weak_from_this(), answer = std::move(answer), id = identifier, tracking = trackingEnabled,
                    err = error] {
        auto self = weak.lock();
        if (!self) return;
        ++self->answers;
        // An empty callback is allowed; the answer is still counted.
        if (answer) answer(id, tracking, err);
    };
    switch (timing) {
        // The callback runs before this method returns true, so callers must have their state
        // ready beforehand.
        case Timing::AtOnce: deliver(); break;
        case Timing::Later: ServiceQueue::Post(delayFrames, std::move(deliver)); break;
        case Timing::Never: break;
    }
    return true;
}

}  // namespace engine
