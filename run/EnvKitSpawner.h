#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/Fields.h"
#include "engine/Object.h"
#include "engine/Template.h"
#include "run/BaseKitSpawner.h"
#include "run/EnvKitData.h"
#include "run/EnvironmentType.h"
#include "run/TransitionKit.h"

namespace game {

class Kit;

// The older spawner's kits: drawn at random from one list, each with an environment kind, with kits that lead
// into and out of the graveyard. Its kit-building calls have no caller in the game.
class EnvKitSpawner final : public BaseKitSpawner {
public:
    static inline engine::Ref<EnvKitSpawner> instance;

    std::vector<engine::Template> allKits;
    std::vector<EnvKitData> allKitData;
    std::map<EnvironmentType, std::vector<engine::Template>> kitData;
    std::vector<TransitionKit> toGraveyard;
    std::vector<TransitionKit> fromGraveyard;
    std::map<EnvironmentType, engine::Template> transitionToGraveyard;
    std::map<EnvironmentType, engine::Template> transitionFromGraveyard;
    EnvironmentType currentEnvironmentType = EnvironmentType::Forest;
    engine::Ref<engine::Transform> playerStandingPos;   // read by nothing
    engine::Ref<Kit> currentKit;
    bool graveyardKitActive = false;
    bool firstCheck = false;
    int currentKitCounter = 0;

    engine::Template SelectKitToSpawn() const;
    void SpawnInitialKits() override;
    void SpawnInitialBossMinigameKits();
    void CheckForNewKit() override {}
    engine::GameObject* SpawnKit(const engine::Template& _kitToSpawn,
                                 const engine::Vector3& _overridePosition) override;
    void SetCurrentEnvironment(EnvironmentType type) { currentEnvironmentType = type; }
    void EORReset() { ClearAllKits(); }

    std::string TypeName() const override { return "EnvKitSpawner"; }
    static void Describe(engine::Fields<EnvKitSpawner>& f);

protected:
    void Awake() override;

private:
    void SpawnInitial(int middleKits);
    engine::GameObject* SpawnRandomKit();
};

}  // namespace game
