/*
 * Runs one environment kit: resets it for reuse, picks where its special prop stands, and plays
 * its gates and fog. SelectSpecialLocation sets specialSpawned, which makes CanSpawnSpecial refuse
 * until ResetKit clears it. SelectSpecialLocation does not check the flag itself, so
 * CanSpawnSpecial has to be asked first.
 */
#include "run/Kit.h"

#include "engine/Animator.h"
#include "engine/Application.h"
#include "engine/AudioCues.h"
#include "engine/ComponentRegistry.h"
#include "engine/Log.h"
#include "engine/ParticleSystem.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "run/EnumFields.h"

namespace game {

HAVLOK_COMPONENT(Kit)

void Kit::Describe(engine::Fields<Kit>& f) {
    f.Field("endNode", &Kit::endNode);
    f.Field("entryPoint", &Kit::entryPoint);
    f.Field("middlePoint", &Kit::middlePoint);
    f.Field("rewardedAdPoint", &Kit::rewardedAdPoint);
    f.Field("kitController", &Kit::kitController);
    EnumField(f, "type", &Kit::type);
    f.Field("specialItemLocators", &Kit::specialItemLocators);
    f.Field("fogPFX", &Kit::fogPFX);
    f.Field("isSafeHouse", &Kit::isSafeHouse);
    f.Field("rewardedAdCrate", &Kit::rewardedAdCrate);
}

void Kit::ResetKit() {
    specialSpawned = false;
    havlokCleared = false;
    // At once, not at the frame's end: the prop is gone in the frame the kit is reused or removed.
    if (engine::GameObject* prop = activeSpecialItem.get()) engine::Scene::Current().DestroyImmediate(prop);
    // With the reference dropped, a second reset finds no prop to destroy.
    activeSpecialItem = nullptr;
    if (kitController) kitController->Play("Idle", 0, 0);
}

bool Kit::CanSpawnSpecial() const {
    if (isSafeHouse) return false;
    if (specialItemLocators.empty()) {
        if (engine::Application::isEditor)
            engine::Debug::Log("This Kit " + gameObject()->name + " does not have any special locators!");
        return false;
    }
    return !specialSpawned;
}

// Marks the kit as used before it looks for a place, so even the null result of an empty list
// blocks a later spawn. The draw leaves out its upper bound: 3 locators give index 0, 1 or 2.
engine::Transform* Kit::SelectSpecialLocation() {
    specialSpawned = true;
    if (specialItemLocators.empty()) return nullptr;
    const int i = engine::Random::Range(0, static_cast<int>(specialItemLocators.size()));
    return specialItemLocators[static_cast<size_t>(i)].get();
}

// Measured in a straight line between world positions, so it is never negative; a house without a
// middle point also gives 0.
float Kit::HavlokCenterOffset() const {
    if (!isSafeHouse || !middlePoint) return 0;
    return engine::Vector3::Distance(transform()->position(), middlePoint->position());
}

void Kit::PlayGate(const char* state) {
    // A kit without gates stays silent too.
    if (!kitController) return;
    kitController->Play(state, 0, 0);
    engine::AudioCues::PlaySound("Level_GateOpen");
}

void Kit::OpenFrontGate() { PlayGate("FrontOpen"); }
void Kit::OpenBackGate() { PlayGate("BackOpen"); }

// Ground fog plays in 50 of 101 draws; without a fog effect nothing is drawn.
void Kit::DetermineFogPlay() {
    if (!fogPFX) return;
    if (engine::Random::Range(0, 101) < 50)
        fogPFX->Play();
    else
        fogPFX->Stop();
}

}  // namespace game
