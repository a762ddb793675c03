#pragma once
#include <string>

#include "engine/Fields.h"
#include "engine/Object.h"
#include "ui/UILocLabelBase.h"

namespace engine {
class Image;
}

namespace game {

// An image whose sprite path is a table cell, for pictures with writing on them.
class LocalisedImageSwitch : public UILocLabelBase {
public:
    bool loadedImage = false;   // the override sprite was put there by this label

    engine::Image* imageToSwitch() const { return image.get(); }

    void Init() override;
    // The cell is a sprite path; one that names no sprite leaves the image its own sprite.
    void SetTextContent(const std::string& text) override;
    // Not supported here, so SetTextDirectly raises std::logic_error.
    void CheckGetComponent() override;
    bool IsTextInitialised() const override { return static_cast<bool>(image); }

    static void Describe(engine::Fields<LocalisedImageSwitch>& f);
    std::string TypeName() const override { return "LocalisedImageSwitch"; }

private:
    engine::Ref<engine::Image> image;
};

}  // namespace game
