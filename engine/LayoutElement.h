#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Fields.h"

namespace engine {

// Sizes a layout group gives its child; a negative value is unset.
class LayoutElement : public Component {
public:
    bool ignoreLayout = false;
    float minWidth = -1;
    float minHeight = -1;
    float preferredWidth = -1;
    float preferredHeight = -1;

    std::string TypeName() const override { return "LayoutElement"; }
    static void Describe(Fields<LayoutElement>& f);
};

}  // namespace engine
