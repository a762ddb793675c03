/*
 * Answers containment, ray and overlap questions for boxes, spheres and capsules. Spheres and
 * capsules are reduced by Segment to a core segment plus a radius, so their tests become distance
 * comparisons; boxes are handled in their own axes through ToBox. The public methods at the end
 * pick a helper by shape kind. Distances are compared squared where possible, and touching counts
 * as overlapping.
 */
#include "engine/ShapeQueries.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {

using Kind = ColliderShape::Kind;
// Serves both as the squared length below which a segment counts as a point and as the limit below
// which a ray component counts as parallel.
constexpr float kEps = 1e-6f;

float Dot(const Vector3& a, const Vector3& b) { return Vector3::Dot(a, b); }

// Sphere and capsule are both a core segment with a radius; a sphere's segment has no length.
void Segment(const ColliderShape& s, Vector3& a, Vector3& b) {
    if (s.kind == Kind::Capsule) {
        a = s.center - s.axis * s.halfSegment;
        b = s.center + s.axis * s.halfSegment;
    } else {
        a = b = s.center;
    }
}

// Projects p onto the line and clamps to the ends. With a = (0,0,0), b = (4,0,0) and p = (6,3,0),
// t is 24 / 16 = 1.5, clamped to 1, so the result is b.
Vector3 ClosestOnSegment(const Vector3& p, const Vector3& a, const Vector3& b) {
    const Vector3 ab = b - a;
    const float len2 = Dot(ab, ab);
    // A sphere's segment lands here; dividing by its zero length would give NaN.
    if (len2 < kEps) return a;
    const float t = std::clamp(Dot(p - a, ab) / len2, 0.0f, 1.0f);
    return a + ab * t;
}

// Squared distance between two segments (closest points after Ericson, Real-Time Collision Detection 5.1.9).
float SegmentSegmentDistSq(const Vector3& p1, const Vector3& q1, const Vector3& p2, const Vector3& q2) {
    const Vector3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
    const float a = Dot(d1, d1), e = Dot(d2, d2), f = Dot(d2, r);
    float s = 0, t = 0;
    // Segments without length are sorted out first, because a and e are divisors below.
    if (a <= kEps && e <= kEps) return Dot(r, r);
    if (a <= kEps) {
        t = std::clamp(f / e, 0.0f, 1.0f);
    } else {
        const float c = Dot(d1, r);
        if (e <= kEps) {
            s = std::clamp(-c / a, 0.0f, 1.0f);
        } else {
            const float b = Dot(d1, d2);
            const float denom = a * e - b * b;
            // Parallel segments make denom vanish. Any s then serves as a start, since t is
            // derived from it and s is corrected if t leaves its range.
            s = denom > kEps ? std::clamp((b * f - c * e) / denom, 0.0f, 1.0f) : 0.0f;
            // The best t for this s. When it falls outside 0 to 1 it is pinned to that end, and s
            // has to be solved again for the pinned point, or the pair would not be the closest.
            t = (b * s + f) / e;
            if (t < 0) {
                t = 0;
                s = std::clamp(-c / a, 0.0f, 1.0f);
            } else if (t > 1) {
                t = 1;
                s = std::clamp((b - c) / a, 0.0f, 1.0f);
            }
        }
    }
    const Vector3 diff = (p1 + d1 * s) - (p2 + d2 * t);
    return Dot(diff, diff);
}

// Coordinates of p along the box's axes, measured from its centre. The axes must be unit length
// and perpendicular for these to be true distances.
Vector3 ToBox(const ColliderShape& box, const Vector3& p) {
    const Vector3 d = p - box.center;
    return {Dot(d, box.axisX), Dot(d, box.axisY), Dot(d, box.axisZ)};
}

// Only the part of each coordinate beyond the box counts, so a point inside or on the surface
// gives exactly 0. For half extents (1,1,1) and local point (3,0.5,-2) the excesses are 2, none
// and 1, giving 5.
float PointBoxDistSq(const ColliderShape& box, const Vector3& p) {
    const Vector3 l = ToBox(box, p);
    float sum = 0;
    for (int i = 0; i < 3; ++i) {
        const float excess = std::fabs(l[i]) - box.halfExtents[i];
        if (excess > 0) sum += excess * excess;
    }
    return sum;
}

// The distance from a point to a convex box is convex along a segment, so a ternary search finds its least.
bool SegmentWithinOfBox(const ColliderShape& box, const Vector3& a, const Vector3& b, float radius) {
    const float r2 = radius * radius;
    // The ends are tested first: they settle many cases cheaply, and a segment without length
    // needs nothing more.
    if (PointBoxDistSq(box, a) <= r2 || PointBoxDistSq(box, b) <= r2) return true;
    if ((b - a).sqrMagnitude() < kEps) return false;
    float lo = 0, hi = 1;
    // Each pass keeps two thirds of the range, so 40 passes shrink it to about 1e-7 of the
    // segment. The search stops early at the first sample within the radius, as the exact minimum
    // isn't needed.
    for (int i = 0; i < 40; ++i) {
        const float m1 = lo + (hi - lo) / 3, m2 = hi - (hi - lo) / 3;
        const float f1 = PointBoxDistSq(box, a + (b - a) * m1);
        const float f2 = PointBoxDistSq(box, a + (b - a) * m2);
        if (f1 <= r2 || f2 <= r2) return true;
        if (f1 < f2)
            hi = m2;
        else
            lo = m1;
    }
    return PointBoxDistSq(box, a + (b - a) * ((lo + hi) * 0.5f)) <= r2;
}

// Separating axes of two oriented boxes (Gottschalk's test).
bool BoxBox(const ColliderShape& a, const ColliderShape& b) {
    const Vector3 A[3] = {a.axisX, a.axisY, a.axisZ};
    const Vector3 B[3] = {b.axisX, b.axisY, b.axisZ};
    // R expresses b's axes in a's frame, so every later test works on plain numbers there.
    float R[3][3], AbsR[3][3];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            R[i][j] = Dot(A[i], B[j]);
            // When two edges are nearly parallel their cross product is almost zero, and rounding
            // alone could then look like a gap. The added kEps widens the boxes slightly to
            // prevent that.
            AbsR[i][j] = std::fabs(R[i][j]) + kEps;
        }
    const Vector3 d = b.center - a.center;
    const float t[3] = {Dot(d, A[0]), Dot(d, A[1]), Dot(d, A[2])};
    const Vector3& ea = a.halfExtents;
    const Vector3& eb = b.halfExtents;
    // Axes of a: the boxes are apart if the centre distance exceeds both reaches. Aligned boxes of
    // half extent 1 with centres 2.5 apart on x give 2.5 > 2, a separation.
    for (int i = 0; i < 3; ++i) {
        const float rb = eb.x * AbsR[i][0] + eb.y * AbsR[i][1] + eb.z * AbsR[i][2];
        if (std::fabs(t[i]) > ea[i] + rb) return false;
    }
    // The same test on b's axes, with the centre offset projected onto them through R.
    for (int j = 0; j < 3; ++j) {
        const float ra = ea.x * AbsR[0][j] + ea.y * AbsR[1][j] + ea.z * AbsR[2][j];
        if (std::fabs(t[0] * R[0][j] + t[1] * R[1][j] + t[2] * R[2][j]) > ra + eb[j]) return false;
    }
    // The nine cross products of an edge of a with an edge of b catch boxes that pass edge to
    // edge, which no face axis separates. The axes are not normalized; both sides of the
    // comparison scale alike.
    for (int i = 0; i < 3; ++i) {
        const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            const float ra = ea[i1] * AbsR[i2][j] + ea[i2] * AbsR[i1][j];
            const float rb = eb[j1] * AbsR[i][j2] + eb[j2] * AbsR[i][j1];
            if (std::fabs(t[i2] * R[i1][j] - t[i1] * R[i2][j]) > ra + rb) return false;
        }
    }
    return true;
}

// First entry of a ray into a sphere whose inside the origin is not in; negative when missed.
float RaySphere(const Vector3& o, const Vector3& d, const Vector3& c, float r) {
    const Vector3 oc = o - c;
    const float b = Dot(oc, d);
    const float cc = Dot(oc, oc) - r * r;
    const float disc = b * b - cc;
    if (disc < 0) return -1;
    return -b - std::sqrt(disc);
}

// Takes the nearest entry among the cylinder side and the two end spheres. It relies on Ray having
// ruled out an origin inside the capsule.
float RayCapsule(const Vector3& o, const Vector3& d, const Vector3& pa, const Vector3& pb, float r) {
    float best = -1;
    auto take = [&](float t) {
        if (t >= 0 && (best < 0 || t < best)) best = t;
    };
    const Vector3 ba = pb - pa, oa = o - pa;
    const float baba = Dot(ba, ba), bard = Dot(ba, d), baoa = Dot(ba, oa);
    // Zero when the ray runs along the axis; it can then enter only through an end sphere, and the
    // division by a must be skipped.
    const float a = baba - bard * bard;
    if (baba > kEps && a > kEps) {
        const float b = baba * Dot(d, oa) - baoa * bard;
        const float c = baba * Dot(oa, oa) - baoa * baoa - r * r * baba;
        const float h = b * b - a * c;
        if (h >= 0) {
            const float t = (-b - std::sqrt(h)) / a;
            const float y = baoa + t * bard;
            // y is the position along the axis scaled by baba, so 0 and baba are the two ends.
            // Hits beyond them lie on the endless cylinder, not on the capsule.
            if (y > 0 && y < baba) take(t);
        }
    }
    take(RaySphere(o, d, pa, r));
    if (baba > kEps) take(RaySphere(o, d, pb, r));
    return best;
}

// Intersects the ray's spans between the three pairs of faces; the last span entered gives the
// distance and the face. With half extents 1, a local origin (-5,0,0) and direction +x, the x span
// is 4 to 6, so the hit is at 4 with normal -axisX.
bool RayBox(const ColliderShape& box, const Vector3& o, const Vector3& d, float maxDistance, float& distance,
            Vector3& normal) {
    const Vector3 lo = ToBox(box, o);
    const Vector3 ld{Dot(d, box.axisX), Dot(d, box.axisY), Dot(d, box.axisZ)};
    const Vector3* axes[3] = {&box.axisX, &box.axisY, &box.axisZ};
    float tEnter = -std::numeric_limits<float>::infinity(), tExit = std::numeric_limits<float>::infinity();
    int enterAxis = -1;
    float enterSign = 0;
    for (int i = 0; i < 3; ++i) {
        const float e = box.halfExtents[i];
        // A ray parallel to these faces never crosses them: it misses if it starts outside them,
        // and otherwise this axis sets no limit.
        if (std::fabs(ld[i]) < kEps) {
            if (lo[i] < -e || lo[i] > e) return false;
            continue;
        }
        float t1 = (-e - lo[i]) / ld[i], t2 = (e - lo[i]) / ld[i];
        float sign = -1;   // entering through the -e face
        if (t1 > t2) {
            std::swap(t1, t2);
            sign = 1;
        }
        if (t1 > tEnter) {
            tEnter = t1;
            enterAxis = i;
            enterSign = sign;
        }
        tExit = std::min(tExit, t2);
        if (tEnter > tExit) return false;
    }
    if (enterAxis < 0 || tEnter < 0 || tEnter > maxDistance) return false;   // inside, behind or too far
    // The outputs are written only on a hit; a miss leaves the caller's values as they were.
    distance = tEnter;
    normal = *axes[enterAxis] * enterSign;
    return true;
}

}  // namespace

bool ShapeQueries::Contains(const ColliderShape& s, const Vector3& point) {
    if (s.kind == Kind::Box) return PointBoxDistSq(s, point) <= 0;
    Vector3 a, b;
    Segment(s, a, b);
    return (point - ClosestOnSegment(point, a, b)).sqrMagnitude() <= s.radius * s.radius;
}

bool ShapeQueries::Ray(const ColliderShape& s, const Vector3& origin, const Vector3& direction, float maxDistance,
                       float& distance, Vector3& normal) {
    if (s.kind == Kind::Box) {
        // RayBox rejects a negative entry, but an origin exactly on a face can enter at 0;
        // Contains counts the surface as inside and rules that out.
        if (Contains(s, origin)) return false;
        return RayBox(s, origin, direction, maxDistance, distance, normal);
    }
    if (Contains(s, origin)) return false;
    Vector3 a, b;
    Segment(s, a, b);
    const float t = s.kind == Kind::Capsule ? RayCapsule(origin, direction, a, b, s.radius)
                                            : RaySphere(origin, direction, s.center, s.radius);
    if (t < 0 || t > maxDistance) return false;
    distance = t;
    const Vector3 p = origin + direction * t;
    // The direction from the nearest core point is right for both the side and the round ends.
    normal = (p - ClosestOnSegment(p, a, b)).normalized();
    return true;
}

bool ShapeQueries::OverlapsSphere(const ColliderShape& s, const Vector3& center, float radius) {
    if (s.kind == Kind::Box) return PointBoxDistSq(s, center) <= radius * radius;
    Vector3 a, b;
    Segment(s, a, b);
    const float r = s.radius + radius;
    return (center - ClosestOnSegment(center, a, b)).sqrMagnitude() <= r * r;
}

bool ShapeQueries::Overlap(const ColliderShape& a, const ColliderShape& b) {
    const bool boxA = a.kind == Kind::Box, boxB = b.kind == Kind::Box;
    if (boxA && boxB) return BoxBox(a, b);
    // The round shape becomes its core segment, which overlaps the box when it comes within the
    // radius.
    if (boxA || boxB) {
        const ColliderShape& box = boxA ? a : b;
        const ColliderShape& round = boxA ? b : a;
        Vector3 p, q;
        Segment(round, p, q);
        return SegmentWithinOfBox(box, p, q, round.radius);
    }
    Vector3 p1, q1, p2, q2;
    Segment(a, p1, q1);
    Segment(b, p2, q2);
    const float r = a.radius + b.radius;
    return SegmentSegmentDistSq(p1, q1, p2, q2) <= r * r;
}

void ShapeQueries::UpdateBounds(ColliderShape& s) {
    Vector3 half;
    Vector3 lo = s.center, hi = s.center;
    if (s.kind == Kind::Box) {
        // Absolute values keep axis parts of opposite sign from cancelling. A box of half extents
        // 1 turned 45 degrees about z reaches 0.707 + 0.707 = 1.414 along x.
        for (int i = 0; i < 3; ++i)
            half[i] = std::fabs(s.axisX[i]) * s.halfExtents.x + std::fabs(s.axisY[i]) * s.halfExtents.y +
                      std::fabs(s.axisZ[i]) * s.halfExtents.z;
    } else {
        Vector3 a, b;
        Segment(s, a, b);
        lo = Vector3::Min(a, b);
        hi = Vector3::Max(a, b);
        half = Vector3(s.radius, s.radius, s.radius);
    }
    s.boundsMin = lo - half;
    s.boundsMax = hi + half;
}

}  // namespace engine
