#pragma once
// A run's combat on its own: the managers the damage, weapon and projectile code reads, the shipped templates,
// and targets that are plain damageables on layer 15.
#include <optional>
#include <string>

#include "EngineFixture.h"
#include "GameReset.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyManager.h"
#include "engine/AudioCues.h"
#include "engine/CapsuleCollider.h"
#include "engine/GameObject.h"
#include "engine/HapticsDevice.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/Template.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "foundation/Haptics.h"
#include "meta/ConsumablesManager.h"
#include "run/Damageable.h"
#include "run/DesignManager.h"
#include "run/GameManager.h"
#include "run/MainCamera.h"
#include "run/PFXManager.h"
#include "run/PowerupManager.h"
#include "screens/PopupTextManager.h"

namespace testing_support {

// A damageable with a fixed maximum and a two-value state machine: alive, or dying once Die ran.
class Target : public game::Damageable {
public:
    static constexpr int Alive = 0, Dying = 4;
    double max = 100;
    int state = Alive;
    int deaths = 0;

    double MaxHealth() const override { return max; }
    int CurrentState() const override { return state; }
    int DeathState() const override { return Dying; }
    void Step() { Tick(); }

protected:
    void Die(bool critical) override {
        if (IsDying()) return;
        Damageable::Die(critical);
        ++deaths;
        state = Dying;
    }
};

// A zombie of the roster that stays dying once it died, as the roster's zombies do.
class RosterZombie : public game::Enemy {
protected:
    void Die(bool critical) override {
        if (IsDying()) return;
        Enemy::Die(critical);
        currentEnemyState = game::EnemyState::Dying;
    }
};

class CombatTest : public EngineTest {
protected:
    game::DesignManager* design = nullptr;
    game::ConsumablesManager* consumables = nullptr;
    game::PFXManager* pfx = nullptr;
    game::PopupTextManager* popups = nullptr;
    game::EnemyManager* roster = nullptr;
    game::PowerupManager* powerups = nullptr;
    game::MainCamera* camera = nullptr;

    void SetUp() override {
        EngineTest::SetUp();
        engine::Resources::SetRoot(HAVLOK_DATA_DIR);
        engine::Templates::SetRoot(HAVLOK_DATA_DIR);
        engine::AudioCues::Reset();
        engine::HapticsDevice::Reset();
        engine::Random::InitState(7);
        ResetGameStatics();
        game::GameManager::currentGameState = game::GameState::InGame;
        game::GameManager::currentGameMode = game::GameMode::Standard;
        engine::GameObject* managers = scene().CreateGameObject("Managers");
        design = Add<game::DesignManager>(managers, "DesignManager");
        design->Init();
        consumables = Add<game::ConsumablesManager>(managers, "ConsumablesManager");
        pfx = Add<game::PFXManager>(managers, "PFXManager");
        pfx->Init();
        popups = Add<game::PopupTextManager>(managers, "PopupTextManager");
        popups->normalHitPopupPrefab = engine::Template::Load("Popups/PopupText_Normal");
        popups->criticalHitPopupPrefab = engine::Template::Load("Popups/PopupText_Critical");
        popups->Init();
        roster = Add<game::EnemyManager>(managers, "EnemyManager");
        roster->Init();
        // The roster's start-up shows its warm-up damage numbers far away; they are gone a second later.
        Frames(61);
        powerups = Add<game::PowerupManager>(managers, "PowerupManager");
        camera = Add<game::MainCamera>(managers, "MainCamera");
    }
    void TearDown() override {
        ResetGameStatics();
        game::ConsumablesManager::_inst = nullptr;
        engine::AudioCues::Reset();
        EngineTest::TearDown();
    }

    template <class C>
    C* Add(engine::GameObject* parent, const std::string& name) {
        engine::GameObject* go = scene().CreateGameObject(name, parent->transform());
        return go->AddComponent<C>();
    }

    // A target at z on layer 15, tagged "Enemy", with its collider on a child (as the zombies carry it).
    Target* MakeTarget(float z, double health = 100, float x = 0) {
        engine::GameObject* go = scene().CreateGameObject("Target");
        go->transform()->SetLocalPosition({x, 0, z});
        auto* t = go->AddComponent<Target>();
        t->max = health;
        engine::GameObject* body = scene().CreateGameObject("Hitbox", go->transform());
        body->layer = 15;
        body->tag = "Enemy";
        auto* c = body->AddComponent<engine::CapsuleCollider>();
        c->radius = 0.4f;
        c->height = 1.8f;
        c->center = {0, 0.9f, 0};
        engine::GameObject* popupPoint = scene().CreateGameObject("PopupPoint", go->transform());
        popupPoint->transform()->SetLocalPosition({0, 2, 0});
        t->scorePopupPos = popupPoint->transform();
        t->pfxPivot = body->transform();
        t->position = go->transform()->position();
        t->Init(std::nullopt, false, false);
        return t;
    }
};

}  // namespace testing_support
