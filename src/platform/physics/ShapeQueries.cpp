#include "platform/physics/ShapeQueries.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace {
constexpr int kSearchIterations = 24;
constexpr int kMaxPieces = 64;
constexpr float kGolden = 0.618034f;

float SegmentPointDistance(Vec3 a, Vec3 b, Vec3 p) {
    Vec3 ab = b - a;
    float len2 = ab.SqrLength();
    float t = len2 > 1e-12f ? std::clamp(Vec3::Dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    return (a + ab * t - p).Length();
}

// Gap between a moving local point and the shape's surface, less `reach`.
// Convex in u because the core is convex and the path is straight.
struct Gap {
    const WorldShape& shape;
    Vec3 a, d;
    float reach;
    float operator()(float u) const { return std::sqrt(SqrDistance(u)) - reach; }
    // The squared distance from the core; its square root less `reach` is
    // the gap.
    float SqrDistance(float u) const {
        Vec3 p = a + d * u;
        return (p - shape.CoreClosest(p)).SqrLength();
    }
};

}  // namespace

// A rounded difference has the sign of the exact one, and a rounded square
// root never falls as x grows, so "sqrt(x) - reach <= 0" holds exactly when
// x is at most the largest x whose rounded root is at most `reach`.
float ShapeQueries::SqrReachLimit(float reach) {
    if (!(reach >= 0) || !std::isfinite(reach)) return -1;
    float t = reach * reach;
    while (t > 0 && std::sqrt(t) > reach) t = std::nextafter(t, 0.0f);
    for (;;) {
        const float up = std::nextafter(t, std::numeric_limits<float>::infinity());
        if (!(std::sqrt(up) <= reach)) return t;
        t = up;
    }
}

namespace {

// First u in [0, 1] with gap(u) <= 0, if there is one.
bool FirstTouch(const Gap& gap, float& u) {
    const float g0 = gap(0);
    if (g0 <= 0) {
        u = 0;
        return true;
    }
    if (gap.d.SqrLength() < 1e-14f) return false;  // not moving relative to the shape
    float touching = -1;
    const float g1 = gap(1);
    if (g1 <= 0) {
        touching = 1;
    } else {
        // The gap changes by at most |d| per unit of u (the distance to a
        // convex core is 1-Lipschitz in the point). Where that bound keeps
        // every u the search could still try clear of a touch, by a margin
        // well above the rounding of a gap, no sample can touch: the answer
        // is the miss the full search would give, found sooner.
        const float slope = gap.d.Length();
        const float margin = 1e-4f * (gap.a.Length() + slope + gap.reach);
        if (0.5f * (g0 + g1 - slope) > margin) return false;
        // Golden-section search for the minimum, stopping at the first point
        // that already touches.
        float lo = 0, hi = 1;
        float x1 = hi - kGolden * (hi - lo), x2 = lo + kGolden * (hi - lo);
        float f1 = gap(x1), f2 = gap(x2);
        for (int i = 0; i < kSearchIterations; ++i) {
            // Every later sample lies in [lo, hi], within `reach` of x1 or x2.
            const float reach = std::max({x1 - lo, hi - x2, 0.5f * (x2 - x1)});
            if (std::min(f1, f2) - slope * reach > margin) return false;
            if (f1 <= 0) {
                touching = x1;
                break;
            }
            if (f2 <= 0) {
                touching = x2;
                break;
            }
            if (f1 < f2) {
                hi = x2;
                x2 = x1;
                f2 = f1;
                x1 = hi - kGolden * (hi - lo);
                f1 = gap(x1);
            } else {
                lo = x1;
                x1 = x2;
                f1 = f2;
                x2 = lo + kGolden * (hi - lo);
                f2 = gap(x2);
            }
        }
        if (touching < 0) return false;
    }
    // Convex, positive at 0, not positive at `touching`: one crossing between.
    // Only the sign of each gap matters here, which the squared distance
    // gives exactly.
    float lo = 0, hi = touching;
    const float limit = ShapeQueries::SqrReachLimit(gap.reach);
    for (int i = 0; i < kSearchIterations; ++i) {
        float mid = 0.5f * (lo + hi);
        const bool touches = limit >= 0 ? gap.SqrDistance(mid) <= limit : gap(mid) <= 0;
        if (touches)
            hi = mid;
        else
            lo = mid;
    }
    u = hi;
    return true;
}

int PiecesFor(const ShapeMotion& shape, float s0, float s1, Vec3 c0, Vec3 c1, float radius) {
    if (!shape.Turns()) return 1;
    // A straight piece of the curved path in the shape's frame strays from
    // the curve by about turn^2 * distanceFromAxis / 8.
    float turn = shape.Angle() * (s1 - s0);
    float tolerance = 0.02f * radius + 1e-5f;
    // One piece whenever turn * sqrt(arm / (8 tolerance)) is at most 1,
    // which holds well clear of rounding when it does for the distances from
    // the pivot (which bound the arm) with a percent to spare.
    const float farthest2 = std::max((c0 - shape.Pivot()).SqrLength(), (c1 - shape.Pivot()).SqrLength());
    const float turn2 = turn * turn;
    if (turn2 * turn2 * farthest2 < 0.99f * 64.0f * tolerance * tolerance) return 1;
    float arm = std::max(shape.DistanceFromAxis(c0), shape.DistanceFromAxis(c1));
    float pieces = std::ceil(turn * std::sqrt(arm / (8.0f * tolerance)));
    return std::clamp(int(pieces), 1, kMaxPieces);
}
// Whether the straight local path a-b stays, along one of the frame's axes,
// farther than `reach` beyond the core's half width there: every point of
// it is then farther than `reach` from the core, and each gap the touch
// search could sample is positive, by a margin (parts in 1e5 of the values
// involved) well above their rounding. A sphere's core is its centre,
// which the bounding test already measures exactly.
bool SlabClear(const WorldShape& shape, Vec3 a, Vec3 b, float reach) {
    if (shape.kind == ShapeKind::Sphere) return false;
    for (int i = 0; i < 3; ++i) {
        const float half = shape.kind == ShapeKind::Box ? shape.halfExtents[i]
                                                        : (i == shape.axis ? shape.halfSegment : 0.0f);
        const float limit = half + reach + 1e-5f * (std::fabs(half) + reach + std::fabs(a[i]) + std::fabs(b[i]));
        if (std::min(a[i], b[i]) > limit || std::max(a[i], b[i]) < -limit) return true;
    }
    return false;
}

// The shape's placement at fraction s of its motion, as At gives it; the
// ends are the motion's own placements, which are not copied.
const WorldShape& PlacedAt(const ShapeMotion& shape, float s, std::optional<WorldShape>& between) {
    if (!shape.Moves() || s >= 1) return shape.to();
    if (s <= 0) return shape.from();
    return between.emplace(shape.At(s));
}
}  // namespace

bool ShapeQueries::SweepSphere(const ShapeMotion& shape, float s0, float s1, Vec3 c0, Vec3 c1, float radius,
                               float extra, ContactPoint& hit) {
    const int pieces = PiecesFor(shape, s0, s1, c0, c1, radius);
    // Each piece starts where the last one ended, in the shape's frame
    // there: the end's local point is the next start's.
    std::optional<WorldShape> scratch;  // built only for a placement inside the motion
    Vec3 la = PlacedAt(shape, s0, scratch).ToLocal(c0);
    for (int k = 0; k < pieces; ++k) {
        float f1 = float(k + 1) / float(pieces);
        const WorldShape& end = PlacedAt(shape, s0 + (s1 - s0) * f1, scratch);
        Vec3 endPoint = Vec3::Lerp(c0, c1, f1);
        const Vec3 lb = end.ToLocal(endPoint);
        float reach = radius + end.Skin() + extra;
        float u = 0;
        bool near = SegmentPointDistance(la, lb, {}) <= end.BoundingRadius() + radius + extra;
        if (near && !SlabClear(end, la, lb, reach) && FirstTouch(Gap{end, la, lb - la, reach}, u)) {
            float f = (float(k) + u) / float(pieces);
            WorldShape at = shape.At(s0 + (s1 - s0) * f);
            Vec3 c = Vec3::Lerp(c0, c1, f);
            SurfacePoint sp = at.Surface(at.ToLocal(c));
            hit.t = f;
            hit.point = at.ToWorld(sp.point);
            hit.normal = at.rotation * sp.normal;
            return true;
        }
        la = lb;
    }
    return false;
}

void ShapeQueries::ClosestOnSegments(Vec3 p0, Vec3 p1, Vec3 q0, Vec3 q1, Vec3& onP, Vec3& onQ) {
    Vec3 d1 = p1 - p0, d2 = q1 - q0, r = p0 - q0;
    float a = d1.SqrLength(), e = d2.SqrLength(), f = Vec3::Dot(d2, r);
    float s = 0, t = 0;
    if (a <= 1e-12f && e <= 1e-12f) {
        onP = p0;
        onQ = q0;
        return;
    }
    if (a <= 1e-12f) {
        t = std::clamp(f / e, 0.0f, 1.0f);
    } else {
        float c = Vec3::Dot(d1, r);
        if (e <= 1e-12f) {
            s = std::clamp(-c / a, 0.0f, 1.0f);
        } else {
            float b = Vec3::Dot(d1, d2);
            float denom = a * e - b * b;
            s = denom > 1e-12f ? std::clamp((b * f - c * e) / denom, 0.0f, 1.0f) : 0.0f;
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
    onP = p0 + d1 * s;
    onQ = q0 + d2 * t;
}

namespace {
Vec3 ClosestOnBox(const WorldShape& box, Vec3 world) { return box.ToWorld(box.CoreClosest(box.ToLocal(world))); }

bool BoxBox(const WorldShape& a, const WorldShape& b, float extra, ContactPoint& hit) {
    Vec3 axesA[3] = {a.rotation * Vec3{1, 0, 0}, a.rotation * Vec3{0, 1, 0}, a.rotation * Vec3{0, 0, 1}};
    Vec3 axesB[3] = {b.rotation * Vec3{1, 0, 0}, b.rotation * Vec3{0, 1, 0}, b.rotation * Vec3{0, 0, 1}};
    Vec3 between = a.center - b.center;
    float bestOverlap = 1e30f;
    Vec3 bestAxis{0, 1, 0};
    auto test = [&](Vec3 axis) {
        float len = axis.Length();
        if (len < 1e-6f) return true;  // parallel edges: covered by the face axes
        axis = axis / len;
        float ra = 0, rb = 0;
        for (int i = 0; i < 3; ++i) {
            ra += a.halfExtents[i] * std::fabs(Vec3::Dot(axesA[i], axis));
            rb += b.halfExtents[i] * std::fabs(Vec3::Dot(axesB[i], axis));
        }
        float along = Vec3::Dot(between, axis);
        float overlap = ra + rb - std::fabs(along);
        if (overlap < -extra) return false;
        if (overlap < bestOverlap) {
            bestOverlap = overlap;
            bestAxis = along >= 0 ? axis : -axis;
        }
        return true;
    };
    for (int i = 0; i < 3; ++i)
        if (!test(axesA[i]) || !test(axesB[i])) return false;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            if (!test(Vec3::Cross(axesA[i], axesB[j]))) return false;
    hit.normal = bestAxis;
    hit.point = (ClosestOnBox(b, a.center) + ClosestOnBox(a, b.center)) * 0.5f;
    return true;
}

bool CapsuleCapsule(const WorldShape& a, const WorldShape& b, float extra, ContactPoint& hit) {
    Vec3 a0, a1, b0, b1, pa, pb;
    a.Segment(a0, a1);
    b.Segment(b0, b1);
    ShapeQueries::ClosestOnSegments(a0, a1, b0, b1, pa, pb);
    Vec3 d = pa - pb;
    float len = d.Length();
    if (len - a.radius - b.radius > extra) return false;
    hit.normal = len > 1e-9f ? d / len : Vec3{0, 1, 0};
    hit.point = pb + hit.normal * b.radius;
    return true;
}

// Capsule a against box b by alternating projections between the segment and
// the box, which converge to the closest pair for two convex sets.
bool CapsuleBox(const WorldShape& a, const WorldShape& b, float extra, ContactPoint& hit, bool flipped) {
    Vec3 s0, s1;
    a.Segment(s0, s1);
    Vec3 onSeg = (s0 + s1) * 0.5f, onBox = onSeg;
    for (int i = 0; i < 16; ++i) {
        onBox = ClosestOnBox(b, onSeg);
        Vec3 ab = s1 - s0;
        float len2 = ab.SqrLength();
        float t = len2 > 1e-12f ? std::clamp(Vec3::Dot(onBox - s0, ab) / len2, 0.0f, 1.0f) : 0.0f;
        onSeg = s0 + ab * t;
    }
    Vec3 d = onSeg - onBox;
    float len = d.Length();
    if (len - a.radius > extra) return false;
    Vec3 n;
    if (len > 1e-9f) {
        n = d / len;
    } else {
        SurfacePoint sp = b.Surface(b.ToLocal(onSeg));
        n = b.rotation * sp.normal;
    }
    hit.point = onBox;
    hit.normal = flipped ? -n : n;
    return true;
}
}  // namespace

bool ShapeQueries::Overlap(const WorldShape& a, const WorldShape& b, float extra, ContactPoint& hit) {
    hit.t = 0;
    if (a.kind == ShapeKind::Box && b.kind == ShapeKind::Box) return BoxBox(a, b, extra, hit);
    if (a.kind == ShapeKind::Capsule && b.kind == ShapeKind::Capsule) return CapsuleCapsule(a, b, extra, hit);
    if (a.kind == ShapeKind::Capsule && b.kind == ShapeKind::Box) return CapsuleBox(a, b, extra, hit, false);
    if (a.kind == ShapeKind::Box && b.kind == ShapeKind::Capsule) return CapsuleBox(b, a, extra, hit, true);
    return false;
}
