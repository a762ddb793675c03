#pragma once
#include <string>
#include <vector>

#include "engine/Fields.h"
#include "engine/Object.h"
#include "ui/PopupMessageBase.h"

namespace game {

// The scene's popup controller: shows the queue's requests on the Popups panel, in the containers below it.
class PopupWindowUI final : public PopupMessageBase {
public:
    // Collected from this object's children (inactive ones included) on first use.
    std::vector<engine::Ref<PopupWindowContainer>> popups;

    void Show() override;
    void Hide() override;
    // The Popups panel's object is active, its "Off" clip included.
    bool IsShowing() override;
    // The last matching container, or none.
    PopupWindowContainer* ShowContainer(PopupIDs popupID) override;

    std::string TypeName() const override { return "PopupWindowUI"; }
    static void Describe(engine::Fields<PopupWindowUI>& f);
};

}  // namespace game
