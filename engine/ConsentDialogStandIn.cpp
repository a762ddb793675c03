/*
 * Plays the consent dialog: it records the calls made through the interface and answers ShowDialog
 * at once, some frames later or never. Both kinds of reply go through AnswerNow.
 */
#include "engine/ConsentDialogStandIn.h"

#include "engine/ServiceQueue.h"

namespace engine {

std::shared_ptr<ConsentDialogStandIn> ConsentDialogStandIn::Install() {
    auto s = std::make_shared<ConsentDialogStandIn>();
    ConsentDialog::Use(s);
    return s;
}

void ConsentDialogStandIn::AnswerNow(bool agreed) {
    // Stored before Invoke, so a listener that reads the stored answer sees the new one.
    storedAnswer = agreed;
    ++answersGiven;
    Answered.Invoke(agreed);
}

void ConsentDialogStandIn::Initialise() { calls.Push({Call::Kind::Initialise, {}}); }

bool ConsentDialogStandIn::StoredAnswer() {
    calls.Push({Call::Kind::StoredAnswer, {}});
    return storedAnswer;
}

void ConsentDialogStandIn::ShowDialog(const std::string& callbackObjectName) {
    calls.Push({Call::Kind::ShowDialog, callbackObjectName});
    ++dialogsShown;
    if (reply == Reply::Never) return;
    const bool agreed = reply == Reply::Yes;
    if (replyFrames <= 0) {
        AnswerNow(agreed);
        return;
    }
    ServiceQueue::Post(replyFrames, [weak = weak_from_this(), agreed] {
        if (auto self = weak.lock()) self->AnswerNow(agreed);
    });
}

}  // namespace engine
