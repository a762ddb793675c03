/*
 * Tests how JSON descriptions become game objects, through templates copied by Instantiate and
 * through scene files read by SceneLoader. The component types at the top describe their fields
 * and methods by name, and the registration macros tie them to the type names used in the JSON.
 * The fixture writes the JSON into a temporary folder and makes that folder the template root; a
 * test then loads, copies and compares the resulting components with the values it wrote. Log
 * output is captured alongside, since bad input is expected to be reported there while the rest of
 * the object still loads.
 */
#include <array>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "EngineFixture.h"
#include "engine/AnimationCurve.h"
#include "engine/Color.h"
#include "engine/ComponentRegistry.h"
#include "engine/Log.h"
#include "engine/SceneLoader.h"
#include "engine/Template.h"
#include "engine/Transform.h"

using namespace engine;

namespace {

// The values matter as well as the names: the JSON sets one field with the number 1 and another
// with the name "Run", and both must give Run.
enum class Mode { Walk, Run };

// A nested value with its own field table. speed defaults to 1 and not 0, so a test can tell a
// field that was left alone from one that was zeroed.
struct Stats {
    float speed = 1;
    int hits = 0;
    static void Describe(Fields<Stats>& f) {
        f.Field("speed", &Stats::speed);
        f.Field("hits", &Stats::hits);
    }
};

class TmplPart : public Component {
public:
    int id = 0;
    static void Describe(Fields<TmplPart>& f) { f.Field("id", &TmplPart::id); }
};

// Holds what derived components should inherit through the field table: one field and one callable
// method. calls has no entry in the table, so JSON cannot name it; it only records which methods
// ran.
class TmplBase : public Component {
public:
    int baseValue = 0;
    std::string calls;
    void Ping() { calls += "Ping;"; }
    static void Describe(Fields<TmplBase>& f) {
        f.Field("baseValue", &TmplBase::baseValue);
        f.Method("Ping", &TmplBase::Ping);
    }
};

// Declares no Describe of its own, so it gets its base's table.
class TmplQuiet : public TmplBase {};

// Has a field for each kind of value the tests load, from plain numbers to nested structs, lists,
// references and templates, so that one JSON object can exercise them together.
class TmplSink : public TmplBase {
public:
    bool flag = false;
    int count = 0;
    long long big = 0;
    float ratio = 0;
    double precise = 0;
    std::string text;
    Mode mode = Mode::Walk;
    Mode namedMode = Mode::Walk;
    Vector2 v2;
    Vector3 v3;
    Quaternion q;
    Color color;
    Color hex;
    AnimationCurve curve;
    std::vector<int> ints;
    std::array<float, 3> arr{};
    Stats stats;
    std::vector<Stats> statsList;
    Ref<GameObject> self, child;
    Ref<TmplPart> part;
    Ref<Transform> headT;
    Template spawn;

    // Snapshots taken in Awake, to show what was already filled in at that moment. The -1 differs
    // from count's default of 0, so "Awake never ran" and "Awake ran before the fields were set"
    // give different results.
    int countAtAwake = -1;
    GameObject* childAtAwake = nullptr;
    void Awake() override {
        countAtAwake = count;
        childAtAwake = child.get();
    }
    void Say(const std::string& s) { calls += "Say:" + s + ";"; }
    void Add(int n) { calls += "Add:" + std::to_string(n) + ";"; }

    static void Describe(Fields<TmplSink>& f) {
        // This Describe hides the base's version, so the base table has to be pulled in by hand.
        // Without this call "baseValue" and "Ping" would be unknown on a TmplSink.
        f.Base<TmplBase>();
        f.Field("flag", &TmplSink::flag).Field("count", &TmplSink::count).Field("big", &TmplSink::big);
        f.Field("ratio", &TmplSink::ratio).Field("precise", &TmplSink::precise).Field("text", &TmplSink::text);
        f.Field("mode", &TmplSink::mode);
        // The name list is what lets JSON say "Run" for this field; its names are also quoted in
        // the error for an unknown one. The field above has no such list and is given a number.
        f.Field("namedMode", &TmplSink::namedMode, {{"Walk", 0}, {"Run", 1}});
        f.Field("v2", &TmplSink::v2).Field("v3", &TmplSink::v3).Field("q", &TmplSink::q);
        f.Field("color", &TmplSink::color).Field("hex", &TmplSink::hex).Field("curve", &TmplSink::curve);
        f.Field("ints", &TmplSink::ints).Field("arr", &TmplSink::arr);
        f.Field("stats", &TmplSink::stats).Field("statsList", &TmplSink::statsList);
        f.Field("self", &TmplSink::self).Field("child", &TmplSink::child);
        f.Field("part", &TmplSink::part).Field("headT", &TmplSink::headT).Field("spawn", &TmplSink::spawn);
        f.Method("Say", &TmplSink::Say).Method("Add", &TmplSink::Add);
    }
};

// Has no registration line below and no Describe, so a method call by name has no table to look
// in.
class Unregistered : public Component {};

// Records the order in which objects wake.
class TmplWake : public Component {
public:
    // Shared by all instances and kept for the life of the process, so a test that reads it must
    // clear it before loading.
    static inline std::string order;
    void Awake() override { order += gameObject()->name + ";"; }
};


// The names registered here are those the "type" keys in the JSON refer to. TmplBase is left out
// because it is used only as a base class.
HAVLOK_COMPONENT(TmplPart);
HAVLOK_COMPONENT(TmplSink);
HAVLOK_COMPONENT(TmplWake);
HAVLOK_COMPONENT_NAMED(TmplQuiet, "TmplQuiet");

// Sample values are picked to expose mix-ups: big needs more than 32 bits, v3 is given as an
// object and v2 as an array, curve mixes both key forms, and statsList leaves a field out of each
// entry. Reference paths start from the object itself: "." is Sink, "Body/Head" its grandchild.
// headT shows the short form, a bare path string.
const char* kSink = R"({
  "name": "Sink", "tag": "Enemy", "layer": 8, "position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2],
  "components": [
    { "type": "TmplSink", "fields": {
        "flag": true, "count": 3, "big": 5000000000, "ratio": 0.5, "precise": 0.25, "text": "hi",
        "mode": 1, "namedMode": "Run", "v2": [1, 2], "v3": {"x": 4, "y": 5, "z": 6}, "q": [0, 0, 90],
        "color": [1, 0, 0], "hex": "#00FF0080", "curve": [[0, 0, 0, 0], {"time": 1, "value": 2}],
        "ints": [1, 2, 3], "arr": [7, 8, 9], "stats": {"speed": 4, "hits": 2},
        "statsList": [{"speed": 6}, {"hits": 5}],
        "self": {"ref": "."}, "child": {"ref": "Body"},
        "part": {"ref": "Body/Head", "component": "TmplPart"}, "headT": "Body/Head",
        "spawn": {"template": "Units/Part"}, "baseValue": 9 } },
    { "type": "TmplQuiet", "fields": { "baseValue": 4 } }
  ],
  "children": [
    { "name": "Body", "children": [
        { "name": "Head", "active": false, "components": [{ "type": "TmplPart", "fields": { "id": 7 } }] } ] }
  ]
})";

// Gives no name, so a copy takes the last part of the template's path: "Units/Part" becomes
// "Part(Clone)".
const char* kPart = R"({ "components": [{ "type": "TmplPart", "fields": { "id": 1 } }] })";

// Turns the captured messages into failure text, so an unexpected error shows what was logged and
// not just that something was.
std::string Joined(const LogCapture& log) {
    std::string out;
    for (auto& m : log.Messages()) out += m + "\n";
    return out;
}

class TemplateTest : public EngineTest {
protected:
    std::filesystem::path dir;

    void SetUp() override {
        EngineTest::SetUp();
        // The process id and test name keep tests that run at the same time in separate processes
        // out of each other's folders.
        dir = std::filesystem::temp_directory_path() /
              ("havlok_tmpl_" + std::to_string(getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears leftovers from an earlier run that ended before its TearDown and happened to have
        // the same process id.
        std::filesystem::remove_all(dir);
        Templates::SetRoot(dir);
        Write("templates/Units/Sink.json", kSink);
        Write("templates/Units/Part.json", kPart);
    }
    // Undoes SetUp in reverse: the root is dropped first so that it no longer points at the folder
    // being deleted, and the base fixture goes last.
    void TearDown() override {
        Templates::SetRoot({});
        std::filesystem::remove_all(dir);
        EngineTest::TearDown();
    }
    // Replaces any earlier text at the same path, which lets a loop of cases reuse one file name.
    // The unnamed stream is closed when the statement ends, so a load right after sees the whole
    // text.
    void Write(const std::string& rel, const std::string& text) {
        auto p = dir / rel;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p) << text;
    }
    // Builds the path as log messages print it: the root's own folder name and then the relative
    // path, without the directories above the root.
    std::string Shown(const std::string& rel) const { return dir.filename().string() + "/" + rel; }
};

using SceneLoaderTest = TemplateTest;

TEST_F(TemplateTest, CopyReadsEveryKindAndRefersToItsOwnChildren) {
    LogCapture log;
    Template t = Template::Load("Units/Sink");
    ASSERT_TRUE(t);
    GameObject* a = Instantiate(t);
    // A second copy is needed to catch references that point at the template or at the other copy;
    // with only one, such a mistake could pass unseen.
    GameObject* b = Instantiate(t);
    ASSERT_TRUE(a && b);
    // Checked before the values, because a field that failed to load is explained by the log
    // better than by a mismatch further down.
    EXPECT_TRUE(log.Entries().empty()) << Joined(log);

    EXPECT_EQ(a->name, "Sink(Clone)");
    EXPECT_EQ(a->tag, "Enemy");
    EXPECT_EQ(a->layer, 8);
    EXPECT_TRUE(a->transform()->localPosition() == Vector3(1, 2, 3));
    EXPECT_TRUE(a->transform()->localRotation() == Quaternion::Euler(0, 90, 0));
    EXPECT_TRUE(a->transform()->localScale() == Vector3(2, 2, 2));

    auto* s = a->GetComponent<TmplSink>();
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->flag);
    EXPECT_EQ(s->count, 3);
    EXPECT_EQ(s->big, 5000000000LL);
    EXPECT_FLOAT_EQ(s->ratio, 0.5f);
    EXPECT_DOUBLE_EQ(s->precise, 0.25);
    EXPECT_EQ(s->text, "hi");
    EXPECT_EQ(s->mode, Mode::Run);
    EXPECT_EQ(s->namedMode, Mode::Run);
    EXPECT_TRUE(s->v2 == Vector2(1, 2));
    EXPECT_TRUE(s->v3 == Vector3(4, 5, 6));
    EXPECT_TRUE(s->q == Quaternion::Euler(0, 0, 90));
    EXPECT_TRUE(s->color == Color(1, 0, 0, 1));
    // The last two hex digits are alpha: 80 is 128, so 128 / 255, about 0.502.
    EXPECT_TRUE(s->hex == Color(0, 1, 0, 128 / 255.0f));
    ASSERT_EQ(s->curve.length(), 2);
    EXPECT_FLOAT_EQ(s->curve[1].time, 1);
    EXPECT_FLOAT_EQ(s->curve[1].value, 2);
    EXPECT_EQ(s->ints, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(s->arr, (std::array<float, 3>{7, 8, 9}));
    EXPECT_FLOAT_EQ(s->stats.speed, 4);
    EXPECT_EQ(s->stats.hits, 2);
    ASSERT_EQ(s->statsList.size(), 2u);
    EXPECT_FLOAT_EQ(s->statsList[0].speed, 6);
    EXPECT_EQ(s->statsList[1].hits, 5);
    EXPECT_FLOAT_EQ(s->statsList[1].speed, 1);   // not given: keeps its default
    EXPECT_EQ(s->baseValue, 9);
    EXPECT_EQ(s->spawn.path(), "Units/Part");
    EXPECT_EQ(a->GetComponent<TmplQuiet>()->baseValue, 4);

    // Each copy refers to its own objects, the inactive Head included.
    for (GameObject* copy : {a, b}) {
        auto* sink = copy->GetComponent<TmplSink>();
        Transform* body = copy->transform()->Find("Body");
        Transform* head = copy->transform()->Find("Body/Head");
        ASSERT_TRUE(body && head);
        // Head must be found although it is inactive, otherwise part and headT could not be
        // resolved.
        EXPECT_FALSE(head->gameObject()->activeSelf());
        EXPECT_EQ(sink->self.get(), copy);
        EXPECT_EQ(sink->child.get(), body->gameObject());
        EXPECT_EQ(sink->headT.get(), head);
        ASSERT_TRUE(sink->part);
        EXPECT_EQ(sink->part->gameObject(), head->gameObject());
        EXPECT_EQ(sink->part->id, 7);
        // Awake ran once the fields and references were in place.
        EXPECT_EQ(sink->countAtAwake, 3);
        EXPECT_EQ(sink->childAtAwake, body->gameObject());
    }

    // The position is in world space even though a parent is given. The parent sits at (1, 2, 3),
    // turned and scaled by 2, so reading it as a local offset would put the part elsewhere.
    GameObject* part = Instantiate(s->spawn, Vector3(0, 0, 5), Quaternion::identity, a->transform());
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(part->name, "Part(Clone)");
    EXPECT_EQ(part->GetComponent<TmplPart>()->id, 1);
    EXPECT_TRUE(part->transform()->position() == Vector3(0, 0, 5));
}

// Each mistake costs only its own value or component. The misspelt "speeed" and "postion" are
// deliberate, as unknown keys are reported too.
TEST_F(TemplateTest, BadValuesAreLoggedWithFileAndFieldAndTheRestLoads) {
    Write("templates/Units/Bad.json", R"({ "name": "Bad",
      "components": [
        { "type": "TmplSink", "fields": { "count": "three", "text": "kept", "speeed": 1,
                                          "child": {"ref": "Nowhere"}, "namedMode": "Fly", "v3": [1, 2] } },
        { "type": "NoSuchType" },
        { "type": "TmplPart", "fields": { "id": 5 } } ],
      "children": [{ "name": "Body", "postion": [0, 0, 0] }] })");
    LogCapture log;
    GameObject* go = Instantiate(Template::Load("Units/Bad"));
    ASSERT_NE(go, nullptr);

    const std::string file = Shown("templates/Units/Bad.json");
    // A message names the file, the object's path and then the field. Entries without a usable
    // type are named by their index from zero, so NoSuchType is components[1].
    for (std::string expected : {
             file + ": Bad: TmplSink.count: expected a whole number",
             file + ": Bad: TmplSink.speeed: unknown field",
             file + ": Bad: TmplSink.child: no object 'Nowhere'",
             file + ": Bad: TmplSink.namedMode: unknown name 'Fly' (one of Walk, Run)",
             file + ": Bad: TmplSink.v3: expected [x, y, z]",
             file + ": Bad: components[1]: unknown component type 'NoSuchType'",
             file + ": Bad/Body: postion: unknown key",
         })
        EXPECT_TRUE(log.Contains(LogLevel::Error, expected)) << expected;
    // The exact count shows that each mistake is reported once and that the valid values next to
    // them add no noise.
    EXPECT_EQ(log.Entries().size(), 7u);

    auto* s = go->GetComponent<TmplSink>();
    ASSERT_NE(s, nullptr);
    // The refused values leave the defaults in place: 0 for count, Walk for namedMode and an empty
    // reference for child.
    EXPECT_EQ(s->count, 0);
    EXPECT_EQ(s->text, "kept");
    EXPECT_FALSE(s->child);
    EXPECT_EQ(s->namedMode, Mode::Walk);
    EXPECT_EQ(go->GetComponent<TmplPart>()->id, 5);
    EXPECT_NE(go->transform()->Find("Body"), nullptr);
}

// Covers a missing template in three places: loaded directly, named by a field, and named by a
// child object. The last two must not stop the outer object from being built.
TEST_F(TemplateTest, MissingOrMalformedTemplateIsLoggedAndGivesNone) {
    Write("templates/Units/Outer.json", R"({ "name": "Outer",
      "components": [{ "type": "TmplSink", "fields": { "spawn": {"template": "Units/Missing"}, "count": 2 } }],
      "children": [{ "name": "Ghost", "template": "Units/Missing" }] })");
    Write("templates/Units/Broken.json", R"({ "name": "Broken", )");
    LogCapture log;

    EXPECT_FALSE(Template::Load("Units/Missing"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "missing template 'Units/Missing'"));
    EXPECT_FALSE(Template::Load("Units/Broken"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "template 'Units/Broken' is malformed"));
    // An empty template may be passed to Instantiate; the result is null.
    EXPECT_EQ(Instantiate(Template::Load("Units/Broken")), nullptr);
    // The missing template was already reported above, so the log is emptied to make the checks
    // below depend on Outer alone.
    log.Clear();

    GameObject* go = Instantiate(Template::Load("Units/Outer"));
    ASSERT_NE(go, nullptr);
    const std::string file = Shown("templates/Units/Outer.json");
    EXPECT_TRUE(log.Contains(file + ": Outer: TmplSink.spawn: missing template 'Units/Missing'"));
    EXPECT_TRUE(log.Contains(file + ": Outer/Ghost: template: missing template 'Units/Missing'"));
    auto* s = go->GetComponent<TmplSink>();
    EXPECT_FALSE(s->spawn);
    EXPECT_EQ(s->count, 2);
    // The child's own entry is enough to create it, even when the template it names cannot be
    // found.
    EXPECT_NE(go->transform()->Find("Ghost"), nullptr);
}

// Following the self-reference has to end at a limit. The object is still made, and it keeps the
// name from its own description.
TEST_F(TemplateTest, TemplateThatNamesItselfStops) {
    Write("templates/Units/Loop.json", R"({ "template": "Units/Loop", "name": "Loop" })");
    LogCapture log;
    GameObject* go = Instantiate(Template::Load("Units/Loop"));
    ASSERT_NE(go, nullptr);
    EXPECT_TRUE(log.Contains("templates nest too deep"));
    EXPECT_EQ(go->name, "Loop(Clone)");
}

TEST_F(TemplateTest, CallMethodByName) {
    auto* s = scene().CreateGameObject("m")->AddComponent<TmplSink>();
    struct Case {
        const char* method;
        MethodArg arg;
        bool called;
    };
    // Arguments are matched by kind. 2.0f reaches Add as the int 2 and is logged as "Add:2;",
    // while "two" is refused with an error and leaves no trace in calls.
    const Case cases[] = {
        {"Ping", {}, true},                       // from the base's Describe
        {"Ping", std::string("ignored"), true},   // a no-argument method ignores the argument
        {"Say", std::string("hi"), true},
        {"Add", 2.0f, true},                      // numbers convert
        {"Add", std::string("two"), false},       // a string doesn't
        {"Nope", {}, false},
    };
    LogCapture log;
    for (const Case& c : cases) EXPECT_EQ(ComponentRegistry::CallMethod(s, c.method, c.arg), c.called) << c.method;
    EXPECT_EQ(s->calls, "Ping;Ping;Say:hi;Add:2;");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "method 'Add' takes a number"));

    auto* quiet = s->gameObject()->AddComponent<TmplQuiet>();
    // TmplQuiet is reached through the Describe it inherits, so the base's method is found under
    // the derived type.
    EXPECT_TRUE(ComponentRegistry::CallMethod(quiet, "Ping"));
    EXPECT_EQ(quiet->calls, "Ping;");
    EXPECT_FALSE(ComponentRegistry::CallMethod(s->gameObject()->AddComponent<Unregistered>(), "Ping"));
}

// Follows one scene from loading to copying. Manager points into a file that main.json includes,
// and Boss lays its own values over a template, so references within an object and out of it are
// both covered.
TEST_F(SceneLoaderTest, ReferencesCrossObjectsAndFilesAndCopiesRemapThem) {
    Write("scene/main.json", R"({ "include": ["ui.json"], "objects": [
      { "name": "Manager", "components": [{ "type": "TmplSink", "fields": {
          "child": {"ref": "Canvas/Menu"}, "part": {"ref": "Canvas/Menu", "component": "TmplPart"} } }] },
      { "name": "Boss", "template": "Units/Sink", "position": [5, 0, 0],
        "components": [{ "type": "TmplSink", "fields": { "count": 10, "stats": {"hits": 1} } }],
        "children": [{ "name": "Body", "components": [{ "type": "TmplPart", "fields": { "id": 3 } }] }] }
    ] })");
    Write("scene/ui.json", R"({ "objects": [
      { "name": "Canvas", "children": [{ "name": "Menu", "components": [{ "type": "TmplPart", "fields": { "id": 2 } }] }] }
    ] })");
    LogCapture log;
    SceneLoadReport r = SceneLoader::Load(scene(), dir / "scene/main.json");
    EXPECT_TRUE(r.loaded);
    EXPECT_EQ(r.errors, 0) << Joined(log);
    // Body is counted once although both the template and the scene entry mention it.
    EXPECT_EQ(r.objects, 6);   // Manager, Boss, Boss/Body, Boss/Body/Head, Canvas, Canvas/Menu

    GameObject* menu = scene().FindByPath("Canvas/Menu");
    auto* m = scene().FindByPath("Manager")->GetComponent<TmplSink>();
    ASSERT_TRUE(menu && m);
    EXPECT_EQ(m->child.get(), menu);
    EXPECT_EQ(m->childAtAwake, menu);   // declared in a later file, still there before Awake
    ASSERT_TRUE(m->part);
    EXPECT_EQ(m->part->id, 2);

    // The entry's values go over the template's; its child entry lands on the template's Body.
    GameObject* boss = scene().FindByPath("Boss");
    ASSERT_NE(boss, nullptr);
    auto* bs = boss->GetComponent<TmplSink>();
    // The entry's TmplSink is applied to the one the template already has, and no second component
    // is added.
    EXPECT_EQ(boss->GetComponents<TmplSink>().size(), 1u);
    EXPECT_EQ(bs->count, 10);
    EXPECT_EQ(bs->text, "hi");
    // Only hits is given in the scene entry. The template's speed of 4 does not survive, so speed
    // reads as the struct's default of 1 below.
    EXPECT_EQ(bs->stats.hits, 1);
    EXPECT_FLOAT_EQ(bs->stats.speed, 1);   // a field's value is replaced whole
    EXPECT_TRUE(boss->transform()->position() == Vector3(5, 0, 0));
    // A child entry is matched to the template's child by name. A second Body here would mean the
    // match had failed.
    EXPECT_EQ(boss->transform()->childCount(), 1);
    EXPECT_EQ(bs->child.get(), scene().FindByPath("Boss/Body"));
    EXPECT_EQ(scene().FindByPath("Boss/Body")->GetComponent<TmplPart>()->id, 3);

    // Copies take the original as it is now; references into it move to the copy, references outside stay.
    boss->transform()->SetLocalPosition(Vector3(7, 0, 0));
    bs->count = 12;
    GameObject* bossCopy = Instantiate(boss);
    GameObject* managerCopy = Instantiate(scene().FindByPath("Manager"));
    EXPECT_TRUE(log.Entries().empty()) << Joined(log);
    ASSERT_TRUE(bossCopy && managerCopy);
    EXPECT_EQ(bossCopy->name, "Boss(Clone)");
    EXPECT_TRUE(bossCopy->transform()->position() == Vector3(7, 0, 0));
    auto* cs = bossCopy->GetComponent<TmplSink>();
    EXPECT_EQ(cs->count, 12);
    // Shows that the live value is copied before the copy's Awake runs; 0 or 10 here would mean it
    // came too late.
    EXPECT_EQ(cs->countAtAwake, 12);
    EXPECT_EQ(cs->child.get(), bossCopy->transform()->Find("Body")->gameObject());
    EXPECT_EQ(cs->self.get(), bossCopy);
    EXPECT_EQ(cs->part->gameObject(), bossCopy->transform()->Find("Body/Head")->gameObject());
    EXPECT_EQ(bossCopy->transform()->Find("Body")->gameObject()->GetComponent<TmplPart>()->id, 3);
    // Menu lies outside Manager, so the copied reference still names the original Menu.
    EXPECT_EQ(managerCopy->GetComponent<TmplSink>()->child.get(), menu);

    // A copy of a copy still points into itself.
    GameObject* second = Instantiate(bossCopy);
    // References must be remapped against the object being copied, here the first copy, and not
    // against the Boss it came from.
    EXPECT_EQ(second->GetComponent<TmplSink>()->child.get(), second->transform()->Find("Body")->gameObject());

    // One made in code copies whole as well.
    GameObject* bare = scene().CreateGameObject("Bare");
    bare->tag = "Player";
    bare->AddComponent<TmplPart>()->id = 4;
    GameObject* bareCopy = Instantiate(bare);
    EXPECT_EQ(bareCopy->name, "Bare(Clone)");
    EXPECT_EQ(bareCopy->tag, "Player");
    ASSERT_NE(bareCopy->GetComponent<TmplPart>(), nullptr);
    EXPECT_EQ(bareCopy->GetComponent<TmplPart>()->id, 4);
}

// Fixes the wake order across files: includes first, in the order listed and to any depth tried
// here, then the file's own objects, each parent before its child.
TEST_F(SceneLoaderTest, IncludedObjectsWakeBeforeTheIncludersOwn) {
    // main includes ui (which includes hud) and then audio; each file's objects after the files it includes.
    Write("scene/main.json", R"({ "include": ["ui.json", "audio.json"], "objects": [
      { "name": "Managers", "components": [{ "type": "TmplWake" }],
        "children": [{ "name": "Master", "components": [{ "type": "TmplWake" }] }] } ] })");
    Write("scene/ui.json", R"({ "include": ["hud.json"], "objects": [
      { "name": "UI", "components": [{ "type": "TmplWake" }] } ] })");
    Write("scene/hud.json", R"({ "objects": [ { "name": "HUD", "components": [{ "type": "TmplWake" }] } ] })");
    Write("scene/audio.json", R"({ "include": ["ui.json"], "objects": [
      { "name": "Audio", "components": [{ "type": "TmplWake" }] } ] })");
    TmplWake::order.clear();
    LogCapture log;
    SceneLoadReport r = SceneLoader::Load(scene(), dir / "scene/main.json");
    EXPECT_TRUE(r.loaded);
    EXPECT_EQ(r.errors, 0) << Joined(log);
    EXPECT_EQ(r.objects, 5);   // ui.json, included twice, is built once
    // main goes to ui and ui to hud, giving HUD and then UI. audio names ui again, but that is
    // already done, so only Audio follows. main's own Managers and its child Master come last.
    EXPECT_EQ(TmplWake::order, "HUD;UI;Audio;Managers;Master;");
}

// Loading is all or nothing at file level, unlike a bad value inside a well-formed file, which
// costs only that value.
TEST_F(SceneLoaderTest, MalformedFileBuildsNothing) {
    struct Case {
        const char* main;
        const char* ui;
        const char* expected;
    };
    // In the second case main.json is valid and only its include is broken, so object A must still
    // not be built. The last case holds the byte FF, which cannot occur in UTF-8.
    const Case cases[] = {
        {R"({ "objects": [ { "name": "A" } )", "{}", "scene/main.json: malformed JSON"},
        {R"({ "include": ["ui.json"], "objects": [ { "name": "A" } ] })", "[1, ", "scene/ui.json: malformed JSON"},
        {R"({ "objects": { "name": "A" } })", "{}", "scene/main.json: objects: expected an array"},
        // Numbers beyond a double are the library's range error, not a syntax error.
        {R"({ "objects": 1e400 })", "{}", "scene/main.json: malformed JSON"},
        {R"({ "objects": [ { "name": "A", "position": [1e400, 0, 0] } ] })", "{}", "scene/main.json: malformed JSON"},
        {"{ \"objects\": [ { \"name\": \"\xFF\" } ] }", "{}", "scene/main.json: malformed JSON"},
    };
    for (const Case& c : cases) {
        Write("scene/main.json", c.main);
        Write("scene/ui.json", c.ui);
        LogCapture log;
        SceneLoadReport r = SceneLoader::Load(scene(), dir / "scene/main.json");
        EXPECT_FALSE(r.loaded) << c.expected;
        EXPECT_EQ(r.objects, 0);
        // The scene is not reset between cases, so an object left behind by one would also fail
        // the ones after it.
        EXPECT_EQ(scene().ObjectCount(), 0u);
        EXPECT_TRUE(log.Contains(LogLevel::Error, Shown(c.expected))) << c.expected;
    }
}

TEST_F(SceneLoaderTest, ValuesOutOfTheirRangeKeepTheirDefaults) {
    struct Case {
        const char* object;
        const char* expected;
    };
    // The limits are those of the target type. 1e39 is a valid double but above the largest float,
    // about 3.4e38. 9223372036854775807.0 rounds up to 2^63 as a double, one more than a long long
    // can hold.
    const Case cases[] = {
        {R"({ "name": "A", "position": [1e300, 0, 0] })", "A: position: expected [x, y, z]"},
        {R"({ "name": "A", "scale": {"x": 1, "y": -1e39, "z": 1} })", "A: scale: expected [x, y, z]"},
        {R"({ "name": "A", "layer": 1e300 })", "A: layer: out of range"},
        {R"({ "name": "A", "components": [ { "type": "TmplSink", "fields": { "ratio": 1e39 } } ] })",
         "A: TmplSink.ratio: expected a number in the float range"},
        {R"({ "name": "A", "components": [ { "type": "TmplSink", "fields": { "big": 9223372036854775807.0 } } ] })",
         "A: TmplSink.big: out of range"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.object);
        // Every case loads an object called A. Without a new scene the lookup below could return
        // the one from an earlier case.
        Scene::ResetCurrent();
        Write("scene/main.json", std::string(R"({ "objects": [ )") + c.object + " ] }");
        LogCapture log;
        SceneLoadReport r = SceneLoader::Load(scene(), dir / "scene/main.json");
        EXPECT_TRUE(r.loaded);
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.expected)) << testing::PrintToString(log.Messages());
        GameObject* a = scene().FindByPath("A");
        ASSERT_NE(a, nullptr);
        // These hold for all cases: the object exists, and a refused position, scale or layer
        // reads as if it had not been given.
        EXPECT_EQ(a->transform()->localPosition(), Vector3(0, 0, 0));
        EXPECT_EQ(a->transform()->localScale(), Vector3(1, 1, 1));
        EXPECT_EQ(a->layer, 0);
    }
}

// Text of a chain of objects nested depth deep, built without recursion.
std::string Nested(int depth) {
    // The innermost object is an empty one, so the chain has depth + 1 objects: Nested(1) is one N
    // with a single child.
    std::string text;
    for (int i = 0; i < depth; ++i) text += R"({ "name": "N", "children": [ )";
    text += "{}";
    for (int i = 0; i < depth; ++i) text += " ] }";
    return text;
}

TEST_F(TemplateTest, DeepOrRunawayDescriptionsAreCutWithALogLine) {
    // Four children, each the template itself: without a cap on objects it grows four-fold with every level.
    Write("templates/Units/Swarm.json",
          R"({ "name": "Swarm", "children": [ { "template": "Units/Swarm" }, { "template": "Units/Swarm" },
                                              { "template": "Units/Swarm" }, { "template": "Units/Swarm" } ] })");
    Write("templates/Units/Deep.json", Nested(100000));
    struct Case {
        const char* path;
        const char* expected;
        size_t objects;
    };
    // objects is the exact number left in the scene. With 64 levels allowed below the root, the
    // deep chain keeps 65 of its 100001 objects. The swarm would hold 21845 objects down to level
    // 7 and 87381 with level 8, so the cap of 50000 stops it part-way.
    const Case cases[] = {
        {"Units/Deep", "objects nest deeper than 64 levels", 65},
        {"Units/Swarm", "more than 50000 objects in one load", 50000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        Scene::ResetCurrent();
        LogCapture log;
        GameObject* go = Instantiate(Template::Load(c.path));
        ASSERT_NE(go, nullptr);
        EXPECT_EQ(scene().ObjectCount(), c.objects);
        // The cut is logged once per load and not once per dropped object, which would flood the
        // log here.
        EXPECT_EQ(log.Count(c.expected), 1u) << testing::PrintToString(log.Messages());
    }
}

}  // namespace

namespace {

// The two loaders look in sibling folders under the same root, so the same path must give two
// distinct templates, each with its own cached result.
TEST_F(TemplateTest, ResourceTemplatesLoadFromTheResourcesFolderApartFromTemplates) {
    // The same path names different files in the two folders.
    Write("Resources/Units/Part.json", R"({"name": "ResourcePart", "components": [{"type": "TmplPart", "fields": {"id": 7}}]})");
    Template fromResources = Template::LoadResource("Units/Part");
    Template fromTemplates = Template::Load("Units/Part");
    ASSERT_TRUE(fromResources);
    ASSERT_TRUE(fromTemplates);
    EXPECT_FALSE(fromResources == fromTemplates);
    EXPECT_EQ(fromResources.name(), "ResourcePart");
    EXPECT_TRUE(Template::LoadResource("Units/Part") == fromResources) << "cached";
    GameObject* g = Instantiate(fromResources);
    ASSERT_NE(g, nullptr);
    ASSERT_NE(g->GetComponent<TmplPart>(), nullptr);
    // The id tells the files apart: 7 is in the Resources file written above, 1 in the Part.json
    // from SetUp.
    EXPECT_EQ(g->GetComponent<TmplPart>()->id, 7);

    struct Case {
        const char* path;
        const char* logged;
    };
    Write("Resources/Units/Broken.json", "{");
    // The last path leads to a file that does exist, written by SetUp. It is therefore refused for
    // leaving the folder and not for being absent, and the log text has to say so.
    for (const Case& c : {Case{"Units/Missing", "missing template 'Units/Missing'"},
                          Case{"Units/Broken", "is malformed"}, Case{"../templates/Units/Part", "leaves the Resources"}}) {
        SCOPED_TRACE(c.path);
        LogCapture log;
        EXPECT_FALSE(Template::LoadResource(c.path));
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.logged)) << Joined(log);
    }
}

}  // namespace
