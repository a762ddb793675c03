/*
 * Moves the first two points of a line renderer to the positions of two transforms on each update.
 */
#include "foundation/AttachLineRendererPoints.h"

#include "engine/ComponentRegistry.h"
#include "engine/LineRenderer.h"
#include "engine/Log.h"
#include "engine/Transform.h"

namespace game {

HAVLOK_COMPONENT(game::AttachLineRendererPoints)

void AttachLineRendererPoints::Describe(engine::Fields<AttachLineRendererPoints>& f) {
    f.Field("Transform1", &AttachLineRendererPoints::Transform1);
    f.Field("Transform2", &AttachLineRendererPoints::Transform2);
}

// Looked up once; Update only checks the kept reference and does not search again.
void AttachLineRendererPoints::Start() { LR = GetComponent<engine::LineRenderer>(); }

void AttachLineRendererPoints::Update() {
    // At least two points are needed because indices 0 and 1 are written below. The test is
    // repeated on each update, so the line starts to follow once its ends are set.
    if (!LR || !Transform1 || !Transform2 || LR->positionCount() < 2) {
        if (!reported)
            engine::Debug::LogError("[AttachLineRendererPoints] " + name() +
                                    " needs a line of two points and both ends set");
        reported = true;
        return;
    }
    LR->SetPosition(0, Transform1->position());
    LR->SetPosition(1, Transform2->position());
}

}  // namespace game
