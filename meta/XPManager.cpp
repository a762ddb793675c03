/*
 * Tracks the player's level and XP, scales and adds gained XP, and saves both values. Init loads
 * the saved state and subscribes to remote setting updates, which change the multiplier that AddXP
 * applies. AddXP stores the new XP, calls LevelUp when the requirement is met, and tells the XP
 * listeners last. Level, XP and callbacks are static and so outlive a single component.
 */
#include "meta/XPManager.h"

#include <cmath>
#include <optional>

#include "engine/ComponentRegistry.h"
#include "engine/Log.h"
#include "foundation/Extensions.h"
#include "foundation/SaveData.h"
#include "foundation/SavedKeys.h"
#include "meta/ProgressionManager.h"
#include "run/DesignManager.h"
#include "services/RemoteSettingsHandler.h"
#include "services/UAManager.h"

namespace game {

HAVLOK_COMPONENT(XPManager)

namespace {
// The design tuning's XP factor; without the tuning XP counts as it comes.
float SubMultiplier() {
    if (DesignManager::instance) return DesignManager::instance->xpMultiplier_Sub;
    engine::Debug::LogError("[XPManager] no design tuning; XP is not scaled by it");
    return 1;
}
}  // namespace

void XPManager::Init() {
    if (!instance) instance = this;
    LoadXPLevel();
    engine::Ref<XPManager> self(this);
    // The handler holds a Ref and tests it before use, so an update arriving after the manager is
    // gone does nothing.
    remoteConnection = RemoteSettingsHandler::UpdateRemoteVariables.Add([self] {
        if (self) self->UpdateRemoteVariables();
    });
}

void XPManager::DeInit() {
    xpUpdatedCallback.Clear();
    levelUpCallback.Clear();
    instance.reset();
}

void XPManager::LoadXPLevel() {
    int level = SaveData::GetInt(SavedKeys::Player_Level.key, 1);
    if (level < 1) {
        engine::Debug::LogError("[XPManager] saved player level " + std::to_string(level) + " is below 1; using 1");
        level = 1;
    }
    CurrentPlayerLevel = level;
    std::string text = SaveData::GetString(SavedKeys::Player_XP.key, "0");
    std::optional<double> xp = Extensions::TryParseDouble(text);
    if (!xp) engine::Debug::LogError("[XPManager] saved XP '" + text + "' is not a number; starting the level from 0");
    // The -1 marks unreadable text and leads into the reset on the next line, so bad text and
    // negative XP take the same path.
    CurrentPlayerXP = xp.value_or(-1);
    // NaN compares false with 0, so it needs the isfinite test. The reset also writes the level
    // and 0 XP back, replacing the bad save.
    if (CurrentPlayerXP < 0 || !std::isfinite(CurrentPlayerXP)) SetPlayerLevelAndXp(CurrentPlayerLevel, 0);
}

void XPManager::UpdateRemoteVariables() {
    remoteMultiplier = RemoteSettingsHandler::GetFloatInRange(RemoteSettingsHandler::Keys_Floats::XPGainMultiplier, 1,
                                                              MinRemoteMultiplier, MaxRemoteMultiplier, "XPManager");
}

double XPManager::CurrentRequiredXP() { return ProgressionManager::GetCurrentLevelUpCost(); }

void XPManager::AddXP(double amount) {
    // A NaN would make the total NaN, fail every later comparison with the requirement and end up
    // in the save.
    if (!std::isfinite(amount)) {
        engine::Debug::LogError("[XPManager] AddXP: " + Extensions::InvariantText(amount) + " is not a number of XP; ignored");
        return;
    }
    // Without an instance no remote scaling applies.
    double remote = instance ? instance->remoteMultiplier : 1;
    double gained = amount * SubMultiplier() * remote;
    double total = CurrentPlayerXP + gained;
    double required = CurrentRequiredXP();
    if (total >= required) {
        // The surplus is stored before LevelUp because LevelUp saves the XP. With 80 XP, a
        // requirement of 100, and 30 gained at a design factor of 1 and a remote factor of 2, the
        // total is 140, leaving 40 on the new level.
        CurrentPlayerXP = total - required;
        LevelUp();
    } else {
        CurrentPlayerXP = total;
    }
    xpUpdatedCallback.Invoke();
}

// Does not take any XP away itself; the caller must already have subtracted the requirement.
// Listeners run last, so they find the new level and XP saved. From AddXP they also run before the
// XP listeners.
void XPManager::LevelUp() {
    CurrentPlayerLevel += 1;
    SaveData::SetInt(SavedKeys::Player_Level.key, CurrentPlayerLevel);
    UAManager::SendGameAnalyticEventWithSessionTime("af_level", "af_level_achieved",
                                                    UAManager::Value(std::to_string(CurrentPlayerLevel)));
    SaveXP();
    SaveData::SetInt(SavedKeys::CurrentPendingUpgrade.key, 1);
    levelUpCallback.Invoke(CurrentPlayerLevel);
}

void XPManager::ForceLevelUp() {
    AddXP(CurrentRequiredXP() - CurrentPlayerXP);
    SaveData::FirstLevelUpGiven(true);
}

// Written as text in a culture-independent form, which LoadXPLevel parses back.
void XPManager::SaveXP() { SaveData::SetString(SavedKeys::Player_XP.key, Extensions::InvariantText(CurrentPlayerXP)); }

// Sets and saves both values together but invokes neither callback, so displays that rely on them
// are not told.
void XPManager::SetPlayerLevelAndXp(int32_t level, double xp) {
    CurrentPlayerLevel = level;
    CurrentPlayerXP = xp;
    SaveData::SetInt(SavedKeys::Player_Level.key, CurrentPlayerLevel);
    SaveXP();
}

void XPManager::OnApplicationPause(bool paused) {
    // Only the manager that loaded the XP may write it back.
    if (paused && instance == this) SaveXP();
}

void XPManager::OnApplicationQuit() {
    if (instance == this) SaveXP();
}

}  // namespace game
