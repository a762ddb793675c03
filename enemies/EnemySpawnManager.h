#pragma once
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Fields.h"
#include "engine/Object.h"
#include "foundation/EnumInfo.h"

namespace game {

class Enemy;

// The spawn director of a run. For now the level set-up's start: the tutorial spawn switch and the boss
// state of the level.
class EnemySpawnManager final : public engine::Component {
public:
    enum class BossSpawnState : int { NotBossLevel = 0, BossNotSpawned = 1, BossSpawned = 2 };

    static inline engine::Ref<EnemySpawnManager> instance;

    BossSpawnState bossSpawnState = BossSpawnState::NotBossLevel;

    static bool FtueSpawnDisable() { return ftueSpawnDisable; }
    static void FtueSpawnDisable(bool value) { ftueSpawnDisable = value; }
    static std::vector<engine::Ref<Enemy>>& FtueEnemies() { return ftueEnemies; }

    void SpawnInitialEnemies();

    std::string TypeName() const override { return "EnemySpawnManager"; }
    static void Describe(engine::Fields<EnemySpawnManager>& f);

protected:
    void Awake() override;

private:
    static inline bool ftueSpawnDisable = false;
    static inline std::vector<engine::Ref<Enemy>> ftueEnemies;
};

}  // namespace game

template <>
struct game::EnumInfo<game::EnemySpawnManager::BossSpawnState> {
    using S = game::EnemySpawnManager::BossSpawnState;
    static constexpr std::string_view fullName = "EnemySpawnManager+BossSpawnState";
    static constexpr std::array<EnumEntry<S>, 3> entries{{
        {"NotBossLevel", S::NotBossLevel},
        {"BossNotSpawned", S::BossNotSpawned},
        {"BossSpawned", S::BossSpawned},
    }};
};
