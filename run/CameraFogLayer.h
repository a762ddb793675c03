#pragma once
#include <string>

#include "engine/Callback.h"
#include "engine/Component.h"
#include "engine/Fields.h"
#include "engine/Object.h"

namespace engine {
class Camera;
}

namespace game {

// Renders its camera with fog on or off, whatever the scene's switch, and puts the switch back afterwards.
class CameraFogLayer final : public engine::Component {
public:
    bool fogEnabled = false;
    bool revertedFogState = false;

    std::string TypeName() const override { return "CameraFogLayer"; }
    static void Describe(engine::Fields<CameraFogLayer>& f);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Ref<engine::Camera> hooked;
    engine::Callback<>::Token preToken = 0, postToken = 0;
};

}  // namespace game
