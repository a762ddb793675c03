#include "CombatFixture.h"
#include "run/MainCamera.h"

using namespace engine;
using namespace game;

namespace {

class MainCameraTest : public testing_support::CombatTest {};

TEST_F(MainCameraTest, TraumaAddsUpToItsCapAndASmallShakeNeverCalmsABigOne) {
    struct Case {
        const char* name;
        float before, added;
        bool breakCap;
        float after;
    };
    // enemyShakeCap 0.3.
    const Case cases[] = {
        {"the cap rises to the added trauma", 0.4f, 0.5f, false, 0.5f},
        {"under the enemy cap", 0.1f, 0.1f, false, 0.2f},
        {"held at the enemy cap", 0.25f, 0.1f, false, 0.3f},
        {"breaking the cap adds it all", 0.4f, 0.5f, true, 0.9f},
        {"nothing passes 1", 0.8f, 1, true, 1},
        {"a death's shake after a blast", 1, 0.5f, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        camera->enemyShakeCap = 0.3f;
        camera->shakeTrauma = c.before;
        camera->AddShake(c.added, c.breakCap);
        EXPECT_FLOAT_EQ(camera->shakeTrauma, c.after);
    }
}

}  // namespace
