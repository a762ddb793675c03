#include "run/Rotator.h"

#include "engine/ComponentRegistry.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/Transform.h"

namespace game {

HAVLOK_COMPONENT(Rotator)

void Rotator::Describe(engine::Fields<Rotator>& f) {
    f.Field("speed", &Rotator::speed);
    f.Field("vector", &Rotator::vector);
    f.Field("randomOffset", &Rotator::randomOffset);
    f.Field("space", &Rotator::space, {{"World", 0}, {"Self", 1}});
}

void Rotator::Start() {
    myTrans = transform();
    // Props of one kind placed side by side do not turn in step.
    if (randomOffset) myTrans->Rotate(vector * static_cast<float>(engine::Random::Range(0, 360)), false);
}

void Rotator::Update() {
    if (!myTrans) return;
    myTrans->Rotate(vector * (speed * engine::Time::deltaTime), space == engine::Space::World);
}

}  // namespace game
