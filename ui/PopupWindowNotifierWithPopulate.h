#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Fields.h"
#include "ui/PopupMessageBase.h"

namespace game {

// A button that queues the popup request written in the scene.
class PopupWindowNotifierWithPopulate final : public engine::Component {
public:
    PopupMessageBase::PopupInfo popupInfo;

    // On Android the request's message becomes its Android row, and stays so.
    void ShowPopup();

    std::string TypeName() const override { return "PopupWindowNotifierWithPopulate"; }
    static void Describe(engine::Fields<PopupWindowNotifierWithPopulate>& f);
};

}  // namespace game
