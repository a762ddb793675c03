#pragma once
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Fields.h"
#include "engine/Object.h"
#include "engine/Template.h"
#include "foundation/TemplatePools.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class UI_StatBar;

// The world-space canvas of the enemies' health bars: one pool per bar template, made at start-up, so that
// bars come and go with the zombies without being made or destroyed during a run.
class UI_WorldSpaceManager final : public engine::Component {
public:
    static inline engine::Ref<UI_WorldSpaceManager> instance;

    std::vector<engine::Template> healthBars;
    // Declared for the scene; bars are parented under the manager itself.
    engine::Ref<engine::Transform> worldSpaceParentContainer;
    TemplatePools enemyRecycleStacks;

    void Init();
    // A bar of the template from its pool (made when the pool is empty), active, under parent at its origin.
    engine::GameObject* SpawnHealthBar(const engine::Template& healthBar, engine::Transform* parent);
    // Back to the pool named like the object.
    void RecycleHealthBar(engine::GameObject* bar);
    // The same for a bar handed out here, by the pool it came from.
    void RecycleHealthBar(UI_StatBar* bar);

    std::string TypeName() const override { return "UI_WorldSpaceManager"; }
    static void Describe(engine::Fields<UI_WorldSpaceManager>& f);
};

}  // namespace game
