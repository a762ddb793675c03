#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Fields.h"
#include "engine/Object.h"

namespace game {

// The camera's feel on top of the rig. For now the shake's trauma that explosions, hits and deaths add; the
// shake itself, the drift, the zoom and the blood-moon grading come with the camera effects.
class MainCamera final : public engine::Component {
public:
    // The newest one created.
    static inline engine::Ref<MainCamera> instance;

    float enemyShakeCap = 0.3f;
    float shakeTrauma = 0;

    // Trauma adds up to a cap: 1 when breakCap, else the larger of the added trauma and enemyShakeCap; it
    // never lowers the trauma already there.
    void AddShake(float trauma, bool breakCap);

    std::string TypeName() const override { return "MainCamera"; }
    static void Describe(engine::Fields<MainCamera>& f);

protected:
    void Awake() override;
};

}  // namespace game
