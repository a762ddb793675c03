#pragma once
#include <string>

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Fields.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace engine {
class Animator;
class Image;
class RawImage;
class Text;
class Transform;
}  // namespace engine

namespace game {

// A health bar in the world or on the player: a main fill that drops at once, a trailing fill that drains
// after it, optional notches and an optional "current/maximum" label, and a burning effect riding the end
// of the fill.
// Once both fills have reached the target and the effect sits where they put it, the frame reads nothing of
// the bar's images until UpdateBar, a change of IsBurning or an enable moves it again (only the bar writes
// its fills and its effect).
class UI_StatBar : public engine::Component {
public:
    engine::Ref<engine::Image> imgBG;
    engine::Ref<engine::Image> imgFillBar;
    engine::Ref<engine::Image> imgFillBarSecondary;
    engine::Ref<engine::RawImage> tileImage;
    engine::Ref<engine::Transform> firePfx;
    engine::Ref<engine::Text> tmpStatAmount;
    int minimumSegments = 3;
    int maximumSegments = 15;
    float fillMultiplier = 1;
    bool isPlayer = false;
    engine::Ref<engine::GameObject> normalBar;
    engine::Ref<engine::GameObject> vipBar;
    // Declared for the templates; nothing reads them.
    engine::Ref<engine::Animator> barAnim;
    engine::Ref<engine::Transform> contentContainer;
    engine::Coroutine currentHealthLerp;

    float rectWidth = 0;
    double prevAmount = 0;
    double barTargetValue = 1;
    engine::Color initialFillColor = engine::Color::white;

    // The owner copies its burning flag here every frame.
    bool IsBurning() const { return isBurning; }
    void IsBurning(bool value) {
        if (value != isBurning) settled = false;
        isBurning = value;
    }

    // An empty bar still shows a 5 % sliver; without lerp both fills jump at once.
    void UpdateBar(double currentAmount, double maxAmount, bool lerp);
    // 3 notches for the weakest enemy of the moment, 15 for the strongest.
    void SetBarSegments(double enemyHealth, double highestHealth);
    // Back to the world-space pool this bar came from.
    void RecycleHealthBar();
    void SetColors(const engine::Color& fillColor, const engine::Color& fillSecondaryColor,
                   const engine::Color& bgColor);
    void SetColor(const engine::Color& fillColor);
    void ResetColor();

    // The world-space manager's pool this bar was handed out by; -1 for a bar made elsewhere.
    int PoolSlot() const { return poolSlot; }
    void PoolSlot(int slot) { poolSlot = slot; }

    std::string TypeName() const override { return "UI_StatBar"; }
    static void Describe(engine::Fields<UI_StatBar>& f);

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    bool isBurning = false;
    bool settled = false;   // nothing to move: the frame's step would write what is there
    int poolSlot = -1;
};

}  // namespace game
