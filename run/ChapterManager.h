#pragma once
#include <string>
#include <vector>

#include "enemies/Element.h"
#include "enemies/EnemyType.h"
#include "engine/Component.h"
#include "engine/Fields.h"
#include "engine/Object.h"
#include "engine/Template.h"
#include "meta/Rarity.h"
#include "meta/ZoneLootItem.h"
#include "run/ChapterType.h"
#include "run/GameMode.h"
#include "run/ProgressionChunkType.h"
#include "run/Weapon.h"
#include "ui/LocIDs.h"

namespace game {

// The player's place in the game: chapters set in the scene, each a list of levels ending at a Havlok house,
// and the current chapter, the highest chapter reached and the level within the current chapter.
class ChapterManager final : public engine::Component {
public:
    // An authored layout set forced on one level. Layout sets are data assets named by resource path.
    struct OkitSetWithLevelIndex {
        int levelIndex = 0;
        std::string okitSet;

        static void Describe(engine::Fields<OkitSetWithLevelIndex>& f);
    };

    struct VehiclePodium {
        Weapon::Model vehicleWeapon = Weapon::Model::Pistol_Glock;
        engine::Template podiumPrefab;

        static void Describe(engine::Fields<VehiclePodium>& f);
    };

    // One chapter; handed out as a copy.
    struct Chapter {
        ChapterType chapterType = ChapterType::None;
        LocIDs chapterName = LocIDs::None;
        engine::Template podium;
        std::vector<ProgressionChunkType> progressionChunks;   // one per level
        std::vector<OkitSetWithLevelIndex> forcedOkits;
        int eliteIndex = 0;
        int bossIndex = 0;
        std::vector<int> vehicleIndices;                // ascending
        std::vector<Weapon::Model> vehicleWeapons;      // parallel to vehicleIndices
        std::vector<EnemyType> allowedEnemies;
        std::vector<Element> allowedElements;
        engine::Template bossPrefab;
        std::string bossFightStartKit;                  // layouts by resource path
        std::string bossTwoThirdsHealthKit;
        std::string bossOneThirdHealthKit;
        std::vector<ZoneLootItem> loot;

        int LevelCount() const { return static_cast<int>(progressionChunks.size()); }
        int NumberOfLevels() const;
        GameMode GetLevelGamemode(int level) const;
        std::string GetDisplayLevelNumber(int level) const;
        std::string GetDisplayLevelMax() const;
        Weapon::Model GetVehicleWeapon(int level) const;
        bool GetIsMinibossLevel(int level) const;
        std::vector<Rarity> GetRaritiesWithNoDrops() const;
        std::vector<ZoneLootItem> GetWeaponsWithRarity(Rarity rarity) const;
        // The resource path of the level's forced layout set; empty when none.
        std::string GetForcedOkitForLevel(int level) const;

        static void Describe(engine::Fields<Chapter>& f);
    };

    static inline engine::Ref<ChapterManager> instance;

    std::vector<Chapter> chapters;
    std::vector<engine::Template> tutorialPodiums = std::vector<engine::Template>(11);
    std::vector<VehiclePodium> vehiclePodiums;
    int currentChapterIndex = 0;
    int highestChapterIndex = 0;
    int currentSafeHouseIndex = 0;
    bool chapterUnlockScreenPending = false;
    std::vector<std::string> allChapterIds;

    void Init();

    // A copy of the current chapter; an empty record (logged) without a manager or chapter.
    static Chapter CurrentChapter();
    // The current chapter itself, for the frame's readers; none without a manager or chapter (not logged).
    static const Chapter* CurrentChapterOrNull();
    int ChapterIndependentSafeHouseIndex() const;
    int GetLevelFromChapterSpecificLevel(int level, int chapterIndex) const;
    Chapter GetChapterOfLevel(int level, int& levelInChapter, int& chapterIndex) const;
    Chapter GetChapterOfLevel(int level, int& levelInChapter) const;
    Chapter GetChapterOfLevel(int level) const;
    // The same chapter without a copy; none (logged) when no chapter is set.
    const Chapter* FindChapterOfLevel(int level, int& levelInChapter, int& chapterIndex) const;
    static bool IsBossLevel();

    void SetChapter(int chapterIndex);
    void OnLevelBeaten();
    void UnlockNewChapter();

    int UnlockChapterOnUpdate() const;
    void UnlockChapterOnUpdate(int value);

    std::string TypeName() const override { return "ChapterManager"; }
    static void Describe(engine::Fields<ChapterManager>& f);

private:
    int ChapterCount() const { return static_cast<int>(chapters.size()); }
    // The saved level of a chapter, kept inside that chapter's levels.
    int LoadSafeHouseIndex(int chapterIndex) const;
};

}  // namespace game
