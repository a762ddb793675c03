/*
 * Checks how a basic gun times its shots, scales its damage, plays its ricochet cue and sends
 * projectiles out, by stepping it frame by frame in a test scene. The fixture publishes a player
 * and a chapter manager through their static instance pointers and builds guns from hand-made
 * details. A shot raises the player's static shot index at once, while its projectile joins the
 * player's active list on the next frame, so tests read the index to count shots and run a frame
 * before they look at projectiles.
 */
#include <cstring>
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
        // The mode is static, so the Vehicle mode that one test sets would otherwise reach the
        // tests that run after it.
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
    // The muzzle has no offset or turn of its own, so pitchDown tilts the shot's origin as well as
    // the gun. Muzzle and prefab are in place before InitWeapon, and the finished gun can fire
    // without a first UpdateWeapon.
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
        // Shots are counted as a difference, so those of earlier guns don't matter; another gun
        // firing during the hold would be counted too.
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
        // The wait is half the fire rate: 0.2 gives 6 frames and 60 / 6 = 10 shots, 0.5 gives 15
        // frames and 4 shots, 0.25 gives 7.5 frames and 90 / 7.5 = 12. The last does not fall on
        // whole frames, so its waits average 7.5 frames through the carried overshoot.
        SCOPED_TRACE(c.firerate);
        Weapon* w = MakeWeapon(Details(10, c.firerate));
        EXPECT_EQ(Hold(w, c.frames), c.shots);
        w->gameObject()->SetActive(false);
    }

    Weapon* w = MakeWeapon(Details(10, 0.2f));
    w->cooldown = 0;
    EXPECT_EQ(Hold(w, 1), 1);   // exactly 0 fires
    w->cooldown = 0.0001f;
    // With a multiplier of 0 the cooldown stands still. Otherwise the 1/60 s step in Hold would
    // use up the 0.0001 s before the try.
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
        // Mode and chapter are set before the gun is made, because its damage is worked out while
        // it is set up: 10 is doubled to 20 at chapter index 0 and becomes 15, one and a half
        // times, at index 1.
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
        // A fire rate of 0 leaves no wait, so 100 frames give 100 shots. For a chance of 0.7 the
        // mean is 70 with a standard deviation near 4.6, and the bounds lie more than three
        // deviations away.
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
    // From 5, two shots bring the index to 7; a projectile numbered at its own trigger pull would
    // carry 6 for the first gun.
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

// SpawnProjectile puts the bullet under the muzzle, and the test then detaches it with its world
// pose kept. LaunchProjectile must reach the same end state in one call.
TEST_F(WeaponTest, ALaunchedProjectileStandsAsTheTripUnderItsMuzzleWouldLeaveIt) {
    const Template bullet = Template::Load("Projectiles/Bullet_Standard");
    // A turned, scaled and moved gun with a turned and scaled muzzle off its origin.
    GameObject* gun = scene().CreateGameObject("Gun");
    // Uneven scales and turns on two levels make the result depend on the exact transform steps,
    // which a plain pose would hide.
    gun->transform()->SetPosition({1.5f, -2, 7});
    gun->transform()->SetEulerAngles({10, 35, -5});
    gun->transform()->SetLocalScale({1.3f, 0.7f, 2});
    Transform* muzzle = scene().CreateGameObject("Muzzle", gun->transform())->transform();
    muzzle->SetLocalPosition({0.2f, 0.1f, 0.8f});
    muzzle->SetLocalEulerAngles({0, -12, 3});
    muzzle->SetLocalScale({0.9f, 1.1f, 1});
    Transform* elsewhere = scene().CreateGameObject("Elsewhere")->transform();
    elsewhere->SetPosition({-4, 0, 2});

    // One bullet, the pool's only one: each case sends it the old way, then the new, from the same pose.
    GameObject* go = player->SpawnProjectile(bullet, nullptr);
    ASSERT_TRUE(go);
    Transform* t = go->transform();
    // A bullet marked dead goes back to the pool in the next UpdateProjectiles. It must be back
    // before another spawn, or the pool could not hand out the same object, as the loop asserts.
    auto giveBack = [&] {
        go->GetComponent<Projectile>()->projectileDead = true;
        player->UpdateProjectiles();
        ASSERT_FALSE(go->activeSelf());
    };
    // What a last flight left: a turn and a shrunken scale; for one case, a parent nobody took it from.
    auto lastFlight = [&](Transform* parent) {
        t->SetParent(parent, false);
        t->SetLocalPosition({3, 1, -2});
        t->SetLocalRotation(Quaternion::Euler({4, -70, 15}));
        t->SetLocalScale({0.4f, 0.5f, 0.6f});
    };
    giveBack();
    struct Pose {
        Vector3 position, scale;
        Quaternion rotation;
        Transform* parent;
        bool active;
    };
    auto pose = [&] {
        return Pose{t->localPosition(), t->localScale(), t->localRotation(), t->parent(), go->activeInHierarchy()};
    };
    struct Case {
        const char* what;
        bool muzzleOn;
        bool nullMuzzle;
        Transform* leftUnder;
    };
    const Case cases[] = {
        {"an active muzzle", true, false, nullptr},
        {"a muzzle switched off with its gun", false, false, nullptr},
        {"no muzzle: the root's origin", true, true, nullptr},
        {"a bullet still under another object", true, false, elsewhere},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        gun->SetActive(c.muzzleOn);
        Transform* at = c.nullMuzzle ? nullptr : muzzle;
        lastFlight(c.leftUnder);
        ASSERT_EQ(player->SpawnProjectile(bullet, at), go);
        t->SetParent(nullptr, true);
        const Pose trip = pose();
        giveBack();
        // The same leftovers are put back, so both ways start from an equal state and a value that
        // one of them fails to reset shows up as a difference.
        lastFlight(c.leftUnder);
        ASSERT_EQ(player->LaunchProjectile(bullet, at), go);
        const Pose launched = pose();
        EXPECT_EQ(player->activeProjectiles, (std::vector<Projectile*>{go->GetComponent<Projectile>()}));
        // Bit for bit: the flight's rays start from here.
        EXPECT_EQ(std::memcmp(&trip.position, &launched.position, sizeof(Vector3)), 0);
        EXPECT_EQ(std::memcmp(&trip.rotation, &launched.rotation, sizeof(Quaternion)), 0);
        EXPECT_EQ(std::memcmp(&trip.scale, &launched.scale, sizeof(Vector3)), 0);
        EXPECT_EQ(launched.parent, nullptr);
        EXPECT_TRUE(launched.active);
        EXPECT_EQ(t->position(), trip.position);   // the world caches agree with the new local values
        giveBack();
    }
    EXPECT_EQ(muzzle->childCount(), 0);
    EXPECT_EQ(elsewhere->childCount(), 0);
}

}  // namespace
