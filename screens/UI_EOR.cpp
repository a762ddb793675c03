/*
 * Fills the end-of-round card in one pass from the managers and the save data. SetEORValues writes
 * the round's figures first, then works out how far the player got, chooses between level numbers
 * and vehicle icons, and finally reports the lost loot. Each manager may be absent, in which case
 * zeros, an empty text or a default chapter take its place. The small helpers skip widgets that
 * are not set.
 */
#include "screens/UI_EOR.h"

#include <cmath>

#include "engine/AudioCues.h"
#include "engine/ComponentRegistry.h"
#include "engine/RectTransform.h"
#include "engine/Slider.h"
#include "engine/Text.h"
#include "engine/TextMesh.h"
#include "foundation/SaveData.h"
#include "meta/CurrencyManager.h"
#include "meta/LootManager.h"
#include "run/ChapterManager.h"
#include "run/EnvironmentManager.h"
#include "run/GameManager.h"
#include "ui/LocManager.h"

namespace game {

HAVLOK_COMPONENT(UI_EOR)

namespace {
void SetText(const engine::Ref<engine::Text>& t, const std::string& value) {
    if (t) t->text = value;
}
void Show(const engine::Ref<engine::GameObject>& o, bool shown) {
    if (o) o->SetActive(shown);
}
// Without a localisation manager the result is an empty string, so the label is blanked rather
// than left with old text.
std::string Localised(LocIDs id) { return LocManager::instance ? LocManager::instance->Get(id) : std::string(); }
}  // namespace

void UI_EOR::Describe(engine::Fields<UI_EOR>& f) {
    f.Field("legendaryTrialInterval", &UI_EOR::legendaryTrialInterval);
    f.Field("currentChapterTitleText", &UI_EOR::currentChapterTitleText);
    f.Field("cashEarnedText", &UI_EOR::cashEarnedText);
    f.Field("zombiesKilledText", &UI_EOR::zombiesKilledText);
    f.Field("zoneFromNumberText", &UI_EOR::zoneFromNumberText);
    f.Field("zoneToNumberText", &UI_EOR::zoneToNumberText);
    f.Field("itemsDroppedText", &UI_EOR::itemsDroppedText);
    f.Field("highscoreText", &UI_EOR::highscoreText);
    f.Field("currentScoreText", &UI_EOR::currentScoreText);
    f.Field("currentVehicleIcon", &UI_EOR::currentVehicleIcon);
    f.Field("nextVehicleIcon", &UI_EOR::nextVehicleIcon);
    f.Field("nextVehicleFinishIcon", &UI_EOR::nextVehicleFinishIcon);
    f.Field("distanceSlider", &UI_EOR::distanceSlider);
    f.Field("highscoreMarker", &UI_EOR::highscoreMarker);
    f.Field("claimButton", &UI_EOR::claimButton);
    f.Field("noEmblemsLostContainer", &UI_EOR::noEmblemsLostContainer);
    f.Field("emblemsLostContainer", &UI_EOR::emblemsLostContainer);
}

void UI_EOR::Init() {
    if (!instance) instance = this;
}

void UI_EOR::SetEORValues() {
    const GameManager* game = GameManager::instance.get();
    const ChapterManager* chapters = ChapterManager::instance.get();
    // Held by value, so the default chapter can stand in when there is no chapter manager and the
    // code below needs no further checks.
    const ChapterManager::Chapter chapter = chapters ? ChapterManager::CurrentChapter() : ChapterManager::Chapter{};

    SetText(currentChapterTitleText, Localised(chapter.chapterName));
    SetText(highscoreText, "Best " + std::to_string(SaveData::GetHighscore()) + "m");
    if (currentScoreText) currentScoreText->SetText(std::to_string(game ? game->CurrentScore() : 0) + "m");
    SetText(cashEarnedText, CurrencyManager::FormatCurrencyForUI(game ? game->CashEarnedThisRound() : 0));
    SetText(zombiesKilledText, std::to_string(game ? game->ZombiesKilledThisRound() : 0));

    // The bar is put at 0 while the value it should reach is kept apart in sliderTargetValue.
    if (distanceSlider) distanceSlider->SetValue(0);
    const float total = EnvironmentManager::TotalZoneLength();
    const float left = EnvironmentManager::instance
                           ? std::nearbyint(EnvironmentManager::instance->PlayerDistanceFromSafeHouse(false))
                           : 0.0f;
    // The distance left was rounded to whole metres above: with 99.6 of 400 metres left it counts
    // as 100, which gives 0.75. A length of 0 gives 0 and avoids the division.
    sliderTargetValue = total > 0 ? 1 - left / total : 0;
    if (highscoreMarker) highscoreMarker->anchorMin.x = highscoreMarker->anchorMax.x = sliderTargetValue;

    const int cur = chapters ? chapters->currentSafeHouseIndex : 0;
    // A vehicle level shows its own icon and the finish icon, with no level numbers and no icon
    // for the next level.
    if (chapter.GetLevelGamemode(cur) == GameMode::Vehicle) {
        if (zoneFromNumberText) zoneFromNumberText->gameObject()->SetActive(false);
        if (zoneToNumberText) zoneToNumberText->gameObject()->SetActive(false);
        Show(nextVehicleIcon, false);
        Show(currentVehicleIcon, true);
        Show(nextVehicleFinishIcon, true);
    } else {
        if (zoneFromNumberText) {
            zoneFromNumberText->gameObject()->SetActive(true);
            // The number goes in after its object is shown, since an earlier call for a vehicle
            // level may have hidden it.
            zoneFromNumberText->text = chapter.GetDisplayLevelNumber(cur);
        }
        Show(currentVehicleIcon, false);
        Show(nextVehicleFinishIcon, false);
        // The end of the bar shows either the next level's number or, if that level is a vehicle
        // one, its icon. With cur at 2, level index 3 decides.
        const bool nextVehicle = chapter.GetLevelGamemode(cur + 1) == GameMode::Vehicle;
        Show(nextVehicleIcon, nextVehicle);
        if (zoneToNumberText) {
            zoneToNumberText->gameObject()->SetActive(!nextVehicle);
            if (!nextVehicle) zoneToNumberText->text = chapter.GetDisplayLevelNumber(cur + 1);
        }
    }

    const size_t lost = LootManager::instance ? LootManager::instance->lostLootCollection.size() : 0;
    // The two containers exclude each other, so both are set on each call to clear what the
    // previous round left.
    Show(noEmblemsLostContainer, lost == 0);
    Show(emblemsLostContainer, lost > 0);
    if (lost == 0) {
        SetText(itemsDroppedText, Localised(LocIDs::NoLootDropped));
    } else {
        std::string text = Localised(LocIDs::YouDropped);
        // Puts the count in place of the first three-character marker: with 2 items lost, "[0]"
        // becomes "2". A translation without the marker is shown unchanged.
        if (auto at = text.find("[0]"); at != std::string::npos) text.replace(at, 3, std::to_string(lost));
        SetText(itemsDroppedText, text);
        engine::AudioCues::PlaySound("UI_EOR_LootCrate");
    }
    // There is something to claim only when loot was lost.
    Show(claimButton, lost > 0);
}

}  // namespace game
