#include <filesystem>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "GameReset.h"
#include "TempFolder.h"
#include "engine/Animator.h"
#include "engine/AudioCues.h"
#include "engine/ParticleSystem.h"
#include "engine/CapsuleCollider.h"
#include "engine/Light.h"
#include "engine/Log.h"
#include "engine/Physics.h"
#include "engine/PlayerPrefs.h"
#include "engine/PersistentData.h"
#include "engine/RemoteSettingsStandIn.h"
#include "engine/Resources.h"
#include "engine/SceneLoader.h"
#include "engine/Template.h"
#include "engine/Input.h"
#include "engine/DeviceInfo.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "meta/ConsumablesManager.h"
#include "meta/InventoryManager.h"
#include "meta/LootManager.h"
#include "ui/PanelManager.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyManager.h"
#include "run/ChapterManager.h"
#include "run/CharacterArt.h"
#include "enemies/EnemyManager.h"
#include "enemies/EnemySpawnManager.h"
#include "run/CustomControls.h"
#include "run/DesignManager.h"
#include "run/GameManager.h"
#include "run/Player.h"
#include "run/PowerupManager.h"
#include "run/Projectile.h"
#include "run/Weapon.h"
#include "run/WeaponDetails.h"
#include "CombatFixture.h"

namespace fs = std::filesystem;
using namespace engine;
using namespace game;

namespace {

// The shipped scene, started on a fresh save: the tutorial's first level runs at once.
class PlayerWeaponsTest : public EngineTest {
protected:
    fs::path dir;
    Player* player = nullptr;

    void SetUp() override {
        EngineTest::SetUp();
        dir = TempFolder("weapons");
        PlayerPrefs::Open(dir);
        PersistentData::SetRoot(dir);
        Resources::SetRoot(HAVLOK_DATA_DIR);
        Templates::SetRoot(HAVLOK_DATA_DIR);
        RemoteSettingsStandIn::Install();
        AudioCues::Reset();
        LogCapture log;
        ASSERT_TRUE(SceneLoader::Load(scene(), fs::path(HAVLOK_DATA_DIR) / "scene" / "main.json").loaded);
        Frames(5);
        // The shipped weapons, projectiles, effects and bodies load without a bad field or a missing piece.
        for (const auto& e : log.Entries())
            EXPECT_NE(e.level, LogLevel::Error) << e.message;
        player = Player::instance.get();
        ASSERT_TRUE(player);
        ASSERT_TRUE(GameManager::IsCurrentGameState(GameState::InGame));
        ASSERT_TRUE(Body() && Body()->CurrentWeapon());
        // A quiet level: no zombie to stand in a bullet's way or to slow time down when the finger lifts.
        EnemySpawnManager::instance->SetEnabled(false);
        EnemyManager::instance->ClearAllEnemies();
    }
    void TearDown() override {
        Finger(false);
        testing_support::ResetGameStatics();
        EngineTest::TearDown();
        PlayerPrefs::Close();
        fs::remove_all(dir);
    }

    CharacterArt* Body() const { return player->CurrentCharacterArt(); }
    Weapon* Current() const { return Body()->CurrentWeapon(); }
    void Finger(bool down) {
        // The touch controls read the finger each frame: it rests on the screen, clear of the interface.
        if (down)
            Input::TouchDown(0, {DeviceInfo::screenWidth * 0.5f, DeviceInfo::screenHeight * 0.3f});
        else
            Input::TouchUp(0);
        Input::NextFrame();
        Input::NextFrame();
        CustomControls::IsTouching(down);
        if (down)
            CustomControls::OnTouchDown.Invoke();
        else
            CustomControls::OnTouchRelease.Invoke();
    }
    // Shots fired over that many frames of 1/60 s.
    int ShotsOver(int frames) {
        const int before = Player::CurrentShotIndex();
        Frames(frames);
        return Player::CurrentShotIndex() - before;
    }
    static int Expected(const Weapon* w, float seconds) {
        // The first shot goes at once, then one each shotCooldown / firerateMultiplier.
        return 1 + static_cast<int>(seconds / (w->shotCooldown / w->firerateMultiplier));
    }
};

TEST_F(PlayerWeaponsTest, TheFingerFiresEachSlotsWeaponAtItsCooldown) {
    Weapon* primary = Current();
    ASSERT_EQ(primary->currentData->currentItem.fullItemID, InventoryManager::currentPrimaryWeapon);
    EXPECT_EQ(ShotsOver(30), 0);   // readied, but no finger
    Finger(true);
    const int shots = ShotsOver(120);   // two seconds
    EXPECT_NEAR(shots, Expected(primary, 2), 1);
    EXPECT_FALSE(player->activeProjectiles.empty());
    Finger(false);
    Frames(2);
    EXPECT_EQ(ShotsOver(60), 0);

    // The swap: the secondary takes over at the midpoint of the swap animation.
    EXPECT_FALSE(player->ToggleCurrentWeapon());
    Frames(40);
    Weapon* secondary = Current();
    ASSERT_NE(secondary, primary);
    EXPECT_EQ(secondary->currentData->currentItem.fullItemID, InventoryManager::currentSecondaryWeapon);
    EXPECT_FALSE(primary->gameObject()->activeSelf());
    Finger(true);
    EXPECT_NEAR(ShotsOver(120), Expected(secondary, 2), 1);
    Finger(false);
    // Back again.
    EXPECT_TRUE(player->ToggleCurrentWeapon());
    Frames(40);
    EXPECT_EQ(Current(), primary);
}

TEST_F(PlayerWeaponsTest, ASwapAskedForDuringASwapOrInAVehicleChangesNothing) {
    EXPECT_FALSE(player->ToggleCurrentWeapon());
    Weapon* before = Current();
    player->ToggleCurrentWeapon();   // the body refuses while the first swap runs
    Frames(40);
    EXPECT_NE(Current(), before);
    EXPECT_FALSE(Weapon::Swapping());

    Weapon* now = Current();
    Player::DisableWeaponToggle(true);
    EXPECT_EQ(player->ToggleCurrentWeapon(), player->isUsingPrimaryWeapon);
    Frames(40);
    EXPECT_EQ(Current(), now);
    Player::DisableWeaponToggle(false);
}

TEST_F(PlayerWeaponsTest, TheWeaponsDamageComesFromTheCurvesOfItsItem) {
    InventoryItem* item = InventoryManager::GetItem(InventoryItemType::Weapon, InventoryManager::currentPrimaryWeapon);
    ASSERT_TRUE(item);
    const WeaponDetails details = InventoryManager::GetWeaponDetails(*item);
    EXPECT_GT(details.currentBulletDamage, 0);
    EXPECT_DOUBLE_EQ(Current()->Damage, details.currentBulletDamage);
    EXPECT_DOUBLE_EQ(Current()->AdditionalCritDamage, details.currentAdditionalCritDamage);
    EXPECT_FLOAT_EQ(Current()->shotCooldown, item->weaponData->firerate);
    EXPECT_FLOAT_EQ(Current()->range, item->weaponData->range);
}

TEST_F(PlayerWeaponsTest, ABulletReachesATargetOnTheTargetLayerWithTheWeaponsDamage) {
    DesignManager::instance->criticalHitFrequency = 1000000;
    // Straight ahead of the hand, a few metres on.
    const Vector3 hand = Body()->weaponAttachPoint->position();
    GameObject* go = scene().CreateGameObject("Target");
    go->transform()->SetPosition({hand.x, 0, hand.z + 6});
    auto* target = go->AddComponent<testing_support::Target>();
    target->max = 1e6;
    GameObject* hitbox = scene().CreateGameObject("Hitbox", go->transform());
    hitbox->layer = 15;
    hitbox->tag = "Enemy";
    auto* c = hitbox->AddComponent<CapsuleCollider>();
    c->radius = 1;
    c->height = 4;
    c->center = {0, hand.y, 0};
    target->Init(std::nullopt, false, false);
    Current()->weaponSpread = 0;

    Finger(true);
    Frames(1);
    Finger(false);
    Frames(30);
    EXPECT_NEAR(target->startingHealth - target->health, Current()->Damage, 1e-6);
}

TEST_F(PlayerWeaponsTest, TheMuzzleFlashLightsTheBodyForItsTime) {
    Light* light = Body()->playerLight.get();
    ASSERT_TRUE(light);
    EXPECT_FLOAT_EQ(light->intensity, player->baseLightIntensity);
    player->MuzzleFlash();
    EXPECT_FLOAT_EQ(light->intensity, player->muzzleFlashIntensity);
    Frames(2);   // 0.033 s
    EXPECT_FLOAT_EQ(light->intensity, player->muzzleFlashIntensity);
    Frames(1);   // 0.05 s have passed within this frame
    EXPECT_FLOAT_EQ(light->intensity, player->baseLightIntensity);
    GameManager::currentGameState = GameState::Paused;
    player->MuzzleFlash();
    Frames(3);
    EXPECT_FLOAT_EQ(light->intensity, player->baseLightIntensity);
    GameManager::currentGameState = GameState::InGame;
}

TEST_F(PlayerWeaponsTest, TheMercenaryFightsBesidePlayerForItsOneTimer) {
    CharacterArt* clone = player->CloneCharacterArt();
    ASSERT_TRUE(clone && clone->CurrentWeapon());
    EXPECT_FALSE(clone->CurrentWeapon()->laserHierarchy->activeSelf());   // the clone shows no laser
    const float duration = ConsumablesManager::Instance()->mercenaryDuration;

    player->EnableMercenaryConsumable();
    EXPECT_TRUE(clone->gameObject()->activeSelf());
    Finger(true);
    const int before = Player::CurrentShotIndex();
    Frames(60);
    // Both weapons count their shots on the one index.
    EXPECT_GT(Player::CurrentShotIndex() - before, Expected(Current(), 1));
    Finger(false);

    // Used again before the end: its one timer starts over.
    Frames(static_cast<int>((duration - 2) * 60));
    player->EnableMercenaryConsumable();
    Frames(static_cast<int>(3 * 60));
    EXPECT_TRUE(player->isMercenaryActive);
    Frames(static_cast<int>((duration - 3) * 60) + 5);
    EXPECT_FALSE(player->isMercenaryActive);
    EXPECT_TRUE(clone->gameObject()->activeSelf());   // it drifts back behind the player
}

TEST_F(PlayerWeaponsTest, TheCloneKeepsToTheSideNearerTheCentre) {
    struct Case {
        float playerX, side;
    };
    for (const Case c : {Case{0.01f, -0.65f}, Case{0, 0.65f}, Case{-1, 0.65f}}) {
        SCOPED_TRACE(c.playerX);
        Vector3 at = player->playerNode->localPosition();
        at.x = c.playerX;
        player->playerNode->SetLocalPosition(at);
        player->EnableMercenaryConsumable();
        Frames(30);
        EXPECT_FLOAT_EQ(player->clonePosOffset.x, c.side);
    }
}

TEST_F(PlayerWeaponsTest, ThePoolsWereFilledAtStartUpAndAreAllBack) {
    EXPECT_TRUE(player->activeProjectiles.empty());
    for (const Template& t : player->allProjectilesPrefabs) {
        SCOPED_TRACE(t.name());
        ASSERT_TRUE(player->projectileRecycleStacks.contains(t.name()));
        const RecycleStack& pool = player->projectileRecycleStacks[t.name()];
        EXPECT_GT(pool.PoolSize, 0);
        EXPECT_EQ(pool.NumAvailable(), pool.PoolSize);
    }
}

// A target that tears projectiles down from inside the step whose bullet hits it.
class Shredder : public testing_support::Target {
public:
    std::vector<GameObject*> victims;

protected:
    void CalculateDamageTaken(double damage, bool fromProjectile, bool critical) override {
        Target::CalculateDamageTaken(damage, fromProjectile, critical);
        for (GameObject* go : victims) Scene::Current().DestroyImmediate(go);
        victims.clear();
    }
};

TEST_F(PlayerWeaponsTest, AProjectileTornDownInFlightLeavesTheListAndTheOthersFlyOn) {
    const Template bullet = Template::Load("Projectiles/Bullet_Standard");
    // Six bullets side by side down the lane, in the order handed out; only the third meets the target.
    const Vector3 at = player->GetNodePositon() + Vector3(0, 1, 0);
    std::vector<Projectile*> shots;
    for (int i = 0; i < 6; ++i) {
        GameObject* go = player->SpawnProjectile(bullet, nullptr);
        ASSERT_TRUE(go);
        go->transform()->SetPosition(at + Vector3(3.0f * static_cast<float>(i) - 7.5f, 0, 0));
        go->transform()->SetForward({0, 0, 1});
        shots.push_back(go->GetComponent<Projectile>());
        shots.back()->InitProjectile(100 + i, 30, 35, 10, 0, 1, 5, false);
    }
    ASSERT_EQ(player->activeProjectiles, shots);
    GameObject* target = scene().CreateGameObject("Shredder");
    target->transform()->SetPosition(at + Vector3(-1.5f, -1, 1));
    auto* shredder = target->AddComponent<Shredder>();
    GameObject* hitbox = scene().CreateGameObject("Hitbox", target->transform());
    hitbox->layer = Projectile::TargetLayer;
    hitbox->tag = Projectile::EnemyTag;
    auto* body = hitbox->AddComponent<CapsuleCollider>();
    body->radius = 0.4f;
    body->height = 1.8f;
    body->center = {0, 0.9f, 0};
    shredder->Init(std::nullopt, false, false);

    // Between steps: torn down at once, or at the frame's end.
    Scene::Current().DestroyImmediate(shots[5]->gameObject());
    EXPECT_EQ(player->activeProjectiles, (std::vector<Projectile*>{shots[0], shots[1], shots[2], shots[3], shots[4]}));
    Destroy(shots[4]->gameObject());
    EXPECT_EQ(player->activeProjectiles.size(), 5u);   // still whole until the frame ends
    // During a step: the bullet that hits and one either side of it in the list.
    shredder->victims = {shots[0]->gameObject(), shots[2]->gameObject(), shots[3]->gameObject()};
    for (int i = 0; i < 10 && !shredder->victims.empty(); ++i) player->UpdateProjectiles();
    EXPECT_TRUE(shredder->victims.empty()) << "the third bullet never reached the target";
    EXPECT_EQ(player->activeProjectiles, (std::vector<Projectile*>{shots[1], shots[4]}));
    Frames(1);
    EXPECT_EQ(player->activeProjectiles.size(), 1u);
    EXPECT_EQ(player->activeProjectiles.front(), shots[1]);
    // The one left flies to its end and goes back to its pool.
    for (int i = 0; i < 60; ++i) player->UpdateProjectiles();
    EXPECT_TRUE(player->activeProjectiles.empty());
    EXPECT_FALSE(shots[1]->gameObject()->activeSelf());
}

TEST_F(PlayerWeaponsTest, TheMountedWeaponAimsAndFiresByItselfOnlyAtAZombie) {
    // The first chapter's vehicle level.
    ChapterManager::instance->currentSafeHouseIndex = ChapterManager::CurrentChapter().vehicleIndices.at(0);
    GameManager::instance->SetGameMode(GameMode::Vehicle);
    GameManager::instance->StartGame();
    Frames(2);
    Weapon* mounted = Current();
    ASSERT_TRUE(mounted);
    EXPECT_TRUE(mounted->isVehicleWeapon);
    EXPECT_EQ(mounted->transform()->parent(), player->vehicleWeaponParent.get());
    EXPECT_FALSE(Body()->CurrentSecondaryWeapon);
    // Chapter index 0: twice the curves' damage.
    EXPECT_DOUBLE_EQ(mounted->Damage, 2 * mounted->currentData->currentBulletDamage);
    EXPECT_FALSE(player->ToggleCurrentWeapon() != player->isUsingPrimaryWeapon);

    EXPECT_EQ(ShotsOver(60), 0);   // nobody to aim at: it holds fire
    GameObject* go = scene().CreateGameObject("Zombie");
    go->transform()->SetPosition(player->GetNodePositon() + Vector3(2, 0, 12));
    EnemyManager::ClosestEnemyToPlayer = go->AddComponent<Enemy>();
    EXPECT_GT(ShotsOver(60), 0);
    Finger(true);
    Finger(false);   // lifting the finger switches it off for a frame at most
    Frames(2);
    EXPECT_TRUE(Current()->IsActive());
}

TEST_F(PlayerWeaponsTest, TheTrialChestGoesToTheRevealScreen) {
    const size_t before = LootManager::instance->currentLootCollection.size();
    InventoryManager::instance->GenerateTrialWeapon();
    ASSERT_EQ(LootManager::instance->currentLootCollection.size(), before + 1);
    const LootItem& chest = LootManager::instance->currentLootCollection.back();
    EXPECT_EQ(chest.rarity, Rarity::Legendary);
    EXPECT_EQ(chest.lootType, LootType::Weapon);
    EXPECT_TRUE(chest.isLegendaryTrial);
    Frames(30);
    EXPECT_TRUE(PanelManager::Instance->IsScreenEnabled(PanelID::EmblemReveal));
}

TEST_F(PlayerWeaponsTest, TheGunIsLoweredAfterASecondOfRealTimeWithoutAFinger) {
    Animator* anim = Body()->animator.get();
    ASSERT_TRUE(anim);
    Frames(40);   // the walk's start blend is over
    Finger(true);
    Frames(10);
    EXPECT_FLOAT_EQ(anim->GetFloat("Inactive"), 2);
    Finger(false);
    Time::timeScale = 0.1f;   // slow motion does not hold the gun up longer: the wait is real time
    Frames(55);
    EXPECT_FLOAT_EQ(anim->GetFloat("Inactive"), 2);
    Time::timeScale = 1;
    Frames(30);
    EXPECT_FLOAT_EQ(anim->GetFloat("Inactive"), 1);

    // With the mercenary fighting, no gun is lowered.
    player->EnableMercenaryConsumable();
    Finger(true);
    Frames(10);
    Finger(false);
    Frames(120);
    EXPECT_FLOAT_EQ(anim->GetFloat("Inactive"), 2);
}

TEST_F(PlayerWeaponsTest, FidgetsNeverStartInAVehicleLevel) {
    Body()->SetFidgeting(true);
    EXPECT_TRUE(Body()->fidgetIe);
    Body()->SetFidgeting(false);
    EXPECT_FALSE(Body()->fidgetIe);
    GameManager::currentGameMode = GameMode::Vehicle;
    Body()->SetFidgeting(true);
    EXPECT_FALSE(Body()->fidgetIe);
    GameManager::currentGameMode = GameMode::Standard;
}

TEST_F(PlayerWeaponsTest, APowerUpEffectIsShownAgainRatherThanMadeAgain) {
    CharacterArt* body = Body();
    body->StopPFX();   // nothing to stop: nothing happens
    body->PlayPowerupPFX(PowerUpType::SuperCharge);
    ParticleSystem* first = body->currentPowerupPFX.get();
    ASSERT_TRUE(first && first->isPlaying());
    body->PlayPowerupPFX(PowerUpType::None);   // keeps the current one
    EXPECT_EQ(body->currentPowerupPFX.get(), first);
    body->StopPFX();
    EXPECT_FALSE(body->currentPowerupPFX);
    EXPECT_FALSE(first->isPlaying());
    const int children = body->transform()->childCount();
    body->PlayPowerupPFX(PowerUpType::SuperCharge);
    EXPECT_EQ(body->currentPowerupPFX.get(), first);
    EXPECT_EQ(body->transform()->childCount(), children);
    body->PlayPowerupPFX(PowerUpType::CoinFrenzy);
    EXPECT_NE(body->currentPowerupPFX.get(), first);
}

TEST_F(PlayerWeaponsTest, SpawningAnyBodysWeaponsClearsTheVehicleMount) {
    Transform* mount = player->vehicleWeaponParent.get();
    ASSERT_TRUE(mount);
    scene().CreateGameObject("OldMountedGun", mount);
    // The menu character's weapon: a second body showing just its primary.
    GameObject* menu = Instantiate(Template::Load("Characters/Survivor_Female"));
    menu->GetComponent<CharacterArt>()->SpawnWeapons(true);
    Frames(1);
    EXPECT_EQ(mount->childCount(), 0);
    EXPECT_TRUE(menu->GetComponent<CharacterArt>()->CurrentWeapon());
    EXPECT_FALSE(menu->GetComponent<CharacterArt>()->CurrentSecondaryWeapon);
}

}  // namespace
