/*
 * Registers a special item's type and template under their field names.
 */
#include "run/SpecialItem.h"

#include "run/EnumFields.h"

namespace game {

void SpecialItem::Describe(engine::Fields<SpecialItem>& f) {
    EnumField(f, "type", &SpecialItem::type);
    f.Field("itemPrefab", &SpecialItem::itemPrefab);
}

}  // namespace game
