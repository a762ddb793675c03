#pragma once
#include <memory>
#include <string>

#include "engine/ConsentDialog.h"
#include "engine/RecordRing.h"

namespace engine {

// Stand-in for the consent dialog. Tests choose the stored answer and how the dialog is answered: yes or
// no after some frames, or never (then AnswerNow answers late, as often as a test likes).
class ConsentDialogStandIn final : public ConsentDialog, public std::enable_shared_from_this<ConsentDialogStandIn> {
public:
    enum class Reply { Yes, No, Never };

    struct Call {
        enum class Kind { Initialise, StoredAnswer, ShowDialog } kind = Kind::Initialise;
        std::string callbackObjectName;
    };

    // A fresh stand-in, installed as the service.
    static std::shared_ptr<ConsentDialogStandIn> Install();

    bool storedAnswer = false;
    Reply reply = Reply::Yes;
    int replyFrames = 1;   // frames after ShowDialog; 0 answers inside the call

    RecordRing<Call, 32> calls;
    int dialogsShown = 0;
    int answersGiven = 0;

    // Answers at once, whatever reply says; the answer is also stored.
    void AnswerNow(bool agreed);

    void Initialise() override;
    bool StoredAnswer() override;
    void ShowDialog(const std::string& callbackObjectName) override;
};

}  // namespace engine
