#include "platform/physics/BodySolver.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Node.h"

namespace {
// A solid sphere's contact point answers a tangential impulse 3.5 times as
// strongly as its centre (1/m plus r^2/I with I = 2/5 m r^2).
constexpr float kSphereTangentFactor = 3.5f;
constexpr float kInverseInertiaFactor = 2.5f;  // 1/I = 2.5 / (m r^2)

Vec3 Tangential(Vec3 v, Vec3 n) { return v - n * Vec3::Dot(v, n); }

// Normal velocity a contact leaves: a bounce for a real impact, otherwise
// just no further approach.
float TargetNormalSpeed(float vn, float vnBefore, const PhysicsSettings& s) {
    if (vnBefore < -s.bounceThreshold) return std::max(vn, -s.restitution * vnBefore);
    return std::max(vn, 0.0f);
}

// How far from its centre a shape's surface may reach, when that bounds the
// surface distance its frame would give: a point at distance x from the
// centre is then at least x - reach from the surface. -1 when it does not
// (a rotation far from unit length scales the frame).
float SurfaceReach(const WorldShape& shape) {
    if (!(std::fabs(Quat::Dot(shape.rotation, shape.rotation) - 1.0f) <= 1e-3f)) return -1;
    float reach = 0;
    switch (shape.kind) {
        case ShapeKind::Sphere: reach = shape.radius; break;
        case ShapeKind::Box: reach = shape.halfExtents.Length(); break;
        case ShapeKind::Capsule: reach = std::fabs(shape.halfSegment) + shape.radius; break;
    }
    return reach >= 0 && reach <= std::numeric_limits<float>::max() ? reach : -1.0f;
}

// Whether a point at `offset` from a shape's centre is certainly farther
// than `gap` from the surface, so the surface query would find nothing
// nearer. The margins (a few percent) dwarf the rounding of the query, so
// skipping it leaves every result as it was. Anything not finite is never
// skipped.
bool ClearOf(Vec3 offset, float surfaceReach, float gap) {
    const float limit = (surfaceReach + gap) * 1.01f + 1e-4f;
    const float distance2 = offset.SqrLength();
    return surfaceReach >= 0 && limit >= 0 && distance2 <= std::numeric_limits<float>::max() &&
           0.98f * distance2 > limit * limit;
}

// A bound on |v|: the sum of its components' sizes.
float SizeBound(Vec3 v) { return std::fabs(v.x) + std::fabs(v.y) + std::fabs(v.z); }

// What a position test that found a gap keeps (see ProjectPositions): the
// gap less a percent and less parts in a hundred thousand of the sizes
// involved (`size`, the coordinates' `scale`) for rounding, plus the
// pushes so far (`pushed`) that later ones are compared with.
float ClearUntil(float gap, float size, float scale, float pushed) {
    return 0.99f * gap - 1e-5f * (size + 2.0f * scale) + 1.00999f * pushed;
}

// Whether a test the position pass found clear (see ProjectPositions) is
// still clear by more than `slop` where the pass left its balls, which do
// not move again before the velocity passes.
bool ClearAfterProjection(float clearUntil, float pushed, float slop) {
    return clearUntil - 1.01f * pushed > 1.01f * slop + 1e-6f;
}
}  // namespace

BodySolver::BodySolver() {
    dyn_.reserve(256);
    dynOfBody_.reserve(512);
    loose_.reserve(256);
    obstacles_.reserve(1024);
    pairs_.reserve(1024);
    shapeA_.reserve(512);
    shapeB_.reserve(512);
    reachB_.reserve(512);
    shapeStamp_.reserve(512);
    touches_.reserve(512);
}

void BodySolver::Reset() {
    dyn_.clear();
    obstacles_.clear();
    pairs_.clear();
    touches_.clear();
    accumulator_ = 0;
}

bool BodySolver::Run(PhysicsWorld& world, float dt) {
    touches_.clear();
    const PhysicsSettings& s = world.settings;
    const double h = s.fixedStep;
    accumulator_ += dt;
    int steps = int(std::floor(accumulator_ / h + 1e-6));
    if (steps > s.maxSubsteps) {
        steps = s.maxSubsteps;
        accumulator_ = 0;  // a stalled frame: drop the backlog rather than spiral
    } else {
        accumulator_ = std::max(0.0, accumulator_ - steps * h);
    }
    if (steps == 0) return false;

    BuildLists(world);
    IntegrateLoose(world, float(steps * h));
    if (dyn_.empty()) return true;
    for (int k = 0; k < steps; ++k) Substep(world, float(h), float(k) / float(steps), float(k + 1) / float(steps));
    WriteBack(world);
    return true;
}

void BodySolver::BuildLists(PhysicsWorld& world) {
    dyn_.clear();
    obstacles_.clear();
    pairs_.clear();
    if (shapeStamp_.size() < world.proxies_.size()) {
        shapeStamp_.resize(world.proxies_.size(), 0);
        shapeA_.resize(world.proxies_.size());
        shapeB_.resize(world.proxies_.size());
        reachB_.resize(world.proxies_.size());
    }
    // A simulated sphere is a collider on an awake simulated body, which
    // ReadProxies lists: with none listed there is nothing to simulate.
    looseListed_ = false;
    if (world.awakeSimulated_.empty()) return;
    dynOfBody_.assign(world.bodies_.size(), -1);
    loose_.clear();
    looseListed_ = true;
    for (size_t b = 0; b < world.bodies_.size(); ++b) {
        const BodyRecord& rec = world.bodies_[b];
        if (!rec.rb || !rec.rb->IsSimulated() || rec.rb->IsSleeping()) continue;
        if (rec.sphere < 0) {
            loose_.push_back(int(b));
            continue;
        }
        const ColliderProxy& p = world.proxies_[size_t(rec.sphere)];
        Rigidbody& rb = *rec.rb;
        Dyn d{};
        d.body = int(b);
        d.proxy = rec.sphere;
        d.rb = &rb;
        d.x = p.cur().center;
        d.v = rb.velocity;
        d.w = rb.angularVelocity;
        d.offset = p.cur().center - rb.node().Position();
        d.rot = rb.node().Rotation();
        d.r = std::max(p.cur().radius, 1e-4f);
        d.invMass = rb.mass > 0 ? 1.0f / rb.mass : 1.0f;
        d.spins = false;
        dynOfBody_[b] = int(dyn_.size());
        dyn_.push_back(d);
    }
    if (dyn_.empty()) return;
    auto dynSphere = [&](const ColliderProxy& p, int slot) {
        if (p.body < 0 || dynOfBody_[size_t(p.body)] < 0) return -2;  // not on an awake simulated body
        return world.bodies_[size_t(p.body)].sphere == slot ? dynOfBody_[size_t(p.body)] : -1;
    };
    for (const CandidatePair& pair : world.broadphase_.Pairs()) {
        const ColliderProxy& a = world.proxies_[size_t(pair.a)];
        const ColliderProxy& b = world.proxies_[size_t(pair.b)];
        if (a.trigger || b.trigger) continue;
        int da = dynSphere(a, pair.a), db = dynSphere(b, pair.b);
        // Other colliders on a body that is being simulated move with it and
        // are not obstacles to anything during the substeps.
        if (da == -1 || db == -1) continue;
        if (da >= 0 && db >= 0)
            pairs_.push_back({da, db, kNoGap, false});
        else if (da >= 0)
            obstacles_.push_back({da, pair.b, kNoGap, false});
        else if (db >= 0)
            obstacles_.push_back({db, pair.a, kNoGap, false});
    }
}

// Simulated bodies without a sphere collider fall and drift but meet nothing.
// Bodies are listed by BuildLists, which reads the others' nodes first (a
// loose body may be an ancestor of one of them).
void BodySolver::IntegrateLoose(PhysicsWorld& world, float t) {
    const auto integrate = [t](Rigidbody& rb) {
        rb.velocity = (rb.velocity + Physics::gravity * t) * (1.0f / (1.0f + rb.drag * t));
        rb.node().SetPosition(rb.node().Position() + rb.velocity * t);
    };
    if (looseListed_) {
        for (int b : loose_) integrate(*world.bodies_[size_t(b)].rb);
        return;
    }
    for (const BodyRecord& rec : world.bodies_) {
        if (!rec.rb || rec.sphere >= 0 || !rec.rb->IsSimulated() || rec.rb->IsSleeping()) continue;
        integrate(*rec.rb);
    }
}

void BodySolver::Substep(PhysicsWorld& world, float h, float sA, float sB) {
    for (Dyn& d : dyn_) {
        d.xPrev = d.x;
        d.v = (d.v + Physics::gravity * h) * (1.0f / (1.0f + d.rb->drag * h));
        d.w = d.w * (1.0f / (1.0f + d.rb->angularDrag * h));
        d.vPred = d.v;
        d.x = d.x + d.v * h;
        d.toi = 1;
    }
    PlaceObstacles(world, sA, sB);
    SweepObstacles(world, sA, sB);
    for (Dyn& d : dyn_) {
        if (d.toi < 1) d.x = d.xPrev + (d.x - d.xPrev) * d.toi;
        d.pushed += SizeBound(d.x - d.xPrev) * 1.0001f;  // the move counts as a push (see ProjectPositions)
    }
    for (Dyn& d : dyn_) d.xPred = d.x;
    ProjectPositions(world.settings);
    const float maxPush = world.settings.maxDepenetrationSpeed * h;
    for (Dyn& d : dyn_) {
        // The velocity is what the substep moved the ball, except that a
        // large push out of an overlap counts only up to maxPush.
        Vec3 push = d.x - d.xPred;
        float pushLength = push.Length();
        if (pushLength > maxPush) push = push * (maxPush / pushLength);
        d.v = (d.xPred - d.xPrev + push) * (1.0f / h);
    }
    SolveObstacleVelocities(world, h);
    SolvePairVelocities(world, h);
    for (Dyn& d : dyn_) {
        if (d.w.SqrLength() < 1e-12f) continue;
        // q' = q + h/2 * (w, 0) * q
        Quat spin{d.w.x, d.w.y, d.w.z, 0};
        Quat dq = spin * d.rot;
        float k = 0.5f * h;
        d.rot = Quat{d.rot.x + dq.x * k, d.rot.y + dq.y * k, d.rot.z + dq.z * k, d.rot.w + dq.w * k}.Normalized();
        d.spins = true;
    }
}

void BodySolver::PlaceObstacles(PhysicsWorld& world, float sA, float sB) {
    ++stamp_;
    for (Obstacle& o : obstacles_) {
        size_t p = size_t(o.proxy);
        const ShapeMotion& m = world.proxies_[p].motion;
        if (m.Moves()) o.clearUntil = kNoGap;  // placed anew: the gap found last substep is gone
        if (shapeStamp_[p] == stamp_) continue;
        shapeStamp_[p] = stamp_;
        shapeA_[p] = m.At(sA);
        shapeB_[p] = m.At(sB);
        reachB_[p] = SurfaceReach(shapeB_[p]);
    }
}

void BodySolver::SweepObstacles(PhysicsWorld& world, float sA, float sB) {
    for (const Obstacle& o : obstacles_) {
        Dyn& d = dyn_[size_t(o.dyn)];
        const ColliderProxy& p = world.proxies_[size_t(o.proxy)];
        const WorldShape& a = shapeA_[size_t(o.proxy)];
        const WorldShape& b = shapeB_[size_t(o.proxy)];
        // Moving less than half a radius against the obstacle cannot carry the
        // centre through it; the overlap push handles that.
        float obstacleMove = (b.center - a.center).Length();
        if (p.motion.Turns()) obstacleMove += p.motion.Angle() * (sB - sA) * (d.xPrev - a.center).Length();
        if ((d.x - d.xPrev).Length() + obstacleMove < 0.5f * d.r) continue;
        ContactPoint hit;
        if (ShapeQueries::SweepSphere(p.motion, sA, sB, d.xPrev, d.x, d.r, 0, hit) && hit.t < d.toi) d.toi = hit.t;
    }
}

void BodySolver::ProjectPositions(const PhysicsSettings& s) {
    // A test that found a ball clear of an obstacle or of another ball by a
    // gap stays clear while the balls together have not been pushed that
    // far since: distances to a shape change no faster than the point
    // moves. Each ball adds up the lengths of its pushes and of its moves
    // between substeps (less cheaply than exactly: the sum of components,
    // with room for the rounding of each step), and each test keeps the gap
    // it found plus the pushes so far, so that later iterations and
    // substeps skip it while it cannot touch. A moving obstacle's gaps are
    // dropped with its placement at each substep. The margins (a percent,
    // and parts in a hundred thousand of the coordinates) dwarf the
    // rounding of the distances; a gap not finite is never kept.
    float scale = 0;
    for (const Dyn& d : dyn_) scale = std::max(scale, SizeBound(d.x));
    const auto push = [scale](Dyn& d, Vec3 by) {
        d.x += by;
        d.pushed += SizeBound(by) * 1.0001f + 2.4e-7f * (scale + d.pushed);
    };
    for (int it = 0; it < s.positionIterations; ++it) {
        // An iteration reads only the balls' positions and the fixed
        // obstacle shapes, so one that pushes nothing leaves the same state
        // for the next, which would push nothing either.
        bool pushed = false;
        for (Obstacle& o : obstacles_) {
            Dyn& d = dyn_[size_t(o.dyn)];
            if (o.clearUntil > 1.01f * d.pushed) continue;
            const WorldShape& shape = shapeB_[size_t(o.proxy)];
            const float reach = reachB_[size_t(o.proxy)];
            const Vec3 offset = d.x - shape.center;
            if (ClearOf(offset, reach, d.r)) {
                // The surface lies within `reach` of the centre, in a frame
                // scaling lengths by at most 1.001.
                const float distance = std::sqrt(offset.SqrLength());
                o.clearUntil = ClearUntil(0.998f * distance - reach - d.r, distance, scale, d.pushed);
                continue;
            }
            const Vec3 local = shape.ToLocal(d.x);
            SurfacePoint sp = shape.Surface(local);
            float depth = d.r - sp.distance;
            if (depth > 0) {
                push(d, (shape.rotation * sp.normal) * depth);
                pushed = true;
            } else if (reach >= 0) {  // a frame of unit scale: gaps in it are the world's
                o.clearUntil = ClearUntil(sp.distance - d.r, SizeBound(local), scale, d.pushed);
            }
        }
        for (DynPair& pr : pairs_) {
            Dyn& a = dyn_[size_t(pr.a)];
            Dyn& b = dyn_[size_t(pr.b)];
            if (pr.clearUntil > 1.01f * (a.pushed + b.pushed)) continue;
            Vec3 between = a.x - b.x;
            float len = between.Length();
            float depth = a.r + b.r - len;
            if (depth <= 0) {
                pr.clearUntil = ClearUntil(-depth, len, scale, a.pushed + b.pushed);
                continue;
            }
            Vec3 n = len > 1e-9f ? between / len : Vec3{0, 1, 0};
            float total = a.invMass + b.invMass;
            push(a, n * (depth * a.invMass / total));
            push(b, -(n * (depth * b.invMass / total)));
            pushed = true;
        }
        if (!pushed) break;
    }
}

void BodySolver::SolveObstacleVelocities(PhysicsWorld& world, float h) {
    const PhysicsSettings& s = world.settings;
    const float g = Physics::gravity.Length();
    const Vec3 down = g > 0 ? Physics::gravity / g : Vec3{};
    for (Obstacle& o : obstacles_) {
        Dyn& d = dyn_[size_t(o.dyn)];
        const ColliderProxy& p = world.proxies_[size_t(o.proxy)];
        if (ClearAfterProjection(o.clearUntil, d.pushed, s.contactSlop)) continue;
        const WorldShape& shape = shapeB_[size_t(o.proxy)];
        if (ClearOf(d.x - shape.center, reachB_[size_t(o.proxy)], d.r + s.contactSlop)) continue;
        SurfacePoint sp = shape.Surface(shape.ToLocal(d.x));
        if (sp.distance - d.r > s.contactSlop) continue;
        Vec3 n = shape.rotation * sp.normal;
        Vec3 q = shape.ToWorld(sp.point);
        Vec3 u = p.moved ? (q - shapeA_[size_t(o.proxy)].ToWorld(sp.point)) * (1.0f / h) : Vec3{};

        float vnBefore = Vec3::Dot(d.vPred - u, n);
        float vn = Vec3::Dot(d.v - u, n);
        float target = TargetNormalSpeed(vn, vnBefore, s);
        d.v += n * (target - vn);
        float pushed = target - vnBefore;  // velocity the contact gave along n
        if (pushed > 0) {
            Vec3 rc = n * -d.r;
            Vec3 slip = Tangential(d.v - u + Vec3::Cross(d.w, rc), n);
            Vec3 j = slip * (-1.0f / kSphereTangentFactor);
            float limit = s.friction * pushed;
            float jl = j.Length();
            if (jl > limit) j = j * (limit / jl);
            d.v += j;
            d.w += Vec3::Cross(rc, j) * (kInverseInertiaFactor / (d.r * d.r));
        }
        float press = -Vec3::Dot(n, down);
        if (press > 0) {
            Vec3 roll = Tangential(d.v - u, n);
            float speed = roll.Length();
            float slow = s.rollingResistance * g * press * h;
            float keep = speed > slow ? 1.0f - slow / speed : 0.0f;
            d.v -= roll * (1.0f - keep);
            d.w = d.w * keep;
        }
        if (!o.touched) {
            o.touched = true;
            Record(world, d.proxy, o.proxy, q, n, d.vPred - u);
        }
    }
}

void BodySolver::SolvePairVelocities(PhysicsWorld& world, float /*h*/) {
    const PhysicsSettings& s = world.settings;
    for (DynPair& pr : pairs_) {
        Dyn& a = dyn_[size_t(pr.a)];
        Dyn& b = dyn_[size_t(pr.b)];
        if (ClearAfterProjection(pr.clearUntil, a.pushed + b.pushed, s.contactSlop)) continue;
        Vec3 between = a.x - b.x;
        float len = between.Length();
        if (len - a.r - b.r > s.contactSlop) continue;
        Vec3 n = len > 1e-9f ? between / len : Vec3{0, 1, 0};
        float total = a.invMass + b.invMass;
        float vnBefore = Vec3::Dot(a.vPred - b.vPred, n);
        float vn = Vec3::Dot(a.v - b.v, n);
        float target = TargetNormalSpeed(vn, vnBefore, s);
        float change = target - vn;
        a.v += n * (change * a.invMass / total);
        b.v -= n * (change * b.invMass / total);
        float pushed = target - vnBefore;
        if (pushed > 0) {
            Vec3 rcA = n * -a.r, rcB = n * b.r;
            Vec3 slip = Tangential((a.v + Vec3::Cross(a.w, rcA)) - (b.v + Vec3::Cross(b.w, rcB)), n);
            Vec3 j = slip * (-1.0f / (kSphereTangentFactor * total));  // impulse
            float limit = s.friction * pushed / total;
            float jl = j.Length();
            if (jl > limit) j = j * (limit / jl);
            a.v += j * a.invMass;
            b.v -= j * b.invMass;
            a.w += Vec3::Cross(rcA, j) * (kInverseInertiaFactor * a.invMass / (a.r * a.r));
            b.w -= Vec3::Cross(rcB, j) * (kInverseInertiaFactor * b.invMass / (b.r * b.r));
        }
        if (!pr.touched) {
            pr.touched = true;
            Record(world, a.proxy, b.proxy, b.x + n * b.r, n, a.vPred - b.vPred);
        }
    }
}

void BodySolver::Record(PhysicsWorld& world, int a, int b, Vec3 point, Vec3 normal, Vec3 relVel) {
    const ColliderProxy& pa = world.proxies_[size_t(a)];
    const ColliderProxy& pb = world.proxies_[size_t(b)];
    touches_.push_back({PairKey(pa.id, pb.id), a, b, pa.id, pb.id, false, true, point, normal, relVel});
}

void BodySolver::WriteBack(PhysicsWorld& /*world*/) {
    for (const Dyn& d : dyn_) {
        Rigidbody& rb = *d.rb;
        Node& n = rb.node();
        if (d.spins) n.SetRotation(d.rot);
        n.SetPosition(d.x - d.offset);
        rb.velocity = d.v;
        rb.angularVelocity = d.w;
    }
}
