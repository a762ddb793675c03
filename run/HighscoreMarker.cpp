/*
 * Writes the current score, such as "120m", into its text whenever it is enabled. Without a text
 * it only logs a warning; without a GameManager the text stays unchanged.
 */
#include "run/HighscoreMarker.h"

#include "engine/ComponentRegistry.h"
#include "engine/Log.h"
#include "run/GameManager.h"

namespace game {

HAVLOK_COMPONENT(HighscoreMarker)

void HighscoreMarker::OnEnable() {
    if (!textMesh) {
        engine::Debug::LogWarning("[HighscoreMarker] " + name() + " has no text");
        return;
    }
    if (GameManager* gm = GameManager::instance.get()) textMesh->SetText(std::to_string(gm->CurrentScore()) + "m");
}

void HighscoreMarker::Describe(engine::Fields<HighscoreMarker>& f) {
    f.Field("textMesh", &HighscoreMarker::textMesh);
}

}  // namespace game
