#pragma once
#include "engine/Component.h"
#include "engine/Fields.h"

namespace engine {
class LineRenderer;
class Transform;
}  // namespace engine

namespace game {

// Keeps the two ends of its line on two objects.
class AttachLineRendererPoints : public engine::Component {
public:
    engine::Ref<engine::Transform> Transform1;
    engine::Ref<engine::Transform> Transform2;

    static void Describe(engine::Fields<AttachLineRendererPoints>& f);

protected:
    void Start() override;
    void Update() override;

private:
    engine::Ref<engine::LineRenderer> LR;
    bool reported = false;   // a broken set-up is logged once, not every frame
};

}  // namespace game
