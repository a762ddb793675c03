/*
 * Puts together a small but complete run that a test can start, using shipped templates and
 * hand-written chapter and stage lists. SetUp clears the static state and points the template and
 * resource loaders at the data folder; a test then calls Build, which creates the objects, fills
 * their fields and starts the managers. After that AtLevel chooses where the run stands, and the
 * remaining helpers read back kits, queued events and the player's position. Much of the game's
 * state is static and outlives a fixture object, so it is reset both before and after a test.
 */
#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "enemies/EnemyManager.h"
#include "enemies/EnemySpawnManager.h"
#include "engine/AudioCues.h"
#include "engine/Camera.h"
#include "engine/DeviceInfo.h"
#include "engine/Input.h"
#include "engine/Light.h"
#include "engine/PlayerPrefs.h"
#include "engine/RenderSettings.h"
#include "engine/Resources.h"
#include "engine/Template.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "meta/CostumeManager.h"
#include "run/CameraRig.h"
#include "run/ChapterManager.h"
#include "run/CustomControls.h"
#include "run/DesignManager.h"
#include "run/EnvironmentManager.h"
#include "run/GameManager.h"
#include "run/Kit.h"
#include "run/Player.h"
#include "run/ProgressionChunk.h"
#include "screens/FTUEManager.h"
#include "services/UAManager.h"

// A run's scene built in code around the shipped kit templates: chapters of stages, the level builder,
// the player with a body, the camera rig and the touch controls, started in the managers' order.
class RunTest : public EngineTest {
protected:
    using T = game::ProgressionTypes;
    using C = game::ProgressionChunkType;

    // These stay null until Build has run. They point at components on objects created through the
    // scene, and the fixture does not delete them.
    game::ChapterManager* chapters = nullptr;
    game::GameManager* gm = nullptr;
    game::DesignManager* design = nullptr;
    game::FTUEManager* ftue = nullptr;
    game::EnvironmentManager* env = nullptr;
    game::Player* player = nullptr;
    game::CameraRig* rig = nullptr;
    game::CustomControls* controls = nullptr;
    engine::Light* sun = nullptr;

    void SetUp() override {
        EngineTest::SetUp();
        ResetStatics();
        // Both roots have to be set before Build, which names templates by paths relative to the
        // data folder.
        engine::Templates::SetRoot(HAVLOK_DATA_DIR);
        engine::Resources::SetRoot(HAVLOK_DATA_DIR);
    }
    void TearDown() override {
        // The statics are cleared while the base fixture is still up; EngineTest::TearDown comes
        // last, mirroring SetUp.
        ResetStatics();
        engine::Templates::SetRoot({});
        engine::Resources::SetRoot({});
        EngineTest::TearDown();
    }

    static void ResetStatics() {
        engine::PlayerPrefs::DeleteAll();
        engine::AudioCues::Reset();
        engine::RenderSettings::Reset();
        engine::DeviceInfo::Reset();
        engine::Input::Reset();
        game::UAManager::DeInit();
        game::GameManager::DeInit();
        game::EnvironmentManager::DeInit();
        // The kit list is emptied explicitly in addition to DeInit, so Placed starts from an empty
        // list.
        game::EnvironmentManager::CurrentActiveKits().clear();
        game::CustomControls::DeInit();
        game::GameManager::currentGameState = game::GameManager::previousState = game::GameState::Menu;
        game::GameManager::currentGameMode = game::GameMode::Standard;
        game::GameManager::TutorialGroup(0);
        game::GameManager::SCREEN_WIDTH = game::GameManager::SCREEN_HEIGHT = 0;
        game::EnemyManager::FrostEffectActive = false;
        game::EnemyManager::PlayerPastAllZombies = true;
        game::CustomControls::stickControls = false;
        // A test that slowed or stopped time would otherwise pass its time scale on to the next
        // one.
        engine::Time::timeScale = 1;
    }

    // A stage of `regular` kits of one type ending in that setting's house.
    static game::ProgressionChunk Stage(C name, int regular, T kit = T::Urban, T house = T::UrbanSafeHouse) {
        // Stage(name, 3) gives four entries: Urban, Urban, Urban, UrbanSafeHouse. With 0 only the
        // house is left. The count must not be negative, because the cast to size_t would turn -1
        // into an enormous length.
        game::ProgressionChunk c;
        c.chunkName = name;
        c.stageProgression.assign(static_cast<size_t>(regular), kit);
        c.stageProgression.push_back(house);
        return c;
    }

    engine::GameObject* Child(const char* name, engine::GameObject* parent) {
        // A null parent puts the object at the root of the scene.
        return scene().CreateGameObject(name, parent ? parent->transform() : nullptr);
    }

    // The chapters' stage lists and the stage records, then the scene; stays in Menu until a level starts.
    void Build(std::vector<std::vector<C>> chapterStages, std::vector<game::ProgressionChunk> stages) {
        // Each inner list becomes one chapter, in order, so its position is the chapter index
        // AtLevel takes.
        engine::GameObject* m = scene().CreateGameObject("Managers");
        chapters = m->AddComponent<game::ChapterManager>();
        for (auto& list : chapterStages) {
            game::ChapterManager::Chapter chapter;
            chapter.progressionChunks = list;
            // 99 lies beyond the end of a short stage list, so neither index points at one of its
            // entries.
            chapter.eliteIndex = chapter.bossIndex = 99;
            // The chapter is copied into the list here, so its fields have to be set before this
            // line.
            chapters->chapters.push_back(chapter);
        }
        design = m->AddComponent<game::DesignManager>();
        design->inactiveDelay = 0.5f;
        gm = m->AddComponent<game::GameManager>();
        ftue = m->AddComponent<game::FTUEManager>();
        ftue->isFtueDisabled = true;
        auto* costumes = m->AddComponent<game::CostumeManager>();
        game::CostumeManager::CostumeDefinition body;
        body.id = "survivor";
        body.prefabPath = "Characters/Survivor_Male";
        costumes->costumes.push_back(body);

        env = m->AddComponent<game::EnvironmentManager>();
        // The names and numbers of a row run in step: Urban_Street goes with 60 and Urban_Crossing
        // with 40. A new name needs its number at the same position.
        env->allEnvironmentKitData = {
            {T::Urban, {"Urban_Street", "Urban_Crossing"}, {60, 40}},
            {T::UrbanSafeHouse, {"Urban_Havlok"}, {100}},
            {T::Rural, {"Rural_Road"}, {100}},
            {T::RuralSafeHouse, {"Rural_Havlok"}, {100}},
        };
        // The argument is moved from; do not read stages below this line.
        env->allProgressionChunks = std::move(stages);
        env->kitParent = Child("Kits", m)->transform();
        engine::GameObject* pivot = Child("SunPivot", m);
        // The environment is handed the pivot and not the light itself; the sun hangs under it and
        // turns along.
        env->lightRotationOffset = pivot->transform();
        sun = Child("Sun", pivot)->AddComponent<engine::Light>();

        engine::GameObject* rigObject = Child("CameraRig", nullptr);
        rig = rigObject->AddComponent<game::CameraRig>();
        // The camera hangs under CameraParent, which hangs under the rig, so its position below is
        // relative and moving either one carries it along.
        engine::GameObject* parent = Child("CameraParent", rigObject);
        rig->cameraParent = parent->transform();
        engine::GameObject* cam = Child("FollowCam", parent);
        cam->tag = "MainCamera";
        cam->transform()->SetLocalPosition(engine::Vector3(0, 6, -8));
        cam->transform()->SetLocalRotation(engine::Quaternion::Euler(22, 0, 0));
        rig->followCam = cam->AddComponent<engine::Camera>();
        rig->havlokCameraPos = engine::Vector3(1, 3, -7);
        rig->havlokCameraRotation = engine::Vector3(10, -12, 0);
        rig->deathCameraPos = engine::Vector3(0, 10, -2);
        rig->deathCameraRotation = engine::Vector3(70, 0, 0);

        // The player is a chain: Player, Forward, Node, Art. Node's world position therefore
        // includes whatever movement is applied to Forward.
        engine::GameObject* p = Child("Player", nullptr);
        engine::GameObject* forward = Child("Forward", p);
        engine::GameObject* node = Child("Node", forward);
        player = p->AddComponent<game::Player>();
        player->forwardMovement = forward->transform();
        player->playerNode = node->transform();
        player->artContainer = Child("Art", node)->transform();
        player->directionalLight = sun;
        // The three speeds differ, so the distance covered in a given time shows which one was in
        // force.
        player->standardPlayerSpeed = 6;
        player->vehiclePlayerSpeed = 9;
        player->specialPlayerSpeed = 4;
        player->playerMaxMovementZ = 3;
        player->bossSpeedLerpDuration = 1;

        controls = Child("Controls", nullptr)->AddComponent<game::CustomControls>();
        controls->timeSlowCap = 0.2f;
        controls->timeLerpRate = 2;
        controls->darkAlphaCap = 0.6f;

        // The managers' start-up order.
        chapters->Init();
        // By this point the components exist and have their fields, so one Init can rely on what
        // another manager was given. New set-up belongs above this block. The controls get their
        // fields but no Init call in this sequence.
        rig->Init();
        design->Init();
        gm->Init();
        ftue->Init();
        costumes->Init();
        player->Init();
        env->Init();
        rig->followCam->SetEnabled(true);
    }

    void AtLevel(int chapter, int level) {
        // Raises the highest chapter together with the current one, so the two agree. It only
        // writes indices: nothing is checked against the lists and no level is started. Build must
        // have run.
        chapters->currentChapterIndex = chapters->highestChapterIndex = chapter;
        chapters->currentSafeHouseIndex = level;
    }

    // The names of the placed kits, oldest first.
    static std::vector<std::string> Placed() {
        std::vector<std::string> out;
        // An entry whose kit no longer exists is kept as "(gone)", so the count and the order
        // still match the active list.
        for (const auto& k : game::EnvironmentManager::CurrentActiveKits())
            out.push_back(k ? k->gameObject()->name : std::string("(gone)"));
        return out;
    }

    int EventCount(const std::string& name) const {
        int n = 0;
        // The comparison adds 1 for a match and 0 otherwise.
        for (const auto& e : game::UAManager::queuedEvents) n += e.name == name;
        return n;
    }
    const game::UAManager::AnalyticsEvent* LastEvent(const std::string& name) const {
        const game::UAManager::AnalyticsEvent* found = nullptr;
        // The loop runs to the end on purpose: a later match replaces an earlier one. The result
        // is null without a match and points into the queue, so use it before the queue changes.
        for (const auto& e : game::UAManager::queuedEvents)
            if (e.name == name) found = &e;
        return found;
    }

    // Reads the node at the end of the movement chain, since the Player object itself may stay
    // where it was placed.
    float PlayerZ() const { return player->GetNodePositon().z; }
};
