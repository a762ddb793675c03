#include <memory>
#include <string>
#include <vector>

#include "CombatFixture.h"
#include "engine/Mathf.h"
#include "run/ChapterManager.h"
#include "run/Player.h"
#include "run/Projectile.h"
#include "run/Weapon.h"
#include "run/WeaponData.h"
#include "run/WeaponDetails.h"

using namespace engine;
using namespace game;

namespace {

class WeaponTest : public testing_support::CombatTest {
protected:
    Player* player = nullptr;
    ChapterManager* chapters = nullptr;

    void SetUp() override {
        CombatTest::SetUp();
        player = scene().CreateGameObject("Player")->AddComponent<Player>();
        Player::instance = player;
        chapters = scene().CreateGameObject("Chapters")->AddComponent<ChapterManager>();
        ChapterManager::instance = chapters;
    }
    void TearDown() override {
        GameManager::currentGameMode = GameMode::Standard;
        CombatTest::TearDown();
    }

    static WeaponDetails Details(double damage, float firerate, float spread = 0) {
        WeaponDetails d;
        d.currentBulletDamage = damage;
        d.currentAdditionalCritDamage = damage;
        d.currentItem.itemBaseID = "Pistol_Glock";
        d.currentItem.skinId = "Common_Gun_Metal";
        d.currentItem.weaponData = std::make_shared<WeaponData>();
        d.currentItem.weaponData->type = Weapon::Type::Handgun;
        d.currentItem.weaponData->firerate = firerate;
        d.currentItem.weaponData->weaponSpread = spread;
        d.currentItem.weaponData->range = 30;
        d.currentItem.weaponData->maxRange = 35;
        return d;
    }
    Weapon* MakeWeapon(const WeaponDetails& details, float pitchDown = 0) {
        GameObject* go = scene().CreateGameObject("Gun");
        go->transform()->SetEulerAngles({pitchDown, 0, 0});
        auto* w = go->AddComponent<Weapon>();
        w->raycastOrigin = scene().CreateGameObject("Muzzle", go->transform())->transform();
        w->projectilePrefab = Template::Load("Projectiles/Bullet_Standard");
        w->InitWeapon(details, true, true);
        w->ToggleActiveState(true);
        return w;
    }
    // Fires as the player's loop does: the cooldown each frame, a try while the trigger is held.
    int Hold(Weapon* w, int frames) {
        const int before = Player::CurrentShotIndex();
        for (int i = 0; i < frames; ++i) {
            w->UpdateWeapon(1.0f / 60);
            w->TryFireWeapon(1.0f / 60, nullptr);
            Frames(1);
        }
        return Player::CurrentShotIndex() - before;
    }
};

TEST_F(WeaponTest, AHeldTriggerFiresAtTheCooldownWithTheOvershootCarried) {
    struct Case {
        float firerate;
        int frames, shots;
    };
    // 0.2 s per shot at the default rate of 2: a shot every 0.1 s.
    for (const Case c : {Case{0.2f, 60, 10}, Case{0.5f, 60, 4}, Case{0.25f, 90, 12}}) {
        SCOPED_TRACE(c.firerate);
        Weapon* w = MakeWeapon(Details(10, c.firerate));
        EXPECT_EQ(Hold(w, c.frames), c.shots);
        w->gameObject()->SetActive(false);
    }

    Weapon* w = MakeWeapon(Details(10, 0.2f));
    w->cooldown = 0;
    EXPECT_EQ(Hold(w, 1), 1);   // exactly 0 fires
    w->cooldown = 0.0001f;
    w->firerateMultiplier = 0;
    EXPECT_EQ(Hold(w, 1), 0);   // anything left does not
}

TEST_F(WeaponTest, VehicleLevelsRaiseTheDamageByChapter) {
    struct Case {
        int chapter;
        double damage;
    };
    for (const Case c : {Case{0, 20}, Case{1, 15}}) {
        SCOPED_TRACE(c.chapter);
        GameManager::currentGameMode = GameMode::Vehicle;
        chapters->currentChapterIndex = c.chapter;
        Weapon* w = MakeWeapon(Details(10, 0.2f));
        EXPECT_DOUBLE_EQ(w->Damage, c.damage);
        EXPECT_DOUBLE_EQ(w->AdditionalCritDamage, c.damage);
    }
}

TEST_F(WeaponTest, TheRicochetCuePlaysByItsChance) {
    struct Case {
        float chance;
        int lowest, highest;
    };
    for (const Case c : {Case{1, 100, 100}, Case{0, 0, 0}, Case{0.7f, 55, 85}}) {
        SCOPED_TRACE(c.chance);
        AudioCues::Reset();
        Weapon* w = MakeWeapon(Details(10, 0.0f));
        w->audioRicoChance = c.chance;
        Hold(w, 100);
        EXPECT_GE(AudioCues::PlayCount("Wep_Rico"), c.lowest);
        EXPECT_LE(AudioCues::PlayCount("Wep_Rico"), c.highest);
        w->gameObject()->SetActive(false);
    }
}

TEST_F(WeaponTest, ProjectilesLeaveFlatAlongTheMuzzleAndCarryTheShotIndexOfTheirFrame) {
    Weapon* a = MakeWeapon(Details(10, 0.2f), 20);   // pointed down a little: the shot still flies level
    Weapon* b = MakeWeapon(Details(10, 0.2f));
    Player::CurrentShotIndex(5);
    a->TryFireWeapon(1.0f / 60, nullptr);
    b->TryFireWeapon(1.0f / 60, nullptr);
    EXPECT_TRUE(player->activeProjectiles.empty());   // they come on the next frame
    Frames(1);
    ASSERT_EQ(player->activeProjectiles.size(), 2u);
    for (const auto& p : player->activeProjectiles) {
        EXPECT_EQ(p->index, 7);   // both see the index after both shots
        EXPECT_EQ(p->forward, Vector3(0, 0, 1));
        EXPECT_DOUBLE_EQ(p->maxDamage, 10);
    }
}

}  // namespace
