#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Fields.h"
#include "engine/Object.h"

namespace engine {
class Camera;
class Canvas;
class RectTransform;
}  // namespace engine

namespace game {

// Publishes the main interface canvas, its rectangle and the interface camera, for code that converts points
// to the canvas.
class CanvasAccessor final : public engine::Component {
public:
    static inline engine::Ref<engine::Canvas> instance;
    static inline engine::Ref<engine::RectTransform> transform;
    static inline engine::Ref<engine::Camera> uiCamera;

    std::string TypeName() const override { return "CanvasAccessor"; }
    static void Describe(engine::Fields<CanvasAccessor>& f);

protected:
    void Awake() override;
};

}  // namespace game
