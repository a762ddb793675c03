#pragma once
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Fields.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/Template.h"
#include "meta/LootItem.h"
#include "run/Weapon.h"
#include "screens/FTUEState.h"
#include "ui/LocIDs.h"

namespace game {

class Enemy;

// The tutorial: its steps, the saved list of completed steps and the scripted first levels. For now its
// start-up, the switches other systems read and the run's level hooks.
class FTUEManager final : public engine::Component {
public:
    // One step's data, set in the scene.
    struct FTUEData {
        FTUEState ftueState = FTUEState::SwapWeapon;
        bool pauseOnShowText = false;
        bool unpauseOnHideText = false;
        std::vector<LocIDs> dataLocID;
        engine::Event<> onComplete;

        static void Describe(engine::Fields<FTUEData>& f);
    };

    // A weapon that drops once, from the n-th zombie spawned on a level of the first chapter.
    struct ForcedDrop {
        int levelNumber = 1;        // counted from 1
        int enemySpawnNumber = 1;   // counted from 1
        Weapon::Model weaponType = Weapon::Model::Pistol_Glock;
        int weaponRarity = 0;

        // Saved, so that each drop happens once.
        bool HasDropped() const;
        void HasDropped(bool value) const;
        game::LootItem LootItem() const;

        static void Describe(engine::Fields<ForcedDrop>& f);
    };

    static inline engine::Ref<FTUEManager> instance;
    static inline std::vector<FTUEState> completedFTUEStates;
    static inline std::map<FTUEState, FTUEData> ftueDataDictionary;
    static inline int currentActiveTutorialProgress = 0;
    // The completion action of the step shown last with one.
    static inline std::function<void()> onComplete;
    // The template of the level's new variant; the roster's next non-elite spawn uses it and clears it.
    static inline engine::Template enemySpawnOverride;

    bool isFtueDisabled = false;
    std::vector<FTUEData> allFTUEData;
    int freeEpicChestLevel = 11;
    int freeLevelSelectAvailableLevel = 4;
    std::string level2WeaponSpawn;
    int level2WeaponRarity = 0;
    float startSlowDist = 0;
    float endSlowDist = 0;
    int spawnLootFromLevel = 7;
    int level1NumKits = 1;
    int level2NumKits = 2;
    std::vector<ForcedDrop> forcedDrops;
    // The introduction of an elite or a new variant: when spawning stops, when it comes, when spawning resumes.
    float newEnemyStopSpawnDelay = 0;
    float newEnemySpawnDelay = 0;
    float newEnemyRestartSpawnDelay = 0;

    // The level's running timers, and the forced drop armed for it.
    std::vector<engine::Coroutine> ftueIes;
    std::optional<ForcedDrop> currentEnemySpawnForcedDrop;

    void Init();
    static void DeInit();

    // True while a tutorial panel or a forced tap prompt shows.
    static bool FtueActive();
    static bool IsStateComplete(FTUEState state);
    static bool FTUEShown(FTUEState state) { return IsStateComplete(state); }
    // Adds the state once and saves the list.
    static void CompleteFTUEState(FTUEState state);

    // The run's hooks: a level starts, its elite is scheduled, it ends.
    void InitLevelFtue(int chapterIndex, int levelIndex);
    void HandleSpawningEliteEnemy();
    // Stops the level's scheduled tutorial steps.
    void LevelEnd();
    // The n-th zombie spawned on a first-chapter level carries the armed drop.
    void CheckForcedDrop(Enemy* spawnedEnemy, int enemySpawnNumber);
    // An action after half the delay of play: the timer stands still while the game is not in a run.
    void FtueActionCr(float delay, std::function<void()> action);

    std::string TypeName() const override { return "FTUEManager"; }
    static void Describe(engine::Fields<FTUEManager>& f);

private:
    // "ftueStatesComplete": {"completedStates":[...]}; false for text that is not such a record.
    static bool ParseCompletedStates(const std::string& text, std::vector<FTUEState>& out);
    static void SaveCompletedStates();
};

}  // namespace game
