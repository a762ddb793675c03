/*
 * Describes the parts of one popup layout by name, which PopupMessageBase::Populate then fills
 * from a request.
 */
#include "ui/PopupWindowContainer.h"

#include "engine/ComponentRegistry.h"
#include "engine/Transform.h"
#include "ui/UILocLabelBase.h"

namespace game {

HAVLOK_COMPONENT(game::PopupWindowContainer)

void PopupWindowContainer::Describe(engine::Fields<PopupWindowContainer>& f) {
    f.Field("popupId", &PopupWindowContainer::popupId);
    f.Field("cancelButton", &PopupWindowContainer::cancelButton);
    f.Field("titleText", &PopupWindowContainer::titleText);
    f.Field("messageText", &PopupWindowContainer::messageText);
    f.Field("imageContainer", &PopupWindowContainer::imageContainer);
    // The order of this list matters: label i takes entry i of the request's confirmLabelsID.
    f.Field("confirmButtonText", &PopupWindowContainer::confirmButtonText);
    f.Field("cancelButtonText", &PopupWindowContainer::cancelButtonText);
    f.Field("onEnable", &PopupWindowContainer::onEnable);
}

}  // namespace game
