/*
 * Checks the engine's scalar, vector, quaternion, colour, curve and noise maths with GoogleTest,
 * mostly by running tables of worked cases through a loop. Two helpers carry much of the geometry:
 * one compares vectors component by component, the other compares rotations by the angle between
 * them. Trace messages built with the PrintTo overloads tell which table row failed. Tests of bad
 * input create a LogCapture first and count the messages it holds, and one test changes the shared
 * Time::deltaTime and puts it back. Quicker routes, such as a remembered curve segment or prepared
 * cubics, are held against the result of a plain reference route.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat3x3.hpp>

#include "engine/Log.h"
#include "engine/Math.h"

namespace engine {
// GoogleTest finds PrintTo by argument-dependent lookup, so both overloads must stay in the
// namespace of the types they print. Outside it, failures and the PrintToString traces below would
// fall back to a generic dump.
void PrintTo(const Vector3& v, std::ostream* os) { *os << "(" << v.x << ", " << v.y << ", " << v.z << ")"; }
void PrintTo(const Quaternion& q, std::ostream* os) {
    *os << "(" << q.x << ", " << q.y << ", " << q.z << ", " << q.w << ")";
}
}  // namespace engine

using namespace engine;

namespace {

// The tolerance is absolute and applies to each component separately, so it does not grow with the
// length of the vectors. Callers with large values or looser numerics must pass their own.
void ExpectNear(const Vector3& got, const Vector3& want, float tol = 1e-4f) {
    EXPECT_NEAR(got.x, want.x, tol);
    EXPECT_NEAR(got.y, want.y, tol);
    EXPECT_NEAR(got.z, want.z, tol);
}

// Compares by angle in degrees, not by component, so q and -q pass as the same rotation. A NaN
// angle fails too, because no comparison with NaN is true.
void ExpectSameRotation(const Quaternion& got, const Quaternion& want, float tolDeg = 0.05f) {
    EXPECT_LT(Quaternion::Angle(got, want), tolDeg) << ::testing::PrintToString(got) << " vs "
                                                     << ::testing::PrintToString(want);
}

// ---- Mathf ----

TEST(MathfTest, RoundingHalvesGoToEvenAndIntsSaturate) {
    struct Case { float in; int round, floor, ceil; };
    // Halves go to the even neighbour: 2.5 rounds to 2 but 3.5 to 4, and -2.5 to -2. The last row
    // lies beyond the int range and must stop at the largest int instead of wrapping.
    const Case cases[] = {
        {2.5f, 2, 2, 3},    {3.5f, 4, 3, 4},    {-2.5f, -2, -3, -2}, {-3.5f, -4, -4, -3},
        {0.5f, 0, 0, 1},    {1.5f, 2, 1, 2},    {-0.5f, 0, -1, 0},   {2.4f, 2, 2, 3},
        {2.6f, 3, 2, 3},    {-2.6f, -3, -3, -2}, {7.0f, 7, 7, 7},    {1e10f, 2147483647, 2147483647, 2147483647},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(Mathf::RoundToInt(c.in), c.round);
        EXPECT_EQ(Mathf::FloorToInt(c.in), c.floor);
        EXPECT_EQ(Mathf::CeilToInt(c.in), c.ceil);
        // Round returns a float and has no int limit, so the saturated 1e10 row must not be
        // compared with its int result.
        if (std::fabs(c.in) < 1e6f) {
            EXPECT_EQ(Mathf::Round(c.in), static_cast<float>(c.round));
        }
    }
    // NaN has no integer value, and a plain cast of it would be undefined behaviour in C++; the
    // agreed result is 0.
    EXPECT_EQ(Mathf::RoundToInt(std::nanf("")), 0);
}

TEST(MathfTest, WrappingAndRangeHelpers) {
    struct Case { const char* what; float got, want; };
    // The calls run while the table is built; the loop below only compares. Angle differences wrap
    // into (-180, 180]: 190 becomes 190 - 360 = -170, and -180 becomes 180. PingPong repeats over
    // twice the length: 7 with length 3 leaves 7 - 6 = 1, while 4 folds back to 6 - 4 = 2.
    // LerpAngle does not wrap its result: from 350 it goes half of +20 and gives 360.
    const Case cases[] = {
        {"DeltaAngle(0,190)", Mathf::DeltaAngle(0, 190), -170},
        {"DeltaAngle(0,180)", Mathf::DeltaAngle(0, 180), 180},
        {"DeltaAngle(0,-180)", Mathf::DeltaAngle(0, -180), 180},
        {"DeltaAngle(350,10)", Mathf::DeltaAngle(350, 10), 20},
        {"DeltaAngle(10,350)", Mathf::DeltaAngle(10, 350), -20},
        {"DeltaAngle(10,730)", Mathf::DeltaAngle(10, 730), 0},
        {"Repeat(5.5,2)", Mathf::Repeat(5.5f, 2), 1.5f},
        {"Repeat(-0.5,2)", Mathf::Repeat(-0.5f, 2), 1.5f},
        {"Repeat(4,2)", Mathf::Repeat(4, 2), 0},
        {"PingPong(1,3)", Mathf::PingPong(1, 3), 1},
        {"PingPong(4,3)", Mathf::PingPong(4, 3), 2},
        {"PingPong(6,3)", Mathf::PingPong(6, 3), 0},
        {"PingPong(7,3)", Mathf::PingPong(7, 3), 1},
        {"PingPong(-1,3)", Mathf::PingPong(-1, 3), 1},
        {"InverseLerp(2,4,3)", Mathf::InverseLerp(2, 4, 3), 0.5f},
        {"InverseLerp(2,4,5)", Mathf::InverseLerp(2, 4, 5), 1},
        {"InverseLerp(2,4,1)", Mathf::InverseLerp(2, 4, 1), 0},
        {"InverseLerp(4,2,3.5)", Mathf::InverseLerp(4, 2, 3.5f), 0.25f},
        {"InverseLerp(3,3,10)", Mathf::InverseLerp(3, 3, 10), 0},
        {"Lerp(0,10,2)", Mathf::Lerp(0, 10, 2), 10},
        {"LerpUnclamped(0,10,2)", Mathf::LerpUnclamped(0, 10, 2), 20},
        {"LerpAngle(350,10,0.5)", Mathf::LerpAngle(350, 10, 0.5f), 360},
        {"MoveTowards(0,10,3)", Mathf::MoveTowards(0, 10, 3), 3},
        {"MoveTowards(9,10,3)", Mathf::MoveTowards(9, 10, 3), 10},
        {"MoveTowardsAngle(350,10,5)", Mathf::MoveTowardsAngle(350, 10, 5), 355},
        {"Clamp(1.5,0,1)", Mathf::Clamp(1.5f, 0, 1), 1},
        {"Sign(0)", Mathf::Sign(0), 1},
        {"Sign(-0.1)", Mathf::Sign(-0.1f), -1},
        {"Min({})", Mathf::Min(std::initializer_list<float>{}), 0},
        {"Max({3,-1,7})", Mathf::Max({3.0f, -1.0f, 7.0f}), 7},
    };
    for (const Case& c : cases) EXPECT_NEAR(c.got, c.want, 1e-5f) << c.what;

    // Sweeps pairs several turns apart to hold the half-open range. From 0 to -540 is a tie
    // between the two directions and must come out as +180, hence GT for the lower bound and LE
    // for the upper.
    for (float a : {-720.0f, -180.0f, 0.0f, 33.3f, 179.9f, 1e4f}) {
        for (float b : {-540.0f, -0.001f, 180.0f, 359.99f}) {
            float d = Mathf::DeltaAngle(a, b);
            EXPECT_GT(d, -180.0f) << a << " -> " << b;
            EXPECT_LE(d, 180.0f) << a << " -> " << b;
        }
    }
}

TEST(MathfTest, ApproximatelyScalesWithMagnitude) {
    struct Case { float a, b; bool same; };
    // The tolerance grows with the operands: a gap of 0.5 passes at 1e6, while 0.00001 fails at 1.
    // Near zero a tiny floor remains, which lets the smallest denormal equal 0 but not 1e-30.
    const Case cases[] = {
        {1.0f, 1.0f + 1e-7f, true}, {1.0f, 1.00001f, false}, {0.0f, 1e-45f, true},
        {0.0f, 1e-30f, false},      {1e6f, 1e6f + 0.5f, true}, {1e6f, 1e6f + 2.0f, false},
    };
    for (const Case& c : cases) EXPECT_EQ(Mathf::Approximately(c.a, c.b), c.same) << c.a << " vs " << c.b;
}

TEST(MathfTest, BadLengthsAreLoggedAndGiveZero) {
    // Must exist before the bad calls so that their messages are captured. Its count is
    // cumulative: the second check expects the same 2, which proves that the zero length logged
    // nothing.
    LogCapture log;
    EXPECT_EQ(Mathf::Repeat(3, -2), 0.0f);
    // NaN fails every ordered comparison, so a test written as "length < 0" would let it through;
    // this case pins that it is treated like a negative length.
    EXPECT_EQ(Mathf::PingPong(3, std::nanf("")), 0.0f);
    EXPECT_EQ(log.Count("length must be positive"), 2u);
    EXPECT_EQ(Mathf::PingPong(3, 0), 0.0f);  // a zero-length range is just a point, not an error
    EXPECT_EQ(log.Count("length must be positive"), 2u);
}

TEST(MathfTest, SmoothDampFollowsTheCriticallyDampedSpringWithoutOvershoot) {
    const float target = 10, smoothTime = 0.3f, dt = 1.0f / 600.0f;
    float x = 0, velocity = 0, t = 0;
    // The half-step margin absorbs the rounding that builds up in t, so the loop runs 0.3 * 600 =
    // 180 steps and not one more or less.
    while (t < smoothTime - dt / 2) {
        float prev = x;
        // velocity is passed by reference and carries the spring's state from frame to frame. With
        // omega * t = 2 the exact curve 1 - (1 + 2)e^-2 is about 0.594, so x should be near 5.94
        // when the loop ends.
        x = Mathf::SmoothDamp(x, target, velocity, smoothTime, Mathf::Infinity, dt);
        t += dt;
        // ASSERT instead of EXPECT ends the test at the first bad frame, rather than reporting
        // hundreds of follow-on failures.
        ASSERT_GE(x, prev);
        ASSERT_LE(x, target);
    }
    // Continuous solution with omega = 2 / smoothTime, after smoothTime: 1 - 3e^-2 of the way.
    EXPECT_NEAR(x, target * (1.0f - 3.0f * std::exp(-2.0f)), 0.02f);
    // Another 6000 steps are 10 seconds, over 33 smooth times, so whatever distance and speed
    // remain should have died away.
    for (int i = 0; i < 6000; ++i) {
        x = Mathf::SmoothDamp(x, target, velocity, smoothTime, Mathf::Infinity, dt);
        ASSERT_LE(x, target);
    }
    EXPECT_NEAR(x, target, 1e-3f);
    EXPECT_NEAR(velocity, 0, 1e-2f);
}

TEST(MathfTest, SmoothDampKeepsVelocityCapsSpeedAndReadsTheClock) {
    const float dt = 0.02f;
    float carried = 0;
    float a = Mathf::SmoothDamp(0, 10, carried, 0.5f, Mathf::Infinity, dt);
    EXPECT_GT(carried, 0);
    float fresh = 0;
    // Both calls start from the same position a and differ only in velocity, so the difference in
    // distance comes from the carried speed alone.
    float withVelocity = Mathf::SmoothDamp(a, 10, carried, 0.5f, Mathf::Infinity, dt);
    float fromRest = Mathf::SmoothDamp(a, 10, fresh, 0.5f, Mathf::Infinity, dt);
    EXPECT_GT(withVelocity - a, 1.5f * (fromRest - a));  // the spring was already moving

    float x = 0, v = 0;
    // 200 frames of 0.02 s make 4 seconds, so at 2 units per second x can reach at most about 8.
    // That is far from 100, which keeps the cap in force throughout.
    for (int i = 0; i < 200; ++i) {
        float prev = x;
        x = Mathf::SmoothDamp(x, 100, v, 0.5f, 2.0f, dt);
        // The cap allows 2 * 0.02 = 0.04 units per frame; the extra 1% is room for float rounding.
        ASSERT_LE(x - prev, 2.0f * dt * 1.01f);
    }
    EXPECT_GT(x, 3.0f);  // still moving at the capped speed

    // Landing must be exact and must also clear the velocity, otherwise the next frame would carry
    // on past the target.
    float fast = 1000;  // a long frame with a fast spring would carry it past the target
    EXPECT_EQ(Mathf::SmoothDamp(0, 10, fast, 0.1f, Mathf::Infinity, 0.5f), 10.0f);
    EXPECT_EQ(fast, 0.0f);

    float still = 0;
    EXPECT_EQ(Mathf::SmoothDamp(5, 5, still, 0.3f, Mathf::Infinity, 0.0f), 5.0f);
    EXPECT_EQ(still, 0.0f);  // no 0/0 when paused

    // Time::deltaTime is global and other code reads it, so it is restored right after the two
    // calls, before the checks.
    float saved = Time::deltaTime;
    Time::deltaTime = 0.05f;
    float v1 = 0, v2 = 0;
    // With the last arguments left out, the step comes from Time::deltaTime, so this must equal
    // the explicit 0.05 call bit for bit.
    float implicitDt = Mathf::SmoothDamp(0, 1, v1, 0.2f);
    float explicitDt = Mathf::SmoothDamp(0, 1, v2, 0.2f, Mathf::Infinity, 0.05f);
    Time::deltaTime = saved;
    EXPECT_EQ(implicitDt, explicitDt);
    EXPECT_GT(implicitDt, 0.0f);

    float angleVelocity = 0;
    float angle = 350;
    // The short way from 350 to 20 is +30, so the angle settles near 380 and is not wrapped. That
    // is why the check below goes through DeltaAngle instead of comparing with 20.
    for (int i = 0; i < 500; ++i) angle = Mathf::SmoothDampAngle(angle, 20, angleVelocity, 0.2f, Mathf::Infinity, dt);
    EXPECT_NEAR(Mathf::DeltaAngle(angle, 20), 0, 0.01f);
    EXPECT_GT(angle, 300.0f);  // went the short way up past 360, not back down through 180
}

// ---- vectors ----

TEST(MathVectorTest, DirectionsAndAnglesFollowTheLeftHandedFrame) {
    // By components (1,0,0) x (0,1,0) = (0,0,1), which is forward here. The signed angles below
    // use the same convention: seen along the up axis, turning from forward to right counts as
    // positive.
    ExpectNear(Vector3::Cross(Vector3::right, Vector3::up), Vector3::forward);
    EXPECT_FLOAT_EQ(Vector3::SignedAngle(Vector3::forward, Vector3::right, Vector3::up), 90);
    EXPECT_FLOAT_EQ(Vector3::SignedAngle(Vector3::forward, Vector3::left, Vector3::up), -90);
    EXPECT_FLOAT_EQ(Vector3::Angle(Vector3::forward, Vector3(1, 0, 1)), 45);
    // A zero vector has no direction; the answer is a plain 0 instead of the NaN that dividing by
    // its length would give.
    EXPECT_EQ(Vector3::Angle(Vector3::zero, Vector3::up), 0);
    EXPECT_FLOAT_EQ(Vector2::SignedAngle(Vector2::right, Vector2::up), 90);
    EXPECT_FLOAT_EQ(Vector2::Angle(Vector2(1, 1), Vector2(-1, -1)), 180);

    // Slerp blends length as well as direction: lengths 1 and 3 meet at 2, halfway round the
    // quarter turn.
    ExpectNear(Vector3::Slerp(Vector3::right, Vector3::forward * 3, 0.5f),
               Vector3(1, 0, 1).normalized() * 2);
    // The factor is clamped to 0..1, so 7 acts as 1 and gives the end vector.
    ExpectNear(Vector3::Slerp(Vector3::right, Vector3::forward, 7), Vector3::forward);
    // Opposite vectors leave the plane of the arc open, so which perpendicular comes out is not
    // fixed. The checks ask only for unit length and a right angle to the start.
    Vector3 half = Vector3::Slerp(Vector3::right, Vector3::left, 0.5f);
    EXPECT_NEAR(half.magnitude(), 1, 1e-5f);
    EXPECT_NEAR(Vector3::Dot(half, Vector3::right), 0, 1e-5f);
    // The last two arguments limit separate things: the turn, in radians, and the change in
    // length. PI / 4 turns 45 of the 90 degrees, and a step of 1 takes the length from 2 to 3,
    // short of 4.
    Vector3 turned = Vector3::RotateTowards(Vector3::forward * 2, Vector3::right * 4, Mathf::PI / 4, 1);
    EXPECT_NEAR(Vector3::Angle(turned, Vector3::forward), 45, 1e-3f);
    EXPECT_NEAR(turned.magnitude(), 3, 1e-5f);

    // The target is 5 away, so a step of 2 covers 2/5 of it: (1.2, 1.6, 0). A step of 9 is longer
    // than the distance and must stop at the target.
    ExpectNear(Vector3::MoveTowards(Vector3::zero, Vector3(3, 4, 0), 2), Vector3(1.2f, 1.6f, 0));
    ExpectNear(Vector3::MoveTowards(Vector3::zero, Vector3(3, 4, 0), 9), Vector3(3, 4, 0));
    ExpectNear(Vector3::ClampMagnitude(Vector3(0, 10, 0), 2), Vector3(0, 2, 0));
    // The axis has length 5, so this holds only if the projection divides by the squared length of
    // the axis.
    ExpectNear(Vector3::Project(Vector3(2, 3, 4), Vector3::up * 5), Vector3(0, 3, 0));
    ExpectNear(Vector3::ProjectOnPlane(Vector3(2, 3, 4), Vector3::up), Vector3(2, 0, 4));
    ExpectNear(Vector3::Reflect(Vector3(1, -1, 0), Vector3::up), Vector3(1, 1, 0));
    ExpectNear(Vector3::zero.normalized(), Vector3::zero);

    // Equality on Vector3 has a small tolerance: a gap of 0.000001 in z still counts as equal,
    // 0.001 does not. EXPECT_EQ on vectors in these tests inherits that slack.
    EXPECT_TRUE(Vector3(1, 2, 3) == Vector3(1, 2, 3.000001f));
    EXPECT_TRUE(Vector3(1, 2, 3) != Vector3(1, 2, 3.001f));
    // The two types convert implicitly: going to Vector2 drops z, and coming back sets z to 0.
    Vector2 flat = Vector3(1, 2, 3);
    Vector3 lifted = Vector2(4, 5);
    EXPECT_EQ(flat, Vector2(1, 2));
    EXPECT_EQ(lifted, Vector3(4, 5, 0));
}

TEST(MathVectorTest, Vector3SmoothDampArrivesWithoutOvershoot) {
    Vector3 pos(0, 0, 0), target(3, -4, 12), velocity;
    // 600 frames at 1/60 s are 10 seconds, 40 times the smooth time, so the end position should be
    // at the target to within the tolerance.
    for (int i = 0; i < 600; ++i) {
        pos = Vector3::SmoothDamp(pos, target, velocity, 0.25f, Mathf::Infinity, 1.0f / 60.0f);
        // The path starts at the origin, so target is also the direction of travel. The dot
        // product is negative before the plane through the target and positive beyond it; 1e-4
        // allows for rounding.
        ASSERT_LE(Vector3::Dot(pos - target, target), 1e-4f) << "passed the target at frame " << i;
    }
    ExpectNear(pos, target, 1e-3f);
}

TEST(MathVectorTest, BadComponentIndexIsLoggedAndHarmless) {
    LogCapture log;
    Vector3 v(1, 2, 3);
    // The write must land somewhere that leaves x, y and z alone.
    v[3] = 99;
    EXPECT_EQ(v, Vector3(1, 2, 3));
    // The cast selects the const overload, which has its own range check. It reads 0 for a bad
    // index, and together with the write above makes two messages.
    EXPECT_EQ(static_cast<const Vector3&>(v)[-1], 0.0f);
    EXPECT_EQ(log.Count("out of range"), 2u);
}

// ---- quaternions ----

TEST(MathQuaternionTest, EulerAppliesZThenXThenY) {
    struct Case { Vector3 euler, in, out; };
    // The combined rows give a different answer in another order. For {90, 90, 0}, yaw first would
    // take forward to right, and the pitch about right would then leave it there instead of
    // turning it down.
    const Case cases[] = {
        {{0, 90, 0}, Vector3::forward, Vector3::right},
        {{90, 0, 0}, Vector3::forward, Vector3::down},
        {{0, 0, 90}, Vector3::right, Vector3::up},
        {{90, 90, 0}, Vector3::forward, Vector3::down},   // y after x: yaw leaves straight down alone
        {{0, 90, 90}, Vector3::up, Vector3::forward},     // z first turns up to left, then y turns left to forward
        {{90, 0, 90}, Vector3::right, Vector3::forward},  // z: right -> up, then x: up -> forward
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.euler));
        ExpectNear(Quaternion::Euler(c.euler) * c.in, c.out);
    }
}

TEST(MathQuaternionTest, EulerAnglesRoundTrip) {
    struct Case { Vector3 in, want; };
    // The angles come back in [0, 360), so -45 returns as 315, -170 as 190 and 720 as 0. The
    // pitches here stay between -90 and 90, where the same three angles can be recovered.
    const Case cases[] = {
        {{30, 40, 50}, {30, 40, 50}},     {{10, 200, 350}, {10, 200, 350}}, {{-45, 90, 0}, {315, 90, 0}},
        {{0, 0, 0}, {0, 0, 0}},           {{80, -170, 30}, {80, 190, 30}},  {{-89, 720, -1}, {271, 0, 359}},
        {{0, 359.5f, 0}, {0, 359.5f, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.in));
        Vector3 got = Quaternion::Euler(c.in).eulerAngles();
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(got[i], 0.0f);
            EXPECT_LT(got[i], 360.0f);
            // The comparison goes through DeltaAngle because a result of 359.999 is as good as 0,
            // yet a plain difference would be almost 360.
            EXPECT_NEAR(Mathf::DeltaAngle(got[i], c.want[i]), 0, 0.01f);
        }
    }
    // Pitch beyond 90 and straight up/down: other angles, same rotation.
    for (Vector3 e : {Vector3(100, 20, 30), Vector3(90, 30, 0), Vector3(-90, 10, 40), Vector3(179, -33, 250)}) {
        SCOPED_TRACE(::testing::PrintToString(e));
        // (100, 20, 30) and (80, 200, 210) describe one rotation, so the numbers cannot be
        // compared directly. Building a quaternion from the result and comparing rotations avoids
        // that.
        Vector3 got = Quaternion::Euler(e).eulerAngles();
        ExpectSameRotation(Quaternion::Euler(got), Quaternion::Euler(e));
    }
}

TEST(MathQuaternionTest, RotatingVectorsIsLeftHanded) {
    struct Case { float angle; Vector3 axis, in, out; };
    // Besides the quarter turns, 120 degrees about (1,1,1) cycles the axes, taking right to up,
    // and so checks an axis that is neither aligned nor of unit length.
    const Case cases[] = {
        {90, Vector3::up, Vector3::forward, Vector3::right},
        {-90, Vector3::up, Vector3::forward, Vector3::left},
        {90, Vector3::right, Vector3::forward, Vector3::down},
        {90, Vector3::forward, Vector3::right, Vector3::up},
        {180, Vector3::up * 5, Vector3(1, 2, 3), Vector3(-1, 2, -3)},  // axis length must not matter
        {120, Vector3(1, 1, 1), Vector3::right, Vector3::up},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        ExpectNear(Quaternion::AngleAxis(c.angle, c.axis) * c.in, c.out);
    }
    Quaternion q = Quaternion::Euler(12, 34, 56);
    ExpectSameRotation(q * Quaternion::Inverse(q), Quaternion::identity);
    // The inverse undoes a rotation of any length, the unit ones as exactly as the others.
    for (const Quaternion& p : {Quaternion::identity, Quaternion(0, 1, 0, 0), Quaternion(0.6f, 0, 0, 0.8f),
                                Quaternion(0, 0, 2, 0), Quaternion(1, 2, 3, 4)}) {
        const Quaternion inv = Quaternion::Inverse(p);
        // The inverse is the conjugate divided by the squared length, so multiplying by n2 must
        // give the conjugate back. For (0, 0, 2, 0), n2 is 4, the inverse has z = -0.5, and -0.5 *
        // 4 = -2.
        const float n2 = Quaternion::Dot(p, p);
        EXPECT_FLOAT_EQ(inv.x * n2, -p.x);
        EXPECT_FLOAT_EQ(inv.y * n2, -p.y);
        EXPECT_FLOAT_EQ(inv.z * n2, -p.z);
        EXPECT_FLOAT_EQ(inv.w * n2, p.w);
    }
    ExpectNear((Quaternion::AngleAxis(90, Vector3::up) * Quaternion::AngleAxis(90, Vector3::right)) * Vector3::forward,
               Vector3::down);  // right-hand factor applies first
    // No axis means no rotation; normalising a zero axis would otherwise spread NaN through the
    // quaternion.
    EXPECT_EQ(Quaternion::AngleAxis(30, Vector3::zero), Quaternion::identity);
}

TEST(MathQuaternionTest, LookRotationPointsForwardAndKeepsUpUp) {
    const Vector3 forwards[] = {Vector3::forward, Vector3::back,     Vector3::right,      Vector3(3, 0, -4),
                                Vector3(1, 2, 3), Vector3(0, -5, 1), Vector3::up * 2,    Vector3::down};
    for (const Vector3& f : forwards) {
        SCOPED_TRACE(::testing::PrintToString(f));
        Quaternion q = Quaternion::LookRotation(f);
        EXPECT_NEAR(std::sqrt(Quaternion::Dot(q, q)), 1, 1e-5f);
        ExpectNear(q * Vector3::forward, f.normalized());
        // For a level forward, up is kept exactly. With a sloping forward it can only lean, so a
        // positive y is enough. Close to vertical neither is asked for, since the default up gives
        // no usable heading there.
        if (std::fabs(f.y) < 1e-6f) {
            ExpectNear(q * Vector3::up, Vector3::up);
        } else if (std::fabs(f.normalized().y) < 0.99f) {
            EXPECT_GT((q * Vector3::up).y, 0);
        }
    }
    // This up is already at right angles to forward, so it must be reached exactly, not merely
    // approached.
    Quaternion tilted = Quaternion::LookRotation(Vector3::forward, Vector3(1, 1, 0));
    ExpectNear(tilted * Vector3::up, Vector3(1, 1, 0).normalized());
    EXPECT_EQ(Quaternion::LookRotation(Vector3::zero), Quaternion::identity);

    // Includes opposite pairs, where the cross product is zero and an axis has to be chosen, and
    // vectors of unequal length, since only direction should count.
    const std::pair<Vector3, Vector3> pairs[] = {
        {Vector3::forward, Vector3::right}, {Vector3(1, 2, 3), Vector3(-2, 0, 1)}, {Vector3::up, Vector3::down * 3},
        {Vector3::right, Vector3::left}, {Vector3(1, 1, 0), Vector3(1, 1, 0) * 2}};
    for (const auto& [from, to] : pairs) {
        SCOPED_TRACE(::testing::PrintToString(from) + " -> " + ::testing::PrintToString(to));
        ExpectNear(Quaternion::FromToRotation(from, to) * from.normalized(), to.normalized());
    }
}

// The matrix route LookRotation took before its direct formula: the basis as glm's matrix, its quaternion, then
// normalised. The direct formula must give the same quaternion, sign included (q and -q compare unequal).
Quaternion LookRotationByMatrix(const Vector3& forward, const Vector3& up) {
    const glm::vec3 f = glm::normalize(forward.toGlm());
    // up must not be parallel to forward: the cross product would be zero and normalising it gives
    // NaN. The caller below skips those cases before it gets here.
    const glm::vec3 r = glm::normalize(glm::cross(up.toGlm(), f));
    const glm::vec3 u = glm::cross(f, r);
    return Quaternion::Normalize(Quaternion(glm::quat_cast(glm::mat3(r, u, f))));
}

TEST(MathQuaternionTest, LookRotationGivesWhatTheMatrixRouteGivesInEveryDirection) {
    std::vector<Vector3> forwards;
    const int n = 800;   // spread evenly over the sphere, poles included
    for (int i = 0; i < n; ++i) {
        // y runs evenly from 1 at i = 0 to -1 at i = 799, so both poles are hit. ring is the
        // radius of the circle at that height, and the max keeps rounding from putting a negative
        // number under the square root.
        const float y = 1 - 2 * static_cast<float>(i) / (n - 1);
        const float ring = std::sqrt(std::max(0.0f, 1 - y * y));
        const float turn = 2.39996323f * static_cast<float>(i);
        forwards.emplace_back(ring * std::cos(turn), y, ring * std::sin(turn));
    }
    for (const Vector3& axis : {Vector3::right, Vector3::left, Vector3::up, Vector3::down, Vector3::forward,
                                Vector3::back})
        forwards.push_back(axis);
    // Next to straight up: a heading still tells the turn.
    for (const Vector3& nearUp : {Vector3(3e-6f, 1, 0), Vector3(0, -1, 2e-4f), Vector3(1e-3f, 1, -1e-3f)})
        forwards.push_back(nearUp);
    // Ups that are tilted, reversed or not of unit length must work as well. 809 directions, 5 ups
    // and 3 lengths make 12135 combinations.
    const Vector3 ups[] = {Vector3::up, Vector3(1, 1, 0), Vector3::down * 3, Vector3(0.3f, 2, -1), Vector3::right};
    const float lengths[] = {1e-3f, 1, 250};
    for (const Vector3& up : ups)
        for (const Vector3& unit : forwards)
            for (float length : lengths) {
                const Vector3 f = unit * length;
                SCOPED_TRACE(::testing::PrintToString(f) + " up " + ::testing::PrintToString(up));
                const Quaternion q = Quaternion::LookRotation(f, up);
                ExpectNear(q * Vector3::forward, f.normalized(), 1e-5f);
                // Equals the length of up times the sine of its angle to forward, so it is near
                // zero when the two are parallel or opposite. It also sets the tolerance below:
                // 2e-6 at across = 1, growing to the 1e-2 limit at 2e-4.
                const float across = Vector3::Cross(up, f.normalized()).magnitude();
                if (across < 1e-6f) {
                    // Up along forward: the shortest turn onto forward.
                    ExpectSameRotation(q, Quaternion::FromToRotation(Vector3::forward, f), 1e-3f);
                    // The reference route has no valid right vector here, so the comparison with
                    // it must be skipped.
                    continue;
                }
                // How well the heading is known shrinks with the angle between forward and up.
                const float tol = std::min(1e-2f, 2e-6f / across);
                const Quaternion want = LookRotationByMatrix(f, up);
                EXPECT_NEAR(q.x, want.x, tol);
                EXPECT_NEAR(q.y, want.y, tol);
                EXPECT_NEAR(q.z, want.z, tol);
                EXPECT_NEAR(q.w, want.w, tol);
                EXPECT_NEAR(Quaternion::Dot(q, q), 1, 1e-6f);
            }
    EXPECT_EQ(Quaternion::LookRotation(Vector3::zero, Vector3::up), Quaternion::identity);
    // A forward this short counts as zero, whereas 1e-3 in the loop above still gave a direction;
    // the cutoff must stay between the two.
    EXPECT_EQ(Quaternion::LookRotation(Vector3(1e-7f, 0, 0), Vector3::up), Quaternion::identity);
}

TEST(MathQuaternionTest, InterpolationTakesTheShortWay) {
    Quaternion a = Quaternion::identity;
    Quaternion b = Quaternion::AngleAxis(90, Vector3::up);
    ExpectSameRotation(Quaternion::Slerp(a, b, 0.5f), Quaternion::AngleAxis(45, Vector3::up));
    ExpectSameRotation(Quaternion::Slerp(a, b, 0.25f), Quaternion::AngleAxis(22.5f, Vector3::up));
    // At the midpoint a straight blend meets the arc by symmetry, so Lerp can be held to 45
    // degrees. At 0.25 a normalised blend would give about 21.6 degrees instead of 22.5.
    ExpectSameRotation(Quaternion::Lerp(a, b, 0.5f), Quaternion::AngleAxis(45, Vector3::up));
    ExpectSameRotation(Quaternion::Slerp(a, b, 3), b);
    ExpectSameRotation(Quaternion::SlerpUnclamped(a, b, 2), Quaternion::AngleAxis(180, Vector3::up));
    // 270 one way is 90 the other.
    ExpectSameRotation(Quaternion::Slerp(a, Quaternion::AngleAxis(270, Vector3::up), 0.5f),
                       Quaternion::AngleAxis(-45, Vector3::up));
    // The same rotation as b but with a negative dot product against a. Without a sign flip, Slerp
    // would travel the long way round.
    Quaternion negB{-b.x, -b.y, -b.z, -b.w};
    ExpectSameRotation(Quaternion::Slerp(a, negB, 0.5f), Quaternion::AngleAxis(45, Vector3::up));

    EXPECT_NEAR(Quaternion::Angle(a, b), 90, 1e-3f);
    EXPECT_NEAR(Quaternion::Angle(b, negB), 0, 1e-3f);
    EXPECT_NEAR(Quaternion::Angle(a, Quaternion::RotateTowards(a, b, 30)), 30, 1e-2f);
    // The step of 200 exceeds the 90 degrees left, so the result must be b itself rather than
    // something beyond it.
    EXPECT_EQ(Quaternion::RotateTowards(a, b, 200), b);
}

// ---- colours ----

TEST(MathColorTest, HsvRoundTripAndByteConversion) {
    struct Case { Color rgb; float h, s, v; };
    // Hue is a fraction of a full turn, so magenta at 300 degrees is 5/6. For (0.5, 0.25, 0.25)
    // the value is the maximum, 0.5, and the saturation is (0.5 - 0.25) / 0.5 = 0.5. Greys have no
    // hue and black no saturation; both are defined as 0, which avoids 0/0.
    const Case cases[] = {
        {Color::red, 0, 1, 1},          {Color::green, 1.0f / 3, 1, 1}, {Color::blue, 2.0f / 3, 1, 1},
        {Color::magenta, 5.0f / 6, 1, 1}, {Color(0.5f, 0.25f, 0.25f), 0, 0.5f, 0.5f}, {Color::gray, 0, 0, 0.5f},
        {Color::black, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.h);
        float h, s, v;
        Color::RGBToHSV(c.rgb, h, s, v);
        EXPECT_NEAR(h, c.h, 1e-5f);
        EXPECT_NEAR(s, c.s, 1e-5f);
        EXPECT_NEAR(v, c.v, 1e-5f);
        EXPECT_EQ(Color::HSVToRGB(h, s, v), c.rgb);
    }
    EXPECT_EQ(Color::HSVToRGB(1.0f / 3 + 1, 1, 1), Color::green);  // hue wraps
    // With the last argument false, a value of 2 is held to the normal range and gives plain
    // white.
    EXPECT_EQ(Color::HSVToRGB(0, 0, 2, false), Color::white);

    // Components are clamped to 0..1 and then rounded: 0.5 * 255 = 127.5 becomes 128, -1 becomes 0
    // and 2 becomes 255. The way back divides by 255, so 51 gives 0.2.
    Color32 bytes = Color(1, 0.5f, -1, 2);
    EXPECT_EQ(bytes, Color32(255, 128, 0, 255));
    Color back = Color32(51, 102, 0, 255);
    EXPECT_EQ(back, Color(0.2f, 0.4f, 0, 1));
    EXPECT_EQ(Color::Lerp(Color::black, Color::white, 2), Color::white);
    EXPECT_EQ(Color::clear.a, 0);
}

// ---- curves ----

TEST(MathCurveTest, EvaluatesHermiteSegmentsAndClampsBothEnds) {
    AnimationCurve linear = AnimationCurve::Linear(0, 0, 2, 10);
    // Flat tangents at both ends reduce the segment to 3t^2 - 2t^3: at t = 0.25 that is 0.1875 -
    // 0.03125 = 0.15625.
    AnimationCurve ease = AnimationCurve::EaseInOut(0, 0, 1, 1);
    // Both tangents 1 and -1 over a 2-second segment: the bump peaks at dt/4 * (1 + 1) = 0.5.
    AnimationCurve bump{Keyframe(0, 0, 0, 1), Keyframe(2, 0, -1, 0)};
    AnimationCurve threeKeys{Keyframe(2, 4), Keyframe(0, 0), Keyframe(1, 1)};  // given out of order
    // curve is a reference, so the curves must be named objects that outlive the table.
    struct Case { const char* what; const AnimationCurve& curve; float t, want; };
    const Case cases[] = {
        {"linear middle", linear, 1, 5},        {"linear quarter", linear, 0.5f, 2.5f},
        {"linear before", linear, -3, 0},       {"linear after", linear, 7, 10},
        {"ease quarter", ease, 0.25f, 0.15625f}, {"ease middle", ease, 0.5f, 0.5f},
        {"bump peak", bump, 1, 0.5f},           {"bump end", bump, 2, 0},
        {"sorted first", threeKeys, 0.5f, 0.5f}, {"sorted second", threeKeys, 1.5f, 2.5f},
        {"sorted after", threeKeys, 3, 4},      {"sorted before", threeKeys, -1, 0},
    };
    for (const Case& c : cases) EXPECT_NEAR(c.curve.Evaluate(c.t), c.want, 1e-5f) << c.what;

    EXPECT_EQ(AnimationCurve().Evaluate(3), 0.0f);
    // With one key there is no segment, so its value holds at every time and the tangents of 3
    // have no effect.
    AnimationCurve single{Keyframe(5, 7, 3, 3)};
    for (float t : {-10.0f, 5.0f, 20.0f}) EXPECT_EQ(single.Evaluate(t), 7.0f);
    EXPECT_EQ(AnimationCurve::Constant(0, 3, 2.5f).Evaluate(1.7f), 2.5f);
}

TEST(MathCurveTest, ASearchFromTheLastSegmentGivesWhatAFullSearchGives) {
    // A kept segment goes stale when the time jumps back, past the end or onto keys that share a time.
    const std::vector<Keyframe> keys{Keyframe(0, 0.6f, 0, 2), Keyframe(0.15f, 1.1f), Keyframe(0.3f, 1, -1, -1),
                                     Keyframe(0.3f, 2, 0, 0), Keyframe(0.6f, 0.5f, 0, Mathf::Infinity),
                                     Keyframe(1, 0.4f)};
    // The order matters, since each call begins from the segment the previous one left: 2 then 0.1
    // jumps back from beyond the end, 0.3 hits the doubled key, and NaN comes last.
    const float times[] = {-1, 0, 0.01f, 0.2f, 0.3f, 0.31f, 0.7f, 1, 2, 0.1f, 0.65f, 0.05f, 0.3f, 0.29f, std::nanf("")};
    // 99 is far past the six keys, so a starting segment out of range must be tolerated, not used
    // as an index.
    for (size_t start : {size_t{0}, size_t{3}, size_t{99}}) {
        size_t segment = start;
        for (float t : times) {
            const float want = AnimationCurve::Evaluate(keys.data(), keys.size(), t);
            // Compared exactly, because the hint may change how the segment is found but not the
            // value. NaN never equals itself, so this also shows that a NaN time gives an ordinary
            // number.
            EXPECT_EQ(AnimationCurve::Evaluate(keys.data(), keys.size(), t, segment), want) << t << " from " << start;
        }
    }
    // The hint may outlive the keys it came from: 5 is out of range for both calls, which must
    // give 0 for no keys and the first value for one.
    size_t segment = 5;
    EXPECT_EQ(AnimationCurve::Evaluate(keys.data(), 0, 0.5f, segment), 0.0f);
    EXPECT_EQ(AnimationCurve::Evaluate(keys.data(), 1, 0.5f, segment), 0.6f);
}

TEST(MathCurveTest, CubicsWorkedOutOnceGiveWhatEvaluateGives) {
    struct Case {
        const char* what;
        std::vector<Keyframe> keys;
    };
    const Case cases[] = {
        {"rise and fall", {Keyframe(0, 0.6f), Keyframe(0.15f, 1.1f), Keyframe(0.3f, 1), Keyframe(1, 0.4f)}},
        {"tangents", {Keyframe(0, 0.8f, 0, 5), Keyframe(0.12f, 1.6f, 2, -3), Keyframe(1, 0.6f, -1, 0)}},
        {"stepped out and in",
         {Keyframe(0, 1, 0, Mathf::Infinity), Keyframe(0.5f, 5, 0, 0), Keyframe(0.75f, 2, Mathf::NegativeInfinity, 0),
          Keyframe(1, 3)}},
        {"keys sharing a time", {Keyframe(0, 0), Keyframe(0, 2, 1, 1), Keyframe(0.4f, 1), Keyframe(0.4f, 3)}},
        {"a narrow segment", {Keyframe(0.2f, 1, 3, 3), Keyframe(0.2001f, 1.5f, -2, 4)}},
        {"single", {Keyframe(0.5f, 7, 3, 3)}},
        {"none", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CurveCubics cubics;
        // Must stop here on failure, since a refused set evaluates to 0 and the comparisons would
        // mean nothing. An empty key list counts as accepted.
        ASSERT_TRUE(cubics.Set(c.keys.data(), c.keys.size()));
        // Exact at and outside the ends and at every key; within a float's rounding between.
        std::vector<float> times{-1, 2, std::nanf(""), 0.20002f, 0.20005f, 0.20008f};
        for (const Keyframe& k : c.keys) times.push_back(k.time);
        // Steps of 0.003 from -0.1 to 1.1 cover both outsides. The narrow segment, 0.0001 wide,
        // would slip between them, which is why the list above starts with times inside it.
        for (int i = 0; i <= 400; ++i) times.push_back(static_cast<float>(i) / 400 * 1.2f - 0.1f);
        for (float t : times) {
            const float want = AnimationCurve::Evaluate(c.keys.data(), c.keys.size(), t);
            const bool atKey = std::any_of(c.keys.begin(), c.keys.end(), [t](const Keyframe& k) { return k.time == t; });
            // empty() must come first, as front() on an empty vector is undefined. Writing !(t >
            // front) rather than t <= front also sends NaN to the exact branch. Elsewhere the
            // slack is relative with a floor: 1e-5 for a value of 5, 2e-6 for values up to 1.
            if (c.keys.empty() || atKey || !(t > c.keys.front().time) || t >= c.keys.back().time)
                EXPECT_EQ(cubics.Evaluate(t), want) << t;
            else
                EXPECT_NEAR(cubics.Evaluate(t), want, 2e-6f * std::max(1.0f, std::abs(want))) << t;
        }
    }
    // More keys than it holds, or a segment too narrow for floats: nothing kept, the caller reads the curve.
    const std::vector<Keyframe> five{Keyframe(0, 0), Keyframe(0.2f, 1), Keyframe(0.4f, 0), Keyframe(0.6f, 1),
                                     Keyframe(0.8f, 0)};
    // The width of 1e-30 is a valid float, but its square is too small for one, so cubic
    // coefficients divided by it cannot be represented.
    const std::vector<Keyframe> sliver{Keyframe(0, 0, 0, 1e30f), Keyframe(1e-30f, 1, 0, 0)};
    for (const auto* keys : {&five, &sliver}) {
        CurveCubics cubics;
        EXPECT_FALSE(cubics.Set(keys->data(), keys->size()));
        // A refused set leaves nothing to evaluate and gives 0, so callers must look at what Set
        // returned.
        EXPECT_EQ(cubics.Evaluate(0.5f), 0.0f);
    }
}

TEST(MathCurveTest, InfiniteTangentHoldsTheLeftValue) {
    // An infinite tangent on either end of a segment turns it into a step: here the left key's out
    // tangent, in the next curve the right key's in tangent. The new value starts exactly at the
    // right key, not just before it.
    AnimationCurve outStep{Keyframe(0, 1, 0, Mathf::Infinity), Keyframe(1, 5, 0, 0), Keyframe(2, 9, 0, 0)};
    AnimationCurve inStep{Keyframe(0, 1, 0, 0), Keyframe(1, 5, Mathf::NegativeInfinity, 0)};
    EXPECT_EQ(outStep.Evaluate(0.99f), 1.0f);
    EXPECT_EQ(outStep.Evaluate(1.0f), 5.0f);
    EXPECT_GT(outStep.Evaluate(1.5f), 5.0f);  // the next segment is smooth again
    EXPECT_EQ(inStep.Evaluate(0.5f), 1.0f);
}

TEST(MathCurveTest, AddKeyKeepsOrderAndRejectsBadKeys) {
    AnimationCurve curve = AnimationCurve::Linear(0, 0, 2, 2);
    // AddKey returns the index where the key ended up, or -1 if it was refused. The key at -1 goes
    // in front and shifts the others, so indices kept from earlier calls are no longer valid.
    EXPECT_EQ(curve.AddKey(1, 1), 1);
    EXPECT_EQ(curve.AddKey(Keyframe(-1, 5)), 0);
    EXPECT_EQ(curve.AddKey(1, 42), -1);  // a key already sits there
    ASSERT_EQ(curve.length(), 4);
    for (int i = 1; i < curve.length(); ++i) EXPECT_LT(curve.keys[i - 1].time, curve.keys[i].time);
    EXPECT_NEAR(curve.Evaluate(0.5f), 0.5f, 1e-5f);  // the new key's tangents follow the line it sits on
    EXPECT_NEAR(curve.Evaluate(1.5f), 1.5f, 1e-5f);

    LogCapture log;
    // Keys with a time that is not finite are dropped on construction, leaving the one at time 1.
    // Kept, a NaN time would break the ordering that the segment search relies on.
    AnimationCurve cleaned{Keyframe(std::nanf(""), 3), Keyframe(1, 2), Keyframe(Mathf::Infinity, 1)};
    EXPECT_EQ(cleaned.length(), 1);
    EXPECT_EQ(cleaned.AddKey(std::nanf(""), 1), -1);
    EXPECT_EQ(cleaned.Evaluate(std::nanf("")), 2.0f);
    // Index 4 is out of range for a curve of one key, so the curve must stay unchanged.
    cleaned.RemoveKey(4);
    EXPECT_EQ(cleaned.length(), 1);
    EXPECT_EQ(log.Count("AnimationCurve"), 3u);
}

// ---- noise ----

TEST(MathNoiseTest, PerlinNoiseIsBoundedSmoothAndDeterministic) {
    // Each starts at the opposite end of the range, so the first samples replace them and the
    // spread at the end reflects real noise values.
    float lo = 1, hi = 0;
    for (int i = -200; i <= 200; ++i) {
        for (int j = -200; j <= 200; ++j) {
            // The steps do not divide a whole cell evenly, so the samples fall at many different
            // places within the cells, on both sides of zero.
            float x = i * 0.137f, y = j * 0.113f;
            float n = Mathf::PerlinNoise(x, y);
            ASSERT_GE(n, 0.0f) << x << "," << y;
            ASSERT_LE(n, 1.0f) << x << "," << y;
            lo = Mathf::Min(lo, n);
            hi = Mathf::Max(hi, n);
            // The slope is bounded, so a tiny step makes a tiny change.
            ASSERT_LT(std::fabs(Mathf::PerlinNoise(x + 0.001f, y) - n), 0.01f);
            // A change of 0.01 over a step of 0.001 allows a slope of 10 per unit; a jump at a
            // cell border would exceed it.
            ASSERT_LT(std::fabs(Mathf::PerlinNoise(x, y + 0.001f) - n), 0.01f);
        }
    }
    EXPECT_GT(hi - lo, 0.6f);  // real variation, not a flat field

    // Gradient noise is zero at whole-number points, which becomes 0.5 once mapped to 0..1.
    // Negative and large coordinates must obey this too.
    for (float x : {-3.0f, 0.0f, 7.0f, 1000.0f}) {
        for (float y : {-11.0f, 0.0f, 2.0f}) EXPECT_NEAR(Mathf::PerlinNoise(x, y), 0.5f, 1e-4f) << x << "," << y;
    }
    EXPECT_EQ(Mathf::PerlinNoise(3.3f, -1.7f), Mathf::PerlinNoise(3.3f, -1.7f));
    // The two points sit at the same place in neighbouring cells, so they can differ only if the
    // cell's y index affects the gradients. The next line does the same for x.
    EXPECT_NE(Mathf::PerlinNoise(3.3f, 0.5f), Mathf::PerlinNoise(3.3f, 1.5f));  // both axes matter
    EXPECT_NE(Mathf::PerlinNoise(0.5f, 3.3f), Mathf::PerlinNoise(1.5f, 3.3f));
}

}  // namespace
