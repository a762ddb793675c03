/*
 * Checks the interface layer against a live scene: taps, toggles and sliders, rectangles, canvas
 * scaling, cameras, pointer tests, layout, scrolling, fields read from JSON, and opening
 * addresses. The tests share one fixture that fixes the screen at 1000 x 2000 pixels, so the
 * numbers expected below follow from that size and from elements that are 100 x 100 and centred
 * unless changed. Objects are made either by hand or from a JSON description, then driven through
 * the public calls or by running frames, which is when placement, layout and destruction take
 * effect. Many tests walk a table of cases or steps. Cases start from an empty scene, while steps
 * build on the state left by the ones before, so their order matters.
 */
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "EngineFixture.h"
#include "engine/Application.h"
#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/CanvasGroup.h"
#include "engine/CanvasScaler.h"
#include "engine/ComponentRegistry.h"
#include "engine/DeviceInfo.h"
#include "engine/HorizontalLayoutGroup.h"
#include "engine/Image.h"
#include "engine/Input.h"
#include "engine/LayoutElement.h"
#include "engine/Log.h"
#include "engine/RawImage.h"
#include "engine/RectTransform.h"
#include "engine/ScrollRect.h"
#include "engine/Slider.h"
#include "engine/Template.h"
#include "engine/Text.h"
#include "engine/TextMesh.h"
#include "engine/Toggle.h"
#include "engine/Transform.h"
#include "engine/UI.h"
#include "engine/VerticalLayoutGroup.h"

using namespace engine;

namespace {

// A scene target for bound calls.
class UiProbe : public Component {
public:
    // The calls received, in order, with the argument after a colon. Tests compare the whole list,
    // so an extra call, a missing one or a changed order fails as well as a wrong argument.
    std::vector<std::string> calls;
    void Play() { calls.push_back("Play"); }
    void Open(int screen) { calls.push_back("Open:" + std::to_string(screen)); }
    void Name(const std::string& s) { calls.push_back("Name:" + s); }
    // The strings given here are the names a description uses under "method". A method left out of
    // this list cannot be bound: the call to "Missing" below is reported as an error when the
    // event fires.
    static void Describe(Fields<UiProbe>& f) {
        f.Method("Play", &UiProbe::Play).Method("Open", &UiProbe::Open).Method("Name", &UiProbe::Name);
    }
};
// Makes the type known by name, so that a description can ask for it with "type": "UiProbe".
HAVLOK_COMPONENT(UiProbe);

// The tolerance holds for each axis on its own, not for the distance between the points. A NaN on
// any axis makes its comparison false, so a broken conversion cannot pass as near.
bool Near(const Vector3& a, const Vector3& b, float tolerance) {
    return std::abs(a.x - b.x) <= tolerance && std::abs(a.y - b.y) <= tolerance && std::abs(a.z - b.z) <= tolerance;
}

// Used as the text of a failed expectation, to show what was logged instead of the message looked
// for.
std::string Joined(const LogCapture& log) {
    std::string out;
    for (auto& m : log.Messages()) out += m + "\n";
    return out;
}

class UITest : public EngineTest {
protected:
    // The base fixture comes first, then the device state is put back to its defaults before the
    // resolution is set, since a reset afterwards would undo it. With 1000 x 2000 the screen's
    // centre is (500, 1000) and its aspect 0.5.
    void SetUp() override {
        EngineTest::SetUp();
        DeviceInfo::Reset();
        DeviceInfo::SetResolution(1000, 2000, true);
        Input::Reset();
    }
    // The device, the input and the Application lists are static and outlive the scene, so what
    // one test leaves in them would be seen by the next one in the same process.
    void TearDown() override {
        DeviceInfo::Reset();
        Input::Reset();
        Application::systemLanguage = SystemLanguage::English;
        Application::requestedURLs.clear();
        Application::openedURLs.clear();
        EngineTest::TearDown();
    }

    // A null parent makes a root object. The rectangle keeps its default values, and several tests
    // count on them: 100 x 100, with anchors and pivot in the middle, so that an element put
    // directly under an overlay canvas covers x 450 to 550 around the screen's centre.
    GameObject* Ui(const std::string& name, GameObject* parent) {
        GameObject* g = scene().CreateGameObject(name, parent ? parent->transform() : nullptr);
        g->AddComponent<RectTransform>();
        return g;
    }
    // The render mode is left at its default, which is the overlay one. Tests that need a camera
    // canvas start from this and change the mode afterwards.
    GameObject* OverlayCanvas(const std::string& name = "Canvas") {
        GameObject* g = Ui(name, nullptr);
        g->AddComponent<Canvas>();
        return g;
    }
    // Builds one description as the scene loader does.
    GameObject* Build(const std::string& text) {
        // The builder gets the node to build and, beside it, the shared pointer that owns the
        // whole document. A description may name an object that comes later in it, as a
        // ScrollRect's content names its child Panel below, so the result is looked at only after
        // Finish.
        auto doc = std::make_shared<Json>(Json::parse(text));
        detail::DescriptionBuilder b(scene());
        GameObject* g = b.Build(*doc, doc, "test.json", nullptr);
        b.Finish();
        return g;
    }
};

TEST_F(UITest, PressReachesTheButtonOnlyWhenATapWould) {
    // One obstacle between a tap and its button. The setup gets the objects as arguments because
    // they are made anew for each case, and it captures nothing, so that it converts to a plain
    // function pointer. The reason is a piece of the expected warning and is read only when the
    // press should be refused.
    struct Case {
        const char* name;
        void (*setup)(GameObject* canvas, GameObject* panel, GameObject* button);
        bool pressed;
        const char* why;
    };
    const Case cases[] = {
        {"plain", [](GameObject*, GameObject*, GameObject*) {}, true, ""},
        {"inactive", [](GameObject*, GameObject*, GameObject* b) { b->SetActive(false); }, false,
         "the object is inactive"},
        {"parent inactive", [](GameObject*, GameObject* p, GameObject*) { p->SetActive(false); }, false,
         "a parent is inactive"},
        {"button disabled",
         [](GameObject*, GameObject*, GameObject* b) { b->GetComponent<Button>()->SetEnabled(false); }, false,
         "its Button is disabled"},
        {"not interactable",
         [](GameObject*, GameObject*, GameObject* b) { b->GetComponent<Button>()->interactable = false; }, false,
         "its Button is not interactable"},
        {"group not interactable",
         [](GameObject*, GameObject* p, GameObject*) { p->AddComponent<CanvasGroup>()->interactable = false; }, false,
         "canvas group on 'Panel' is not interactable"},
        {"group lets taps through",
         [](GameObject*, GameObject* p, GameObject*) { p->AddComponent<CanvasGroup>()->blocksRaycasts = false; }, false,
         "canvas group on 'Panel' lets taps through"},
        {"disabled group counts for nothing",
         [](GameObject*, GameObject* p, GameObject*) {
             // The group would refuse the tap if it were enabled, so the press going through shows
             // that the enabled state is looked at before the group's settings.
             auto* g = p->AddComponent<CanvasGroup>();
             g->interactable = false;
             g->SetEnabled(false);
         },
         true, ""},
        {"group that ignores its parents",
         [](GameObject* c, GameObject* p, GameObject*) {
             // The canvas's group is locked, but the walk up from the button ends at the panel's
             // group, which ignores those above it. The lock on the canvas is therefore never
             // reached.
             c->AddComponent<CanvasGroup>()->interactable = false;
             p->AddComponent<CanvasGroup>()->ignoreParentGroups = true;
         },
         true, ""},
        {"locked group above a group that ignores nothing",
         [](GameObject* c, GameObject* p, GameObject*) {
             // The same pair without the ignore flag. The panel's own group allows the tap, yet
             // the walk goes on past it, and the refusal names 'Canvas' rather than 'Panel'.
             c->AddComponent<CanvasGroup>()->interactable = false;
             p->AddComponent<CanvasGroup>();
         },
         false, "canvas group on 'Canvas' is not interactable"},
    };
    for (const Case& c : cases) {
        // Every case uses the same object names, so the objects of the case before must go first,
        // or the path 'Canvas/Panel/Play' could lead to an old button. The listener below holds
        // its counter by reference, which is another reason not to press a button after its round.
        Scene::ResetCurrent();
        GameObject* canvas = OverlayCanvas();
        GameObject* panel = Ui("Panel", canvas);
        GameObject* go = Ui("Play", panel);
        auto* button = go->AddComponent<Button>();
        int clicks = 0;
        button->onClick.AddListener([&] { ++clicks; });
        c.setup(canvas, panel, go);

        // The capture starts after the setup, so a warning found in it comes from the press and
        // not from arranging the case.
        LogCapture log;
        EXPECT_EQ(UI::Press("Canvas/Panel/Play"), c.pressed) << c.name;
        EXPECT_EQ(clicks, c.pressed ? 1 : 0) << c.name;
        if (!c.pressed) {
            EXPECT_TRUE(log.Contains(LogLevel::Warning, c.why)) << c.name << "\n" << Joined(log);
        }
    }
}

// The two refusals are told apart by their messages. Label exists and has a Text, so its path
// resolves and the press fails one step later, at the search for something to press.
TEST_F(UITest, PressWithoutObjectOrButtonIsRefused) {
    GameObject* canvas = OverlayCanvas();
    Ui("Label", canvas)->AddComponent<Text>();
    LogCapture log;
    EXPECT_FALSE(UI::Press("Canvas/Missing"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "'Canvas/Missing' refused: no object at that path"));
    EXPECT_FALSE(UI::Press("Canvas/Label"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "'Canvas/Label' refused: it has no button"));
}

// The toggle starts on, so two presses report false and then true. The silent write at the end
// turns it off again without a report, which is why the final state differs from the last value
// the listener saw.
TEST_F(UITest, PressFlipsAToggleAndReportsTheNewState) {
    GameObject* canvas = OverlayCanvas();
    auto* toggle = Ui("Sound", canvas)->AddComponent<Toggle>();
    std::vector<bool> seen;
    toggle->onValueChanged.AddListener([&](bool on) { seen.push_back(on); });
    ASSERT_TRUE(toggle->isOn());
    EXPECT_TRUE(UI::Press("Canvas/Sound"));
    EXPECT_TRUE(UI::Press("Canvas/Sound"));
    toggle->SetIsOn(true);   // no change, no report
    toggle->SetIsOnWithoutNotify(false);
    EXPECT_EQ(seen, (std::vector<bool>{false, true}));
    EXPECT_FALSE(toggle->isOn());
}

TEST_F(UITest, SceneBoundClicksCallTheirMethodsBeforeTheListeners) {
    LogCapture log;
    // Four calls on the canvas's probe, with the target "." standing for the root of the
    // description and not for the button. Only the second names a component; for the others the
    // method name alone has to lead to the probe. The last names a method that was not registered.
    GameObject* root = Build(R"({ "name": "Canvas",
      "components": [{ "type": "RectTransform" }, { "type": "Canvas" }, { "type": "UiProbe" }],
      "children": [{ "name": "Play", "components": [
        { "type": "RectTransform", "fields": { "anchoredPosition": [10, 20], "sizeDelta": [200, 80] } },
        { "type": "Image", "fields": { "sprite": "UI/Btn", "color": [1, 0, 0] } },
        { "type": "Button", "fields": { "onClick": { "calls": [
            { "target": ".", "method": "Play" },
            { "target": ".", "component": "UiProbe", "method": "Open", "argument": "Int", "intArgument": 6 },
            { "target": ".", "method": "Name", "argument": "String", "stringArgument": "Store" },
            { "target": ".", "method": "Missing" } ] } } } ] }] })");
    ASSERT_TRUE(root);
    // A missing method is not noticed while building: the log is still empty here and the binding
    // counts among the four below. The error appears at the press, so this check must stay ahead
    // of it.
    EXPECT_TRUE(log.Entries().empty()) << Joined(log);
    auto* probe = root->GetComponent<UiProbe>();
    GameObject* play = scene().FindByPath("Canvas/Play");
    auto* button = play->GetComponent<Button>();
    // The description gives three numbers for the colour. They equal red, so the alpha left out
    // stays at full.
    EXPECT_TRUE(play->GetComponent<Image>()->color == Color::red);
    EXPECT_EQ(play->GetComponent<Image>()->sprite, "UI/Btn");
    EXPECT_TRUE(play->GetComponent<RectTransform>()->anchoredPosition() == Vector2(10, 20));
    EXPECT_EQ(button->onClick.GetPersistentEventCount(), 4);

    // Added last and expected last, after the calls bound in the scene. It also shows that the
    // failing fourth call does not stop the event before it reaches the listeners.
    button->onClick.AddListener([&] { probe->calls.push_back("listener"); });
    EXPECT_TRUE(UI::Press("Canvas/Play"));
    EXPECT_EQ(probe->calls, (std::vector<std::string>{"Play", "Open:6", "Name:Store", "listener"}));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no method 'Missing' on 'Canvas'")) << Joined(log);

    // Removing the listeners keeps what the scene bound.
    button->onClick.RemoveAllListeners();
    probe->calls.clear();
    // Invoked directly, without the checks of a press. The list was cleared just before, so what
    // it holds now comes from this call alone.
    button->onClick.Invoke();
    EXPECT_EQ(probe->calls, (std::vector<std::string>{"Play", "Open:6", "Name:Store"}));
}

TEST_F(UITest, ToggleAndSliderPassTheirValueToDynamicCalls) {
    GameObject* root = Build(R"({ "name": "Canvas",
      "components": [{ "type": "RectTransform" }, { "type": "Canvas" }, { "type": "UiProbe" }],
      "children": [
        { "name": "Sound", "components": [{ "type": "RectTransform" }, { "type": "Toggle", "fields": {
            "isOn": false,
            "onValueChanged": { "calls": [{ "target": ".", "method": "Open", "argument": "Dynamic" }] } } }] },
        { "name": "Volume", "components": [{ "type": "RectTransform" }, { "type": "Slider", "fields": {
            "minValue": 0, "maxValue": 10, "wholeNumbers": true, "value": 3,
            "onValueChanged": { "calls": [{ "target": ".", "method": "Open", "argument": "Dynamic" }] } } }] } ] })");
    // Reading the starting values sends no report: a slider loaded at 3 and a toggle loaded as off
    // leave the probe's list empty, or the list compared below would begin with other entries.
    auto* probe = root->GetComponent<UiProbe>();
    auto* toggle = scene().FindByPath("Canvas/Sound")->GetComponent<Toggle>();
    auto* slider = scene().FindByPath("Canvas/Volume")->GetComponent<Slider>();
    EXPECT_FALSE(toggle->isOn());
    EXPECT_FLOAT_EQ(slider->value(), 3);

    UI::Press("Canvas/Sound");
    slider->SetValue(7.6f);   // rounded to 8
    slider->SetValue(8.2f);   // still 8: no report
    slider->SetValue(25);     // clamped to 10
    // A dynamic call passes on the event's own value, turned into the int that Open takes: the
    // toggle's true becomes 1, and the slider's floats become 8 and 10. Four actions give three
    // entries, because the second slider write rounds to the value already held.
    EXPECT_EQ(probe->calls, (std::vector<std::string>{"Open:1", "Open:8", "Open:10"}));
    EXPECT_FLOAT_EQ(slider->normalizedValue(), 1);
}

TEST_F(UITest, SliderKeepsItsValueInsideTheBounds) {
    // Needs neither a canvas nor a rectangle, since the value logic stands on its own. The bounds
    // are left at their defaults, 0 and 1.
    auto* slider = scene().CreateGameObject("Bar")->AddComponent<Slider>();
    int reports = 0;
    slider->onValueChanged.AddListener([&](float) { ++reports; });
    slider->SetValue(0.25f);
    EXPECT_FLOAT_EQ(slider->value(), 0.25f);
    slider->SetValue(-3);
    EXPECT_FLOAT_EQ(slider->value(), 0);
    slider->SetValue(std::numeric_limits<float>::quiet_NaN());   // no change from 0
    EXPECT_FLOAT_EQ(slider->value(), 0);
    // The two reports are the moves to 0.25 and to 0. The write of -3 is clamped first and
    // compared afterwards, and the NaN leaves the value and the count alone.
    EXPECT_EQ(reports, 2);
    slider->SetValueWithoutNotify(0.5f);
    // The bound is a plain field and writing it notifies nobody. The value is fitted to it when
    // read: 0.5 was stored, 0.4 comes back, and the count of reports stays at 2.
    slider->maxValue = 0.4f;   // the value follows the new bound
    EXPECT_FLOAT_EQ(slider->value(), 0.4f);
    EXPECT_EQ(reports, 2);
}

TEST_F(UITest, RectFollowsParentAnchorsAndPivot) {
    GameObject* canvas = OverlayCanvas();   // 1000 x 2000 pixels, scale 1
    GameObject* panel = Ui("Panel", canvas);
    auto* prt = panel->GetComponent<RectTransform>();
    // With stretched anchors the size is the parent's size times the anchor span plus sizeDelta:
    // 1000 - 100 = 900 and 2000 - 200 = 1800. The rect is measured from the pivot, which is in the
    // middle, so it starts at -450, -900.
    prt->anchorMin = Vector2(0, 0);
    prt->anchorMax = Vector2(1, 1);
    prt->sizeDelta = Vector2(-100, -200);   // 50 and 100 in from each edge
    EXPECT_TRUE(prt->rect() == Rect(-450, -900, 900, 1800));

    auto* top = Ui("Top", panel)->GetComponent<RectTransform>();
    // Equal anchors span nothing, so sizeDelta is the size itself. The anchor point is the middle
    // of the panel's top edge, at y = 900 in the panel's own space, because the panel's pivot is
    // at its centre.
    top->anchorMin = top->anchorMax = Vector2(0.5f, 1);
    top->pivot = Vector2(0.5f, 1);
    top->sizeDelta = Vector2(300, 100);
    top->SetAnchoredPosition(Vector2(0, -20));
    // The pivot sits 20 below the top edge of the panel.
    EXPECT_NEAR(top->transform()->localPosition().y, 900 - 20, 1e-3);
    EXPECT_TRUE(top->anchoredPosition() == Vector2(0, -20));
    // Moving the transform moves the anchored position with it.
    top->transform()->SetLocalPosition({40, top->transform()->localPosition().y, 0});
    // The two positions are views of one value. The anchor's x is 0 in the panel, so a local x of
    // 40 reads back as an anchored x of 40, while y still reads as -20.
    EXPECT_TRUE(top->anchoredPosition() == Vector2(40, -20));

    std::array<Vector3, 4> corners;
    top->GetWorldCorners(corners);
    // The overlay canvas puts its centre at the middle of the screen, in pixels.
    EXPECT_TRUE(Near(corners[0], Vector3(500 + 40 - 150, 1000 + 880 - 100, 0), 1e-2f));
    // Corner 0 is the bottom left and corner 2 the top right, with y growing upwards. Since the
    // pivot is on the top edge, the rectangle hangs down from y = 1880 to 1780.
    EXPECT_TRUE(Near(corners[2], Vector3(500 + 40 + 150, 1000 + 880, 0), 1e-2f));
    Rect onScreen;
    ASSERT_TRUE(UI::ScreenRect(top, onScreen));
    EXPECT_TRUE(onScreen == Rect(390, 1780, 300, 100));
}

TEST_F(UITest, ScalerSizesTheCanvasFromTheScreen) {
    struct Case {
        CanvasScaler::ScreenMatchMode mode;
        float match;
        // The scale factor the canvas should end with. The match value blends the ratios by their
        // logarithms, not linearly: halfway between 2 and 4 is 2 to the power 1.5, about 2.83,
        // where a plain average would give 3. Expand takes the smaller ratio and Shrink the larger
        // one.
        float expected;
    };
    // Reference 500 x 500 on a 1000 x 2000 screen: width ratio 2, height ratio 4.
    const Case cases[] = {{CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, 0, 2},
                          {CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, 1, 4},
                          {CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, 0.5f, 2.8284271f},
                          {CanvasScaler::ScreenMatchMode::Expand, 0, 2},
                          {CanvasScaler::ScreenMatchMode::Shrink, 0, 4}};
    for (const Case& c : cases) {
        Scene::ResetCurrent();
        GameObject* g = OverlayCanvas();
        auto* scaler = g->AddComponent<CanvasScaler>();
        scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
        scaler->referenceResolution = Vector2(500, 500);
        scaler->screenMatchMode = c.mode;
        scaler->matchWidthOrHeight = c.match;
        // The scaler's fields are set by plain assignment, so nothing follows them until a frame
        // runs. They must all be set before this call.
        Frames(1);
        auto* canvas = g->GetComponent<Canvas>();
        EXPECT_NEAR(canvas->scaleFactor, c.expected, 1e-4) << c.match;
        // The rectangle shrinks as the scale grows, so that together they still cover the screen:
        // at a factor of 4 it is 250 x 500 units, and the transform's scale of 4 brings that back
        // to 1000 x 2000 pixels.
        Rect r = g->GetComponent<RectTransform>()->rect();
        EXPECT_NEAR(r.width, 1000 / c.expected, 1e-2);
        EXPECT_NEAR(r.height, 2000 / c.expected, 1e-2);
        EXPECT_NEAR(g->transform()->localScale().x, c.expected, 1e-4);
    }
}

TEST_F(UITest, CameraConversionsRoundTrip) {
    struct Case {
        const char* name;
        bool orthographic;
        Vector3 position, euler;
        Rect viewport;
    };
    const Case cameras[] = {
        {"perspective at the origin", false, {0, 0, 0}, {0, 0, 0}, {0, 0, 1, 1}},
        {"perspective turned and moved", false, {3, 10, -8}, {30, 45, 10}, {0, 0, 1, 1}},
        {"orthographic turned", true, {-2, 5, 1}, {90, 0, 0}, {0, 0, 1, 1}},
        {"perspective in a corner of the screen", false, {1, 2, 3}, {0, -20, 0}, {0.5f, 0.25f, 0.5f, 0.5f}},
    };
    // Points in the camera's own space, with z as the distance ahead. Some lie far to the side,
    // such as 12 up at depth 3, about 76 degrees above the axis: a conversion must not clamp to
    // the edge of the view, or the way back would miss the point.
    const Vector3 points[] = {{0, 0, 10}, {4, -3, 25}, {-7, 12, 3}, {100, 50, 400}};
    for (const Case& c : cameras) {
        Scene::ResetCurrent();
        GameObject* g = scene().CreateGameObject("Cam");
        auto* cam = g->AddComponent<Camera>();
        cam->orthographic = c.orthographic;
        cam->rect = c.viewport;
        g->transform()->SetPosition(c.position);
        g->transform()->SetEulerAngles(c.euler);
        for (Vector3 local : points) {
            Vector3 world = g->transform()->TransformPoint(local);
            // The z of a screen or viewport point carries the depth. Without it a pixel stands for
            // a whole line in the world, so the way back needs the same z that came out here.
            Vector3 screen = cam->WorldToScreenPoint(world);
            EXPECT_NEAR(screen.z, local.z, 1e-3) << c.name;   // distance in front of the camera
            EXPECT_TRUE(Near(cam->ScreenToWorldPoint(screen), world, 2e-3f)) << c.name;
            Vector3 vp = cam->WorldToViewportPoint(world);
            EXPECT_TRUE(Near(cam->ViewportToWorldPoint(vp), world, 2e-3f)) << c.name;
            EXPECT_TRUE(Near(cam->ViewportToScreenPoint(vp), screen, 1e-2f)) << c.name;
            // The tolerances follow the units: pixels run into the thousands, viewport coordinates
            // from 0 to 1 across the camera's part of the screen, hence the much tighter bound
            // here.
            EXPECT_TRUE(Near(cam->ScreenToViewportPoint(screen), vp, 1e-5f)) << c.name;
        }
        // A point straight ahead lands in the middle of the camera's part of the screen.
        Vector3 ahead = cam->WorldToScreenPoint(g->transform()->TransformPoint(Vector3(0, 0, 5)));
        // For the camera in the corner, the viewport 0.5, 0.25, 0.5, 0.5 becomes x 500 to 1000 and
        // y 500 to 1500 in pixels, so a point straight ahead lands at (750, 1000) and not at the
        // centre of the screen.
        Rect pr = cam->pixelRect();
        EXPECT_TRUE(Near(ahead, Vector3(pr.center().x, pr.center().y, 5), 1e-2f)) << c.name;
    }
}

TEST_F(UITest, CameraProjectionMatchesItsFieldOfView) {
    GameObject* g = scene().CreateGameObject("Cam");
    auto* cam = g->AddComponent<Camera>();
    cam->fieldOfView = 90;   // at depth d the view is 2d high
    // The top edge at depth 10 is 10 up; the right edge is 10 x aspect (0.5) to the right; y grows upwards.
    EXPECT_TRUE(Near(cam->WorldToScreenPoint(Vector3(0, 10, 10)), Vector3(500, 2000, 10), 1e-2f));
    EXPECT_TRUE(Near(cam->WorldToScreenPoint(Vector3(5, 0, 10)), Vector3(1000, 1000, 10), 1e-2f));
    EXPECT_TRUE(Near(cam->WorldToViewportPoint(Vector3(-5, -10, 10)), Vector3(0, 0, 10), 1e-5f));

    cam->orthographic = true;
    cam->orthographicSize = 4;   // 8 high, 4 wide
    EXPECT_TRUE(Near(cam->WorldToScreenPoint(Vector3(2, 4, 7)), Vector3(1000, 2000, 7), 1e-2f));
    EXPECT_TRUE(Near(cam->ScreenToWorldPoint(Vector3(0, 0, 3)), Vector3(-2, -4, 3), 1e-4f));

    // The pixel rectangle is stored as shares of the screen: 500 of 1000 is 0.5 and 500 of 2000 is
    // 0.25. The aspect then follows the camera's own part, 500 to 500, instead of the screen's
    // 0.5.
    cam->SetPixelRect(Rect(0, 0, 500, 500));
    EXPECT_TRUE(cam->rect == Rect(0, 0, 0.5f, 0.25f));
    EXPECT_FLOAT_EQ(cam->aspect(), 1);
    EXPECT_EQ(cam->pixelWidth(), 500);
}

TEST_F(UITest, MainCameraIsTheEnabledTaggedOne) {
    EXPECT_EQ(Camera::main(), nullptr);
    GameObject* other = scene().CreateGameObject("Other");
    other->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), nullptr);   // untagged
    GameObject* a = scene().CreateGameObject("A");
    a->tag = "MainCamera";
    auto* camA = a->AddComponent<Camera>();
    GameObject* b = scene().CreateGameObject("B");
    b->tag = "MainCamera";
    auto* camB = b->AddComponent<Camera>();
    // Both cameras now qualify and the one made first is returned. Disabling the component or
    // deactivating its object takes a camera out of the choice, and with none left the answer is
    // null.
    EXPECT_EQ(Camera::main(), camA);
    camA->SetEnabled(false);
    EXPECT_EQ(Camera::main(), camB);
    b->SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
}

TEST_F(UITest, CameraCanvasSitsInFrontOfItsCamera) {
    GameObject* camObj = scene().CreateGameObject("UICamera");
    auto* cam = camObj->AddComponent<Camera>();
    cam->orthographic = true;
    cam->orthographicSize = 10;
    camObj->transform()->SetPosition(Vector3(0, 50, 0));
    GameObject* g = OverlayCanvas();
    auto* canvas = g->GetComponent<Canvas>();
    canvas->renderMode = RenderMode::ScreenSpaceCamera;
    canvas->worldCamera = cam;
    canvas->planeDistance = 20;
    auto* button = Ui("Button", g)->GetComponent<RectTransform>();
    // An orthographic size of 10 shows 20 units over 2000 pixels, so a canvas unit, one pixel
    // here, is 0.01 in the world. The button is expected at (2.5, 45, 20): 250 to the right and
    // 500 down from the camera's axis at y = 50.
    button->SetAnchoredPosition(Vector2(250, -500));
    // No frame has run since the mode, camera and distance were assigned, so the placement is
    // asked for directly. Positions read before this would not take them into account.
    canvas->UpdatePlacement();

    // Screen points of elements agree with the camera's own conversion.
    Vector3 world = button->transform()->position();
    EXPECT_NEAR(world.z, 20, 1e-3);
    EXPECT_TRUE(Near(cam->WorldToScreenPoint(world), Vector3(750, 500, 20), 1e-2f));
    Rect r;
    ASSERT_TRUE(UI::ScreenRect(button, r));
    EXPECT_TRUE(Near(Vector3(r.center()), Vector3(750, 500, 0), 1e-2f));
    // The default width of 100 canvas units comes out as 100 pixels, since the canvas is scaled to
    // fill the camera's view exactly.
    EXPECT_NEAR(r.width, 100, 1e-2);
}

// A camera canvas placed again finds its camera, the screen, its rectangle and the transforms above as they
// are now: after each change the frame's placement leaves what a canvas placed for the first time then gets.
TEST_F(UITest, ACameraCanvasIsPlacedAgainWhenAnythingItReadsChanged) {
    GameObject* camObj = scene().CreateGameObject("UICamera");
    auto* cam = camObj->AddComponent<Camera>();
    cam->orthographic = true;
    cam->orthographicSize = 10;
    camObj->transform()->SetPosition(Vector3(0, 50, 0));
    GameObject* top = scene().CreateGameObject("UI");
    GameObject* holder = scene().CreateGameObject("Holder", top->transform());
    // Makes and places a canvas in one go. It serves for the canvas under test and, after each
    // step, for the fresh one it is compared with, so that both start from the same settings.
    auto camera = [&](GameObject* parent) {
        GameObject* g = Ui("Canvas", parent);
        auto* c = g->AddComponent<Canvas>();
        c->renderMode = RenderMode::ScreenSpaceCamera;
        c->worldCamera = cam;
        c->planeDistance = 20;
        c->UpdatePlacement();
        return c;
    };
    Canvas* canvas = camera(holder);
    // Exact on purpose: a placement that is skipped or repeated must leave the very same floats as
    // a first one, so a tolerance would hide a small drift.
    auto same = [](const Vector3& a, const Vector3& b) { return a.x == b.x && a.y == b.y && a.z == b.z; };
    struct Step {
        const char* what;
        std::function<void()> change;
    };
    // Steps are not undone, so each one is applied to the camera, screen and parents as the
    // earlier ones left them. The first changes nothing and checks that a repeated placement
    // leaves the values as they were.
    const Step steps[] = {
        {"nothing", [] {}},
        {"camera moved", [&] { camObj->transform()->SetPosition(Vector3(3, 51, -2)); }},
        {"camera turned", [&] { camObj->transform()->SetRotation(Quaternion::Euler(10, 20, 0)); }},
        {"camera zoomed", [&] { cam->orthographicSize = 12; }},
        {"camera's part of the screen", [&] { cam->rect = Rect(0, 0, 0.5f, 1); }},
        {"camera's aspect set", [&] { cam->SetAspect(3); }},
        {"perspective", [&] {
             cam->orthographic = false;
             cam->fieldOfView = 50;
         }},
        {"plane distance", [&] { canvas->planeDistance = 35; }},
        {"screen", [&] { DeviceInfo::SetResolution(1200, 1800, true); }},
        {"scale factor", [&] { canvas->scaleFactor = 2; }},
        {"rectangle resized by hand", [&] { canvas->GetComponent<RectTransform>()->sizeDelta = Vector2(5, 5); }},
        {"canvas moved by hand", [&] { canvas->transform()->SetLocalPosition(Vector3(1, 2, 3)); }},
        {"canvas turned by hand", [&] { canvas->transform()->SetLocalRotation(Quaternion::Euler(0, 0, 30)); }},
        {"parent moved", [&] { holder->transform()->SetLocalPosition(Vector3(-4, 0, 7)); }},
        {"top turned and scaled", [&] {
             top->transform()->SetLocalRotation(Quaternion::Euler(0, 15, 0));
             top->transform()->SetLocalScale(Vector3(2, 2, 2));
         }},
        {"another parent", [&] { canvas->transform()->SetParent(top->transform(), false); }},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        // The canvas under test is placed by the frame alone. Calling UpdatePlacement on it here
        // would hide a change that the frame fails to notice.
        Frames(1);
        // The parent is read now, since the last step changes it. Local values can be compared
        // only between canvases under the same parent.
        Canvas* fresh = camera(canvas->transform()->parent()->gameObject());
        // Distance and scale factor are settings that some steps change on the tested canvas, so
        // the fresh one must take them over. The size and the local pose are not copied: placement
        // has to overwrite them, including what a step set by hand.
        fresh->planeDistance = canvas->planeDistance;
        fresh->scaleFactor = canvas->scaleFactor;
        fresh->UpdatePlacement();
        const Transform* a = canvas->transform();
        const Transform* b = fresh->transform();
        EXPECT_TRUE(same(a->localPosition(), b->localPosition()));
        EXPECT_TRUE(same(a->localScale(), b->localScale()));
        const Quaternion qa = a->localRotation(), qb = b->localRotation();
        EXPECT_TRUE(qa.x == qb.x && qa.y == qb.y && qa.z == qb.z && qa.w == qb.w);
        EXPECT_EQ(canvas->GetComponent<RectTransform>()->sizeDelta, fresh->GetComponent<RectTransform>()->sizeDelta);
        // It goes at the end of the frame that the next step runs, so the copies do not pile up
        // under the parent.
        Destroy(fresh->gameObject());
    }
}

TEST_F(UITest, RaycastFindsTheTopmostCatchingGraphic) {
    GameObject* canvas = OverlayCanvas();
    GameObject* back = Ui("Back", canvas);
    back->AddComponent<Image>();
    back->GetComponent<RectTransform>()->sizeDelta = Vector2(400, 400);
    GameObject* front = Ui("Front", canvas);
    front->AddComponent<Image>();
    GameObject* label = Ui("Label", front);
    label->AddComponent<TextMesh>()->SetRaycastTarget(false);
    GameObject* popup = OverlayCanvas("Popups");
    popup->GetComponent<Canvas>()->sortingOrder = 5;
    GameObject* cover = Ui("Cover", popup);
    cover->AddComponent<RawImage>();
    auto* group = cover->AddComponent<CanvasGroup>();

    Vector2 centre(500, 1000);
    // Topmost first: the popup canvas wins by its sorting order, and within one canvas later
    // siblings lie above earlier ones. Label covers the point too but is not a raycast target, so
    // it is missing from the list.
    EXPECT_EQ(UI::RaycastAll(centre), (std::vector<GameObject*>{cover, front, back}));
    group->blocksRaycasts = false;
    EXPECT_EQ(UI::RaycastAll(centre), (std::vector<GameObject*>{front, back}));
    front->transform()->SetAsFirstSibling();   // now drawn under Back
    EXPECT_EQ(UI::RaycastAll(centre), (std::vector<GameObject*>{back, front}));
    // Back is 400 wide and reaches from 300 to 700, while Front keeps the default 100 and ends at
    // 550, so x = 650 hits Back alone.
    EXPECT_EQ(UI::RaycastAll(Vector2(500 + 150, 1000)), (std::vector<GameObject*>{back}));
    EXPECT_TRUE(UI::RaycastAll(Vector2(10, 10)).empty());
    back->GetComponent<Image>()->SetEnabled(false);
    EXPECT_EQ(UI::RaycastAll(centre), (std::vector<GameObject*>{front}));

    // Input asks the interface once a canvas exists.
    Input::MouseMove(Vector2(10, 10));
    Input::NextFrame();
    EXPECT_FALSE(Input::IsPointerOverUI());
    Input::TouchDown(0, centre);
    Input::NextFrame();
    EXPECT_TRUE(Input::IsPointerOverUI());
}

TEST_F(UITest, ThePointerTestSeesOnlyGraphicsThatCatchATapNow) {
    GameObject* canvas = OverlayCanvas();
    GameObject* button = Ui("Button", canvas);
    button->AddComponent<Image>();
    GameObject* hint = Ui("Hint", canvas);
    hint->AddComponent<Image>()->SetRaycastTarget(false);
    const Vector2 centre(500, 1000);
    struct Step {
        const char* what;
        std::function<void()> act;
        bool over;
    };
    auto* group = canvas->AddComponent<CanvasGroup>();
    // Each step works on the state left by the one before. The vector is a temporary, but the
    // range-based loop keeps it alive to its end, and the captured objects outlive the loop.
    for (const Step& s : std::vector<Step>{
             {"shown", [] {}, true},
             {"hidden", [&] { button->SetActive(false); }, false},
             {"shown again", [&] { button->SetActive(true); }, true},
             {"taps let through", [&] { group->blocksRaycasts = false; }, false},
             {"taps caught", [&] { group->blocksRaycasts = true; }, true},
             {"no longer a target", [&] { button->GetComponent<Image>()->SetRaycastTarget(false); }, false},
             {"the hint made one", [&] { hint->GetComponent<Image>()->SetRaycastTarget(true); }, true},
             {"the hint hidden", [&] { hint->SetActive(false); }, false},
             {"a target while hidden", [&] { button->GetComponent<Image>()->SetRaycastTarget(true);
                                             // The flag is set first and the object hidden right
                                             // after, so the answer stays false. Three steps later
                                             // the button is shown again without touching the
                                             // flag, and must catch the tap: the change made just
                                             // before hiding was not lost.
                                             button->SetActive(false); }, false},
             {"the hint shown", [&] { hint->SetActive(true); }, true},
             {"the hint disabled", [&] { hint->GetComponent<Image>()->SetEnabled(false); }, false},
             {"shown, a target since", [&] { button->SetActive(true); }, true},
             // Doomed, it stays whole until the frame's end.
             {"destroyed", [&] { Destroy(button); }, true}}) {
        SCOPED_TRACE(s.what);
        s.act();
        EXPECT_EQ(UI::IsPointerOverUI(centre), s.over);
        // The yes-or-no question and the full list are separate calls that must agree after every
        // step. A change noticed by one and not by the other fails here, even where the expected
        // answer is met.
        EXPECT_EQ(UI::IsPointerOverUI(centre), !UI::RaycastAll(centre).empty());
    }
    Frames(1);   // the destroyed button goes
    EXPECT_FALSE(UI::IsPointerOverUI(centre));
}

// The interface keeps what its objects hold between passes; each change of parents or components is seen.
TEST_F(UITest, ThePointerTestFollowsNewParentsAndComponents) {
    GameObject* canvas = OverlayCanvas();
    GameObject* panel = Ui("Panel", canvas);
    GameObject* other = Ui("Other", canvas);
    GameObject* button = Ui("Button", panel);
    button->AddComponent<Image>();
    const Vector2 centre(500, 1000);
    // Kept outside the table because one step adds the group and a later one destroys it.
    CanvasGroup* added = nullptr;
    struct Step {
        const char* what;
        std::function<void()> act;
        bool over;
    };
    for (const Step& s : std::vector<Step>{
             {"under its panel", [] {}, true},
             {"a group letting taps through added to the panel",
              [&] {
                  added = panel->AddComponent<CanvasGroup>();
                  added->blocksRaycasts = false;
              },
              false},
             {"moved to a panel without a group", [&] { button->transform()->SetParent(other->transform(), false); }, true},
             {"a second group on that panel lets taps through",
              [&] {
                  // Two groups on one object: the first keeps its default and would catch the tap,
                  // the second lets it through. The tap is lost, so looking at just the first
                  // group on an object would give the wrong answer.
                  other->AddComponent<CanvasGroup>();
                  other->AddComponent<CanvasGroup>()->blocksRaycasts = false;
              },
              false},
             {"back under its panel, whose group is gone",
              [&] {
                  button->transform()->SetParent(panel->transform(), false);
                  // Destroying takes effect at the end of a frame. Without the frame below, the
                  // group would still be there when the point is asked about and would go on
                  // letting taps through.
                  Destroy(added);
                  Frames(1);
              },
              true},
             {"out of every canvas", [&] { button->transform()->SetParent(nullptr, false); }, false},
             {"a canvas of its own", [&] { button->AddComponent<Canvas>(); }, true},
             {"its rectangle gone",
              [&] {
                  // The button keeps its Image and its Canvas, so the missing rectangle alone
                  // takes it out of the test. The next step adds a new one and the button is found
                  // again, with nothing else changed.
                  Destroy(button->GetComponent<RectTransform>());
                  Frames(1);
              },
              false},
             {"a new rectangle", [&] { button->AddComponent<RectTransform>(); }, true}}) {
        SCOPED_TRACE(s.what);
        s.act();
        EXPECT_EQ(UI::IsPointerOverUI(centre), s.over);
        EXPECT_EQ(UI::IsPointerOverUI(centre), !UI::RaycastAll(centre).empty());
    }
}

// A pass works each shared parent out once; the next pass must see every change made since.
TEST_F(UITest, EachPointerPassSeesTheSizesAndScreenOfNow) {
    GameObject* canvas = OverlayCanvas();   // 1000 x 2000 pixels
    GameObject* panel = Ui("Panel", canvas);
    auto* prt = panel->GetComponent<RectTransform>();
    prt->sizeDelta = Vector2(400, 400);
    // Both fill the panel; the first, asked first, sits far off to the side and never holds the point.
    auto filling = [&](const char* name, float x) {
        GameObject* g = Ui(name, panel);
        auto* rt = g->GetComponent<RectTransform>();
        rt->anchorMin = Vector2(0, 0);
        rt->anchorMax = Vector2(1, 1);
        rt->sizeDelta = Vector2(0, 0);
        rt->transform()->SetLocalPosition(Vector3(x, 0, 0));
        g->AddComponent<Image>();
        return g;
    };
    // Its centre stays 2000 left of the panel's, so at none of the sizes below does it reach the
    // point. It still makes a pass work out the panel's size before Middle asks for the same one.
    filling("Aside", -2000);
    GameObject* middle = filling("Middle", 0);
    GameObject* popup = OverlayCanvas("Popups");
    GameObject* cover = Ui("Cover", popup);
    cover->GetComponent<RectTransform>()->sizeDelta = Vector2(10, 10);
    cover->transform()->SetLocalPosition(Vector3(500, 0, 0));   // right edge, beside the point
    cover->AddComponent<Image>();
    const Vector2 point(650, 1000);   // 150 right of the centre
    struct Step {
        const char* what;
        std::function<void()> act;
        bool over;
    };
    // The point is 150 right of the centre. A panel 400 wide reaches 200 to each side and holds
    // it, one 200 wide reaches 100 and does not. Middle takes its size from the panel, so a size
    // remembered from an earlier pass shows up at once.
    for (const Step& s : std::vector<Step>{
             {"inside the panel", [] {}, true},
             {"the panel narrowed", [&] { prt->sizeDelta = Vector2(200, 400); }, false},
             {"widened again", [&] { prt->sizeDelta = Vector2(400, 400); }, true},
             {"the panel stretched to its canvas", [&] {
                  // Now the width depends on the canvas: 1000 - 900 = 100, from 450 to 550, which
                  // misses the point. On the 1300 wide screen of the next step it is 400 around
                  // the new centre 650, which holds it.
                  prt->anchorMin = Vector2(0, 0);
                  prt->anchorMax = Vector2(1, 1);
                  prt->sizeDelta = Vector2(-900, 0);
              }, false},
             {"a wider screen", [&] { DeviceInfo::SetResolution(1300, 2000, true); }, true},
             {"the panel moved aside, with a canvas of its own", [&] {
                  // The panel's centre moves from 650 to 250, so it covers 50 to 450. If the added
                  // canvas were sized to the screen like a root one, Middle would be 1300 wide and
                  // cover the point.
                  panel->transform()->SetLocalPosition(Vector3(-400, 0, 0));
                  panel->AddComponent<Canvas>();   // not a root: its size is still the panel's
              }, false},
             {"the panel shrunk away and the cover put in the middle", [&] {
                  cover->transform()->SetLocalPosition(Vector3(0, 0, 0));
                  DeviceInfo::SetResolution(1000, 2000, true);
                  // The stretched width becomes 1000 - 1000 = 0, which leaves nothing of Middle to
                  // hit. The cover is at the centre now but just 10 wide, 495 to 505, so the point
                  // is free.
                  prt->sizeDelta = Vector2(-1000, 0);
              }, false},
             {"the other canvas grown over the point", [&] {
                  // The cover then reaches from 300 to 700 and, 10 high, from 995 to 1005, so it
                  // holds (650, 1000) narrowly in height.
                  cover->GetComponent<RectTransform>()->sizeDelta = Vector2(400, 10);
              }, true},
             {"the cover letting taps through", [&] { cover->AddComponent<CanvasGroup>()->blocksRaycasts = false; },
              false},
             {"the middle one moved under the other canvas, which it fills", [&] {
                  // Middle keeps its stretched anchors and zero sizeDelta, so its size is now that
                  // of the popup canvas, the full screen. The group added in the step before sits
                  // on Cover, a sibling, and does not affect it.
                  middle->transform()->SetParent(popup->transform(), false);
              }, true}}) {
        SCOPED_TRACE(s.what);
        s.act();
        EXPECT_EQ(UI::IsPointerOverUI(point), s.over);
        EXPECT_EQ(UI::IsPointerOverUI(point), !UI::RaycastAll(point).empty());
    }
}

TEST_F(UITest, LayoutGroupsLineUpTheirActiveChildren) {
    GameObject* canvas = OverlayCanvas();
    GameObject* row = Ui("Row", canvas);
    row->GetComponent<RectTransform>()->sizeDelta = Vector2(1000, 200);
    auto* layout = row->AddComponent<HorizontalLayoutGroup>();
    layout->spacing = 20;
    // The order is left, right, top, bottom: 10 units before the first item and 5 above the row.
    layout->padding = RectOffset{10, 0, 5, 0};
    std::vector<RectTransform*> items;
    for (int i = 0; i < 4; ++i) {
        auto* rt = Ui("Item" + std::to_string(i), row)->GetComponent<RectTransform>();
        rt->sizeDelta = Vector2(300, 100);
        items.push_back(rt);
    }
    // An inactive child takes neither width nor spacing, so the fourth item moves into the third
    // place: 10 + 300 + 20 + 300 + 20 puts its left edge at 650 and its centre at 800.
    items[2]->gameObject()->SetActive(false);
    items[3]->gameObject()->AddComponent<LayoutElement>()->preferredWidth = 50;   // kept at 300: width not controlled
    layout->Rebuild();
    // Centres 150 + 10 and 150 + 320 + 10 from the left edge, 50 + 5 below the top one.
    EXPECT_TRUE(items[0]->anchoredPosition() == Vector2(160, -55));
    EXPECT_TRUE(items[1]->anchoredPosition() == Vector2(480, -55));
    EXPECT_TRUE(items[3]->anchoredPosition() == Vector2(800, -55));

    // Controlling the width makes the LayoutElement count: the last item shrinks from 300 to its
    // preferred 50, while the items without such an element stay at 300.
    layout->childControlWidth = true;
    layout->childAlignment = TextAnchor::MiddleRight;
    layout->Rebuild();
    // 300 + 20 + 300 + 20 + 50 = 690 wide, flush right in 990 of room, centred in the 195 below the padding.
    EXPECT_FLOAT_EQ(items[3]->rect().width, 50);
    EXPECT_TRUE(items[3]->anchoredPosition() == Vector2(1000 - 25, -(5 + 97.5f)));
    // The 990 of room less the 690 used leaves 300, which right alignment puts before the first
    // item: its left edge is at 310 and its centre at 460.
    EXPECT_TRUE(items[0]->anchoredPosition() == Vector2(10 + 300 + 150, -(5 + 97.5f)));

    GameObject* column = Ui("Column", canvas);
    auto* vertical = column->AddComponent<VerticalLayoutGroup>();
    vertical->spacing = 10;
    vertical->childControlHeight = true;
    auto* a = Ui("A", column)->GetComponent<RectTransform>();
    auto* b = Ui("B", column)->GetComponent<RectTransform>();
    a->gameObject()->AddComponent<LayoutElement>()->minHeight = 150;
    // Here the frame does the layout, without a call to Rebuild. A's minimum raises its height
    // from 100 to 150, while B has no LayoutElement and keeps 100, so its centre lies 150 + 10 +
    // 50 = 210 below the top.
    Frames(1);
    EXPECT_FLOAT_EQ(a->rect().height, 150);
    EXPECT_TRUE(b->anchoredPosition() == Vector2(50, -(150 + 10 + 50)));
}

TEST_F(UITest, ScrollViewMovesByDragsAndGlidesOn) {
    GameObject* canvas = OverlayCanvas();
    GameObject* view = Ui("Scroll", canvas);
    view->GetComponent<RectTransform>()->sizeDelta = Vector2(400, 400);
    auto* scroll = view->AddComponent<ScrollRect>();
    auto* content = Ui("Content", view)->GetComponent<RectTransform>();
    content->sizeDelta = Vector2(1200, 400);
    content->pivot = Vector2(0, 0.5f);
    // The content's pivot is on its left edge and its anchor in the middle of the view, so -200 is
    // half of the view's width. The room to scroll is 1200 - 400 = 800, and a normalized position
    // n puts the content at -200 - 800 x n.
    content->SetAnchoredPosition(Vector2(-200, 0));   // left edges aligned
    scroll->content = content;
    scroll->vertical = false;

    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 0, 1e-5);
    scroll->SetHorizontalNormalizedPosition(1);
    EXPECT_NEAR(content->anchoredPosition().x, -200 - 800, 1e-3);
    scroll->SetHorizontalNormalizedPosition(0.25f);
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 0.25f, 1e-5);
    EXPECT_NEAR(content->anchoredPosition().x, -400, 1e-3);

    // Drag left 30 pixels a frame, then let go: the content glides on, slowing, and stops at the end.
    Frames(1);
    ASSERT_TRUE(UI::BeginDrag("Canvas/Scroll"));
    for (int i = 0; i < 10; ++i) {
        // The vertical part must have no effect, since that direction is turned off. A frame
        // follows each drag, because speed needs time to pass between moves. Ten drags bring the
        // content from -400 to -700.
        UI::Drag("Canvas/Scroll", Vector2(-30, 50));
        Frames(1);
    }
    EXPECT_TRUE(UI::EndDrag("Canvas/Scroll"));
    EXPECT_NEAR(content->anchoredPosition().x, -700, 1e-3);   // y locked
    EXPECT_NEAR(content->anchoredPosition().y, 0, 1e-3);
    // The speed is per second, not per frame, so 30 pixels a frame makes a large number. It is
    // negative because the content moves left.
    EXPECT_LT(scroll->velocity.x, -1000);
    float before = content->anchoredPosition().x;
    Frames(1);
    EXPECT_LT(content->anchoredPosition().x, before);
    Frames(120);
    EXPECT_NEAR(content->anchoredPosition().x, -1000, 1e-3);   // the right end, not past it
    EXPECT_EQ(scroll->velocity.x, 0);

    // Without inertia nothing glides.
    scroll->inertia = false;
    scroll->SetHorizontalNormalizedPosition(0.5f);
    // A speed set by hand stands in for a drag that was let go. With inertia off the frames clear
    // it, and the content stays at -200 - 400 = -600.
    scroll->velocity = Vector2(-500, 0);
    Frames(5);
    EXPECT_NEAR(content->anchoredPosition().x, -600, 1e-3);
    EXPECT_EQ(scroll->velocity.x, 0);
}

TEST_F(UITest, ElementsReadTheirFieldsFromDescriptions) {
    LogCapture log;
    GameObject* g = Build(R"({ "name": "Canvas", "components": [
        { "type": "RectTransform" },
        { "type": "Canvas", "fields": { "renderMode": "ScreenSpaceCamera", "planeDistance": 5, "sortingOrder": 3 } },
        { "type": "CanvasScaler", "fields": { "uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [1080, 1920],
                                              "matchWidthOrHeight": 1 } },
        { "type": "CanvasGroup", "fields": { "alpha": 0, "interactable": false, "blocksRaycasts": false } },
        { "type": "Text", "fields": { "text": "Hi", "fontSize": 33, "alignment": "MiddleCenter",
                                      "resizeTextForBestFit": true } },
        { "type": "TextMesh", "fields": { "text": "Go", "fontSize": 40.5, "font": "Bold" } },
        { "type": "RawImage", "fields": { "texture": "Thumb", "uvRect": { "x": 0.5, "width": 3 } } },
        { "type": "Image", "fields": { "type": "Filled", "fillAmount": 0.25, "raycastTarget": false } },
        { "type": "Camera", "fields": { "orthographic": true, "orthographicSize": 7,
                                        "rect": { "width": 0.5, "height": 1 } } },
        { "type": "ScrollRect", "fields": { "movementType": "Clamped", "inertia": false, "content": "Panel" } } ],
      "children": [{ "name": "Panel", "components": [
        { "type": "RectTransform", "fields": { "anchorMin": [0, 0], "anchorMax": [1, 0.5], "pivot": [0, 1] } },
        { "type": "HorizontalLayoutGroup", "fields": { "spacing": 20, "padding": { "left": 4 },
                                                       "childAlignment": "LowerRight" } },
        { "type": "LayoutElement", "fields": { "minHeight": 120 } } ] }] })");
    ASSERT_TRUE(g);
    EXPECT_TRUE(log.Entries().empty()) << Joined(log);
    auto* rt = scene().FindByPath("Canvas/Panel")->GetComponent<RectTransform>();
    EXPECT_TRUE(rt->anchorMax == Vector2(1, 0.5f));
    EXPECT_TRUE(rt->pivot == Vector2(0, 1));
    auto* canvas = g->GetComponent<Canvas>();
    EXPECT_EQ(canvas->renderMode, RenderMode::ScreenSpaceCamera);
    EXPECT_EQ(canvas->sortingOrder, 3);
    EXPECT_TRUE(g->GetComponent<CanvasScaler>()->referenceResolution == Vector2(1080, 1920));
    EXPECT_FALSE(g->GetComponent<CanvasGroup>()->blocksRaycasts);
    auto* text = g->GetComponent<Text>();
    EXPECT_EQ(text->fontSize, 33);
    EXPECT_EQ(text->alignment, TextAnchor::MiddleCenter);
    EXPECT_TRUE(text->resizeTextForBestFit);
    EXPECT_FLOAT_EQ(g->GetComponent<TextMesh>()->fontSize, 40.5f);
    EXPECT_EQ(g->GetComponent<TextMesh>()->font, "Bold");
    // A rectangle may be given in part: y and height are missing from the description and keep
    // their defaults, 0 and 1. In the same way the camera's rect below leaves out x and y, and the
    // padding gives just its left side.
    EXPECT_TRUE(g->GetComponent<RawImage>()->uvRect == Rect(0.5f, 0, 3, 1));
    EXPECT_EQ(g->GetComponent<Image>()->type, Image::Type::Filled);
    EXPECT_FALSE(g->GetComponent<Image>()->raycastTarget());
    EXPECT_TRUE(g->GetComponent<Camera>()->rect == Rect(0, 0, 0.5f, 1));
    auto* layout = rt->GetComponent<HorizontalLayoutGroup>();
    EXPECT_EQ(layout->childAlignment, TextAnchor::LowerRight);
    EXPECT_EQ(layout->padding.left, 4);
    EXPECT_FLOAT_EQ(rt->GetComponent<LayoutElement>()->minHeight, 120);
    // The description names the content by the text "Panel", a child listed after the component
    // that refers to it. It has to end up as that child's RectTransform, not merely as its object.
    EXPECT_EQ(g->GetComponent<ScrollRect>()->content.get(), rt);

    // A bad value is logged and keeps the default.
    log.Clear();
    GameObject* bad =
        Build(R"({ "name": "Bad", "components": [{ "type": "Text", "fields": { "fontSize": "big" } }] })");
    // The object and its component are still made. The field alone is skipped, and the error names
    // it, so that the mistake can be found in the description.
    EXPECT_EQ(bad->GetComponent<Text>()->fontSize, 14);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "fontSize")) << Joined(log);
}

TEST_F(UITest, OpenUrlOpensOnlyWebAndStoreAddresses) {
    // An address and whether it may be opened. The scheme decides, in either case of letters, but
    // it is not enough by itself: one with nothing after it is refused, as are an empty text and a
    // bare host name.
    struct Case {
        const char* url;
        bool opened;
    };
    const Case cases[] = {{"https://example.com/privacy", true},
                          {"http://example.com", true},
                          {"HTTPS://EXAMPLE.COM", true},
                          {"market://details?id=com.havlok.game", true},
                          {"itms-apps://itunes.example.com/app/id1", true},
                          {"file:///etc/passwd", false},
                          {"javascript:alert(1)", false},
                          {"mailto:someone@example.com", false},
                          {"https://", false},
                          {"", false},
                          {"example.com", false}};
    for (const Case& c : cases) {
        // Both lists are static and grow with each call, so they are emptied before each case; the
        // checks below expect exactly one request and at most one opening.
        Application::requestedURLs.clear();
        Application::openedURLs.clear();
        LogCapture log;
        Application::OpenURL(c.url);
        // Requests are recorded before or regardless of the verdict, so a refused address is
        // listed here too, the empty one included. The list of opened addresses is what tells the
        // two outcomes apart.
        EXPECT_EQ(Application::requestedURLs, (std::vector<std::string>{c.url}));
        EXPECT_EQ(Application::openedURLs.size(), c.opened ? 1u : 0u) << c.url;
        // Compared as equal truth values, so it checks both ways: a refusal must be logged, and an
        // address that was opened must not cause that warning.
        EXPECT_EQ(log.Contains(LogLevel::Warning, "refused to open"), !c.opened) << c.url;
    }
}

}  // namespace
