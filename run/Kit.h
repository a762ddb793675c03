#pragma once
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Fields.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "run/EnvironmentType.h"

namespace engine {
class Animator;
class ParticleSystem;
class Transform;
}  // namespace engine

namespace game {

// The component on every environment kit template: where the next kit attaches, a house's entry line and
// centre, the places a special prop may stand and the house gates.
class Kit final : public engine::Component {
public:
    engine::Ref<engine::Transform> endNode;
    engine::Ref<engine::Transform> entryPoint;
    engine::Ref<engine::Transform> middlePoint;
    engine::Ref<engine::Transform> rewardedAdPoint;
    engine::Ref<engine::Animator> kitController;   // the house gates: "Idle", "FrontOpen", "BackOpen"
    EnvironmentType type = EnvironmentType::Forest;   // only the older kit spawner writes it
    std::vector<engine::Ref<engine::Transform>> specialItemLocators;
    engine::Ref<engine::ParticleSystem> fogPFX;   // optional ground fog
    bool isSafeHouse = false;
    bool specialSpawned = false;
    engine::Ref<engine::GameObject> activeSpecialItem;
    engine::Ref<engine::GameObject> rewardedAdCrate;

    bool HavlokCleared() const { return havlokCleared; }
    void HavlokCleared(bool value) { havlokCleared = value; }

    void ResetKit();
    bool CanSpawnSpecial() const;
    engine::Transform* SelectSpecialLocation();
    void SetActiveSpecialItem(engine::GameObject* _object) { activeSpecialItem = _object; }
    // A house's distance from its root to its centre; 0 for any other kit.
    float HavlokCenterOffset() const;
    void OpenFrontGate();
    void OpenBackGate();
    void DetermineFogPlay();

    std::string TypeName() const override { return "Kit"; }
    static void Describe(engine::Fields<Kit>& f);

private:
    void PlayGate(const char* state);
    bool havlokCleared = false;
};

}  // namespace game
