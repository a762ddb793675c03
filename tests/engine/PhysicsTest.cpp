#include <algorithm>
#include <functional>
#include <limits>
#include <string>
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

std::vector<std::string> contacts;

class ContactLog : public Component, public TriggerEvents {
public:
    void OnTriggerEnter(Collider* other) override { contacts.push_back(gameObject()->name + " enter " + Name(other)); }
    void OnTriggerStay(Collider* other) override { contacts.push_back(gameObject()->name + " stay " + Name(other)); }
    void OnTriggerExit(Collider* other) override { contacts.push_back(gameObject()->name + " exit " + Name(other)); }
    static std::string Name(Collider* c) { return c ? c->gameObject()->name : "none"; }
};

class PhysicsTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        contacts.clear();
    }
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

    struct Case {
        const char* what;
        Vector3 origin, direction;
        const char* hit;
        float distance;
        Vector3 normal;
    };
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
        ASSERT_TRUE(Physics::Raycast(c.origin, c.direction, hit));
        EXPECT_EQ(hit.collider->gameObject()->name, c.hit);
        EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
        EXPECT_EQ(hit.point, c.origin + c.direction.normalized() * c.distance);
        EXPECT_EQ(hit.normal, c.normal);
        EXPECT_EQ(hit.transform(), hit.collider->transform());
    }
}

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
    EXPECT_EQ(first(3.9f, Physics::AllLayers), "none");
    EXPECT_EQ(first(4, Physics::AllLayers), "near");
    EXPECT_EQ(first(100, 1 << 8), "far");
    EXPECT_EQ(first(100, 1 << 15), "near");
    EXPECT_FALSE(Physics::Raycast(o, Vector3::zero, 100, Physics::AllLayers));

    // Triggers count unless the query or the global switch leaves them out.
    near->isTrigger = true;
    Physics::SyncTransforms();
    EXPECT_EQ(first(100, Physics::AllLayers), "near");
    EXPECT_EQ(first(100, Physics::AllLayers, QueryTriggerInteraction::Ignore), "far");
    Physics::queriesHitTriggers = false;
    EXPECT_EQ(first(100, Physics::AllLayers), "far");
    EXPECT_EQ(first(100, Physics::AllLayers, QueryTriggerInteraction::Collide), "near");
    Physics::queriesHitTriggers = true;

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
    EXPECT_NEAR(hit.distance, 10, 1e-4f);
    EXPECT_EQ(child->GetComponent<SphereCollider>()->bounds().center, Vector3(0, 0, 12));
}

TEST_F(PhysicsTest, ARayTestsOnlyTheCollidersOfTheCellsItCrosses) {
    // A long track of targets, one every two units; a bullet's step is short.
    std::vector<SphereCollider*> all;
    for (int i = 0; i < 2000; ++i) all.push_back(Sphere("t" + std::to_string(i), {0, 0, i * 2.0f}, 0.5f, 15));
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 2001}, {0, 0, -1}, hit, 1.5f, 1 << 15));
    EXPECT_EQ(hit.collider, all[1000]);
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
                b->size = {Random::Range(0.2f, i % 50 == 1 ? 200.0f : 4.0f), Random::Range(0.2f, 4.0f),
                           Random::Range(0.2f, i % 40 == 1 ? 300.0f : 4.0f)};
                b->transform()->SetLocalRotation(Random::rotation());
                all.push_back(b);
                break;
            }
            default: {
                auto* c = Make<CapsuleCollider>("c", at);
                c->radius = Random::Range(0.1f, 1.5f);
                c->height = Random::Range(0.2f, 6.0f);
                c->direction = i % 2;
                c->transform()->SetLocalRotation(Random::rotation());
                all.push_back(c);
            }
        }
    }
    Physics::SyncTransforms();
    std::vector<ColliderShape> shapes(all.size());
    for (size_t i = 0; i < all.size(); ++i) ASSERT_TRUE(PhysicsWorld::Get().ShapeOf(all[i], shapes[i]));

    for (int r = 0; r < 2000; ++r) {
        const Vector3 o{Random::Range(-40.0f, 40.0f), Random::Range(-5.0f, 8.0f), Random::Range(-80.0f, 450.0f)};
        const Vector3 d = Random::onUnitSphere();
        const float length = r % 4 == 0 ? std::numeric_limits<float>::infinity() : Random::Range(0.5f, r % 4 == 1 ? 600.0f : 8.0f);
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
        std::sort(near.begin(), near.end());
        std::sort(got.begin(), got.end());
        ASSERT_EQ(got, near) << r;
    }
}

TEST_F(PhysicsTest, PosesAreReadOncePerStepUnlessSynced) {
    auto* s = Sphere("s", {0, 0, 5}, 1);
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
    other->transform()->SetPosition({0, 0, 200});
    GameObject* part = scene().CreateGameObject("part", holder->transform());
    part->transform()->SetLocalPosition({0, 0, 10});
    part->AddComponent<SphereCollider>()->radius = 1;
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
        c.change();
        Frames(1);
        EXPECT_NEAR(nearestZ(), c.z, 1e-3f);
    }
}

TEST_F(PhysicsTest, WhatAQueryChecksFirstFollowsEachChangeOfTheCollider) {
    // A ray and an overlap first read a copy of each collider's bounds and trigger flag: after every change below
    // they answer from the new values, including in a slot a removed collider left to a new one.
    auto* a = Sphere("a", {0, 0, 10}, 1);
    SphereCollider* b = nullptr;
    auto firstHit = [] {
        RaycastHit hit;
        return Physics::Raycast({0, 0, -100}, {0, 0, 1}, hit, 1000, Physics::AllLayers,
                                QueryTriggerInteraction::Ignore)
                   ? hit.collider->gameObject()->name + " " + std::to_string(static_cast<int>(hit.point.z))
                   : std::string("none");
    };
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

    auto names = [](const std::vector<Collider*>& found) {
        std::vector<std::string> out;
        for (Collider* c : found) out.push_back(c->gameObject()->name);
        std::sort(out.begin(), out.end());
        return out;
    };
    EXPECT_EQ(names(Physics::OverlapSphere({1, 0, 0}, 1.01f)), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(names(Physics::OverlapSphere({0, 0, 1}, 0.6f)), (std::vector<std::string>{"a", "c"}));
    EXPECT_EQ(names(Physics::OverlapSphere({0, 0, 1}, 0.6f, 1 << 15)), (std::vector<std::string>{"a"}));
    Collider* one[1];
    EXPECT_EQ(Physics::OverlapSphereNonAlloc({1, 0, 0}, 5, one, 1), 1);
}

TEST_F(PhysicsTest, TriggersEnterStayAndExitInTheFixedStep) {
    auto* zone = Make<BoxCollider>("zone", {0, 0, 10});
    zone->size = {4, 4, 4};
    zone->isTrigger = true;
    zone->gameObject()->AddComponent<ContactLog>();
    // The mover's collider sits on a child; its body and listener on the parent.
    GameObject* mover = scene().CreateGameObject("mover");
    mover->AddComponent<Rigidbody>()->isKinematic = true;
    mover->AddComponent<ContactLog>();
    GameObject* part = scene().CreateGameObject("part", mover->transform());
    part->AddComponent<CapsuleCollider>();
    part->AddComponent<ContactLog>();

    Frames(2);   // 1/60 s frames: one fixed step every 1.2 frames
    EXPECT_TRUE(contacts.empty());
    mover->transform()->SetLocalPosition({0, 0, 9});
    contacts.clear();
    Frames(2);
    ASSERT_GE(contacts.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(contacts.begin(), contacts.begin() + 3),
              (std::vector<std::string>{"zone enter part", "part enter zone", "mover enter zone"}));
    contacts.clear();
    Frames(1);
    EXPECT_EQ(contacts, (std::vector<std::string>{"zone stay part", "part stay zone", "mover stay zone"}));

    mover->transform()->SetLocalPosition({0, 0, 30});
    contacts.clear();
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
    EXPECT_EQ(contacts.front(), "zone enter part");
}

TEST_F(PhysicsTest, NoContactWithoutARigidBodyOnEitherSide) {
    auto* zone = Make<SphereCollider>("zone", {0, 0, 0});
    zone->isTrigger = true;
    zone->gameObject()->AddComponent<ContactLog>();
    Make<SphereCollider>("static", {0, 0, 0.5f})->gameObject()->AddComponent<ContactLog>();
    Frames(3);
    EXPECT_TRUE(contacts.empty());
}

TEST_F(PhysicsTest, DynamicBodiesFallAndTakeImpulses) {
    auto* body = scene().CreateGameObject("crate")->AddComponent<Rigidbody>();
    body->AddForce({0, 0, 2}, ForceMode::Impulse);   // mass 1: 2 units per second along z
    Frames(6);   // 0.1 s: five fixed steps
    EXPECT_NEAR(body->position().z, 0.2f, 1e-4f);
    EXPECT_LT(body->position().y, 0);
    body->isKinematic = true;
    const Vector3 held = body->position();
    Frames(6);
    EXPECT_EQ(body->position(), held);
}

}  // namespace
