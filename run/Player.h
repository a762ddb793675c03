#pragma once
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Fields.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Quaternion.h"
#include "engine/Vector3.h"

namespace engine {
class Transform;
}

namespace game {

class CharacterArt;
class Enemy;

// The player's avatar in a run: the forward node that runs along +z, the steered node it carries, the body,
// the health pips, death and the continue offer. For now what the run's life cycle calls.
class Player final : public engine::Component {
public:
    static inline engine::Ref<Player> instance;

    engine::Ref<engine::Transform> playerNode;
    engine::Ref<engine::Transform> forwardMovement;
    engine::Ref<engine::GameObject> humveeObject;
    float yOffsetInVehicle = 0.7f;
    engine::Ref<engine::Transform> artContainer;
    float standardPlayerSpeed = 0;
    float vehiclePlayerSpeed = 0;
    float specialPlayerSpeed = 0;
    float startingSpeed = 0;
    std::vector<int> playerDeathMilstones;
    bool godMode = false;

    int currentHealthPips = 1;
    int maxHealthPips = 1;
    float currentPlayerSpeed = 1;
    engine::Vector3 startPos;
    engine::Quaternion targetRotation = engine::Quaternion::identity;
    engine::Ref<engine::Transform> currentMovementTarget;
    bool isUsingPrimaryWeapon = true;
    engine::Ref<Enemy> killerEnemy;
    bool damageInvulnrability = false;
    float totalPreviousKitLength = 0;
    int previousScore = 0;
    engine::Vector3 mouseMovementTarget;
    engine::Vector3 playerMovementTarget;
    engine::Ref<Enemy> grenadeEnemy;

    CharacterArt* CurrentCharacterArt() const;
    CharacterArt* CloneCharacterArt() const;
    bool HavlokTriggered() const { return havlokTriggered; }
    bool IsInVehicle() const { return isInVehicle; }
    static int CurrentShotIndex() { return currentShotIndex; }
    static void CurrentShotIndex(int value) { currentShotIndex = value; }

    void Init();
    void LoadBody();
    void ResetPlayer();
    void ExitHavlok();
    void RemoveBody();
    void SetForVehicle(bool isVehicle);
    void ResetMovementTarget();
    engine::Vector3 GetNodePositon() const;
    engine::Vector3 GetForwardNodePositon() const;

    void Die(Enemy* killer);
    void PlayerContinued();
    // Removes, with their death effect, the zombies behind the player and up to the design's distance ahead.
    void ClearImmediateEnemies();
    void ConfirmDeath();

    std::string TypeName() const override { return "Player"; }
    static void Describe(engine::Fields<Player>& f);

private:
    static inline int currentShotIndex = 0;

    engine::Ref<CharacterArt> currentCharacterArt;
    engine::Ref<CharacterArt> cloneCharacterArt;
    bool havlokTriggered = false;
    bool isInVehicle = false;
    // Armed by Die and spent by the first ConfirmDeath or PlayerContinued, so one death ends a run once.
    bool deathPending = false;
};

}  // namespace game
