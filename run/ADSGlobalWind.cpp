/*
 * Publishes one wind to all shaders through global properties: the object's forward axis gives the
 * direction, and the fields give amplitude, speed and scale. Update sends the values each frame,
 * so turning the object or changing a field shows without further calls.
 */
#include "run/ADSGlobalWind.h"

#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Mesh.h"
#include "engine/Renderer.h"
#include "engine/Shader.h"
#include "engine/Transform.h"
#include "engine/Vector4.h"

namespace game {

HAVLOK_COMPONENT(ADSGlobalWind)

namespace {
struct WindIds {
    int direction = engine::Shader::PropertyToID("ADS_WindDirection");
    int amplitude = engine::Shader::PropertyToID("ADS_WindAmplitude");
    int speed = engine::Shader::PropertyToID("ADS_WindSpeed");
    int scale = engine::Shader::PropertyToID("ADS_WindScale");
};
// The ids are looked up once, on the first call, and then reused, which spares Update four name
// lookups a frame.
const WindIds& Ids() {
    static const WindIds ids;
    return ids;
}
}  // namespace

void ADSGlobalWind::Describe(engine::Fields<ADSGlobalWind>& f) {
    f.Field("amplitude", &ADSGlobalWind::amplitude);
    f.Field("speed", &ADSGlobalWind::speed);
    f.Field("scale", &ADSGlobalWind::scale);
}

void ADSGlobalWind::Awake() {
    gameObject()->name = "ADS Global Wind";
    DynamicMeshes.clear();
    // Its arrow mesh is a placing aid: never seen while the game plays.
    if (auto* renderer = GetComponent<engine::Renderer>()) renderer->SetEnabled(false);
}

void ADSGlobalWind::Update() {
    const WindIds& ids = Ids();
    // The fourth component is 0 because this is a direction, not a position.
    engine::Shader::SetGlobalVector(ids.direction, engine::Vector4(transform()->forward(), 0));
    engine::Shader::SetGlobalFloat(ids.amplitude, amplitude);
    engine::Shader::SetGlobalFloat(ids.speed, speed);
    engine::Shader::SetGlobalFloat(ids.scale, scale);
}

// Compares addresses, so a copy of a listed mesh with the same content does not count as held.
bool ADSGlobalWind::HoldsMesh(const engine::Mesh* mesh) const {
    for (const auto& m : DynamicMeshes)
        if (m.get() == mesh) return true;
    return false;
}

}  // namespace game
