#pragma once
#include <cstdint>
#include <string>

#include "engine/Callback.h"
#include "engine/Component.h"
#include "engine/Object.h"

namespace game {

// The player level and the XP collected toward the next one. Reaching the requirement gains one level and
// keeps the surplus; the level and XP are saved at each level-up and whenever the application pauses.
class XPManager final : public engine::Component {
public:
    static inline int32_t CurrentPlayerLevel = 1;
    static inline double CurrentPlayerXP = 0;
    static inline engine::Callback<> xpUpdatedCallback;
    static inline engine::Callback<int32_t> levelUpCallback;
    static inline engine::Ref<XPManager> instance;

    float remoteMultiplier = 1;

    // Sane bounds for the remote XP multiplier.
    static constexpr float MinRemoteMultiplier = 0;
    static constexpr float MaxRemoteMultiplier = 10;

    void Init();
    static void DeInit();

    static void LoadXPLevel();
    void UpdateRemoteVariables();
    static double CurrentRequiredXP();
    // At most one level per call; the surplus counts toward the next.
    static void AddXP(double amount);
    static void LevelUp();
    static void ForceLevelUp();
    static void SaveXP();
    static void SetPlayerLevelAndXp(int32_t level, double xp);

    std::string TypeName() const override { return "XPManager"; }

protected:
    // XP collected in a run would otherwise be lost when the application is closed from the background.
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    engine::Connection remoteConnection;
};

}  // namespace game
