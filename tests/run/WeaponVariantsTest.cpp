/*
 * Runs the special weapons and their attachments in a small physics scene: guns that split a hit
 * among projectiles, an arc that chains between zombies, a beam that burns by contact, a laser
 * sight and a spinning barrel. Tests build a weapon on a bare object, adjust its fields and then
 * initialise it, because the damage split is taken at initialisation. Zombies are both colliders
 * for the beam and entries in the roster, whose order steers the arc. Health lost, popups, cues
 * and transforms show the outcome.
 */
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "CombatFixture.h"
#include "enemies/Enemy.h"
#include "engine/BoxCollider.h"
#include "engine/CapsuleCollider.h"
#include "engine/Input.h"
#include "engine/LineRenderer.h"
#include "engine/Log.h"
#include "engine/ParticleSystem.h"
#include "engine/Physics.h"
#include "engine/Rigidbody.h"
#include "engine/TextMesh.h"
#include "meta/ProgressionManager.h"
#include "run/Chaingun_Barrel.h"
#include "run/CustomControls.h"
#include "run/ExplosiveProp.h"
#include "run/LaserSight.h"
#include "run/LaserWeaponCollider.h"
#include "run/Player.h"
#include "run/Projectile.h"
#include "run/WeaponData.h"
#include "run/WeaponDetails.h"
#include "run/Weapon_Laser.h"
#include "run/Weapon_RocketLauncher.h"
#include "run/Weapon_Shotgun.h"
#include "run/Weapon_Tesla.h"
#include "screens/UI_WorldSpaceFlyout.h"

using namespace engine;
using namespace game;

namespace {

using Zombie = testing_support::RosterZombie;

class WeaponVariantsTest : public testing_support::CombatTest {
protected:
    Player* player = nullptr;

    void SetUp() override {
        CombatTest::SetUp();
        design->criticalHitFrequency = 1000000;   // no critical hits
        player = scene().CreateGameObject("Player")->AddComponent<Player>();
        Player::instance = player;
        // This is far more than the weapons deal here, so zombies survive their hits and Hurt can
        // judge by health alone.
        ProgressionManager::CurrentStandardEnemyHealth = 1000;
        roster->CurrentStandardEnemyHealth = 1000;   // a zombie takes the roster's current health of its type
        Input::Reset();
    }
    void TearDown() override {
        Input::Reset();
        // The touch flag is static and the barrel test leaves it set, so it is cleared for the
        // next test.
        CustomControls::IsTouching(false);
        CombatTest::TearDown();
    }

    static WeaponDetails Details(double damage, float firerate = 0.2f, float spread = 0) {
        WeaponDetails d;
        d.currentBulletDamage = damage;
        d.currentAdditionalCritDamage = damage;
        d.currentItem.itemBaseID = "Shotgun_Maul";
        d.currentItem.skinId = "Common_Gun_Metal";
        d.currentItem.weaponData = std::make_shared<WeaponData>();
        d.currentItem.weaponData->type = Weapon::Type::Shotgun;
        d.currentItem.weaponData->firerate = firerate;
        d.currentItem.weaponData->weaponSpread = spread;
        d.currentItem.weaponData->range = 30;
        d.currentItem.weaponData->maxRange = 35;
        return d;
    }
    template <class W>
    W* MakeWeapon(Vector3 at = {0, 0.9f, 0}) {
        // Initialising is left to the caller, who may first set the projectile count, the prefab
        // or a second tube. The muzzle sits exactly at the gun's position.
        GameObject* go = scene().CreateGameObject("Gun");
        go->transform()->SetPosition(at);
        auto* w = go->AddComponent<W>();
        w->raycastOrigin = scene().CreateGameObject("Muzzle", go->transform())->transform();
        return w;
    }
    // Stands a zombie at (x, 0, z) with a capsule from the ground up to 1.8. It is appended to the
    // roster, so the order of the calls is the order in which the Tesla chain meets the zombies.
    Zombie* MakeZombie(float z, float x = 0) {
        GameObject* go = scene().CreateGameObject("Zombie");
        go->transform()->SetPosition({x, 0, z});
        go->layer = 15;
        go->tag = "Enemy";
        auto* body = go->AddComponent<CapsuleCollider>();
        body->radius = 0.4f;
        body->height = 1.8f;
        body->center = {0, 0.9f, 0};
        auto* zombie = go->AddComponent<Zombie>();
        zombie->position = go->transform()->position();
        zombie->Init(std::nullopt, false, false);
        roster->activeEnemies.emplace_back(zombie);
        return zombie;
    }
    // Remembers the finger between calls, so consecutive Finger(true) calls form one long hold and
    // a lift without a touch sends nothing.
    bool wasDown = false;
    static bool Hurt(const Zombie* z) { return z->health < z->startingHealth; }

    // One frame with the finger as given: down, held or lifted.
    void Finger(bool down, int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            // The event is sent before the input and the scene advance, so the first frame already
            // sees the change. Finger(true, 61) from a lifted finger is one touch-down and 61
            // frames of holding.
            if (down && !wasDown) Input::TouchDown(0, {100, 100});
            if (!down && wasDown) Input::TouchUp(0);
            wasDown = down;
            Input::NextFrame();
            Frames(1);
        }
    }
};

// ---- Shotgun ----

TEST_F(WeaponVariantsTest, AShotgunSplitsItsDamageAmongThePelletsAndAFullHitShowsOneNumber) {
    auto* gun = MakeWeapon<Weapon_Shotgun>();
    gun->projectilePrefab = Template::Load("Projectiles/Bullet_Pellet");
    gun->InitWeapon(Details(100), true, true);
    // The default count is 20 pellets, so 100 / 20 = 5 for normal and critical damage alike.
    EXPECT_DOUBLE_EQ(gun->Damage, 5);
    EXPECT_DOUBLE_EQ(gun->AdditionalCritDamage, 5);

    testing_support::Target* t = MakeTarget(4, 1000);
    // The target's new position has to reach the physics world before the pellets can hit it
    // there.
    Physics::SyncTransforms();
    gun->ToggleActiveState(true);
    gun->TryFireWeapon(1.0f / 60, nullptr);
    Frames(1);
    ASSERT_EQ(player->activeProjectiles.size(), 20u);
    const int index = player->activeProjectiles.front()->index;
    for (const auto& p : player->activeProjectiles) {
        EXPECT_EQ(p->index, index);
        EXPECT_DOUBLE_EQ(p->maxDamage, 5);
    }
    // All 20 pellets hit: 20 x 5 = 100. They share one shot index, and their hits gather in one
    // popup instead of twenty.
    for (int i = 0; i < 20; ++i) player->UpdateProjectiles();
    EXPECT_DOUBLE_EQ(t->startingHealth - t->health, 100);
    ASSERT_EQ(t->activePopups.size(), 1u);
    EXPECT_EQ(t->activePopups.front().label->tmpLabel->text, "100");
}

TEST_F(WeaponVariantsTest, AShotgunWithoutPelletsKeepsItsWholeDamageAndSaysSo) {
    // The capture has to exist before InitWeapon, which writes the error. A count of 0 cannot
    // divide the damage, so the whole 100 stays.
    LogCapture log;
    auto* gun = MakeWeapon<Weapon_Shotgun>();
    gun->amountOfProjectiles = 0;
    gun->InitWeapon(Details(100), true, true);
    EXPECT_DOUBLE_EQ(gun->Damage, 100);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "is not split"));
}

// ---- Rocket launcher ----

TEST_F(WeaponVariantsTest, ARocketLauncherLaunchesItsPairsFromBothTubesStraightAlongTheAim) {
    auto* launcher = MakeWeapon<Weapon_RocketLauncher>();
    launcher->amountOfProjectiles = 2;
    launcher->weaponSpread = 0.5f;
    GameObject* tube = scene().CreateGameObject("Tube2", launcher->transform());
    // One unit sideways, so a rocket's x tells which tube it came from. The count is per tube: 2
    // from each make 4 rockets, while the damage is divided by 2 and not by 4.
    tube->transform()->SetLocalPosition({1, 0, 0});
    launcher->secondRaycastOrigin = tube->transform();
    launcher->projectilePrefab = Template::Load("Projectiles/Rocket");
    launcher->InitWeapon(Details(100), true, true);
    EXPECT_DOUBLE_EQ(launcher->Damage, 50);
    launcher->ToggleActiveState(true);
    launcher->TryFireWeapon(1.0f / 60, nullptr);
    Frames(1);
    ASSERT_EQ(player->activeProjectiles.size(), 4u);
    int atSecond = 0;
    for (const auto& p : player->activeProjectiles) {
        EXPECT_NEAR(p->transform()->forward().z, 1, 1e-5f);   // no spread
        atSecond += Mathf::Approximately(p->transform()->position().x, 1) ? 1 : 0;
    }
    EXPECT_EQ(atSecond, 2);
    EXPECT_EQ(AudioCues::PlayCount("SFX_RocketLauncher_Fire"), 1);
}

// ---- Tesla gun ----

class TeslaTest : public WeaponVariantsTest {
protected:
    Weapon_Tesla* tesla = nullptr;
    void SetUp() override {
        WeaponVariantsTest::SetUp();
        tesla = MakeWeapon<Weapon_Tesla>({0, 0, 0});
        tesla->debugArc = Template::Load("PFX/TeslaArc");
        tesla->InitWeapon(Details(50, 0.5f), true, true);
        tesla->ToggleActiveState(true);
    }
    // Zombies 1.5 apart along z, from 5 on, listed in the roster from the gun outwards or the other way.
    std::vector<Zombie*> Line(int n, bool outwards) {
        std::vector<Zombie*> line(static_cast<size_t>(n));
        for (int k = 0; k < n; ++k) {
            // line[i] is the i-th zombie from the gun in both modes; what changes is the creation
            // order, and with it the roster order. With n = 6 and outwards false, line[5] at 12.5
            // is made first and line[0] at 5 last.
            const int i = outwards ? k : n - 1 - k;
            line[static_cast<size_t>(i)] = MakeZombie(5 + 1.5f * static_cast<float>(i));
        }
        return line;
    }
    static int Reached(const std::vector<Zombie*>& zombies) {
        int n = 0;
        for (const Zombie* z : zombies) n += Hurt(z) ? 1 : 0;
        return n;
    }
};

// Nine zombies are more than the largest expected reach of 7, so the charge sets the count and not
// the end of the line. The full charge goes off while the finger is still down; the shorter holds
// discharge on the lift, and that needs isMidChargeEnabled. A release at 0.7 s reaches 7, more
// than the 5 of a full charge.
TEST_F(TeslaTest, TheReachFollowsHowLongTheFingerWasHeld) {
    struct Case {
        const char* name;
        bool midCharge;
        int heldFrames;
        bool release;
        int reached;
    };
    const Case cases[] = {
        // Sixty frames of 1/60 s add up to a hair under a second: the discharge comes on the next.
        {"a full charge of one second", false, 61, false, 5},
        {"released at 0.7 s with releases on", true, 42, true, 7},
        {"released at 0.3 s with releases on", true, 18, true, 1},
        {"released at 0.7 s without releases", false, 42, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Old zombies leave the roster, and cooldown and charge are zeroed below, so a case takes
        // nothing over from the one before.
        roster->activeEnemies.clear();
        const std::vector<Zombie*> line = Line(9, true);
        tesla->isMidChargeEnabled = c.midCharge;
        tesla->cooldown = 0;
        tesla->curCharge = 0;
        Finger(true, c.heldFrames);
        if (c.release) Finger(false);
        EXPECT_EQ(Reached(line), c.reached);
        // The count is taken before this lift, which matters for the full charge, where the finger
        // is still down. In the other cases it is up already and this is one idle frame.
        Finger(false);
        for (Zombie* z : line) z->gameObject()->SetActive(false);
    }
}

// The chain makes one pass through the roster and measures from the newest zombie reached, so the
// listing order decides its length. Listed outwards, those at 5, 6.5, 8 and 9.5 follow one another
// until the 4 are used up.
TEST_F(TeslaTest, TheChainFollowsTheRosterOrderFromTheNewestZombieReached) {
    {
        SCOPED_TRACE("listed from the first target outwards");
        const std::vector<Zombie*> line = Line(6, true);
        tesla->ShootArc(4);
        EXPECT_EQ(Reached(line), 4);
        for (int i = 0; i < 4; ++i) EXPECT_TRUE(Hurt(line[static_cast<size_t>(i)]));
        // Each arc comes from the zombie before it, the first from the muzzle.
        EXPECT_EQ(line[0]->TeslaArcOrigin(), tesla->raycastOrigin->position());
        EXPECT_EQ(line[2]->TeslaArcOrigin(), line[1]->transform()->position());
        for (Zombie* z : line) z->gameObject()->SetActive(false);
    }
    {
        SCOPED_TRACE("listed the other way");
        roster->activeEnemies.clear();
        // The pass meets 12.5, 11, 9.5 and 8 while the newest zombie reached is still the one at
        // 5, and all are too far from it. Then 6.5 is near enough, but the others have been passed
        // by. So 2 are hit although 4 were allowed.
        const std::vector<Zombie*> line = Line(6, false);
        tesla->ShootArc(4);
        EXPECT_EQ(Reached(line), 2);
        EXPECT_TRUE(Hurt(line[0]));
        EXPECT_TRUE(Hurt(line[1]));
        for (Zombie* z : line) z->gameObject()->SetActive(false);
    }
    {
        SCOPED_TRACE("a zombie apart from the rest");
        roster->activeEnemies.clear();
        Zombie* alone = MakeZombie(5);
        // A gap of 2.5 is too wide for a jump, where 1.5 was not. Five targets are allowed, so
        // distance alone stops the chain.
        Zombie* other = MakeZombie(7.5f);
        tesla->ShootArc(5);
        EXPECT_TRUE(Hurt(alone));
        EXPECT_FALSE(Hurt(other));
    }
}

TEST_F(TeslaTest, ItAimsAtTheNearestZombieInItsConeAndADischargeWithNoneStillCostsTheCooldown) {
    Zombie* wide = MakeZombie(3, 3);      // 45 degrees off the muzzle's forward
    Zombie* far = MakeZombie(40);         // beyond the range of 30
    // About 5 degrees off forward and 12 away, so it is chosen although the wide one, some 4.2
    // away, is nearer.
    Zombie* second = MakeZombie(12, 1);
    tesla->shotCooldown = 0.5f;
    tesla->cooldown = 0;
    tesla->ShootArc(1);
    EXPECT_FALSE(Hurt(wide));
    EXPECT_FALSE(Hurt(far));
    EXPECT_TRUE(Hurt(second));
    EXPECT_FLOAT_EQ(tesla->cooldown, 0.5f);

    second->gameObject()->SetActive(false);
    roster->activeEnemies.clear();
    roster->activeEnemies.emplace_back(wide);
    roster->activeEnemies.emplace_back(far);
    tesla->ShootArc(5);
    EXPECT_FALSE(Hurt(wide));
    // The cost is added to what is left, 0.5 + 0.5 = 1.0, although nothing was hit. Called
    // directly, ShootArc does not wait for the cooldown.
    EXPECT_FLOAT_EQ(tesla->cooldown, 1.0f);
}

TEST_F(TeslaTest, ArcsStandAtArcHeightBetweenTheZombiesAndGoAfterHalfASecond) {
    Zombie* first = MakeZombie(5);
    Zombie* next = MakeZombie(6.5f);
    tesla->ShootArc(2);
    ASSERT_TRUE(tesla->firstArc);
    // The raw pointer is kept because firstArc becomes empty when the arc expires, while the
    // object itself stays and is checked to be switched off.
    Transform* arc = tesla->firstArc.get();
    // Kept aimed from the muzzle at its zombie.
    Frames(1);
    EXPECT_EQ(arc->position(), tesla->raycastOrigin->position());
    EXPECT_NEAR(arc->localScale().z, Vector3::Distance(tesla->raycastOrigin->position(), first->transform()->position()),
                1e-4f);
    EXPECT_NEAR(next->TeslaArcOrigin().z, 5, 1e-5f);
    // With the frame above that makes 32 frames, 0.533 s, just past the half second.
    Frames(31);
    EXPECT_FALSE(tesla->firstArc);
    EXPECT_FALSE(arc->gameObject()->activeSelf());
}

TEST_F(TeslaTest, TheChargeEffectPlaysInTheChargeTime) {
    GameObject* fx = scene().CreateGameObject("Charge");
    auto* ps = fx->AddComponent<ParticleSystem>();
    auto* child = scene().CreateGameObject("Sparks", fx->transform())->AddComponent<ParticleSystem>();
    GameObject* go = scene().CreateGameObject("Tesla2");
    // The object is off while the component is added, so the set-up that runs on activation finds
    // chargePfx already assigned. The speed has to reach child systems too, and nothing may start
    // playing yet.
    go->SetActive(false);
    auto* t = go->AddComponent<Weapon_Tesla>();
    t->chargePfx = ps;
    go->SetActive(true);
    EXPECT_FLOAT_EQ(ps->simulationSpeed, 3);
    EXPECT_FLOAT_EQ(child->simulationSpeed, 3);
    EXPECT_FALSE(ps->isPlaying());
}

// ---- Laser ----

class LaserTest : public WeaponVariantsTest {
protected:
    Weapon_Laser* laser = nullptr;
    GameObject* beam = nullptr;
    void SetUp() override {
        WeaponVariantsTest::SetUp();
        laser = MakeWeapon<Weapon_Laser>({0, 0, 0});
        laser->InitWeapon(Details(7), true, true);
        beam = scene().CreateGameObject("Beam", laser->transform());
        beam->transform()->SetLocalPosition({0, 0.9f, 5});
        auto* box = beam->AddComponent<BoxCollider>();
        box->isTrigger = true;
        // Centred 5 ahead and 0.9 up, the box covers z from 0 to 10, x from -0.5 to 0.5 and y from
        // 0.4 to 1.4 as seen from the gun.
        box->size = {1, 1, 10};
        beam->AddComponent<Rigidbody>()->isKinematic = true;
        beam->AddComponent<LaserWeaponCollider>()->weapon = laser;
        beam->SetActive(false);
        laser->laserObject = beam;
    }
};

TEST_F(LaserTest, TheBeamBurnsWhileTheFingerIsDownAndGoesOutWithPlay) {
    Finger(true);
    EXPECT_TRUE(beam->activeSelf());
    EXPECT_EQ(AudioCues::PlayCount("SFX_Humvee_Laser_Start"), 1);
    EXPECT_TRUE(AudioCues::IsSoundPlaying("SFX_Humvee_Laser_Loop"));
    Finger(false);
    EXPECT_FALSE(beam->activeSelf());
    EXPECT_FALSE(AudioCues::IsSoundPlaying("SFX_Humvee_Laser_Loop"));
    EXPECT_EQ(AudioCues::PlayCount("SFX_Humvee_Laser_Stop"), 1);

    Finger(true);
    ASSERT_TRUE(beam->activeSelf());
    // The finger stays down across the change of state, so no lift arrives and the weapon has to
    // notice the state by itself.
    GameManager::currentGameState = GameState::GameOver;
    Finger(true);
    EXPECT_FALSE(beam->activeSelf());   // not left burning until the next lift in play
    EXPECT_FALSE(AudioCues::IsSoundPlaying("SFX_Humvee_Laser_Loop"));
    Finger(false);
    Finger(true);
    EXPECT_FALSE(beam->activeSelf());   // and a touch out of play does not light it
}

TEST_F(LaserTest, EveryPhysicsStepHurtsTheZombiesInTheBeamAndBlowsUpABarrel) {
    Zombie* inBeam = MakeZombie(1);
    Zombie* outside = MakeZombie(1, 3);
    GameObject* barrelObject = scene().CreateGameObject("Barrel");   // beyond its blast's reach of them
    barrelObject->transform()->SetPosition({0, 0, 9.5f});
    auto* barrel = barrelObject->AddComponent<ExplosiveProp>();
    GameObject* crate = scene().CreateGameObject("Crate", barrelObject->transform());
    crate->tag = "ExplosiveCrate";
    crate->layer = 15;
    crate->AddComponent<BoxCollider>()->center = {0, 0.9f, 0};
    barrel->propCollider = crate;
    barrel->InitProp();
    Finger(true);
    Frames(10);
    // The number of physics steps is left open: a loss of 7, 14 or 21 would pass alike. A hit of
    // another size, such as a share of the barrel's blast, would show as a remainder.
    const double lost = inBeam->startingHealth - inBeam->health;
    EXPECT_GT(lost, 0);
    EXPECT_DOUBLE_EQ(std::fmod(lost, 7), 0);   // whole ticks of the laser's damage
    EXPECT_FALSE(Hurt(outside));
    EXPECT_TRUE(barrel->propDestroyed);
    EXPECT_EQ(inBeam->activePopups.size(), 1u);   // every tick in one number
}

// ---- Laser sight ----

TEST_F(WeaponVariantsTest, TheSightStopsAtItsLengthWhileTheHeatSpotSitsOnTheSurface) {
    GameObject* wall = scene().CreateGameObject("Wall");
    wall->transform()->SetPosition({0, 0, 25});
    // The box is 0.2 thick and centred on 25, so its near face, where the sight's ray ends, is at
    // 24.9.
    wall->AddComponent<BoxCollider>()->size = {10, 10, 0.2f};
    GameObject* go = scene().CreateGameObject("Sight");
    go->AddComponent<LineRenderer>();
    GameObject* spot = scene().CreateGameObject("Heat", go->transform());
    auto* sight = go->AddComponent<LaserSight>();
    sight->maxDistance = 10;
    sight->heatspotPFX = spot->transform();
    Physics::SyncTransforms();
    Frames(1);
    LineRenderer* line = go->GetComponent<LineRenderer>();
    EXPECT_NEAR(line->GetPosition(1).z, 10, 1e-4f);
    EXPECT_TRUE(spot->activeSelf());
    EXPECT_NEAR(spot->transform()->position().z, 24.9f, 1e-3f);

    sight->maxDistance = 30;
    Frames(1);
    EXPECT_NEAR(line->GetPosition(1).z, 24.9f, 1e-3f);

    wall->SetActive(false);
    Frames(1);
    EXPECT_FALSE(spot->activeSelf());
    // With nothing to hit, the line runs its full length and there is no surface for the spot.
    EXPECT_NEAR(line->GetPosition(1).z, 30, 1e-4f);

    GameManager::currentGameState = GameState::Paused;
    Frames(1);
    EXPECT_FALSE(line->enabled());
    GameManager::currentGameState = GameState::InGame;
    Frames(1);
    EXPECT_TRUE(line->enabled());
}

// ---- Chaingun barrel ----

TEST_F(WeaponVariantsTest, TheChaingunBarrelSpinsOnlyWhileTheScreenIsTouched) {
    GameObject* go = scene().CreateGameObject("Chaingun");
    GameObject* barrels = scene().CreateGameObject("Barrels", go->transform());
    auto* spin = go->AddComponent<Chaingun_Barrel>();
    spin->rotSpeed = 90;
    spin->chaingunBarrel = barrels->transform();
    Frames(60);
    EXPECT_NEAR(barrels->transform()->localRotation().eulerAngles().z, 0, 1e-3f);
    CustomControls::IsTouching(true);
    Frames(30);   // 0.5 s of physics steps
    // 90 degrees a second for 0.5 s make 45. The tolerance of a degree allows for physics steps
    // that do not end exactly with the frames.
    EXPECT_NEAR(barrels->transform()->localRotation().eulerAngles().z, 45, 1.0f);
}

}  // namespace
