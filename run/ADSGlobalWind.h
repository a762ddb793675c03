#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Fields.h"

namespace engine {
class Mesh;
}

namespace game {

// The wind that vertex-animated props sway in: its node's forward and three numbers, handed to every material
// as global shader values each frame. It also remembers which meshes have been prepared for swaying.
class ADSGlobalWind final : public engine::Component {
public:
    float amplitude = 0.5f;
    float speed = 4;
    float scale = 0.5f;
    std::vector<std::shared_ptr<engine::Mesh>> DynamicMeshes;

    bool HoldsMesh(const engine::Mesh* mesh) const;

    std::string TypeName() const override { return "ADSGlobalWind"; }
    static void Describe(engine::Fields<ADSGlobalWind>& f);

protected:
    void Awake() override;
    void Update() override;
};

}  // namespace game
