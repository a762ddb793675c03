/*
 * A row made from the shared row-or-column base: passing false for vertical lines the children up
 * along x, and no fields are added.
 */
#pragma once
#include <string>

#include "engine/Fields.h"
#include "engine/HorizontalOrVerticalLayoutGroup.h"

namespace engine {

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}

    std::string TypeName() const override { return "HorizontalLayoutGroup"; }
    static void Describe(Fields<HorizontalLayoutGroup>& f) { f.Base<HorizontalOrVerticalLayoutGroup>(); }
};

}  // namespace engine
