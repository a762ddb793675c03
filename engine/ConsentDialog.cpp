#include "engine/ConsentDialog.h"

#include "engine/ConsentDialogStandIn.h"

namespace engine {
namespace {
std::shared_ptr<ConsentDialog>& Installed() {
    static std::shared_ptr<ConsentDialog> dialog;
    return dialog;
}
}  // namespace

std::shared_ptr<ConsentDialog> ConsentDialog::Shared() {
    if (!Installed()) Installed() = std::make_shared<ConsentDialogStandIn>();
    return Installed();
}

// The reference doesn't keep the dialog alive; hold Shared() across a Use.
ConsentDialog& ConsentDialog::Service() { return *Shared(); }

void ConsentDialog::Use(std::shared_ptr<ConsentDialog> dialog) { Installed() = std::move(dialog); }

}  // namespace engine
