#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "EngineFixture.h"
#include "engine/AnimationCurve.h"
#include "engine/BoxCollider.h"
#include "engine/GameObject.h"
#include "engine/Mathf.h"
#include "engine/Physics.h"
#include "engine/Resources.h"
#include "engine/Template.h"
#include "engine/TextMesh.h"
#include "engine/Transform.h"
#include "screens/PopupTextManager.h"
#include "screens/UI_WorldSpaceFlyout.h"

using namespace engine;
using game::PopupTextManager;
using game::UI_WorldSpaceFlyout;
using Type = PopupTextManager::PopupType;

namespace {

class PopupTextTest : public EngineTest {
protected:
    PopupTextManager* manager = nullptr;
    void SetUp() override {
        EngineTest::SetUp();
        Templates::SetRoot(HAVLOK_DATA_DIR);
        PopupTextManager::DeInit();
        PopupTextManager::instance.reset();
        manager = scene().CreateGameObject("PopupTexts")->AddComponent<PopupTextManager>();
        manager->normalHitPopupPrefab = Template::Load("Popups/PopupText_Normal");
        manager->criticalHitPopupPrefab = Template::Load("Popups/PopupText_Critical");
        manager->Init();
    }
    void TearDown() override {
        PopupTextManager::DeInit();
        EngineTest::TearDown();
    }
    static size_t Pool(Type t) { return PopupTextManager::popupTextStacks[t].size(); }
    static UI_WorldSpaceFlyout* Show(Type t, double damage) {
        return PopupTextManager::ShowPopupTextWorldSpace(t, {0, 1, 5}, 1, 0, damage);
    }
};

TEST_F(PopupTextTest, ThePoolsServeTwentyAtOnceAndGrowByOneBeyond) {
    for (Type t : {Type::Normal, Type::Critical}) {
        SCOPED_TRACE(static_cast<int>(t));
        ASSERT_EQ(Pool(t), 20u);
        for (const auto& f : PopupTextManager::popupTextStacks[t]) EXPECT_FALSE(f->gameObject()->activeSelf());
        for (int i = 0; i < 20; ++i) ASSERT_TRUE(Show(t, 5));
        EXPECT_EQ(Pool(t), 20u);
        UI_WorldSpaceFlyout* extra = Show(t, 5);
        ASSERT_TRUE(extra);
        EXPECT_EQ(Pool(t), 21u);
        EXPECT_EQ(PopupTextManager::popupTextStacks[t].back().get(), extra);
    }
    // The first free one in list order is taken again, whichever ended first.
    Frames(70);
    EXPECT_EQ(Show(Type::Normal, 1), PopupTextManager::popupTextStacks[Type::Normal].front().get());
}

TEST_F(PopupTextTest, ALabelRisesFallsAndFreesItselfAfterItsLifetime) {
    UI_WorldSpaceFlyout* f = Show(Type::Normal, 1500);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->tmpLabel->text, "1.50K");
    f->AddToTextValue(700);
    EXPECT_EQ(f->tmpLabel->text, "2.20K");
    EXPECT_FLOAT_EQ(f->velocity().y, 10);
    Frames(30);
    EXPECT_GT(f->transform()->position().y, 1 + 4);   // about 4.9 up after half a second
    EXPECT_TRUE(f->gameObject()->activeSelf());
    Frames(31);   // one second has passed (sixty 1/60 s frames add up to a hair less)
    EXPECT_FALSE(f->gameObject()->activeSelf());

    // Shown again with no damage, it keeps the text and total of its last use.
    UI_WorldSpaceFlyout* again = Show(Type::Normal, 0);
    ASSERT_EQ(again, f);
    EXPECT_EQ(again->tmpLabel->text, "2.20K");
    EXPECT_DOUBLE_EQ(again->totalDamageValue, 2200);
}

TEST_F(PopupTextTest, EveryShownLabelFliesOnceAFrameWhateverManyManagersTick) {
    // A second manager (a scene may hold one more) must not step the labels twice.
    scene().CreateGameObject("MorePopupTexts")->AddComponent<PopupTextManager>();
    std::vector<UI_WorldSpaceFlyout*> shown;
    for (int i = 0; i < 45; ++i) shown.push_back(Show(i % 2 ? Type::Critical : Type::Normal, 1));   // past both pools
    Frames(1);
    for (UI_WorldSpaceFlyout* f : shown) EXPECT_FLOAT_EQ(f->flyoutAge(), 1.0f / 60.0f);
    // One ending mid-way leaves the rest flying.
    shown[10]->gameObject()->SetActive(false);
    Frames(1);
    for (size_t i = 0; i < shown.size(); ++i) {
        if (i != 10) {
            EXPECT_FLOAT_EQ(shown[i]->flyoutAge(), 2.0f / 60.0f) << i;
        }
    }
    Frames(60);
    for (UI_WorldSpaceFlyout* f : shown) EXPECT_FALSE(f->gameObject()->activeSelf());
}

TEST_F(PopupTextTest, LabelsFlyOnceAFrameWhicheverPlacesTheyTookAmongManyMadeAndGone) {
    // Past a hundred labels of both kinds, some destroyed and their places taken by new ones: each label
    // still flies exactly once a frame from its own start, and its transform shows its own flight.
    std::vector<UI_WorldSpaceFlyout*> first;
    for (int i = 0; i < 150; ++i) first.push_back(Show(i % 3 ? Type::Normal : Type::Critical, 1));
    Frames(3);
    std::vector<UI_WorldSpaceFlyout*> kept;
    for (size_t i = 0; i < first.size(); ++i) {
        if (i % 7 == 2)
            Destroy(first[i]->gameObject());
        else
            kept.push_back(first[i]);
    }
    Frames(1);
    std::vector<UI_WorldSpaceFlyout*> later;
    for (int i = 0; i < 40; ++i) later.push_back(Show(i % 2 ? Type::Normal : Type::Critical, 1));
    Frames(2);
    auto expectFlown = [](const std::vector<UI_WorldSpaceFlyout*>& labels, int frames, const char* which) {
        for (size_t i = 0; i < labels.size(); ++i) {
            const UI_WorldSpaceFlyout* f = labels[i];
            EXPECT_FLOAT_EQ(f->flyoutAge(), static_cast<float>(frames) / 60.0f) << which << " " << i;
            EXPECT_EQ(f->transform()->position(), f->position()) << which << " " << i;
            const float fallen = f->gravity * static_cast<float>(frames) / 60.0f;
            EXPECT_NEAR(f->velocity().y, f->initialUpSpeed - fallen, 1e-4f) << which << " " << i;
        }
    };
    expectFlown(kept, 6, "first");
    expectFlown(later, 2, "later");
    // Each ends after its own lifetime, the first ones before the later ones.
    Frames(55);
    for (UI_WorldSpaceFlyout* f : kept) EXPECT_FALSE(f->gameObject()->activeSelf());
    for (UI_WorldSpaceFlyout* f : later) EXPECT_TRUE(f->gameObject()->activeSelf());
    Frames(6);
    for (UI_WorldSpaceFlyout* f : later) EXPECT_FALSE(f->gameObject()->activeSelf());
}

TEST_F(PopupTextTest, AFlightKeptByTheManagerStaysTheLabelsWhateverLeavesTheList) {
    // The one stopped below keeps its size (no curve): nothing but its progress asks for its progress.
    PopupTextManager::popupTextStacks[Type::Normal][1]->scaleCurve.SetKeys({});
    std::vector<UI_WorldSpaceFlyout*> shown;
    for (int i = 0; i < 5; ++i) shown.push_back(Show(Type::Normal, 1));
    Frames(6);
    // Switched off mid-flight, a label still reads where it got to; the label that takes its place in the
    // list flies on as its own.
    UI_WorldSpaceFlyout* stopped = shown[1];
    const Vector3 at = stopped->position();
    stopped->gameObject()->SetActive(false);
    EXPECT_FLOAT_EQ(stopped->flyoutAge(), 6.0f / 60.0f);
    EXPECT_EQ(stopped->position(), at);
    EXPECT_EQ(stopped->transform()->position(), at);
    // Destroyed mid-flight, another leaves the list at once: the rest keep flying.
    Destroy(shown[3]->gameObject());
    Frames(1);
    for (int i : {0, 2, 4}) {
        EXPECT_FLOAT_EQ(shown[static_cast<size_t>(i)]->flyoutAge(), 7.0f / 60.0f) << i;
        EXPECT_EQ(shown[static_cast<size_t>(i)]->transform()->position(), shown[static_cast<size_t>(i)]->position()) << i;
    }
    EXPECT_FLOAT_EQ(stopped->flyoutAge(), 6.0f / 60.0f);
    // Started again, it flies from its new start with the settings of then; its age goes on from where it
    // was stopped (only an ended flight starts from 0).
    // Until its first step its progress is still the last step's, of the lifetime then.
    stopped->lifetime = 0.5f;
    ASSERT_EQ(Show(Type::Normal, 2), stopped);
    EXPECT_EQ(stopped->position(), Vector3(0, 1, 5));
    EXPECT_FLOAT_EQ(stopped->progress(), 6.0f / 60.0f);
    Frames(20);
    EXPECT_EQ(stopped->progress(), stopped->flyoutAge() / 0.5f);
    EXPECT_TRUE(stopped->gameObject()->activeSelf());
    Frames(5);
    EXPECT_FALSE(stopped->gameObject()->activeSelf());
    EXPECT_TRUE(shown[0]->gameObject()->activeSelf());
}

TEST_F(PopupTextTest, ALabelsSizeFollowsTheCurveItStartedWith) {
    const std::vector<Keyframe> six{Keyframe(0, 0.5f), Keyframe(0.1f, 1.2f), Keyframe(0.3f, 0.9f, 0, Mathf::Infinity),
                                    Keyframe(0.5f, 1.4f), Keyframe(0.8f, 1), Keyframe(1, 0.2f)};
    UI_WorldSpaceFlyout* label = PopupTextManager::popupTextStacks[Type::Normal].front().get();
    const std::vector<Keyframe> fromTemplate = label->scaleCurve.keys;
    ASSERT_EQ(fromTemplate.size(), 4u);
    struct Case {
        const char* what;
        std::vector<Keyframe> keys;
        bool changedMidFlight;
    };
    const Case cases[] = {
        {"the template's", fromTemplate, true},
        {"another short one", {Keyframe(0, 2), Keyframe(0.5f, 0.3f), Keyframe(1, 1.7f)}, false},
        {"a long one", six, false},
        {"none", {}, false},
        {"the template's again", fromTemplate, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        label->scaleCurve.SetKeys(c.keys);
        label->lifetime = 1;
        ASSERT_EQ(Show(Type::Normal, 1), label);
        const AnimationCurve started = label->scaleCurve;
        // The settings are taken at the start: changed mid-flight, they count from the next flight.
        if (c.changedMidFlight) {
            label->scaleCurve = AnimationCurve::Constant(0, 1, 5);
            label->lifetime = 0.2f;
        }
        for (int frame = 1; frame < 60; ++frame) {
            Frames(1);
            const float want = started.length() > 0 ? started.Evaluate(label->progress()) : 1.0f;
            const Vector3& scale = label->transform()->localScale();
            ASSERT_NEAR(scale.x, want, 1e-5f) << frame;
            ASSERT_EQ(scale.y, scale.x);
            ASSERT_EQ(scale.z, scale.x);
        }
        Frames(2);
        ASSERT_FALSE(label->gameObject()->activeSelf());
    }
}

TEST_F(PopupTextTest, ALabelsTransformReadsWhatEveryStepWroteWhenAndWhateverItIsLookedAt) {
    // Twins on one path: the first's transform is written by its flight only when looked at, the second's,
    // given a child, at every step. Looked at now and then, and whatever is done to them mid-flight, they
    // read the same, bit for bit, through the end of the flight and after.
    enum class Then { Nothing, Moved, Resized, Parented, GivenAChild, GivenACollider, LabelRemoved };
    struct Case {
        const char* what;
        Then then;
    };
    const Case cases[] = {{"left alone", Then::Nothing},         {"moved from outside", Then::Moved},
                          {"resized from outside", Then::Resized}, {"put under a parent", Then::Parented},
                          {"given a child", Then::GivenAChild},   {"given a collider", Then::GivenACollider},
                          {"its label removed", Then::LabelRemoved}};
    const auto bits = [](const Vector3& v) {
        std::array<unsigned char, sizeof(Vector3)> b{};
        std::memcpy(b.data(), &v, sizeof v);
        return b;
    };
    // Not on the last step (frame 60): the first look after the end must find that step's size.
    const std::vector<int> looks{1, 2, 3, 7, 14, 15, 16, 17, 30, 40, 59, 61, 62, 70};
    constexpr int kMidFlight = 15;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UI_WorldSpaceFlyout* twins[2] = {};
        for (UI_WorldSpaceFlyout*& f : twins) {
            f = Show(Type::Normal, 1);
            ASSERT_TRUE(f);
            f->initialRadialSpread = 0;
            f->Init({0, 1, 5}, 1, 0, 1.0);   // straight up, both
        }
        Transform* a = twins[0]->transform();
        Transform* b = twins[1]->transform();
        scene().CreateGameObject("Kid")->transform()->SetParent(b, false);
        std::vector<GameObject*> made;
        for (int frame = 1; frame <= 70; ++frame) {
            Frames(1);
            if (frame == kMidFlight) {
                switch (c.then) {
                    case Then::Nothing: break;
                    case Then::Moved:
                        for (Transform* t : {a, b}) t->SetPosition({3, 4, 5});
                        EXPECT_EQ(bits(a->position()), bits(Vector3(3, 4, 5)));
                        break;
                    case Then::Resized:
                        for (Transform* t : {a, b}) t->SetLocalScale({2, 2, 2});
                        EXPECT_EQ(bits(a->localScale()), bits(Vector3(2, 2, 2)));
                        break;
                    case Then::Parented:
                        for (Transform* t : {a, b}) {
                            GameObject* parent = scene().CreateGameObject("Parent");
                            parent->transform()->SetPosition({1, -2, 3});
                            parent->transform()->SetRotation(Quaternion::Euler(0, 30, 10));
                            parent->transform()->SetLocalScale({2, 2, 2});
                            t->SetParent(parent->transform(), true);
                            made.push_back(parent);
                        }
                        break;
                    case Then::GivenAChild:
                        scene().CreateGameObject("Kid")->transform()->SetParent(a, false);
                        break;
                    case Then::GivenACollider:
                        twins[0]->gameObject()->AddComponent<BoxCollider>();
                        break;
                    case Then::LabelRemoved:
                        for (UI_WorldSpaceFlyout* f : twins) DestroyImmediate(f);
                        break;
                }
            }
            if (std::find(looks.begin(), looks.end(), frame) == looks.end()) continue;
            ASSERT_EQ(bits(a->position()), bits(b->position())) << frame;
            ASSERT_EQ(bits(a->localPosition()), bits(b->localPosition())) << frame;
            ASSERT_EQ(bits(a->localScale()), bits(b->localScale())) << frame;
            ASSERT_EQ(bits(a->lossyScale()), bits(b->lossyScale())) << frame;
            if (c.then == Then::GivenACollider && frame == 40) {
                // The physics world learned of every move since: a level ray at the label's height meets it.
                RaycastHit hit;
                ASSERT_TRUE(Physics::Raycast(a->position() + Vector3(-5, 0, 0), Vector3::right, hit, 10));
                EXPECT_EQ(hit.collider->gameObject(), twins[0]->gameObject());
            }
            if (c.then == Then::Nothing && frame < 60) {
                ASSERT_EQ(bits(a->position()), bits(twins[0]->position())) << frame;   // where the flight is
            }
        }
        // Not used again: the next case starts with labels as made.
        for (Transform* t : {a, b}) Destroy(t->gameObject());
        for (GameObject* go : made) Destroy(go);
        Frames(1);
    }
}

TEST_F(PopupTextTest, ALabelKeptLongInTheAirOrLongAfterItsEndReadsWhatEveryStepWrote) {
    // Twins again (the second, given a child, written at every step), on frames of uneven length: a pair
    // flying longer than the last few hundred frames' times are kept, and a pair first looked at long after
    // its end.
    const auto bits = [](const Vector3& v) {
        std::array<unsigned char, sizeof(Vector3)> b{};
        std::memcpy(b.data(), &v, sizeof v);
        return b;
    };
    struct Pair {
        float lifetime;
        std::vector<int> looks;
        UI_WorldSpaceFlyout* twins[2] = {};
    };
    Pair pairs[] = {{6, {100, 255, 256, 257, 300, 316, 320, 700}}, {1, {400, 401, 700}}};
    for (Pair& p : pairs) {
        for (UI_WorldSpaceFlyout*& f : p.twins) {
            f = Show(Type::Normal, 1);
            ASSERT_TRUE(f);
            f->initialRadialSpread = 0;
            f->lifetime = p.lifetime;
            f->Init({0, 1, 5}, 1, 0, 1.0);
        }
        scene().CreateGameObject("Kid")->transform()->SetParent(p.twins[1]->transform(), false);
    }
    for (int frame = 1; frame <= 700; ++frame) {
        Frames(1, frame % 7 == 0 ? 1.0f / 30.0f : 1.0f / 60.0f);
        for (const Pair& p : pairs) {
            if (std::find(p.looks.begin(), p.looks.end(), frame) == p.looks.end()) continue;
            SCOPED_TRACE(p.lifetime);
            UI_WorldSpaceFlyout* a = p.twins[0];
            UI_WorldSpaceFlyout* b = p.twins[1];
            ASSERT_EQ(a->gameObject()->activeSelf(), b->gameObject()->activeSelf()) << frame;
            ASSERT_EQ(a->flyoutAge(), b->flyoutAge()) << frame;
            ASSERT_EQ(a->progress(), b->progress()) << frame;
            ASSERT_EQ(bits(a->position()), bits(b->position())) << frame;
            ASSERT_EQ(bits(a->velocity()), bits(b->velocity())) << frame;
            ASSERT_EQ(bits(a->transform()->position()), bits(b->transform()->position())) << frame;
            ASSERT_EQ(bits(a->transform()->localScale()), bits(b->transform()->localScale())) << frame;
        }
    }
    EXPECT_FALSE(pairs[0].twins[0]->gameObject()->activeSelf());
}

// Switches other labels off when its own object is switched off.
class StopsOthers final : public Component {
public:
    std::vector<UI_WorldSpaceFlyout*> others;
    std::string TypeName() const override { return "StopsOthers"; }

protected:
    void OnDisable() override {
        for (UI_WorldSpaceFlyout* f : others) f->gameObject()->SetActive(false);
    }
};

TEST_F(PopupTextTest, ALabelStoppedByAnEndInThePassHasHadThatPassOnlyIfItCameBeforeTheEnd) {
    // Started together, in the list's order: the middle one ends first and stops the other two. The pass goes
    // by place, so the first had this frame's step and the last did not.
    UI_WorldSpaceFlyout* first = Show(Type::Normal, 1);
    UI_WorldSpaceFlyout* ending = Show(Type::Normal, 1);
    UI_WorldSpaceFlyout* last = Show(Type::Normal, 1);
    ASSERT_TRUE(first && ending && last);
    ending->lifetime = 0.1f;
    ending->Init({0, 1, 5}, 1, 0, 1.0);   // the new lifetime
    ending->gameObject()->AddComponent<StopsOthers>()->others = {first, last};
    for (UI_WorldSpaceFlyout* f : {first, last}) {
        f->initialRadialSpread = 0;
        f->Init({0, 1, 5}, 1, 0, 1.0);
    }
    // Where a flight straight up is after n steps of 1/60 s.
    const auto after = [](int n) {
        float age = 0;
        Vector3 velocity(0, 10, 0), position(0, 1, 5);
        for (int i = 0; i < n; ++i) {
            age += 1.0f / 60.0f;
            velocity += Vector3(0, -1, 0) * (1.0f / 60.0f);
            position += velocity * (1.0f / 60.0f);
        }
        return std::pair{age, position};
    };
    int frames = 0;
    while (ending->gameObject()->activeSelf() && frames < 20) {
        Frames(1);
        ++frames;
    }
    ASSERT_FALSE(ending->gameObject()->activeSelf());
    ASSERT_FALSE(first->gameObject()->activeSelf());
    ASSERT_FALSE(last->gameObject()->activeSelf());
    Frames(3);
    EXPECT_EQ(first->flyoutAge(), after(frames).first);
    EXPECT_EQ(first->position(), after(frames).second);
    EXPECT_EQ(first->transform()->position(), after(frames).second);
    EXPECT_EQ(last->flyoutAge(), after(frames - 1).first);
    EXPECT_EQ(last->position(), after(frames - 1).second);
    EXPECT_EQ(last->transform()->position(), after(frames - 1).second);
}

TEST_F(PopupTextTest, ALabelDestroyedFreeOrFlyingIsNeverHandedOutAgain) {
    const auto& pool = PopupTextManager::popupTextStacks[Type::Normal];
    UI_WorldSpaceFlyout* second = pool[1].get();
    UI_WorldSpaceFlyout* flying = Show(Type::Normal, 1);   // the first
    Destroy(pool[2]->gameObject());                        // free
    Destroy(flying->gameObject());
    Frames(1);
    EXPECT_EQ(Show(Type::Normal, 1), second);
    std::vector<UI_WorldSpaceFlyout*> next;
    for (int i = 0; i < 19; ++i) next.push_back(Show(Type::Normal, 1));
    for (UI_WorldSpaceFlyout* f : next) {
        ASSERT_TRUE(f);
        EXPECT_TRUE(f->gameObject()->activeSelf());
    }
    // Of the 18 left, 17 were free, so the pool grew by two.
    EXPECT_EQ(Pool(Type::Normal), 22u);
    EXPECT_EQ(next.back(), pool.back().get());
}

TEST_F(PopupTextTest, ALabelTellsTheFlightItIsOnSoAnOldHolderCanTellItEnded) {
    UI_WorldSpaceFlyout* f = Show(Type::Normal, 5);
    ASSERT_TRUE(f);
    const int first = f->Flight();
    Frames(30);
    EXPECT_EQ(f->Flight(), first);   // still showing that number
    Frames(31);
    ASSERT_FALSE(f->gameObject()->activeSelf());
    EXPECT_NE(f->Flight(), first);
    ASSERT_EQ(Show(Type::Normal, 6), f);
    EXPECT_NE(f->Flight(), first);
}

TEST_F(PopupTextTest, AfterTheRestartNothingIsShownUntilTheNextStart) {
    PopupTextManager::DeInit();
    EXPECT_TRUE(PopupTextManager::popupTextStacks.empty());
    manager->Init();
    EXPECT_EQ(Pool(Type::Critical), 20u);
}

}  // namespace
