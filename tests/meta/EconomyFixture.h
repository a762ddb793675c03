/*
 * Gives the economy tests a known start, so that expected prices can be worked out by hand. The
 * managers keep balances, levels and instance pointers in statics, which outlive a scene, so Clean
 * runs both before and after each test. The chapter, XP and currency managers are left out of
 * SetUp: a test writes its saved state first and then creates the ones it needs.
 */
#pragma once
#include <memory>

#include "EngineFixture.h"
#include "engine/PlayerPrefs.h"
#include "engine/RemoteSettingsStandIn.h"
#include "meta/CurrencyManager.h"
#include "meta/ProgressionManager.h"
#include "meta/UpgradeManager.h"
#include "meta/XPManager.h"
#include "run/ChapterManager.h"
#include "run/DesignManager.h"
#include "services/RemoteSettingsHandler.h"
#include "services/UAManager.h"

// A scene with the curves set to round numbers, empty preferences and an empty remote service.
class EconomyTest : public EngineTest {
protected:
    std::shared_ptr<engine::RemoteSettingsStandIn> remote;
    game::ProgressionManager* progression = nullptr;
    game::DesignManager* design = nullptr;

    void SetUp() override {
        EngineTest::SetUp();
        Clean();
        remote = engine::RemoteSettingsStandIn::Install();
        progression = scene().CreateGameObject("Progression")->AddComponent<game::ProgressionManager>();
        // The curve values go in before Init, so nothing it works out from them rests on the
        // component's defaults.
        progression->baseLevelUpXpCost = 100;
        progression->baseUpgradeCashCost = 100;
        progression->playerLevelsGivenPerSafehouse = 0.5f;
        progression->upgradesGivenPerSafehouse = 1;
        progression->upgradesNeededPerSafehouse = 1.5f;
        progression->averageEnemySpawnsPerLevel = {40, 60, 40, 40, 40};
        progression->Init();
        design = scene().CreateGameObject("Design")->AddComponent<game::DesignManager>();
        game::DesignManager::instance = design;
    }
    void TearDown() override {
        Clean();
        EngineTest::TearDown();
    }
    void Clean() {
        game::XPManager::DeInit();
        game::CurrencyManager::DeInit();
        game::ProgressionManager::DeInit();
        game::RemoteSettingsHandler::DeInit();
        game::UAManager::DeInit();
        game::UpgradeManager::Reset();
        game::XPManager::CurrentPlayerLevel = 1;
        game::XPManager::CurrentPlayerXP = 0;
        game::CurrencyManager::CurrentStandardCurrency = 0;
        game::DesignManager::instance.reset();
        game::ChapterManager::instance.reset();
        // Comes last, so that anything the resets above might save is wiped too.
        engine::PlayerPrefs::DeleteAll();
    }

    // One chapter of five levels, the third a vehicle level, with the player at levelIndex.
    game::ChapterManager* StandAt(int levelIndex) {
        // levelIndex counts from 0, as vehicleIndices does, so 2 is the vehicle level. A second
        // call adds another manager and makes it the current one.
        auto* chapters = scene().CreateGameObject("Chapters")->AddComponent<game::ChapterManager>();
        game::ChapterManager::Chapter chapter;
        chapter.progressionChunks.resize(5);
        chapter.vehicleIndices = {2};
        chapter.vehicleWeapons = {game::Weapon::Model::Vehicle_Chaingun};
        chapters->chapters = {chapter};
        chapters->currentSafeHouseIndex = levelIndex;
        game::ChapterManager::instance = chapters;
        return chapters;
    }

    game::XPManager* StartXP() {
        auto* xp = scene().CreateGameObject("XP")->AddComponent<game::XPManager>();
        xp->Init();
        return xp;
    }
    game::CurrencyManager* StartCurrency() {
        auto* c = scene().CreateGameObject("Currency")->AddComponent<game::CurrencyManager>();
        // Indexed by the rarity's number: Epic is 3 and takes 4, Legendary is 4 and takes 6.
        c->weaponUpgradeRarityMultipliers = {1, 1.5f, 2.5f, 4, 6};
        c->Init();
        return c;
    }
};
