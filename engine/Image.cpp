/*
 * Lists the image's fields after those of Graphic and registers the component.
 */
#include "engine/Image.h"

#include "engine/ComponentRegistry.h"

namespace engine {

HAVLOK_COMPONENT(engine::Image)

void Image::Describe(Fields<Image>& f) {
    f.Base<Graphic>();
    f.Field("sprite", &Image::sprite);
    f.Field("overrideSprite", &Image::overrideSprite);
    // These numbers must follow the order of the Type enum.
    f.Field("type", &Image::type, {{"Simple", 0}, {"Sliced", 1}, {"Tiled", 2}, {"Filled", 3}});
    f.Field("fillAmount", &Image::fillAmount);
    f.Field("preserveAspect", &Image::preserveAspect);
}

}  // namespace engine
