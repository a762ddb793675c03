/*
 * Checks collision queries, trigger messages and rigid body motion through the engine's public
 * calls, on scenes built afresh in each test. Tests place colliders, make the physics world read
 * them with a sync or a frame, then cast rays, ask for sphere overlaps or read a log of trigger
 * messages. That log is shared by the whole file: a listener component appends to it and the
 * fixture empties it before each test. Expected values come from plain geometry, from testing
 * every shape in turn, or from a recorded table. Many tests walk a list of cases whose changes
 * build on one another, so the order of those cases matters.
 */
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <iterator>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "EngineFixture.h"
#include "engine/BoxCollider.h"
#include "engine/CapsuleCollider.h"
#include "engine/Physics.h"
#include "engine/PhysicsWorld.h"
#include "engine/Random.h"
#include "engine/ShapeQueries.h"
#include "engine/Rigidbody.h"
#include "engine/SphereCollider.h"
#include "engine/Transform.h"
#include "engine/TriggerEvents.h"

using namespace engine;

namespace {

// Listeners append here in the order the engine calls them, so tests can check the order of
// messages as well as their text. Being global, it outlives a test; SetUp clears it, and tests
// clear it again before the part they want to look at.
std::vector<std::string> contacts;

// Writes one line per message, such as "zone enter part": first the object this component sits on,
// then the object of the collider it was told about. Tests compare these strings whole, so a
// change in the wording or spacing breaks them.
class ContactLog : public Component, public TriggerEvents {
public:
    void OnTriggerEnter(Collider* other) override { contacts.push_back(gameObject()->name + " enter " + Name(other)); }
    void OnTriggerStay(Collider* other) override { contacts.push_back(gameObject()->name + " stay " + Name(other)); }
    void OnTriggerExit(Collider* other) override { contacts.push_back(gameObject()->name + " exit " + Name(other)); }
    // Gives "none" for a null collider, so a message without one shows up as a readable mismatch
    // instead of a crash.
    static std::string Name(Collider* c) { return c ? c->gameObject()->name : "none"; }
};

// A crowd as a fight has it: upright capsules in six lanes along the track, every eighth doubled where it
// stands (a tie: which of the two a ray reports follows the order the world reads them in), boxes and spheres
// among them on two layers, one box wider than the cells; then some leave, some come back (among them the
// first of every other double) and some move to other cells, so the lists the world keeps them in have been
// reordered. The answers of bullets' short steps,
// of rays aimed at the doubles and of long rays in every direction: the collider's index (-1: none) and the
// distance's bits.
std::vector<std::pair<int, uint32_t>> AnswersInACrowd() {
    // The recorded answers hold for this seed and this sequence of draws. One more, one fewer or
    // one reordered Random call anywhere below shifts every later value, and with it the layout
    // and the rays.
    Random::InitState(11);
    // The position in this list is the index the answers report, so the order of push_back is part
    // of the recorded result. Capsules take 0 to 143 (128 plus 16 twins), the mixed boxes and
    // spheres 144 to 183, and the wide box 184.
    std::vector<Collider*> all;
    std::vector<Vector3> doubles;
    // Holds indices into the list of all colliders. A twin is pushed right after its first, so its
    // index is one higher: the pairs are 3 and 4, 12 and 13, and so on in steps of nine up to 138
    // and 139.
    std::vector<size_t> paired;   // the first of each double
    auto object = [](const Vector3& at, int layer) {
        GameObject* go = Scene::Current().CreateGameObject("c");
        go->layer = layer;
        go->transform()->SetLocalPosition(at);
        return go;
    };
    // Half the height is 0.9, the same as the centre's y, so the capsule stands on y = 0 and ends
    // at 1.8. With a radius of 0.4 its straight side runs from y = 0.4 to 1.4.
    auto zombie = [&](const Vector3& at) {
        auto* c = object(at, 15)->AddComponent<CapsuleCollider>();
        c->radius = 0.4f;
        c->height = 1.8f;
        c->center = {0, 0.9f, 0};
        all.push_back(c);
    };
    for (int i = 0; i < 128; ++i) {
        // The lane comes from i % 6, giving x from -2.5 to 2.5 before the jitter of up to 0.3
        // either way. Along z the crowd runs from 8 to 8 + 127 * 0.45 = 65.15.
        const Vector3 at{static_cast<float>(i % 6) - 2.5f + Random::Range(-0.3f, 0.3f), 0, 8 + i * 0.45f};
        zombie(at);
        if (i % 8 == 3) {
            paired.push_back(all.size() - 1);
            // Uses the very same position again, with no new draw, so both capsules are hit at
            // exactly the same distance and nothing but reading order can choose between them.
            zombie(at);
            doubles.push_back(at);
        }
    }
    for (int i = 0; i < 40; ++i) {
        // Values in a braced list are evaluated from left to right, so x, y and z take their draws
        // in a fixed order. The layout depends on that.
        const Vector3 at{Random::Range(-4.0f, 4.0f), Random::Range(0.0f, 2.0f), Random::Range(5.0f, 70.0f)};
        // Every third one goes on layer 0, which the rays masked to layer 15 must pass through.
        // They can be found by those long rays below that ask for all layers.
        const int layer = i % 3 == 0 ? 0 : 15;
        if (i % 2 == 0) {
            auto* b = object(at, layer)->AddComponent<BoxCollider>();
            b->size = {Random::Range(0.3f, 1.5f), Random::Range(0.3f, 1.5f), Random::Range(0.3f, 1.5f)};
            b->transform()->SetLocalRotation(Random::rotation());
            all.push_back(b);
        } else {
            auto* s = object(at, layer)->AddComponent<SphereCollider>();
            s->radius = Random::Range(0.2f, 0.8f);
            all.push_back(s);
        }
    }
    // A thin slab whose top is at y = -0.4, below the capsules. The short level rays start at y =
    // 0.2 or higher and so cannot meet it; it is there for the long rays. It is added last and has
    // index 184.
    auto* wall = object({0, -0.5f, 40}, 15)->AddComponent<BoxCollider>();
    wall->size = {40, 0.2f, 80};
    all.push_back(wall);
    // True for either member of a pair. The loops below use it to leave pairs alone, since a twin
    // that moved or left by itself would end the tie.
    auto doubled = [&](size_t i) {
        return std::find_if(paired.begin(), paired.end(), [i](size_t p) { return i == p || i == p + 1; }) !=
               paired.end();
    };
    Scene::Current().RunFrame(1.0f / 60);
    // Takes away the multiples of seven. The loop further down brings back the multiples of
    // fourteen, so odd multiples such as 7 and 35 stay away for good and rays must not report
    // them.
    for (size_t i = 0; i < all.size(); i += 7)
        if (!doubled(i)) all[i]->SetEnabled(false);
    // Every other double's first leaves: back, it is listed after its twin.
    for (size_t k = 0; k < paired.size(); k += 2) all[paired[k]]->SetEnabled(false);
    Scene::Current().RunFrame(1.0f / 60);
    for (size_t i = 0; i < all.size(); i += 14)
        if (!doubled(i)) all[i]->SetEnabled(true);
    for (size_t k = 0; k < paired.size(); k += 2) all[paired[k]]->SetEnabled(true);
    // The stride of nine from 4 meets the second twin of each pair up to 139, and those are
    // skipped. The ones given a new position are therefore 148, 157, 166, 175 and 184, the last
    // being the wide box.
    for (size_t i = 4; i < all.size(); i += 9) {
        if (doubled(i)) continue;
        Transform* t = all[i]->transform();
        t->SetLocalPosition(t->localPosition() + Vector3(Random::Range(-2.0f, 2.0f), 0, Random::Range(-5.0f, 5.0f)));
    }
    // No SyncTransforms is called here, so this frame is what makes the world read the new
    // positions before the first ray.
    Scene::Current().RunFrame(1.0f / 60);

    std::vector<std::pair<int, uint32_t>> answers;
    // Records one ray. A miss is stored as -1 with zero bits, so misses compare equal whatever the
    // hit structure holds.
    auto ask = [&](const Vector3& o, const Vector3& d, float length, int mask) {
        RaycastHit hit;
        int which = -1;
        uint32_t bits = 0;
        if (Physics::Raycast(o, d, hit, length, mask)) {
            // Turns the collider into its index by its place in the list. A collider that is not
            // in the list would come out as 185, the list's size, and so match no recorded entry.
            which = static_cast<int>(std::find(all.begin(), all.end(), hit.collider) - all.begin());
            // Copying the bytes keeps the float's exact bit pattern, so that a difference in the
            // last bit counts as a change. Reading the float through an integer pointer would be
            // undefined behaviour.
            std::memcpy(&bits, &hit.distance, sizeof bits);
        }
        answers.emplace_back(which, bits);
    };
    // The direction is not of unit length when x is not zero. That is fine, as Raycast measures
    // its length along the normalised direction.
    for (int r = 0; r < 400; ++r) {
        const Vector3 o{Random::Range(-3.0f, 3.0f), Random::Range(0.2f, 1.9f), Random::Range(5.0f, 72.0f)};
        ask(o, {Random::Range(-0.05f, 0.05f), 0, -1}, 1.4f, 1 << 15);
    }
    // These are the ties. The ray runs 0.1 to the side of the axis at y = 1, on the straight part
    // of the capsule, so it enters sqrt(0.16 - 0.01) = 0.387 before the axis, about 0.913 from its
    // start and well within 1.4.
    for (const Vector3& at : doubles) ask(at + Vector3(0.1f, 1, 1.3f), {0, 0, -1}, 1.4f, 1 << 15);
    for (int r = 0; r < 200; ++r) {
        const Vector3 o{Random::Range(-6.0f, 6.0f), Random::Range(-1.0f, 3.0f), Random::Range(0.0f, 80.0f)};
        // Every third ray is endless and takes no draw for its length, so the number of draws per
        // ray varies. The length is drawn before the direction; swapping the two would give other
        // rays.
        const float length = r % 3 == 0 ? std::numeric_limits<float>::infinity() : Random::Range(0.5f, 60.0f);
        ask(o, Random::onUnitSphere(), length, r % 2 == 0 ? Physics::AllLayers : 1 << 15);
    }
    return answers;
}

// Adds builders for named colliders on top of the engine's fixture, and an empty contact log for
// each test.
class PhysicsTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        contacts.clear();
    }
    // Builds an object with one collider, placed and layered before the collider is added. It does
    // not sync, so the caller must call SyncTransforms or run a frame after setting sizes and
    // before asking the world anything.
    template <class C>
    C* Make(const std::string& name, const Vector3& at, int layer = 0) {
        GameObject* go = scene().CreateGameObject(name);
        go->layer = layer;
        go->transform()->SetLocalPosition(at);
        return go->AddComponent<C>();
    }
    SphereCollider* Sphere(const std::string& name, const Vector3& at, float r, int layer = 0) {
        auto* s = Make<SphereCollider>(name, at, layer);
        s->radius = r;
        // Without this the world could still hold the radius from before the line above. It also
        // makes the world read any colliders made earlier in the test, which some tests rely on.
        Physics::SyncTransforms();
        return s;
    }
};

TEST_F(PhysicsTest, RayReturnsTheNearestHitOfEachShapeKind) {
    auto* box = Make<BoxCollider>("box", {0, 0, 10});
    box->size = {2, 2, 2};
    auto* cap = Make<CapsuleCollider>("cap", {0, 0, 20});   // upright: radius 0.5, height 2
    auto* sph = Sphere("sph", {0, 0, 30}, 1);
    // Turned a quarter about y, a long box spans x from -3 to 3.
    auto* turned = Make<BoxCollider>("turned", {0, 0, 40});
    turned->size = {1, 1, 6};
    turned->transform()->SetLocalRotation(Quaternion::Euler(0, 90, 0));
    Physics::SyncTransforms();
    (void)cap;
    (void)sph;

    // One ray and what it must report. The distance is in world units along the normalised
    // direction, whatever the length of the direction given.
    struct Case {
        const char* what;
        Vector3 origin, direction;
        const char* hit;
        float distance;
        Vector3 normal;
    };
    // The distances follow from the shapes above. The box's near face is at z = 9, the capsule's
    // side at 19.5 and its top at y = 1, the sphere's back at z = 31. The turned box begins at x =
    // -3 and, being 1 thick along z, at z = 39.5. So a ray from inside the sphere at z = 30 goes
    // 9.5 to reach it.
    const Case cases[] = {
        {"box face", {0, 0, 0}, {0, 0, 1}, "box", 9, {0, 0, -1}},
        {"capsule side", {0, 0, 15}, {0, 0, 1}, "cap", 4.5f, {0, 0, -1}},
        {"capsule cap from above", {0, 5, 20}, {0, -1, 0}, "cap", 4, {0, 1, 0}},
        {"sphere from behind", {0, 0, 35}, {0, 0, -1}, "sph", 4, {0, 0, 1}},
        {"turned box along x", {-10, 0, 40}, {1, 0, 0}, "turned", 7, {-1, 0, 0}},
        {"unnormalised direction", {0, 0, 0}, {0, 0, 5}, "box", 9, {0, 0, -1}},
        {"started inside the box sees the next shape", {0, 0, 10}, {0, 0, 1}, "cap", 9.5f, {0, 0, -1}},
        {"started inside the sphere sees nothing behind it", {0, 0, 30}, {0, 0, 1}, "turned", 9.5f, {0, 0, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RaycastHit hit;
        // Has to be an ASSERT: on a miss there may be no collider for the next lines to read.
        ASSERT_TRUE(Physics::Raycast(c.origin, c.direction, hit));
        EXPECT_EQ(hit.collider->gameObject()->name, c.hit);
        EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
        EXPECT_EQ(hit.point, c.origin + c.direction.normalized() * c.distance);
        EXPECT_EQ(hit.normal, c.normal);
        EXPECT_EQ(hit.transform(), hit.collider->transform());
    }
}

// Two spheres stand in line on different layers, with near faces at z = 4 and z = 9. Whatever
// filters out the near one must uncover the far one, so the name returned shows what was skipped.
TEST_F(PhysicsTest, RayFiltersByDistanceMaskTriggersAndEnabledState) {
    auto* near = Sphere("near", {0, 0, 5}, 1, 15);
    Sphere("far", {0, 0, 10}, 1, 8);
    const Vector3 o{0, 0, 0}, fwd{0, 0, 1};
    auto first = [&](float maxDistance, int mask, QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal) {
        RaycastHit hit;
        return Physics::Raycast(o, fwd, hit, maxDistance, mask, q) ? hit.collider->gameObject()->name
                                                                   : std::string("none");
    };
    EXPECT_EQ(first(100, Physics::AllLayers), "near");
    // The limit is inclusive: the near face is at exactly 4, so 3.9 misses it and the next check,
    // with 4, finds it.
    EXPECT_EQ(first(3.9f, Physics::AllLayers), "none");
    EXPECT_EQ(first(4, Physics::AllLayers), "near");
    EXPECT_EQ(first(100, 1 << 8), "far");
    EXPECT_EQ(first(100, 1 << 15), "near");
    // A zero direction cannot be normalised; the query has to answer that nothing was hit.
    EXPECT_FALSE(Physics::Raycast(o, Vector3::zero, 100, Physics::AllLayers));

    // Triggers count unless the query or the global switch leaves them out.
    near->isTrigger = true;
    Physics::SyncTransforms();
    EXPECT_EQ(first(100, Physics::AllLayers), "near");
    EXPECT_EQ(first(100, Physics::AllLayers, QueryTriggerInteraction::Ignore), "far");
    // The query's own setting wins over the global switch: with the switch off, UseGlobal skips
    // the trigger while Collide still finds it.
    Physics::queriesHitTriggers = false;
    EXPECT_EQ(first(100, Physics::AllLayers), "far");
    EXPECT_EQ(first(100, Physics::AllLayers, QueryTriggerInteraction::Collide), "near");
    // The switch is static and would carry over into other tests. The checks since it was turned
    // off are EXPECTs, which do not leave the test when they fail, so this line is still reached.
    Physics::queriesHitTriggers = true;

    // Switching a collider or its object on or off must show in the next ray without a sync,
    // unlike a change to the trigger flag above, which is followed by one.
    near->SetEnabled(false);
    EXPECT_EQ(first(100, Physics::AllLayers), "far");
    near->SetEnabled(true);
    EXPECT_EQ(first(100, Physics::AllLayers), "near");
    near->gameObject()->SetActive(false);
    EXPECT_EQ(first(100, Physics::AllLayers), "far");
}

TEST_F(PhysicsTest, ScaleAndParentsShapeTheColliders) {
    GameObject* parent = scene().CreateGameObject("parent");
    parent->transform()->SetLocalPosition({0, 0, 10});
    parent->transform()->SetLocalScale({2, 2, 2});
    auto* child = scene().CreateGameObject("child", parent->transform());
    child->transform()->SetLocalPosition({0, 0, 1});   // world z 12
    child->AddComponent<SphereCollider>()->radius = 1;   // world radius 2
    Physics::SyncTransforms();
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    // The child's offset of 1 is doubled by the parent, which puts its centre at 10 + 2 = 12. Its
    // radius is doubled too, so the near side is at 12 - 2 = 10.
    EXPECT_NEAR(hit.distance, 10, 1e-4f);
    EXPECT_EQ(child->GetComponent<SphereCollider>()->bounds().center, Vector3(0, 0, 12));
}

TEST_F(PhysicsTest, ARayTestsOnlyTheCollidersOfTheCellsItCrosses) {
    // A long track of targets, one every two units; a bullet's step is short.
    std::vector<SphereCollider*> all;
    for (int i = 0; i < 2000; ++i) all.push_back(Sphere("t" + std::to_string(i), {0, 0, i * 2.0f}, 0.5f, 15));
    RaycastHit hit;
    // From 2001 down to 1999.5 the ray meets the sphere at z = 2000, which has index 1000 as there
    // is one every two units. The limit on tests below is what shows that the other 1999 were not
    // tried.
    ASSERT_TRUE(Physics::Raycast({0, 0, 2001}, {0, 0, -1}, hit, 1.5f, 1 << 15));
    EXPECT_EQ(hit.collider, all[1000]);
    // The count belongs to the latest query, so it has to be read before another ray is cast.
    EXPECT_LE(Physics::NarrowTestsOfLastQuery(), 4);

    // Sideways through the whole crowd's width at one z: still only its neighbours.
    ASSERT_TRUE(Physics::Raycast({-50, 0, 3000}, {1, 0, 0}, hit, 100, 1 << 15));
    EXPECT_EQ(hit.collider, all[1500]);
    EXPECT_LE(Physics::NarrowTestsOfLastQuery(), 4);

    // A long ray stops reading cells once they begin past its nearest hit.
    ASSERT_TRUE(Physics::Raycast({0, 0, -10}, {0, 0, 1}, hit, 5000, 1 << 15));
    EXPECT_EQ(hit.collider, all[0]);
    EXPECT_LE(Physics::NarrowTestsOfLastQuery(), 4);

    // A collider that moves far along the track is found where it went, not where it was.
    all[3]->transform()->SetLocalPosition({0, 5, 7000});
    Physics::SyncTransforms();
    EXPECT_FALSE(Physics::Raycast({0, 5, 0}, {0, 0, 1}, 100, 1 << 15));
    ASSERT_TRUE(Physics::Raycast({0, 5, 6990}, {0, 0, 1}, hit, 100, 1 << 15));
    EXPECT_EQ(hit.collider, all[3]);
}

// Compares the world's answers with a plain loop over every shape. The loop uses the same shape
// tests as its yardstick, so what is checked is the choice of candidates, not the geometry of a
// single shape.
TEST_F(PhysicsTest, TheBroadPhaseFindsWhatTestingEveryColliderFinds) {
    // Shapes of every kind and size over a wide stretch, some far off the track and some huge.
    Random::InitState(5);
    std::vector<Collider*> all;
    for (int i = 0; i < 300; ++i) {
        const Vector3 at{Random::Range(-30.0f, 30.0f), Random::Range(-3.0f, 6.0f), Random::Range(-50.0f, 400.0f)};
        switch (i % 3) {
            case 0: all.push_back(Sphere("s", at, Random::Range(0.1f, 3.0f))); break;
            case 1: {
                auto* b = Make<BoxCollider>("b", at);
                // The large limits apply to a few boxes: i = 1 and 151 may be up to 200 wide, and
                // i = 1, 121 and 241 up to 300 long. These cover many cells at once and lie far
                // beyond their own centres.
                b->size = {Random::Range(0.2f, i % 50 == 1 ? 200.0f : 4.0f), Random::Range(0.2f, 4.0f),
                           Random::Range(0.2f, i % 40 == 1 ? 300.0f : 4.0f)};
                b->transform()->SetLocalRotation(Random::rotation());
                all.push_back(b);
                break;
            }
            default: {
                auto* c = Make<CapsuleCollider>("c", at);
                c->radius = Random::Range(0.1f, 1.5f);
                // The height may come out below twice the radius, for example 0.2 with a radius of
                // 1.5, so capsules with no straight part are covered as well.
                c->height = Random::Range(0.2f, 6.0f);
                c->direction = i % 2;
                c->transform()->SetLocalRotation(Random::rotation());
                all.push_back(c);
            }
        }
    }
    Physics::SyncTransforms();
    std::vector<ColliderShape> shapes(all.size());
    // Takes the shapes as the world has read them, after the sync, so both sides of the comparison
    // work from the same data. Index i means the same collider in both lists.
    for (size_t i = 0; i < all.size(); ++i) ASSERT_TRUE(PhysicsWorld::Get().ShapeOf(all[i], shapes[i]));

    for (int r = 0; r < 2000; ++r) {
        const Vector3 o{Random::Range(-40.0f, 40.0f), Random::Range(-5.0f, 8.0f), Random::Range(-80.0f, 450.0f)};
        const Vector3 d = Random::onUnitSphere();
        // Of every four rays one is endless, one up to 600 long and two up to 8 long, so both long
        // walks across the cells and short steps are covered.
        const float length = r % 4 == 0 ? std::numeric_limits<float>::infinity() : Random::Range(0.5f, r % 4 == 1 ? 600.0f : 8.0f);
        // Serves as the limit for the next shape and as the nearest distance so far. It shrinks
        // with each hit, so a shape further away is refused and the last one accepted is the
        // nearest.
        float best = length;
        Collider* expected = nullptr;
        for (size_t i = 0; i < shapes.size(); ++i) {
            float t;
            Vector3 n;
            if (ShapeQueries::Ray(shapes[i], o, d, best, t, n)) {
                best = t;
                expected = all[i];
            }
        }
        RaycastHit hit;
        const bool found = Physics::Raycast(o, d, hit, length, Physics::AllLayers);
        // Stops at the first ray that disagrees and prints its number. With the fixed seed the
        // same ray fails again on the next run.
        ASSERT_EQ(found, expected != nullptr) << r;
        if (found) {
            // A tie between two shapes at one distance may go either way.
            EXPECT_NEAR(hit.distance, best, 1e-3f) << r;
        }

        const float radius = Random::Range(0.1f, 10.0f);
        std::vector<Collider*> near;
        for (size_t i = 0; i < shapes.size(); ++i)
            if (ShapeQueries::OverlapsSphere(shapes[i], o, radius)) near.push_back(all[i]);
        std::vector<Collider*> got = Physics::OverlapSphere(o, radius);
        // The order of an overlap's result is not part of the comparison, so both lists are sorted
        // by address. Comparing them whole also catches duplicates: a collider lying in several
        // cells must be reported once.
        std::sort(near.begin(), near.end());
        std::sort(got.begin(), got.end());
        ASSERT_EQ(got, near) << r;
    }
}

TEST_F(PhysicsTest, RaysInACrowdGiveTheAnswersTheyAlwaysGave) {
    // Written down from the world as it was before its rays took a first look at each collider's bounds: the
    // same collider, to the bit the same distance, and between the doubles the same one of the two.
    static const std::pair<int, uint32_t> kWrittenDown[] = {
        {-1, 0x00000000}, {-1, 0x00000000}, {118, 0x3f2275d8}, {-1, 0x00000000}, {102, 0x3f320b44}, {100, 0x3e222e48},
        {-1, 0x00000000}, {-1, 0x00000000}, {18, 0x3f8153c2}, {-1, 0x00000000}, {-1, 0x00000000}, {51, 0x3faf95bd},
        {-1, 0x00000000}, {30, 0x3df99e08}, {-1, 0x00000000}, {14, 0x3f0f470f}, {-1, 0x00000000}, {-1, 0x00000000},
        {-1, 0x00000000}, {17, 0x3f18c7da}, {-1, 0x00000000}, {78, 0x3fa2cfca}, {-1, 0x00000000}, {154, 0x3da58ad7},
        {-1, 0x00000000}, {-1, 0x00000000}, {25, 0x3ea4d95e}, {-1, 0x00000000}, {-1, 0x00000000}, {134, 0x3faf1ec4},
        {-1, 0x00000000}, {-1, 0x00000000}, {-1, 0x00000000}, {-1, 0x00000000}, {-1, 0x00000000}, {-1, 0x00000000},
        {109, 0x3f8478ba}, {123, 0x3d8ad90c}, {61, 0x3cc61690}, {73, 0x3f4f643d}, {106, 0x3f1595fa}, {99, 0x3e1a0cd4},
        {-1, 0x00000000}, {82, 0x3f17ea9c}, {-1, 0x00000000}, {-1, 0x00000000}, {-1, 0x00000000}, {112, 0x3faae97d},
        {-1, 0x00000000}, {-1, 0x00000000}, {86, 0x3ef93d52}, {-1, 0x00000000}, {-1, 0x00000000}, {66, 0x3d9fc370},
        {34, 0x3e4193f2}, {-1, 0x00000000}, {-1, 0x00000000}, {-1, 0x00000000}, {-1, 0x00000000}, {-1, 0x00000000},
        {-1, 0x00000000}, {-1, 0x00000000}, {-1, 0x00000000}, {74, 0x3f3d5218}, {37, 0x3f88aabc}, {-1, 0x00000000},
        {22, 0x3f15218e}, {54, 0x3fa2a2b2}, {-1, 0x00000000}, {-1, 0x00000000}, {-1, 0x00000000}, {-1, 0x00000000},
        {-1, 0x00000000}, {106, 0x3fa9a1cf}, {-1, 0x00000000}, {-1, 0x00000000}, {43, 0x3ebf64e1}, {10, 0x3f8d7740},
        {-1, 0x00000000}, {-1, 0x00000000}, {32, 0x3faf0ffd}, {-1, 0x00000000}, {110, 0x3e13d4c9}, {-1, 0x00000000},
        {11, 0x3fa068a0}, {0, 0x3d931d08}, {107, 0x3f44ec6c}, {-1, 0x00000000}, {55, 0x3f803e31}, {-1, 0x00000000},
        {44, 0x3f31cbda}, {-1, 0x00000000}, {-1, 0x00000000}, {-1, 0x00000000}, {23, 0x3f9e260f}, {70, 0x3e6287be},
        {0, 0x3f30bdd9}, {-1, 0x00000000}, {-1, 0x00000000}, {-1, 0x00000000}, {-1, 0x00000000}, {-1, 0x00000000},
        {115, 0x3f728916}, {170, 0x3f8ed0b5}, {27, 0x3d1ce2c0}, {130, 0x3dcda214}, {-1, 0x00000000}, {126, 0x3f468a04},
        {-1, 0x00000000}, {-1, 0x00000000}, {34, 0x3f39794d}, {-1, 0x00000000}, {120, 0x3f6b4668}, {-1, 0x00000000},
        {-1, 0x00000000}, {115, 0x3f7b4f3c}, {-1, 0x00000000}, {112, 0x3fa1de4a}, {-1, 0x00000000}, {-1, 0x00000000},
        {-1, 0x00000000}, {-1, 0x00000000}, {101, 0x3fadf51f}, {-1, 0x00000000}, {-1, 0x00000000}, {152, 0x3d9aff6d},
        {-1, 0x00000000}, {-1, 0x00000000}, {-1, 0x00000000}, {-1, 0x00000000}, {-1, 0x00000000}, {107, 0x3f19dd9e},
        {-1, 0x00000000}, {-1, 0x00000000}, {-1, 0x00000000}, {-1, 0x00000000}, {25, 0x3f4a0ee0}, {14, 0x3ea4569d},
        {143, 0x3f439a06}, {126, 0x3eada750}, {65, 0x3f98e990}, {-1, 0x00000000}, {-1, 0x00000000}, {27, 0x3f812e96},
        {-1, 0x00000000}, {44, 0x3f806f2f}, {-1, 0x00000000}, {-1, 0x00000000}, {-1, 0x00000000}, {134, 0x3eca0d70},
        {23, 0x3fab9926}, {-1, 0x00000000}, {152, 0x3f0066d4}, {-1, 0x00000000}, {-1, 0x00000000}, {143, 0x3f737621},
        {-1, 0x00000000}, {-1, 0x00000000}, {-1, 0x00000000}, {-1, 0x00000000}, {-1, 0x00000000}, {-1, 0x00000000},
        {-1, 0x00000000}, {84, 0x3f8dbbf7}, {-1, 0x00000000}, {49, 0x3eef093f}, {-1, 0x00000000}, {-1, 0x00000000},
        {-1, 0x00000000}, {164, 0x3e78a8a2}, {-1, 0x00000000}, {-1, 0x00000000}, {5, 0x3f94033c}, {34, 0x3f51ea6a},
        {-1, 0x00000000}, {-1, 0x00000000}, {-1, 0x00000000}, {-1, 0x00000000}, {-1, 0x00000000}, {-1, 0x00000000},
        {-1, 0x00000000}, {178, 0x3fafcd4d}, {-1, 0x00000000}, {-1, 0x00000000}, {-1, 0x00000000}, {86, 0x3fa9894a},
        {-1, 0x00000000}, {-1, 0x00000000}, {68, 0x3f801f61}, {-1, 0x00000000}, {-1, 0x00000000}, {112, 0x3f98d3cb},
        {-1, 0x00000000}, {-1, 0x00000000}, {-1, 0x00000000}, {-1, 0x00000000}, {-1, 0x00000000}, {-1, 0x00000000},
        {-1, 0x00000000}, {-1, 0x00000000}, {-1, 0x00000000}, {182, 0x3ddbb449}, {-1, 0x00000000}, {64, 0x3f455802},
        {-1, 0x00000000}, {-1, 0x00000000}, {-1, 0x00000000}, {45, 0x3f2aeeee}, {68, 0x3fa54bf4}, {-1, 0x00000000},
        {-1, 0x00000000}, {92, 0x3fb1f281}, {-1, 0x00000000}, {-1, 0x00000000}, {112, 0x3f72baa8}, {-1, 0x00000000},
        {43, 0x3e0944a2}, {-1, 0x00000000}, {-1, 0x00000000}, {-1, 0x00000000}, {-1, 0x00000000}, {-1, 0x00000000},
        {-1, 0x00000000}, {-1, 0x00000000}, {90, 0x3f0dfa16}, {128, 0x3e14bb39}, {125, 0x3f9dc18e}, {-1, 0x00000000},
        {56, 0x3e930272}, {-1, 0x00000000}, {-1, 0x00000000}, {-1, 0x00000000}, {-1, 0x00000000}, {44, 0x3f9db9fb},
        {32, 0x3f87320e}, {1, 0x3f540eb0}, {-1, 0x00000000}, {-1, 0x00000000}, {-1, 0x00000000}, {130, 0x3f6aca94},
        {-1, 0x00000000}, {130, 0x3f06f56f}, {151, 0x3f293438}, {142, 0x3f066d90}, {-1, 0x00000000}, {-1, 0x00000000},
        {-1, 0x00000000}, {-1, 0x00000000}, {-1, 0x00000000}, {-1, 0x00000000}, {-1, 0x00000000}, {-1, 0x00000000},
        {-1, 0x00000000}, {-1, 0x00000000}, {-1, 0x00000000}, {-1, 0x00000000}, {-1, 0x00000000}, {-1, 0x00000000},
        {29, 0x3f7c74c6}, {114, 0x3eae2aef}, {-1, 0x00000000}, {-1, 0x00000000}, {118, 0x3f4301f8}, {-1, 0x00000000},
        {15, 0x3f804754}, {-1, 0x00000000}, {-1, 0x00000000}, {-1, 0x00000000}, {-1, 0x00000000}, {-1, 0x00000000},
        {-1, 0x00000000}, {167, 0x3f505f0c}, {-1, 0x00000000}, {-1, 0x00000000}, {-1, 0x00000000}, {-1, 0x00000000},
        {-1, 0x00000000}, {-1, 0x00000000}, {25, 0x3fa2e4b8}, {-1, 0x00000000}, {-1, 0x00000000}, {125, 0x3e42f7cd},
        {83, 0x3e1b11e2}, {-1, 0x00000000}, {-1, 0x00000000}, {-1, 0x00000000}, {-1, 0x00000000}, {-1, 0x00000000},
        {-1, 0x00000000}, {-1, 0x00000000}, {164, 0x3f9f8b1e}, {-1, 0x00000000}, {-1, 0x00000000}, {-1, 0x00000000},
        {32, 0x3dee7794}, {-1, 0x00000000}, {-1, 0x00000000}, {86, 0x3f264493}, {50, 0x3f757d29}, {-1, 0x00000000},
        {22, 0x3f7a1482}, {-1, 0x00000000}, {-1, 0x00000000}, {-1, 0x00000000}, {-1, 0x00000000}, {-1, 0x00000000},
        {-1, 0x00000000}, {-1, 0x00000000}, {-1, 0x00000000}, {155, 0x3f365532}, {6, 0x3f0e3890}, {50, 0x3fa89b89},
        {-1, 0x00000000}, {142, 0x3fb235fd}, {-1, 0x00000000}, {70, 0x3f2b44cc}, {-1, 0x00000000}, {-1, 0x00000000},
        {-1, 0x00000000}, {-1, 0x00000000}, {-1, 0x00000000}, {-1, 0x00000000}, {-1, 0x00000000}, {-1, 0x00000000},
        {122, 0x3e837769}, {-1, 0x00000000}, {68, 0x3ef34a40}, {-1, 0x00000000}, {-1, 0x00000000}, {4, 0x3f51c34b},
        {-1, 0x00000000}, {-1, 0x00000000}, {-1, 0x00000000}, {-1, 0x00000000}, {-1, 0x00000000}, {55, 0x3e19c70c},
        {-1, 0x00000000}, {-1, 0x00000000}, {-1, 0x00000000}, {51, 0x3fa24fed}, {79, 0x3e65a327}, {-1, 0x00000000},
        {-1, 0x00000000}, {-1, 0x00000000}, {78, 0x3f414a63}, {-1, 0x00000000}, {84, 0x3f9129ae}, {51, 0x3e9e3222},
        {-1, 0x00000000}, {-1, 0x00000000}, {-1, 0x00000000}, {22, 0x3d832fa4}, {164, 0x3f0a5992}, {-1, 0x00000000},
        {-1, 0x00000000}, {49, 0x3f8ae3b4}, {-1, 0x00000000}, {-1, 0x00000000}, {104, 0x3dc27544}, {94, 0x3f870311},
        {-1, 0x00000000}, {-1, 0x00000000}, {38, 0x3fa759a5}, {-1, 0x00000000}, {-1, 0x00000000}, {65, 0x3ea9ee3e},
        {-1, 0x00000000}, {-1, 0x00000000}, {80, 0x3eab98d7}, {47, 0x3f895cc1}, {-1, 0x00000000}, {-1, 0x00000000},
        {-1, 0x00000000}, {-1, 0x00000000}, {-1, 0x00000000}, {-1, 0x00000000}, {136, 0x3d629bf8}, {76, 0x3face41e},
        {-1, 0x00000000}, {-1, 0x00000000}, {-1, 0x00000000}, {-1, 0x00000000}, {-1, 0x00000000}, {-1, 0x00000000},
        {83, 0x3a8cd900}, {-1, 0x00000000}, {-1, 0x00000000}, {-1, 0x00000000}, {-1, 0x00000000}, {-1, 0x00000000},
        {164, 0x3ec552d0}, {107, 0x3f44aa4f}, {134, 0x3e343cb2}, {74, 0x3ed55f4c}, {-1, 0x00000000}, {23, 0x3f3b4326},
        {-1, 0x00000000}, {-1, 0x00000000}, {-1, 0x00000000}, {-1, 0x00000000}, {4, 0x3f69a6d2}, {12, 0x3f69a6d2},
        {22, 0x3f69a6c4}, {30, 0x3f69a6c4}, {40, 0x3f69a6c4}, {49, 0x3f69a6c4}, {58, 0x3f69a6e2}, {66, 0x3f69a6c4},
        {76, 0x3f69a6c4}, {84, 0x3f69a6c4}, {94, 0x3f69a6c4}, {102, 0x3f69a6c4}, {112, 0x3f69a6c4}, {120, 0x3f69a6c4},
        {130, 0x3f69a6c4}, {138, 0x3f69a708}, {-1, 0x00000000}, {184, 0x4123978b}, {184, 0x3e34f291}, {-1, 0x00000000},
        {-1, 0x00000000}, {184, 0x4038a4ae}, {112, 0x3eb180cf}, {184, 0x3f0f68db}, {30, 0x407d4f4f}, {-1, 0x00000000},
        {-1, 0x00000000}, {184, 0x40ad58ee}, {184, 0x403d22a2}, {-1, 0x00000000}, {184, 0x40002644}, {-1, 0x00000000},
        {-1, 0x00000000}, {184, 0x40c78d53}, {-1, 0x00000000}, {-1, 0x00000000}, {-1, 0x00000000}, {184, 0x3b6b871b},
        {-1, 0x00000000}, {184, 0x40324603}, {184, 0x3f2d4852}, {-1, 0x00000000}, {184, 0x3fd7ebde}, {184, 0x3da89823},
        {116, 0x40bc0fd4}, {-1, 0x00000000}, {-1, 0x00000000}, {184, 0x4047a9d9}, {-1, 0x00000000}, {-1, 0x00000000},
        {-1, 0x00000000}, {184, 0x3c941b72}, {149, 0x3fde3778}, {-1, 0x00000000}, {-1, 0x00000000}, {184, 0x3e34bf72},
        {-1, 0x00000000}, {-1, 0x00000000}, {184, 0x403c9570}, {-1, 0x00000000}, {-1, 0x00000000}, {-1, 0x00000000},
        {135, 0x40535f3f}, {-1, 0x00000000}, {184, 0x409b88c4}, {184, 0x408d05de}, {184, 0x3d606afb}, {-1, 0x00000000},
        {-1, 0x00000000}, {-1, 0x00000000}, {-1, 0x00000000}, {-1, 0x00000000}, {-1, 0x00000000}, {-1, 0x00000000},
        {184, 0x40846e7c}, {-1, 0x00000000}, {-1, 0x00000000}, {184, 0x410c516c}, {-1, 0x00000000}, {-1, 0x00000000},
        {-1, 0x00000000}, {184, 0x4063d0ed}, {184, 0x3ffd76f6}, {-1, 0x00000000}, {-1, 0x00000000}, {-1, 0x00000000},
        {184, 0x3fa18a3f}, {184, 0x402ef19f}, {-1, 0x00000000}, {-1, 0x00000000}, {-1, 0x00000000}, {-1, 0x00000000},
        {184, 0x3f20b578}, {184, 0x40a687e6}, {1, 0x40aa4d37}, {-1, 0x00000000}, {123, 0x3ec95d95}, {184, 0x3b99d717},
        {-1, 0x00000000}, {184, 0x3ecb2e55}, {-1, 0x00000000}, {41, 0x409b64b8}, {97, 0x3f9f32c6}, {-1, 0x00000000},
        {-1, 0x00000000}, {-1, 0x00000000}, {184, 0x4096500e}, {-1, 0x00000000}, {184, 0x400e8dc4}, {-1, 0x00000000},
        {-1, 0x00000000}, {-1, 0x00000000}, {184, 0x41125454}, {-1, 0x00000000}, {-1, 0x00000000}, {184, 0x4104ed4f},
        {184, 0x40cf4825}, {-1, 0x00000000}, {-1, 0x00000000}, {184, 0x3fcfba47}, {-1, 0x00000000}, {184, 0x3ec57062},
        {184, 0x3e90ff31}, {-1, 0x00000000}, {184, 0x3ddc6ce9}, {-1, 0x00000000}, {184, 0x3fb51de2}, {184, 0x400740d7},
        {-1, 0x00000000}, {184, 0x40a11dd8}, {184, 0x40012cf0}, {66, 0x3c967030}, {-1, 0x00000000}, {184, 0x3f6bdc0a},
        {-1, 0x00000000}, {-1, 0x00000000}, {-1, 0x00000000}, {-1, 0x00000000}, {184, 0x40b6d7c3}, {184, 0x4057423e},
        {-1, 0x00000000}, {-1, 0x00000000}, {184, 0x4071a0cc}, {-1, 0x00000000}, {-1, 0x00000000}, {155, 0x3fb21730},
        {-1, 0x00000000}, {108, 0x3f257558}, {22, 0x3cf667dd}, {-1, 0x00000000}, {-1, 0x00000000}, {184, 0x4037142a},
        {-1, 0x00000000}, {184, 0x3ffb3839}, {-1, 0x00000000}, {-1, 0x00000000}, {-1, 0x00000000}, {-1, 0x00000000},
        {-1, 0x00000000}, {-1, 0x00000000}, {46, 0x4173a38c}, {-1, 0x00000000}, {184, 0x3fc258a3}, {184, 0x3f8a4ef8},
        {-1, 0x00000000}, {184, 0x409ad8cc}, {-1, 0x00000000}, {-1, 0x00000000}, {-1, 0x00000000}, {-1, 0x00000000},
        {184, 0x3fe79a03}, {184, 0x401ccbf5}, {-1, 0x00000000}, {-1, 0x00000000}, {184, 0x40155fe0}, {184, 0x3fcfc96d},
        {87, 0x40915f37}, {-1, 0x00000000}, {184, 0x3e979baf}, {184, 0x40c4d2c6}, {184, 0x3ee3d73f}, {184, 0x4041695e},
        {-1, 0x00000000}, {-1, 0x00000000}, {-1, 0x00000000}, {184, 0x3fd3e486}, {184, 0x403de21d}, {9, 0x40494c26},
        {-1, 0x00000000}, {170, 0x3fce1783}, {41, 0x4026de29}, {-1, 0x00000000}, {-1, 0x00000000}, {-1, 0x00000000},
        {-1, 0x00000000}, {-1, 0x00000000}, {184, 0x4093a7f6}, {184, 0x3dfaa728}, {184, 0x3e1cebd5}, {184, 0x40b4d59b},
        {184, 0x3ea80d41}, {-1, 0x00000000}, {184, 0x4031051f}, {-1, 0x00000000}, {184, 0x4033bbb8}, {184, 0x4107c4ff},
        {-1, 0x00000000}, {184, 0x41ca784e}, {104, 0x3eaf54f5}, {184, 0x3ec63b9d}, {184, 0x3afc7df5}, {-1, 0x00000000},
        {184, 0x3ff48934}, {-1, 0x00000000}, {184, 0x401806d5}, {-1, 0x00000000},
    };
    const std::vector<std::pair<int, uint32_t>> answers = AnswersInACrowd();
    // Must hold before the loop, which reads the table at the same index as the answers. The total
    // is 400 + 16 + 200 = 616.
    ASSERT_EQ(answers.size(), std::size(kWrittenDown));
    // Uses EXPECT so that one run lists every ray that differs. The number tells which group it is
    // from: below 400 a short step, 400 to 415 a double, from 416 on a long ray.
    for (size_t i = 0; i < answers.size(); ++i) EXPECT_EQ(answers[i], kWrittenDown[i]) << "ray " << i;
}

TEST_F(PhysicsTest, TwinsCrossedAcrossTwoCellsGoToTheOneListedFirstWhereTheWalkStarts) {
    // Two spheres in one place over the cell border at z = 4, read in opposite orders by the cells on either
    // side: the third one, listed in the upper cell first, leaves it, and the last there takes its place.
    PhysicsWorld::Get().SetCellSize(4);
    // Must be made first, so that it heads the upper cell's list. With a radius of 0.2 at z = 6 it
    // does not reach over the border, and the lower cell does not list it.
    SphereCollider* leaving = Sphere("leaving", {0.5f, 1, 6}, 0.2f, 15);
    // With a radius of 1.2 at z = 5 the twins begin at z = 3.8, just over the border, so both
    // cells list them.
    SphereCollider* a = Sphere("a", {0.5f, 1, 5}, 1.2f, 15);
    SphereCollider* b = Sphere("b", {0.5f, 1, 5}, 1.2f, 15);
    // After this the upper cell reads b before a, where it had leaving, a, b. The lower cell still
    // reads a before b.
    leaving->transform()->SetLocalPosition({0.5f, 1, 60});
    Physics::SyncTransforms();
    struct Case {
        Vector3 origin, direction;
        float length;
        const SphereCollider* expected;
    };
    // Both twins are hit at one distance, so the cell read first decides. The rays going up run at
    // y = 0.05 because at y = 1 a start at z = 3.9 would be 1.1 from the centre, inside the
    // spheres, and a ray does not see a shape it starts in. At 0.05 they enter at about z = 4.27,
    // in the upper cell.
    const Case cases[] = {
        // From the lower cell up the track: the lower cell is read first.
        {{0.5f, 0.05f, 3.9f}, {0, 0, 1}, 2, a},
        // From the upper cell down the track: the upper one first.
        {{0.5f, 1, 7.5f}, {0, 0, -1}, 4, b},
        // From just inside the upper cell up the track: the lower cell is in reach only by the margin round
        // the ray; the upper one is read first.
        {{0.5f, 0.05f, 4.00005f}, {0, 0, 1}, 3, b},
    };
    for (const Case& c : cases) {
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast(c.origin, c.direction, hit, c.length, 1 << 15)) << c.origin.z;
        EXPECT_EQ(hit.collider, c.expected) << c.origin.z;
    }
}

TEST_F(PhysicsTest, PosesAreReadOncePerStepUnlessSynced) {
    auto* s = Sphere("s", {0, 0, 5}, 1);
    // The sphere's near side goes from z = 4 to z = 49. A ray of length 10 therefore tells the old
    // place from the new, and one of length 100 shows that the sphere is still there afterwards.
    s->transform()->SetLocalPosition({0, 0, 50});
    // Same step: still where it was last read.
    EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 10));
    Frames(1);
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 10));
    EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100));
}

TEST_F(PhysicsTest, TheNextFrameSeesWhatMovingParentsReparentingAndSwitchingDid) {
    // A collider on a child, carried about by what happens to the objects above it; each change is seen at the
    // next frame's first query without any call to SyncTransforms.
    GameObject* rig = scene().CreateGameObject("rig");
    GameObject* holder = scene().CreateGameObject("holder", rig->transform());
    GameObject* other = scene().CreateGameObject("other");
    // Starts out of the way at z = 200. The distance it later moves, not its place, is what
    // carries the part along once the part hangs under it.
    other->transform()->SetPosition({0, 0, 200});
    GameObject* part = scene().CreateGameObject("part", holder->transform());
    part->transform()->SetLocalPosition({0, 0, 10});
    part->AddComponent<SphereCollider>()->radius = 1;
    // Returns -1 for a miss. That is also a valid z, so no case below may place the sphere's near
    // side there.
    auto nearestZ = [] {
        RaycastHit hit;
        return Physics::Raycast({0, 0, -100}, {0, 0, 1}, hit, 1000) ? hit.point.z : -1.0f;
    };
    Frames(1);
    ASSERT_NEAR(nearestZ(), 9, 1e-3f);

    struct Case {
        const char* what;
        std::function<void()> change;
        float z;   // where the ray meets the sphere; -1: nowhere
    };
    // Each case starts from where the last one left things. The part goes from 30 to 10 when the
    // parent turns, then to 0 with radius 2 when it doubles. Under the other object it is carried
    // 100 further, from 0 to 100, and its near side is at 98. While off it is carried back by 100,
    // from 50 to -50, so it returns at -52.
    const Case cases[] = {
        {"the grandparent moves", [&] { rig->transform()->SetPosition({0, 0, 20}); }, 29},
        {"the parent turns round", [&] { holder->transform()->SetLocalRotation(Quaternion::Euler(0, 180, 0)); }, 9},
        {"the parent doubles", [&] { holder->transform()->SetLocalScale({2, 2, 2}); }, -2},   // at 0, radius 2
        {"put under another object in its place", [&] { part->transform()->SetParent(other->transform(), true); }, -2},
        {"that object moves", [&] { other->transform()->SetPosition({0, 0, 300}); }, 98},
        {"its own object moves", [&] { part->transform()->SetPosition({0, 0, 50}); }, 48},
        {"moves and shrinks in one write", [&] { part->transform()->SetPositionAndLocalScale({0, 0, 60}, {1.5f, 1.5f, 1.5f}); }, 58.5f},
        {"only grows in that write", [&] { part->transform()->SetPositionAndLocalScale({0, 0, 60}, {2, 2, 2}); }, 58},
        {"only moves in that write", [&] { part->transform()->SetPositionAndLocalScale({0, 0, 50}, {2, 2, 2}); }, 48},
        {"that object switches off", [&] { other->SetActive(false); }, -1},
        {"moved while off, then on again", [&] {
             other->transform()->SetPosition({0, 0, 200});
             other->SetActive(true);
         }, -52},
        {"its layer leaves the mask", [&] { part->layer = Physics::IgnoreRaycastLayer; }, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The change, one frame, then the query: the ray may rely on nothing but the frame to
        // learn of the change.
        c.change();
        Frames(1);
        EXPECT_NEAR(nearestZ(), c.z, 1e-3f);
    }
}

TEST_F(PhysicsTest, WhatAQueryChecksFirstFollowsEachChangeOfTheCollider) {
    // A ray and an overlap first read a copy of each collider's bounds and trigger flag: after every change below
    // they answer from the new values, including in a slot a removed collider left to a new one.
    auto* a = Sphere("a", {0, 0, 10}, 1);
    // Stays null until the case that makes the second sphere has run. The lambdas hold it by
    // reference, so the later cases see the new sphere, and they must come after that one.
    SphereCollider* b = nullptr;
    // Gives the name and the whole part of z, such as "a 29". The cast drops the fraction, so the
    // cases keep to positions and radii that put the hit on a whole number.
    auto firstHit = [] {
        RaycastHit hit;
        return Physics::Raycast({0, 0, -100}, {0, 0, 1}, hit, 1000, Physics::AllLayers,
                                QueryTriggerInteraction::Ignore)
                   ? hit.collider->gameObject()->name + " " + std::to_string(static_cast<int>(hit.point.z))
                   : std::string("none");
    };
    // Joins the names in the order found. No case has more than one sphere near z = 30, so that
    // order does not show in the expected text.
    auto touching = [] {
        std::string out;
        for (Collider* c : Physics::OverlapSphere({0, 0, 30}, 0.5f, Physics::AllLayers, QueryTriggerInteraction::Ignore))
            out += c->gameObject()->name;
        return out;
    };
    struct Case {
        const char* what;
        std::function<void()> change;
        const char* hit;
        const char* near30;   // what touches a small sphere at z 30
    };
    // The state carries over from case to case. The radius of 4 set early on is still there at the
    // end: back at z = 5, the first sphere is hit at 1 and ends at 9, so the small overlap at z =
    // 30 finds the second one alone.
    const Case cases[] = {
        {"moves along the ray", [&] { a->transform()->SetPosition({0, 0, 30}); }, "a 29", "a"},
        {"grows", [&] { a->radius = 4; Physics::SyncTransforms(); }, "a 26", "a"},
        {"becomes a trigger", [&] { a->isTrigger = true; Physics::SyncTransforms(); }, "none", ""},
        {"is solid again", [&] { a->isTrigger = false; Physics::SyncTransforms(); }, "a 26", "a"},
        {"goes away", [&] { a->SetEnabled(false); }, "none", ""},
        {"another takes its slot elsewhere", [&] { b = Sphere("b", {0, 0, 60}, 1); }, "b 59", ""},
        {"that one moves to where the first was", [&] { b->transform()->SetPosition({0, 0, 30}); }, "b 29", "b"},
        {"the first comes back, nearer", [&] { a->transform()->SetPosition({0, 0, 5}); a->SetEnabled(true); },
         "a 1", "b"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.change();
        Frames(1);
        EXPECT_EQ(firstHit(), c.hit);
        EXPECT_EQ(touching(), c.near30);
    }
}

TEST_F(PhysicsTest, SphereOverlapFindsTouchingShapesOnTheMask) {
    Sphere("a", {0, 0, 0}, 1, 15);
    auto* box = Make<BoxCollider>("b", {3, 0, 0}, 15);
    box->size = {2, 2, 2};   // nearest face at x = 2
    Sphere("c", {0, 0, 2.5f}, 1, 8);
    Sphere("far", {0, 0, 40}, 1, 15);
    Physics::SyncTransforms();

    // Sorts the names, since the checks are about which shapes are found and not in what order.
    auto names = [](const std::vector<Collider*>& found) {
        std::vector<std::string> out;
        for (Collider* c : found) out.push_back(c->gameObject()->name);
        std::sort(out.begin(), out.end());
        return out;
    };
    // The sphere reaches x = 2.01, just past the box's face at 2. The one named c is about 2.69
    // away, more than the 2.01 of both radii together, and stays out.
    EXPECT_EQ(names(Physics::OverlapSphere({1, 0, 0}, 1.01f)), (std::vector<std::string>{"a", "b"}));
    // The centre is 1.5 from that of c, less than 1.6, so they overlap. The box's nearest point is
    // 2 away.
    EXPECT_EQ(names(Physics::OverlapSphere({0, 0, 1}, 0.6f)), (std::vector<std::string>{"a", "c"}));
    EXPECT_EQ(names(Physics::OverlapSphere({0, 0, 1}, 0.6f, 1 << 15)), (std::vector<std::string>{"a"}));
    Collider* one[1];
    // Three shapes are in reach, but the array holds one. The result is the number written, not
    // the number found, so it can be used as the count of valid entries.
    EXPECT_EQ(Physics::OverlapSphereNonAlloc({1, 0, 0}, 5, one, 1), 1);
}

TEST_F(PhysicsTest, TriggersEnterStayAndExitInTheFixedStep) {
    auto* zone = Make<BoxCollider>("zone", {0, 0, 10});
    zone->size = {4, 4, 4};
    zone->isTrigger = true;
    zone->gameObject()->AddComponent<ContactLog>();
    // The mover's collider sits on a child; its body and listener on the parent.
    GameObject* mover = scene().CreateGameObject("mover");
    // A kinematic body takes part in trigger contacts but is moved by the test through its
    // transform, so gravity does not carry it out of place.
    mover->AddComponent<Rigidbody>()->isKinematic = true;
    mover->AddComponent<ContactLog>();
    GameObject* part = scene().CreateGameObject("part", mover->transform());
    part->AddComponent<CapsuleCollider>();
    part->AddComponent<ContactLog>();

    Frames(2);   // 1/60 s frames: one fixed step every 1.2 frames
    EXPECT_TRUE(contacts.empty());
    mover->transform()->SetLocalPosition({0, 0, 9});
    contacts.clear();
    // Two frames last longer than one fixed step, so at least one step runs. There may be a
    // second, which adds stay messages; hence the check for three or more and the comparison of
    // the first three alone.
    Frames(2);
    ASSERT_GE(contacts.size(), 3u);
    // The trigger's object is told first, then the object with the other collider, then the one
    // with the body above it. The zone is told of the part, which owns the collider, and not of
    // the mover.
    EXPECT_EQ(std::vector<std::string>(contacts.begin(), contacts.begin() + 3),
              (std::vector<std::string>{"zone enter part", "part enter zone", "mover enter zone"}));
    contacts.clear();
    // Expects exactly one fixed step in this frame. Five steps are spread over six frames, so one
    // frame in six has none; adding or removing frames earlier in the test can move that gap here.
    Frames(1);
    EXPECT_EQ(contacts, (std::vector<std::string>{"zone stay part", "part stay zone", "mover stay zone"}));

    mover->transform()->SetLocalPosition({0, 0, 30});
    contacts.clear();
    // Even if two steps fall into these frames, an exit is sent once, so here the whole log can be
    // compared.
    Frames(2);
    EXPECT_EQ(contacts, (std::vector<std::string>{"zone exit part", "part exit zone", "mover exit zone"}));

    // Switched off inside: no exit; switched on again: a fresh enter.
    mover->transform()->SetLocalPosition({0, 0, 10});
    Frames(2);
    contacts.clear();
    zone->SetEnabled(false);
    Frames(2);
    EXPECT_TRUE(contacts.empty());
    zone->SetEnabled(true);
    Frames(2);
    ASSERT_FALSE(contacts.empty());
    // Looks at the first message alone, as a second step may already have added stays behind it.
    EXPECT_EQ(contacts.front(), "zone enter part");
}

TEST_F(PhysicsTest, ContactsFollowCollidersBecomingTriggersAndBack) {
    // Three zones round a moving body; which of them are triggers changes while they stay registered, and one
    // goes away and comes back: a step's contacts are those of the triggers of the moment.
    BoxCollider* zones[3];
    for (int i = 0; i < 3; ++i) {
        zones[i] = Make<BoxCollider>(std::string(1, static_cast<char>('a' + i)), {0, 0, 10});
        zones[i]->size = {4, 4, 4};
        zones[i]->gameObject()->AddComponent<ContactLog>();
    }
    GameObject* mover = scene().CreateGameObject("mover");
    mover->AddComponent<Rigidbody>()->isKinematic = true;
    mover->transform()->SetLocalPosition({0, 0, 10});
    mover->AddComponent<CapsuleCollider>();
    // Names the zones that were touching during the latest steps. Three frames hold at least two
    // fixed steps: a zone that has just become a trigger sends its enter in the first and its stay
    // in the second, so looking for stay finds new and old contacts alike.
    auto touching = [&] {
        contacts.clear();
        Frames(3);
        std::string out;
        for (const char* zone : {"a", "b", "c"})
            if (std::find(contacts.begin(), contacts.end(), std::string(zone) + " stay mover") != contacts.end())
                out += zone;
        return out;
    };
    // The sync makes the world read the new flag at once, while the collider stays registered.
    auto trigger = [&](int i, bool on) {
        zones[i]->isTrigger = on;
        Physics::SyncTransforms();
    };
    struct Case {
        const char* what;
        std::function<void()> change;
        const char* touching;
    };
    // The cases build on each other: b is still a trigger when it comes back, which is why it is
    // listed again without being set.
    const Case cases[] = {
        {"none a trigger", [] {}, ""},
        {"a becomes one", [&] { trigger(0, true); }, "a"},
        {"b and c too", [&] { trigger(1, true); trigger(2, true); }, "abc"},
        {"a solid again", [&] { trigger(0, false); }, "bc"},
        {"b goes away", [&] { zones[1]->SetEnabled(false); }, "c"},
        {"b comes back", [&] { zones[1]->SetEnabled(true); }, "bc"},
        {"all solid", [&] { trigger(1, false); trigger(2, false); }, ""},
        {"c again", [&] { trigger(2, true); }, "c"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.change();
        EXPECT_EQ(touching(), c.touching);
    }
}

// The centres are half a unit apart, one of the two is a trigger and both sides listen. The
// missing body is what keeps the log empty.
TEST_F(PhysicsTest, NoContactWithoutARigidBodyOnEitherSide) {
    auto* zone = Make<SphereCollider>("zone", {0, 0, 0});
    zone->isTrigger = true;
    zone->gameObject()->AddComponent<ContactLog>();
    Make<SphereCollider>("static", {0, 0, 0.5f})->gameObject()->AddComponent<ContactLog>();
    Frames(3);
    EXPECT_TRUE(contacts.empty());
}

// Checks motion over whole fixed steps: an impulse gives a steady speed along z while gravity
// pulls along y.
TEST_F(PhysicsTest, DynamicBodiesFallAndTakeImpulses) {
    auto* body = scene().CreateGameObject("crate")->AddComponent<Rigidbody>();
    body->AddForce({0, 0, 2}, ForceMode::Impulse);   // mass 1: 2 units per second along z
    // Five steps of 0.02 s at 2 units per second make 0.2. The impulse acts once; were it applied
    // again in later steps, z would come out larger.
    Frames(6);   // 0.1 s: five fixed steps
    EXPECT_NEAR(body->position().z, 0.2f, 1e-4f);
    EXPECT_LT(body->position().y, 0);
    // From here on neither the speed gained so far nor gravity may move the body, so its position
    // must stay the same through the next five steps.
    body->isKinematic = true;
    const Vector3 held = body->position();
    Frames(6);
    EXPECT_EQ(body->position(), held);
}

}  // namespace
