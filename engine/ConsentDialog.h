#pragma once
#include <memory>
#include <string>

#include "engine/Callback.h"

namespace engine {

// The bridge to the platform's consent dialog for personalised advertising.
class ConsentDialog {
public:
    virtual ~ConsentDialog() = default;

    virtual void Initialise() = 0;
    // The answer stored by an earlier dialog: the player agreed and stays informed.
    virtual bool StoredAnswer() = 0;
    // Shows the dialog; the answer comes through Answered, on a later frame or never. The name is that of
    // the scene object the platform reports back to.
    virtual void ShowDialog(const std::string& callbackObjectName) = 0;

    // Raised with the player's answer.
    Callback<bool> Answered;

    // The installed bridge; a stand-in until the host or a test installs another.
    static ConsentDialog& Service();
    static std::shared_ptr<ConsentDialog> Shared();
    static void Use(std::shared_ptr<ConsentDialog> dialog);
};

}  // namespace engine
