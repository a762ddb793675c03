/*
 * Treats the localised text as a sprite path and sets it as the image's override sprite, or clears
 * the override when no such resource exists. Init has to find the image first, since text that
 * arrives without one is ignored.
 */
#include "ui/LocalisedImageSwitch.h"

#include <stdexcept>

#include "engine/ComponentRegistry.h"
#include "engine/Image.h"
#include "engine/Resources.h"

namespace game {

void LocalisedImageSwitch::Init() { image = GetComponent<engine::Image>(); }

void LocalisedImageSwitch::CheckGetComponent() {
    // The image is looked up before the throw, so it can be set even though the call fails.
    Init();
    throw std::logic_error("LocalisedImageSwitch.CheckGetComponent: the method or operation is not implemented.");
}

void LocalisedImageSwitch::SetTextContent(const std::string& text) {
    if (!image) return;
    if (loadedImage) image->overrideSprite.clear();   // let go of the sprite this label loaded
    if (!text.empty() && engine::Resources::Exists(text)) {
        image->overrideSprite = text;
        loadedImage = true;
    } else {
        image->overrideSprite.clear();
    }
}

void LocalisedImageSwitch::Describe(engine::Fields<LocalisedImageSwitch>& f) { f.Base<UILocLabelBase>(); }

HAVLOK_COMPONENT(LocalisedImageSwitch)

}  // namespace game
