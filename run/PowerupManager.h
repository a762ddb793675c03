/*
 * Holds the state shared between the active power-up's countdown and the pickups, which read the
 * cash settings and take themselves off the item list through Instance.
 */
#pragma once
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Fields.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "foundation/EnumInfo.h"

namespace game {

enum class PowerUpType : int { None = 0, SuperCharge = 1, CriticalUp = 2, CoinFrenzy = 3 };

// The timed power-up of a run and the special items of the level.
class PowerupManager final : public engine::Component {
public:
    static inline engine::Ref<PowerupManager> Instance;

    PowerUpType currentActivePowerup = PowerUpType::None;
    // Seconds left, counted down only while a power-up is active. The starting value lasts until
    // SetActivePowerUp finds a DesignManager.
    float powerupTimer = 10000;
    // A pickup erases its own entry when taken; ClearActiveItems destroys whatever remains.
    std::vector<engine::Ref<engine::GameObject>> activeSpecialItems;
    int cashPickupsNumFlyouts = 10;
    // Multiplies the average enemy cash drop for a pickup that has no override amount.
    int cashPickupsNumEnemiesWorthOfCashRewarded = 5;

    void SetActivePowerUp(PowerUpType type);
    void OnStateLeft(PowerUpType type);
    void OnStateEntered(PowerUpType type);
    void EORReset();
    void ClearActiveItems();

    std::string TypeName() const override { return "PowerupManager"; }
    static void Describe(engine::Fields<PowerupManager>& f);

protected:
    void Awake() override;
    void Update() override;
};

}  // namespace game

template <>
struct game::EnumInfo<game::PowerUpType> {
    using P = game::PowerUpType;
    static constexpr std::string_view fullName = "PowerUpType";
    static constexpr std::array<EnumEntry<P>, 4> entries{{
        {"None", P::None},
        {"SuperCharge", P::SuperCharge},
        {"CriticalUp", P::CriticalUp},
        {"CoinFrenzy", P::CoinFrenzy},
    }};
};
