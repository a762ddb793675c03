#include "run/Player.h"

#include <string>

#include "enemies/Enemy.h"
#include "enemies/EnemyManager.h"
#include "engine/AudioCues.h"
#include "engine/ComponentRegistry.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Template.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "foundation/Extensions.h"
#include "foundation/SaveData.h"
#include "meta/CostumeManager.h"
#include "meta/LootManager.h"
#include "run/CameraRig.h"
#include "run/ChapterManager.h"
#include "run/CharacterArt.h"
#include "run/CheckpointManager.h"
#include "run/DesignManager.h"
#include "run/GameManager.h"
#include "screens/UI_Continue.h"
#include "screens/UI_HUD.h"
#include "services/UAManager.h"

namespace game {

HAVLOK_COMPONENT(Player)

void Player::Describe(engine::Fields<Player>& f) {
    f.Field("playerNode", &Player::playerNode);
    f.Field("forwardMovement", &Player::forwardMovement);
    f.Field("humveeObject", &Player::humveeObject);
    f.Field("yOffsetInVehicle", &Player::yOffsetInVehicle);
    f.Field("artContainer", &Player::artContainer);
    f.Field("standardPlayerSpeed", &Player::standardPlayerSpeed);
    f.Field("vehiclePlayerSpeed", &Player::vehiclePlayerSpeed);
    f.Field("specialPlayerSpeed", &Player::specialPlayerSpeed);
    f.Field("playerDeathMilstones", &Player::playerDeathMilstones);
    f.Field("godMode", &Player::godMode);
}

CharacterArt* Player::CurrentCharacterArt() const { return currentCharacterArt.get(); }
CharacterArt* Player::CloneCharacterArt() const { return cloneCharacterArt.get(); }

void Player::Init() {
    if (!instance) instance = this;
    ResetPlayer();
    godMode = false;
}

void Player::LoadBody() {
    RemoveBody();
    CostumeManager::CostumeDefinition* costume = CostumeManager::CurrentCostume();
    const engine::Template prefab = costume ? costume->GetPrefab() : engine::Template();
    if (prefab) {
        if (engine::GameObject* body = engine::Instantiate(prefab, artContainer.get())) {
            currentCharacterArt = body->GetComponent<CharacterArt>();
            if (currentCharacterArt) currentCharacterArt->PlayAnim("Walking");
        }
        // The clone is made once and keeps the costume it was made with.
        if (!cloneCharacterArt) {
            if (engine::GameObject* clone = engine::Instantiate(prefab)) {
                cloneCharacterArt = clone->GetComponent<CharacterArt>();
                if (cloneCharacterArt) cloneCharacterArt->isClone = true;
                clone->SetActive(false);
            }
        }
    } else {
        engine::Debug::LogError("[Player] No costume template to load the body from");
    }

    isUsingPrimaryWeapon = true;
    const bool vehicle = GameManager::currentGameMode == GameMode::Vehicle;
    startingSpeed = vehicle ? vehiclePlayerSpeed : standardPlayerSpeed;
    SetForVehicle(vehicle);
    godMode = false;
    grenadeEnemy = nullptr;
}

void Player::ResetPlayer() {
    currentShotIndex = 0;
    previousScore = 0;
    if (playerNode) {
        playerNode->localPosition = engine::Vector3::zero;
        playerNode->localRotation = engine::Quaternion::identity;
    }
    playerMovementTarget = engine::Vector3::zero;
    if (forwardMovement) {
        forwardMovement->localPosition = engine::Vector3::zero;
        forwardMovement->localRotation = engine::Quaternion::identity;
    }

    const bool vehicle = GameManager::currentGameMode == GameMode::Vehicle;
    // The body is not shown in a vehicle.
    if (artContainer) artContainer->gameObject()->SetActive(!vehicle);
    startPos = engine::Vector3::zero;

    isInVehicle = vehicle;
    startingSpeed = currentPlayerSpeed = vehicle ? vehiclePlayerSpeed : standardPlayerSpeed;
    currentMovementTarget = nullptr;
    havlokTriggered = false;
    totalPreviousKitLength = SaveData::GetFloat(SavedKeys::TotalHavlokDistance.key, 0);

    if (DesignManager* design = DesignManager::instance.get())
        maxHealthPips = currentHealthPips = vehicle ? design->subVehicleHits : design->subPlayerHits;

    isUsingPrimaryWeapon = true;
    targetRotation = playerNode ? playerNode->localRotation : engine::Quaternion::identity;
    ResetMovementTarget();
}

void Player::ExitHavlok() {
    currentMovementTarget = nullptr;
    havlokTriggered = false;
    currentPlayerSpeed = startingSpeed;
    if (cloneCharacterArt && forwardMovement)
        cloneCharacterArt->transform()->SetPosition(forwardMovement->position() + engine::Vector3(0, 0, -15));
    if (CameraRig::instance) CameraRig::instance->GoToNormalPos();
}

void Player::RemoveBody() {
    if (currentCharacterArt) engine::Destroy(currentCharacterArt->gameObject());
    currentCharacterArt = nullptr;
}

void Player::SetForVehicle(bool isVehicle) {
    if (humveeObject) humveeObject->SetActive(isVehicle);
    if (artContainer) artContainer->localPosition.y = isVehicle ? yOffsetInVehicle : 0.0f;
}

void Player::ResetMovementTarget() {
    mouseMovementTarget = playerNode ? playerNode->localPosition : engine::Vector3::zero;
}

engine::Vector3 Player::GetNodePositon() const { return playerNode ? playerNode->position() : engine::Vector3::zero; }

engine::Vector3 Player::GetForwardNodePositon() const {
    return forwardMovement ? forwardMovement->localPosition : engine::Vector3::zero;
}

void Player::Die(Enemy* killer) {
    if (godMode) return;
    deathPending = true;

    if (UI_HUD::instance && UI_HUD::instance->consumableContent)
        UI_HUD::instance->consumableContent->SetActive(false);
    engine::Time::timeScale = 1;

    const ChapterManager* chapters = ChapterManager::instance.get();
    UAManager::SendAnalyticsEvent("Level_Fail", {"Chapter_Index", "LevelIndex"},
                                  {chapters ? chapters->currentChapterIndex : 0,
                                   chapters ? chapters->currentSafeHouseIndex : 0});
    killerEnemy = killer;

    if (UI_Continue::instance)
        UI_Continue::instance->ShowPanel([this] { PlayerContinued(); }, [this] { ConfirmDeath(); });

    engine::AudioCues::PlaySound("UI_Continue_Prompt");
    engine::AudioCues::StopSound("UI_Tin");
    engine::AudioCues::StopSound("SFX_Humvee_Laser_Loop");
    engine::AudioCues::StopSound("SFX_Humvee_Tesla_ChargeUp");
    engine::AudioCues::SetCategoryVolume("JQ_Music_Game", 0);

    CheckpointManager::TimesDiedThisRound(CheckpointManager::TimesDiedThisRound() + 1);
    if (GameManager::instance) GameManager::instance->SetGameState(GameState::Continue);
}

// The continue offer has already hidden itself and set InGame. The health bar and the trail come with the
// player's health.
void Player::PlayerContinued() {
    deathPending = false;
    currentHealthPips = maxHealthPips;
    ClearImmediateEnemies();
    engine::AudioCues::StopSound("UI_Heartbeat");
    engine::AudioCues::StopSound("UI_Tin");
    engine::AudioCues::StopSound("UI_Continue_Prompt");
    engine::AudioCues::SetCategoryVolume("JQ_Music_Game", 1);
}

void Player::ClearImmediateEnemies() {
    EnemyManager* enemies = EnemyManager::instance.get();
    if (!enemies) return;
    const float reach = GetNodePositon().z + (DesignManager::instance ? DesignManager::instance->meteresAheadToClear : 10);
    // By index: a removal leaves the list as it is (the roster drops the dying in its own update).
    for (size_t i = 0; i < enemies->activeEnemies.size(); ++i) {
        Enemy* enemy = enemies->activeEnemies[i].get();
        if (enemy && enemy->transform()->position().z <= reach) enemy->RemoveEnemy(true, false);
    }
}

void Player::ConfirmDeath() {
    // The offer's countdown and its decline button can both give up on the same death.
    if (!deathPending) {
        engine::Debug::LogWarning("[Player] ConfirmDeath ignored: this death was already confirmed");
        return;
    }
    deathPending = false;

    if (currentCharacterArt) currentCharacterArt->PlayAnim("Death");
    engine::AudioCues::PlaySound("Death");
    engine::AudioCues::StopSound("UI_Heartbeat");
    engine::AudioCues::StopSound("UI_Tin");
    engine::AudioCues::StopSound("UI_Continue_Prompt");
    engine::AudioCues::StopSound("BloodMoon_Lp");

    const int totalDeaths = Extensions::SaturatedIncrement(SaveData::GetTotalDeathCount());
    SaveData::SetPlayerDeathCount(totalDeaths);
    const int milestone = SaveData::GetPlayerDeathMilestone();
    if (milestone >= 0 && milestone < static_cast<int>(playerDeathMilstones.size()) &&
        totalDeaths >= playerDeathMilstones[static_cast<size_t>(milestone)]) {
        UAManager::SendGameAnalyticEventWithSessionTime(
            "DeathMilestone", "Death_Number", std::to_string(playerDeathMilstones[static_cast<size_t>(milestone)]));
        SaveData::SetPlayerDeathMilestoneIndex(milestone + 1);
    }

    if (isInVehicle && humveeObject) humveeObject->SetActive(false);
    if (LootManager::instance) LootManager::instance->TransferToLostItems();
    if (GameManager::instance) GameManager::instance->GameOver();
}

}  // namespace game
