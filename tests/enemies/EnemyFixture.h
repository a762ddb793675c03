/*
 * Sets up a small but working run for each enemy test and clears it away afterwards. SetUp resets
 * shared state and seeds the random numbers, then builds managers, player, roster and spawn rig in
 * an order where later steps use earlier ones. Game code finds these objects through static
 * instance pointers, so TearDown has to empty them before the next test. Tests then move the
 * player with PlayerAt, get zombies from Spawn and pass time with Frames or Seconds.
 */
#pragma once
// A run's zombies on their own: the chapters, the curves, the roster with the shipped zombie templates, the
// spawn director on its rig with spawners, the level builder's stage, the player's two nodes and the loot.
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "GameReset.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyManager.h"
#include "enemies/EnemySpawnManager.h"
#include "enemies/EnemySpawner.h"
#include "engine/AudioCues.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/Template.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "meta/LootManager.h"
#include "meta/ProgressionManager.h"
#include "run/ChapterManager.h"
#include "run/DesignManager.h"
#include "run/EnvironmentManager.h"
#include "run/FollowPlayer.h"
#include "run/GameManager.h"
#include "run/Kit.h"
#include "run/Player.h"
#include "screens/FTUEManager.h"
#include "screens/UI_WorldSpaceManager.h"

namespace testing_support {

// A fixture built on this one that overrides SetUp must call this SetUp first, since Add and the
// other helpers use objects made there, and one that overrides TearDown must call this one too.
class EnemyTest : public EngineTest {
protected:
    using EnemyType = game::EnemyType;
    using Element = game::Element;

    // Parent of whatever Add creates, so it has to exist before the first Add.
    engine::GameObject* managers = nullptr;
    game::ChapterManager* chapters = nullptr;
    game::ProgressionManager* progression = nullptr;
    game::DesignManager* design = nullptr;
    game::EnvironmentManager* environment = nullptr;
    game::Player* player = nullptr;
    game::EnemyManager* roster = nullptr;
    game::EnemySpawnManager* director = nullptr;
    game::LootManager* loot = nullptr;
    game::FTUEManager* ftue = nullptr;
    game::UI_WorldSpaceManager* bars = nullptr;
    game::Kit* house = nullptr;
    game::GameManager* gm = nullptr;
    // Filled before AddDirector runs, because that copies the list into the director; a spawner
    // added here later would not reach it.
    std::vector<game::EnemySpawner*> spawners;

    void SetUp() override {
        EngineTest::SetUp();
        engine::Resources::SetRoot(HAVLOK_DATA_DIR);
        engine::Templates::SetRoot(HAVLOK_DATA_DIR);
        // Sounds, saved preferences and game statics outlive a single test, so they are cleared
        // before any manager is built.
        engine::AudioCues::Reset();
        engine::PlayerPrefs::DeleteAll();
        // A fixed seed makes random picks repeat from run to run.
        engine::Random::InitState(12);
        ResetGameStatics();
        // Set after ResetGameStatics, so the reset cannot undo these three values.
        game::GameManager::currentGameState = game::GameState::InGame;
        game::GameManager::currentGameMode = game::GameMode::Standard;
        game::GameManager::isLowEnd = false;
        managers = scene().CreateGameObject("Managers");

        gm = Add<game::GameManager>("GameManager");
        // Assigned by hand, as for the chapter manager, the environment and the player further
        // down; SetUp calls no Init on these four.
        game::GameManager::instance = gm;
        chapters = Add<game::ChapterManager>("ChapterManager");
        for (int c = 0; c < 3; ++c) chapters->chapters.push_back(Chapter());
        // The second chapter at level index 3 lies beyond the opening levels, where idle zombies
        // do not chase and kills drop nothing. Tests about those levels set the indices
        // themselves.
        chapters->currentChapterIndex = 1;
        chapters->highestChapterIndex = 1;
        chapters->currentSafeHouseIndex = 3;
        game::ChapterManager::instance = chapters;

        progression = Add<game::ProgressionManager>("ProgressionManager");
        progression->Init();
        design = Add<game::DesignManager>("DesignManager");
        design->Init();

        environment = Add<game::EnvironmentManager>("EnvironmentManager");
        game::EnvironmentManager::instance = environment;
        environment->totalSafeHouseDistance = 200;
        environment->previousHavlokTotal = 0;
        // The safe house's entry is at z 200, the same as totalSafeHouseDistance above; keep the
        // two equal when changing either.
        house = MakeKit(200, true);

        engine::GameObject* p = scene().CreateGameObject("Player", managers->transform());
        // The nodes are nested: the outer one carries the way down the lane and the inner one the
        // sideways shift, so their local positions add up.
        engine::GameObject* forward = scene().CreateGameObject("ForwardMovement", p->transform());
        engine::GameObject* node = scene().CreateGameObject("PlayerNode", forward->transform());
        player = p->AddComponent<game::Player>();
        player->forwardMovement = forward->transform();
        player->playerNode = node->transform();
        player->currentPlayerSpeed = player->startingSpeed = 0;   // the tests move the player themselves
        game::Player::instance = player;

        bars = Add<game::UI_WorldSpaceManager>("WorldSpace");
        bars->Init();
        ftue = Add<game::FTUEManager>("FTUEManager");
        ftue->Init();
        loot = Add<game::LootManager>("LootManager");
        loot->Init();

        roster = Add<game::EnemyManager>("EnemyManager");
        // Pool sizes, templates and the critter count are given before Init, so that Init already
        // works with them.
        roster->standardPoolSize = 2;
        roster->elitePoolSize = 1;
        roster->allEnemyData = ShippedRoster();
        roster->eliteData = ShippedElites();
        roster->numEliteCritters = 3;
        roster->Init();

        engine::GameObject* rig = scene().CreateGameObject("EnemySpawnManager", managers->transform());
        auto* follow = rig->AddComponent<game::FollowPlayer>();
        follow->isEnemySpawner = true;
        follow->followOffset = {0, 0, 30};
        // Five spawners side by side at x = -3, -1.5, 0, 1.5 and 3, local to the rig.
        for (int i = 0; i < 5; ++i) spawners.push_back(MakeSpawner(rig, {-3.0f + 1.5f * i, 0, 0}));
        director = AddDirector(rig);
    }

    // Lets go of the statics first and ends the engine's part last, so that no static still points
    // at this test's objects once the engine has finished.
    void TearDown() override {
        ResetGameStatics();
        // MakeKit puts plain pointers into this static list, and they must not be carried into the
        // next test.
        game::EnvironmentManager::CurrentActiveKits().clear();
        game::EnemySpawnManager::FtueEnemies().clear();
        game::EnemySpawnManager::FtueSpawnDisable(false);
        game::EnemySpawnManager::instance = nullptr;
        game::EnemyManager::instance = nullptr;
        game::LootManager::instance = nullptr;
        game::FTUEManager::instance = nullptr;
        game::UI_WorldSpaceManager::instance = nullptr;
        game::Player::instance = nullptr;
        game::ChapterManager::instance = nullptr;
        game::EnvironmentManager::instance = nullptr;
        game::GameManager::instance = nullptr;
        engine::PlayerPrefs::DeleteAll();
        engine::AudioCues::Reset();
        EngineTest::TearDown();
    }

    // Only creates the object and its component. Calling Init, where one is needed, is left to the
    // caller, who can set fields before it.
    template <class C>
    C* Add(const std::string& name) {
        return scene().CreateGameObject(name, managers->transform())->AddComponent<C>();
    }

    // Ten levels, with the elite at index 6 and the boss at the last index, 9. The loot table
    // stays empty, so tests about drops fill in their own.
    static game::ChapterManager::Chapter Chapter() {
        game::ChapterManager::Chapter c;
        c.progressionChunks.assign(10, game::ProgressionChunkType::Urban_Standard);
        c.allowedEnemies = {EnemyType::Standard, EnemyType::Speed, EnemyType::Tank, EnemyType::Critter, EnemyType::Idle};
        c.allowedElements = {Element::None, Element::Toxic, Element::Icy};
        c.eliteIndex = 6;
        c.bossIndex = 9;
        return c;
    }

    // Loads by name below the root that SetUp sets, so call it only after that.
    static engine::Template T(const std::string& name) { return engine::Template::Load("Enemies/" + name); }

    // The shipped templates, with chances and unlocks the tests can count on.
    static std::vector<game::EnemyData> ShippedRoster() {
        // The chapter and level are where the variant unlocks. The lists below use 1 and 1, which
        // SetUp's chapter 1 and level 3 have reached.
        auto variant = [](Element e, int chapter, int level, float p, const char* t) {
            game::EnemyData::EnemyVariant v;
            v.element = e;
            v.unlockChapterNum = chapter;
            v.unlockLevelNum = level;
            v.probability = p;
            v.prefab = T(t);
            return v;
        };
        // One entry for each kind that Chapter allows. Critters get no variants, so a test that
        // asks for an elemental one has no template here.
        std::vector<game::EnemyData> all(5);
        all[0].type = EnemyType::Standard;
        all[0].possiblePrefabs = {T("Zombie_Standard")};
        all[0].enemyVariants = {variant(Element::Toxic, 1, 1, 0.2f, "Zombie_Standard_Toxic"),
                                variant(Element::Icy, 1, 1, 0.1f, "Zombie_Standard_Icy")};
        all[1].type = EnemyType::Speed;
        all[1].possiblePrefabs = {T("Zombie_Speed")};
        all[1].enemyVariants = {variant(Element::Icy, 1, 1, 0.25f, "Zombie_Speed_Icy")};
        all[2].type = EnemyType::Tank;
        all[2].possiblePrefabs = {T("Zombie_Tank")};
        all[2].enemyVariants = {variant(Element::Toxic, 1, 1, 0.2f, "Zombie_Tank_Toxic"),
                                variant(Element::Icy, 1, 1, 0.1f, "Zombie_Standard_Icy")};
        all[3].type = EnemyType::Critter;
        all[3].possiblePrefabs = {T("Zombie_Critter")};
        all[4].type = EnemyType::Idle;
        all[4].possiblePrefabs = {T("Zombie_Idle")};
        all[4].enemyVariants = {variant(Element::Toxic, 1, 1, 0.5f, "Zombie_Idle_Toxic")};
        return all;
    }

    static std::vector<game::EliteData> ShippedElites() {
        // Both elites have the same probability, and their rarities differ, so a test can tell
        // from the rarity which one it got.
        std::vector<game::EliteData> elites(2);
        elites[0].probability = 1;
        elites[0].rarity = game::Rarity::Rare;
        elites[0].prefabs = {T("Elite_Brute")};
        elites[1].probability = 1;
        elites[1].rarity = game::Rarity::Epic;
        elites[1].prefabs = {T("Elite_Swarm")};
        return elites;
    }

    // Makes a kit 20 units long: with entryZ 200 the end node is at 220. It also joins the static
    // list of active kits, which TearDown clears.
    game::Kit* MakeKit(float entryZ, bool safeHouse) {
        engine::GameObject* k = scene().CreateGameObject("Kit");
        engine::GameObject* entry = scene().CreateGameObject("Entry", k->transform());
        entry->transform()->SetPosition({0, 0, entryZ});
        engine::GameObject* end = scene().CreateGameObject("End", k->transform());
        end->transform()->SetPosition({0, 0, entryZ + 20});
        auto* kit = k->AddComponent<game::Kit>();
        kit->entryPoint = entry->transform();
        kit->endNode = end->transform();
        kit->isSafeHouse = safeHouse;
        game::EnvironmentManager::CurrentActiveKits().push_back(kit);
        return kit;
    }

    game::EnemySpawner* MakeSpawner(engine::GameObject* rig, const engine::Vector3& local) {
        engine::GameObject* s = scene().CreateGameObject("Spawner", rig->transform());
        // The position is relative to the rig, so the spawners move along when the rig follows the
        // player.
        s->transform()->SetLocalPosition(local);
        return s->AddComponent<game::EnemySpawner>();
    }

    game::EnemySpawnManager* AddDirector(engine::GameObject* rig) {
        auto* d = rig->AddComponent<game::EnemySpawnManager>();
        for (auto* s : spawners) d->allSpawners.push_back(s);
        d->kitsEnabled = false;
        // These lists are indexed by level and have ten entries to match the ten levels of
        // Chapter. The multiplier 1 leaves health unscaled.
        d->healthMultipliersPerLevel.assign(10, 1.0f);
        d->kitDifficultiesPerLevel.assign(10, game::KitDifficulty::Easy);
        d->enemySpawnDataPerLevel.assign(10, "EnemySpawnData/Level_03");
        return d;
    }

    // Adding 0.5 before the cast rounds to the nearest frame: 3.2 s gives 192. Without it a
    // product a hair below a whole number would lose a frame.
    void Seconds(float s) { Frames(static_cast<int>(s * 60 + 0.5f)); }

    // The player's run: both nodes at z.
    void PlayerAt(float z, float x = 0) {
        // Sets both positions outright instead of adding to them, so PlayerAt(6) after PlayerAt(0)
        // means z 6, and leaving out x brings the player back to the middle.
        player->forwardMovement->SetLocalPosition({0, 0, z});
        player->playerNode->SetLocalPosition({x, 0, 0});
    }

    // A zombie as the spawners hand one out: from the roster, placed, initialised and listed.
    game::Enemy* Spawn(EnemyType type, const engine::Vector3& at, std::optional<Element> element = Element::None,
                       bool elite = false, bool forwards = false) {
        engine::GameObject* go = roster->SpawnEnemy(type, element, roster->transform(), elite, false);
        // The roster may have nothing to hand out; the caller then gets null.
        if (!go) return nullptr;
        auto* z = go->GetComponent<game::Enemy>();
        // Placed and turned before Init, so Init sees the final spot. The zombie looks towards
        // lower z, where the tests mostly keep the player.
        z->transform()->SetPosition(at);
        z->transform()->SetRotation(engine::Quaternion::LookRotation({0, 0, -1}));
        z->Init(type, elite, forwards);
        // Idle zombies have to notice the player first; the other kinds chase from the start.
        z->ChangeState(type == EnemyType::Idle ? game::EnemyState::Idle : game::EnemyState::Chasing);
        roster->activeEnemies.push_back(z);
        return z;
    }
};

}  // namespace testing_support
