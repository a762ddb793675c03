/*
 * A layout group with no fields or layout code of its own: it passes true to its base and
 * describes only the base's fields.
 */
#pragma once
#include <string>

#include "engine/Fields.h"
#include "engine/HorizontalOrVerticalLayoutGroup.h"

namespace engine {

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}

    std::string TypeName() const override { return "VerticalLayoutGroup"; }
    static void Describe(Fields<VerticalLayoutGroup>& f) { f.Base<HorizontalOrVerticalLayoutGroup>(); }
};

}  // namespace engine
