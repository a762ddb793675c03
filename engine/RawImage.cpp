/*
 * Registers the component and describes its texture and uvRect after the fields of Graphic.
 */
#include "engine/RawImage.h"

#include "engine/ComponentRegistry.h"

namespace engine {

HAVLOK_COMPONENT(engine::RawImage)

void RawImage::Describe(Fields<RawImage>& f) {
    f.Base<Graphic>();
    f.Field("texture", &RawImage::texture);
    f.Field("uvRect", &RawImage::uvRect);
}

}  // namespace engine
