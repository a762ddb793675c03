#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/Random.h"
#include "engine/Transform.h"

using namespace engine;

namespace {

// The world values worked out afresh from the local ones, one parent at a time: what the cached matrices
// must agree with however stale they were.
Vector3 WalkPoint(const Transform* t, Vector3 p) {
    for (; t; t = t->parent()) p = t->localRotation() * Vector3::Scale(t->localScale(), p) + t->localPosition();
    return p;
}
Quaternion WalkRotation(const Transform* t) {
    return t->parent() ? WalkRotation(t->parent()) * t->localRotation() : t->localRotation();
}
Vector3 WalkScale(const Transform* t) {
    return t->parent() ? Vector3::Scale(WalkScale(t->parent()), t->localScale()) : t->localScale();
}
Vector3 WalkInverse(const Transform* t, const Vector3& world) {
    Vector3 p = t->parent() ? WalkInverse(t->parent(), world) : world;
    p = Quaternion::Inverse(t->localRotation()) * (p - t->localPosition());
    auto safeDiv = [](float a, float b) { return b == 0 ? 0.f : a / b; };
    const Vector3& s = t->localScale();
    return {safeDiv(p.x, s.x), safeDiv(p.y, s.y), safeDiv(p.z, s.z)};
}

void ExpectClose(const Vector3& got, const Vector3& want, const std::string& what) {
    const float tolerance = 1e-3f * (1 + want.magnitude());
    EXPECT_NEAR(got.x, want.x, tolerance) << what;
    EXPECT_NEAR(got.y, want.y, tolerance) << what;
    EXPECT_NEAR(got.z, want.z, tolerance) << what;
}

class TransformTest : public EngineTest {};

TEST_F(TransformTest, WorldValuesFollowEveryChangeOfAnObjectOrItsParents) {
    // A small forest changed at random: locals, world values, parents (kept in place or not). After each
    // change only some transforms are read, so parents and children go stale and fresh in every order.
    Random::InitState(12);
    std::vector<Transform*> all;
    for (int i = 0; i < 12; ++i) {
        Transform* parent = i > 0 && i % 3 != 0 ? all[static_cast<size_t>(Random::Range(0, i))] : nullptr;
        all.push_back(scene().CreateGameObject("t" + std::to_string(i), parent)->transform());
    }
    auto anyPoint = [] { return Vector3(Random::Range(-5.f, 5.f), Random::Range(-5.f, 5.f), Random::Range(-5.f, 5.f)); };
    auto anyScale = [] {
        // Now and then flat along one axis, which no inverse can undo.
        Vector3 s(Random::Range(0.5f, 2.f), Random::Range(0.5f, 2.f), Random::Range(-2.f, -0.5f));
        if (Random::Range(0, 10) == 0) s.y = 0;
        return s;
    };
    const Vector3 probe{0.3f, -1.2f, 2.5f};
    for (int step = 0; step < 600; ++step) {
        Transform* t = all[static_cast<size_t>(Random::Range(0, static_cast<int>(all.size())))];
        const int op = Random::Range(0, 9);
        switch (op) {
            case 0: t->SetLocalPosition(anyPoint()); break;
            case 1: t->SetLocalRotation(Random::rotation()); break;
            case 2: t->SetLocalScale(anyScale()); break;
            case 3: t->SetPosition(anyPoint()); break;
            case 4: t->SetRotation(Random::rotation()); break;
            case 5: t->Translate(anyPoint(), Random::Range(0, 2) == 0); break;
            case 6: {
                const int k = Random::Range(-1, static_cast<int>(all.size()));
                t->SetParent(k < 0 ? nullptr : all[static_cast<size_t>(k)], Random::Range(0, 2) == 0);
                break;
            }
            case 7: t->SetPositionAndLocalScale(anyPoint(), Random::Range(0, 3) == 0 ? t->localScale() : anyScale()); break;
            default: t->Rotate(anyPoint() * 20, Random::Range(0, 2) == 0); break;
        }
        for (size_t i = 0; i < all.size(); ++i) {
            if (Random::Range(0, 3) != 0) continue;
            const Transform* r = all[i];
            const std::string what = "step " + std::to_string(step) + " op " + std::to_string(op) + " t" + std::to_string(i);
            ExpectClose(r->position(), WalkPoint(r->parent(), r->localPosition()), what + " position");
            ExpectClose(r->TransformPoint(probe), WalkPoint(r, probe), what + " point");
            ExpectClose(r->lossyScale(), WalkScale(r), what + " scale");
            EXPECT_GT(std::fabs(Quaternion::Dot(r->rotation(), WalkRotation(r))), 0.999f) << what << " rotation";
            if (WalkScale(r).x != 0 && WalkScale(r).y != 0 && WalkScale(r).z != 0)
                ExpectClose(r->InverseTransformPoint(probe), WalkInverse(r, probe), what + " inverse");
        }
        if (HasFailure()) return;
    }
}

TEST_F(TransformTest, KeepingTheWorldPoseAcrossAReparentUnderAMovedParent) {
    Transform* a = scene().CreateGameObject("a")->transform();
    Transform* b = scene().CreateGameObject("b")->transform();
    Transform* child = scene().CreateGameObject("c", a)->transform();
    child->SetLocalPosition({0, 0, 1});
    EXPECT_EQ(child->position(), Vector3(0, 0, 1));
    // The parents move after the child was read: its cache must not survive.
    a->SetPosition({5, 0, 0});
    b->SetPosition({0, 10, 0});
    b->SetLocalRotation(Quaternion::Euler(0, 90, 0));
    EXPECT_EQ(child->position(), Vector3(5, 0, 1));
    child->SetParent(b, true);
    EXPECT_EQ(child->position(), Vector3(5, 0, 1));
    b->SetPosition({0, 20, 0});
    EXPECT_EQ(child->position(), Vector3(5, 10, 1));
    child->SetParent(a, false);   // the local values stay: one in front of a
    EXPECT_EQ(child->position(), a->TransformPoint(child->localPosition()));
}

TEST_F(TransformTest, OneWriteOfPositionAndScaleLeavesWhatTheTwoWritesLeave) {
    // Twins under the same parents: one written in one call, the other by SetPosition then SetLocalScale. The
    // local values must match bit for bit (a zero's sign included), and so the world values.
    Transform* turned = scene().CreateGameObject("turned")->transform();
    turned->SetPosition({1, 2, 3});
    turned->SetLocalRotation(Quaternion::Euler(10, 70, -30));
    turned->SetLocalScale({2, 0.5f, -1.5f});
    Transform* flat = scene().CreateGameObject("flat")->transform();
    flat->SetLocalScale({1, 0, 1});
    struct Case {
        const char* what;
        Transform* parent;
        Vector3 position, scale;
    };
    const Case cases[] = {
        {"at the root", nullptr, {4, -5, 6}, {0.6f, 0.6f, 0.6f}},
        {"under a turned, scaled parent", turned, {4, -5, 6}, {1.1f, 2, 3}},
        {"under a parent flat along y", flat, {4, -5, 6}, {1, 1, 1}},
        {"to where it is, with a negative zero", nullptr, {0, 0, 0}, {-0.0f, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Transform* one = scene().CreateGameObject("one", c.parent)->transform();
        Transform* two = scene().CreateGameObject("two", c.parent)->transform();
        Transform* child = scene().CreateGameObject("child", one)->transform();
        child->SetLocalPosition({0, 1, 0});
        (void)child->position();   // read before the write: the write must make it stale
        one->SetPositionAndLocalScale(c.position, c.scale);
        two->SetPosition(c.position);
        two->SetLocalScale(c.scale);
        EXPECT_EQ(std::memcmp(&one->localPosition(), &two->localPosition(), sizeof(Vector3)), 0);
        EXPECT_EQ(std::memcmp(&one->localScale(), &two->localScale(), sizeof(Vector3)), 0);
        EXPECT_EQ(one->position(), two->position());
        EXPECT_EQ(one->lossyScale(), two->lossyScale());
        ExpectClose(child->position(), WalkPoint(one, child->localPosition()), "the child");
    }
}

// Transforms live in slots of their own: what is made after a teardown may take the slot of what went. Under
// the sanitizers a read of a freed transform stops the run, so these walk the orders of teardown that matter.
TEST_F(TransformTest, ASceneTornDownBesideAnotherLeavesTheOthersTransformsWhole) {
    auto other = std::make_unique<Scene>();
    std::vector<GameObject*> mine;
    std::vector<Ref<Transform>> theirs;
    // Made in turn, so the two scenes' transforms lie interleaved.
    for (int i = 0; i < 40; ++i) {
        mine.push_back(scene().CreateGameObject("m", i % 4 ? mine.back()->transform() : nullptr));
        mine.back()->transform()->SetLocalPosition(Vector3(1, 0, 0));
        GameObject* o = other->CreateGameObject("o", i % 4 ? theirs.back().get() : nullptr);
        o->transform()->SetLocalPosition(Vector3(0, 2, 0));
        theirs.emplace_back(o->transform());
    }
    other.reset();
    for (auto& t : theirs) EXPECT_FALSE(t);
    for (int i = 0; i < 40; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(mine[i]->transform()->position(), Vector3(static_cast<float>(i % 4 + 1), 0, 0));
    }
    mine[0]->transform()->SetPosition(Vector3(0, 0, 5));
    EXPECT_EQ(mine[3]->transform()->position(), Vector3(3, 0, 5));

    // In this scene: the objects under a root read its transform and their own on their way out with it.
    struct Reader : Component {
        std::vector<Vector3>* seen = nullptr;
        void OnDestroy() override { seen->push_back(transform()->root()->position() + transform()->position()); }
    };
    std::vector<Vector3> seen;
    for (int i = 1; i < 4; ++i) mine[i]->AddComponent<Reader>()->seen = &seen;
    Destroy(mine[0]);
    Frames(1);
    EXPECT_EQ(seen, (std::vector<Vector3>{{1, 0, 10}, {2, 0, 10}, {3, 0, 10}}));
    EXPECT_EQ(scene().ObjectCount(), 36u);
}

TEST_F(TransformTest, FreedSlotsAreReusedOnlyOnceNothingCanReachThem) {
    // More rounds than the sanitized build's quarantine holds, so slots really come back.
    std::vector<const Transform*> held;
    std::vector<Ref<Transform>> refs;
    for (int round = 0; round < 9; ++round) {
        SCOPED_TRACE(round);
        std::vector<GameObject*> made;
        for (int i = 0; i < 600; ++i) {
            GameObject* go = scene().CreateGameObject("g", i % 3 ? made.back()->transform() : nullptr);
            Transform* t = go->transform();
            // A reused slot holds a new transform: nothing of the one before shows.
            ASSERT_EQ(t->localPosition(), Vector3::zero);
            ASSERT_EQ(t->localScale(), Vector3::one);
            ASSERT_EQ(t->childCount(), 0);
            ASSERT_EQ(t->parent(), i % 3 ? made.back()->transform() : nullptr);
            for (const Transform* h : held) ASSERT_NE(t, h) << "a slot still reachable through a handle";
            t->SetLocalPosition(Vector3(1, static_cast<float>(round), 0));
            t->SetLocalScale(Vector3(2, 2, 2));
            made.push_back(go);
        }
        for (int i = 2; i < 600; i += 3) {
            const Vector3 want(7, static_cast<float>(round) * 7, 0);   // 1 + 2*1 + 4*1 along the chain
            ASSERT_EQ(made[i]->transform()->position(), want);
        }
        if (round == 1)
            for (int i = 0; i < 600; i += 50) {
                held.push_back(made[i]->transform());
                refs.emplace_back(made[i]->transform());
            }
        for (int i = 0; i < 600; i += 3) Destroy(made[i]);
        Frames(1);
        for (auto& r : refs) ASSERT_FALSE(r);
    }
}

}  // namespace
