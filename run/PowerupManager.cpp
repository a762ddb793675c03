/*
 * Runs one timed power-up at a time and clears up the level's special items. Each change goes
 * through SetActivePowerUp, which leaves the old state, enters the new one, starts its loop sound
 * and restarts the timer. Update counts that timer down and returns the state to None when it runs
 * out.
 */
#include "run/PowerupManager.h"

#include "engine/AudioCues.h"
#include "engine/ComponentRegistry.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "run/DesignManager.h"

namespace game {

HAVLOK_COMPONENT(PowerupManager)

namespace {
constexpr const char* kDamageLoop = "Pickup_Damage_Lp";
constexpr const char* kCoinsLoop = "Pickup_Coins_Lp";
constexpr const char* kPointsLoop = "Pickup_Points_Lp";

void StopLoopCues() {
    engine::AudioCues::StopSound(kPointsLoop);
    engine::AudioCues::StopSound(kCoinsLoop);
    engine::AudioCues::StopSound(kDamageLoop);
}
}  // namespace

void PowerupManager::Describe(engine::Fields<PowerupManager>& f) {
    f.Field("powerupTimer", &PowerupManager::powerupTimer);
    f.Field("cashPickupsNumFlyouts", &PowerupManager::cashPickupsNumFlyouts);
    f.Field("cashPickupsNumEnemiesWorthOfCashRewarded", &PowerupManager::cashPickupsNumEnemiesWorthOfCashRewarded);
}

// The first manager to wake is kept; one waking while it is held leaves Instance alone.
void PowerupManager::Awake() {
    if (!Instance) Instance = this;
}

void PowerupManager::Update() {
    if (currentActivePowerup == PowerUpType::None) return;
    powerupTimer -= engine::Time::deltaTime;
    if (powerupTimer <= 0) SetActivePowerUp(PowerUpType::None);
}

void PowerupManager::SetActivePowerUp(PowerUpType type) {
    // Leaving comes before the new loop starts, because it silences all the loops and would cut
    // off the new one.
    OnStateLeft(currentActivePowerup);
    currentActivePowerup = type;
    OnStateEntered(type);
    if (type == PowerUpType::SuperCharge || type == PowerUpType::CriticalUp)
        engine::AudioCues::PlaySound(kDamageLoop);
    else if (type == PowerUpType::CoinFrenzy)
        engine::AudioCues::PlaySound(kCoinsLoop);
    // The time is replaced, not added to: with an active time of 10, a power-up taken at 3 seconds
    // left runs for 10, not 13. It is also set for None, where Update ignores it.
    if (DesignManager::instance) powerupTimer = DesignManager::instance->powerupActiveTime;
}

void PowerupManager::OnStateLeft(PowerUpType type) {
    if (type == PowerUpType::SuperCharge) engine::AudioCues::StopSound(kDamageLoop);
    if (type == PowerUpType::CoinFrenzy) engine::AudioCues::StopSound(kCoinsLoop);
    // Covers CriticalUp, which shares the damage loop but has no test of its own above.
    StopLoopCues();
}

void PowerupManager::OnStateEntered(PowerUpType type) {
    if (type != PowerUpType::None) return;
    if (DesignManager::instance) DesignManager::instance->currentScoreMultiplier = 1;
}

void PowerupManager::EORReset() {
    SetActivePowerUp(PowerUpType::None);
    ClearActiveItems();
}

void PowerupManager::ClearActiveItems() {
    // Entries may be empty, so each is tested before it is destroyed.
    for (auto it = activeSpecialItems.rbegin(); it != activeSpecialItems.rend(); ++it)
        if (*it) engine::Destroy(it->get());
    activeSpecialItems.clear();
    StopLoopCues();
}

}  // namespace game
