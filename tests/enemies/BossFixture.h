#pragma once
// A boss level's end: the fixture's run with a camera rig that follows the player, the boss bar, the cash
// pickup template and a chapter that names its boss and its three layouts.
#include <string>

#include "EnemyFixture.h"
#include "enemies/Boss.h"
#include "enemies/Boss_Tyrant.h"
#include "engine/Template.h"
#include "meta/CurrencyManager.h"
#include "run/CameraRig.h"
#include "run/Powerup.h"

namespace testing_support {

class BossTest : public EnemyTest {
protected:
    game::CameraRig* rig = nullptr;

    void SetUp() override {
        EnemyTest::SetUp();
        engine::GameObject* r = scene().CreateGameObject("CameraRig", managers->transform());
        engine::GameObject* parent = scene().CreateGameObject("CameraParent", r->transform());
        rig = r->AddComponent<game::CameraRig>();
        rig->cameraParent = parent->transform();
        game::CameraRig::instance = rig;
        Add<game::CurrencyManager>("CurrencyManager")->Init();
        environment->cashPickupPrefab = engine::Template::Load("Props/CashPickup");
        game::ChapterManager::Chapter& c = chapters->chapters[1];
        c.bossFightStartKit = "Okits/Boss_FightStart";
        c.bossTwoThirdsHealthKit = "Okits/Boss_TwoThirds";
        c.bossOneThirdHealthKit = "Okits/Boss_OneThird";
        game::ZoneLootItem row;
        row.weaponId = game::Weapon::Model::Shotgun_Maul;
        row.rarity = game::Rarity::Epic;
        c.loot = {row};
        game::ProgressionManager::CurrentStandardEnemyHealth = 10;
        progression->baseUpgradeCashCost = 100;
    }
    void TearDown() override {
        game::CameraRig::instance = nullptr;
        EnemyTest::TearDown();
    }

    // A boss from its template at z, made and initialised as the spawn director does.
    template <class B = game::Boss>
    B* MakeBoss(const std::string& path, float z) {
        const engine::Template t = engine::Template::Load(path);
        chapters->chapters[1].bossPrefab = t;
        game::Boss::OnLevelLoad(t);
        engine::GameObject* go = engine::Instantiate(t, {0, 0, z}, engine::Quaternion::identity);
        auto* boss = go ? go->GetComponent<B>() : nullptr;
        if (boss) boss->Init(std::nullopt, false, false);
        return boss;
    }

    // The player (and, a frame later, the camera rig) at z.
    void Approach(float z) {
        PlayerAt(z);
        Frames(30);
    }

    // Weapon hits until the boss is dead, or frames run out; a hit every few frames, as a gun fires.
    int ShootUntilDead(game::Boss* boss, double damage, int maxFrames = 60 * 120) {
        int frames = 0;
        for (; frames < maxFrames && !boss->IsDead(); ++frames) {
            if (frames % 6 == 0) boss->TakeDamage(frames, damage, damage, 0, 1, false);
            Frames(1);
        }
        return frames;
    }
};

}  // namespace testing_support
