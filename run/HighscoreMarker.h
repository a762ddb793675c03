#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Fields.h"
#include "engine/Object.h"
#include "engine/TextMesh.h"

namespace game {

// The world-space label of the marker dropped where the player died.
class HighscoreMarker final : public engine::Component {
public:
    engine::Ref<engine::TextMesh> textMesh;

    std::string TypeName() const override { return "HighscoreMarker"; }
    static void Describe(engine::Fields<HighscoreMarker>& f);

protected:
    // Shows the score as it stands when the marker is placed.
    void OnEnable() override;
};

}  // namespace game
