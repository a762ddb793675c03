#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Fields.h"
#include "engine/Template.h"

namespace game {

// An older form of the mercenary; the mercenary that fights is the player's clone. It does nothing.
class Mercenary final : public engine::Component {
public:
    engine::Template mercenaryPrefab;
    float activeDuration = 0;

    void SpawnMercenary() {}

    std::string TypeName() const override { return "Mercenary"; }
    static void Describe(engine::Fields<Mercenary>& f);
};

}  // namespace game
