#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Fields.h"

namespace engine {

// The controller of the world-bending shader: the renderer bends the straight track by one vertical value,
// which the game sets once a frame. Nothing is drawn here; the value the shader would read is kept.
class WorldBendController : public Component {
public:
    // Sets this controller's bend; an enabled controller hands it to the shader at once.
    void SetVerticalBend(float value);
    float VerticalBend() const { return verticalBend; }

    // What the shader bends by: the value of the enabled controller that set one last; 0 when none did.
    static float ShaderVerticalBend() { return shaderVerticalBend; }
    static void ResetShader() { shaderVerticalBend = 0; }

    std::string TypeName() const override { return "WorldBendController"; }
    static void Describe(Fields<WorldBendController>& f);

protected:
    void OnEnable() override;

private:
    static inline float shaderVerticalBend = 0;
    float verticalBend = 0;
};

}  // namespace engine
