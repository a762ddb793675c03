#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Fields.h"
#include "ui/PopupWindowContainer.h"

namespace game {

// A button that shows a popup layout with the texts it already holds.
class PopupWindowNotifier final : public engine::Component {
public:
    PopupWindowContainer::PopupIDs popupID = PopupWindowContainer::PopupIDs::Default;

    void ShowPopup();

    std::string TypeName() const override { return "PopupWindowNotifier"; }
    static void Describe(engine::Fields<PopupWindowNotifier>& f);
};

}  // namespace game
