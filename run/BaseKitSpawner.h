#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Fields.h"
#include "engine/Object.h"
#include "engine/Template.h"
#include "engine/Vector3.h"
#include "foundation/RecycleStack.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

// The older way of building the track, kept beside the level builder: kits drawn and pooled by name. Nothing
// in the game starts it; if the scene holds one, it only asks for a new kit each frame of play.
class BaseKitSpawner : public engine::Component {
public:
    engine::Ref<engine::Transform> kitParent;
    std::map<std::string, RecycleStack> recycleStacks;   // by template name
    std::vector<engine::Ref<engine::GameObject>> activeKits;   // oldest first

    const std::vector<engine::Ref<engine::GameObject>>& ActiveKits() const { return activeKits; }

    virtual void SpawnInitialKits() = 0;
    virtual void CheckForNewKit() = 0;
    // _overridePosition is not read by the spawner the game has.
    virtual engine::GameObject* SpawnKit(const engine::Template& _kitToSpawn,
                                         const engine::Vector3& _overridePosition) = 0;
    // Sends active kit _index back to the pool of its name.
    virtual void PopKit(int _index);
    void ClearAllKits();

    static void Describe(engine::Fields<BaseKitSpawner>& f);

protected:
    void Update() override;
};

}  // namespace game
