// The world of colliders and bodies and its step. Sections, in file order:
// [SECTION] Registration: colliders and bodies joining and leaving, which
//           body each collider moves with, and the reset on scene unload.
// [SECTION] The step, in its order: PrepareBodies (what the game did to
//           bodies), ReadProxies and UpdateBounds (placements and swept
//           bounds), RereadSimulated (after the dynamics), Narrowphase and
//           TestPair (which candidate pairs touch), FindEnters, ManageSleep,
//           Commit.
// [SECTION] Notices: Dispatch and the delivery of each notice to its
//           receivers.
// The candidate pairs come from Broadphase.cpp; the dynamics of simulated
// balls from BodySolver.cpp.
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

#include "common/Mat4.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Node.h"

namespace {
// Four floats of a collider record's bytes from `offset` on, in the lanes
// of a vector register (GCC and Clang vector extensions). Its six bounds,
// prevLo to hi, lie side by side, so from any but the last that is the
// bound and the next one's x, an unused lane. Each lane does what the
// scalar code on its component does, so results keep every bit.
typedef float Lanes __attribute__((vector_size(16)));
static_assert(offsetof(ColliderProxy, hi) == offsetof(ColliderProxy, prevLo) + 5 * sizeof(Vec3));
Lanes LanesAt(const ColliderProxy& p, size_t offset) {
    Lanes l;
    std::memcpy(&l, reinterpret_cast<const char*>(&p) + offset, sizeof l);
    return l;
}

// A record's swept bounds from its two placements' bounds: std::min and
// std::max per component (b < a ? b : a and a < b ? b : a), less or plus
// `grow`.
void SweptBounds(ColliderProxy& p, float grow) {
    const Lanes prevLo = LanesAt(p, offsetof(ColliderProxy, prevLo));
    const Lanes prevHi = LanesAt(p, offsetof(ColliderProxy, prevHi));
    const Lanes curLo = LanesAt(p, offsetof(ColliderProxy, curLo));
    const Lanes curHi = LanesAt(p, offsetof(ColliderProxy, curHi));
    const Lanes g = {grow, grow, grow, grow};
    const Lanes lo = (curLo < prevLo ? curLo : prevLo) - g;
    const Lanes hi = (prevHi < curHi ? curHi : prevHi) + g;
    // All four lanes of lo in one store: the last lands on hi.x, set next.
    std::memcpy(reinterpret_cast<char*>(&p) + offsetof(ColliderProxy, lo), &lo, sizeof lo);
    p.hi = {hi[0], hi[1], hi[2]};
}

// prevLo, prevHi = curLo, curHi: the two pairs lie side by side, so one copy
// of the record's bytes moves both bounds.
void KeepCurrentBounds(ColliderProxy& p) {
    static_assert(offsetof(ColliderProxy, prevHi) == offsetof(ColliderProxy, prevLo) + sizeof(Vec3));
    static_assert(offsetof(ColliderProxy, curHi) == offsetof(ColliderProxy, curLo) + sizeof(Vec3));
    char* bytes = reinterpret_cast<char*>(&p);
    std::memcpy(bytes + offsetof(ColliderProxy, prevLo), bytes + offsetof(ColliderProxy, curLo), 2 * sizeof(Vec3));
}

// WorldShape::Bounds of `shape` into the record's current bounds, a
// sphere's (every ball's, each step) in lanes: its centre less and plus its
// radius. The centre is read with the rotation's x after it, unused, and
// curLo's store runs onto curHi.x, which is set next.
void PlacedBounds(const WorldShape& shape, ColliderProxy& p) {
    if (shape.kind != ShapeKind::Sphere) return shape.Bounds(p.curLo, p.curHi);
    static_assert(offsetof(WorldShape, rotation) == offsetof(WorldShape, center) + sizeof(Vec3));
    Lanes center;
    std::memcpy(&center, reinterpret_cast<const char*>(&shape) + offsetof(WorldShape, center), sizeof center);
    const Lanes r = {shape.radius, shape.radius, shape.radius, shape.radius};
    const Lanes lo = center - r, hi = center + r;
    std::memcpy(reinterpret_cast<char*>(&p) + offsetof(ColliderProxy, curLo), &lo, sizeof lo);
    p.curHi = {hi[0], hi[1], hi[2]};
}

bool BoundsOverlap(const ColliderProxy& a, const ColliderProxy& b) {
    return a.lo.x <= b.hi.x && b.lo.x <= a.hi.x && a.lo.y <= b.hi.y && b.lo.y <= a.hi.y && a.lo.z <= b.hi.z &&
           b.lo.z <= a.hi.z;
}
}  // namespace

PhysicsWorld::PhysicsWorld() {
    proxies_.reserve(512);
    placements_.reserve(512);
    freeProxies_.reserve(512);
    bodies_.reserve(256);
    freeBodies_.reserve(256);
    touches_.reserve(1024);
    awakeSimulated_.reserve(512);
    prevKeys_.reserve(1024);
    enters_.reserve(256);
}

PhysicsWorld::~PhysicsWorld() {
    // Components that outlive the world (none should) forget their slots.
    for (ColliderProxy& p : proxies_)
        if (p.collider) {
            p.collider->proxy_ = -1;
            p.collider->attached_ = nullptr;
        }
    for (BodyRecord& b : bodies_)
        if (b.rb) b.rb->slot_ = -1;
}

PhysicsWorld& PhysicsWorld::Instance() { return Engine::Current().SystemOf<PhysicsWorld>(SystemSlot::Physics); }

PhysicsWorld* PhysicsWorld::Find() {
    if (!Engine::HasCurrent()) return nullptr;
    return dynamic_cast<PhysicsWorld*>(Engine::Current().System(SystemSlot::Physics));
}

// [SECTION] Registration

namespace {
// The nearest registered (enabled, active) body on the collider's node or an ancestor.
Rigidbody* FindBody(const Collider& c) {
    for (const Node* n = &c.node(); n; n = n->parent())
        for (const auto& comp : n->components())
            if (auto* rb = dynamic_cast<Rigidbody*>(comp.get()); rb && rb->IsRegistered()) return rb;
    return nullptr;
}
}  // namespace

void PhysicsWorld::Register(Collider& c) {
    if (c.proxy_ >= 0) return;
    int slot;
    if (!freeProxies_.empty()) {
        slot = freeProxies_.back();
        freeProxies_.pop_back();
    } else {
        slot = int(proxies_.size());
        proxies_.emplace_back();
        placements_.emplace_back();
    }
    ColliderProxy& p = proxies_[size_t(slot)];
    p = ColliderProxy{};
    placements_[size_t(slot)].node = nullptr;
    p.collider = &c;
    p.id = nextId_++;
    p.motion.Still(c.ComputeWorldShape());
    p.cur().Bounds(p.lo, p.hi);
    p.curLo = p.prevLo = p.lo;
    p.curHi = p.prevHi = p.hi;
    c.proxy_ = slot;
    broadphase_.Add(slot);
    ++liveProxies_;
    // Its own body now; every other attachment is refreshed at the next step.
    Rigidbody* rb = FindBody(c);
    c.attached_ = rb;
    p.body = rb ? rb->slot_ : -1;
    attachmentsDirty_ = true;
}

void PhysicsWorld::Unregister(Collider& c) {
    if (c.proxy_ < 0) return;
    ColliderProxy& p = proxies_[size_t(c.proxy_)];
    WakeSleepersNear(p);
    p.collider = nullptr;
    p.id = 0;
    p.body = -1;
    broadphase_.Remove(c.proxy_);
    freeProxies_.push_back(c.proxy_);
    c.proxy_ = -1;
    c.attached_ = nullptr;
    --liveProxies_;
    attachmentsDirty_ = true;
}

void PhysicsWorld::Register(Rigidbody& rb) {
    if (rb.slot_ >= 0) return;
    int slot;
    if (!freeBodies_.empty()) {
        slot = freeBodies_.back();
        freeBodies_.pop_back();
    } else {
        slot = int(bodies_.size());
        bodies_.emplace_back();
    }
    bodies_[size_t(slot)] = BodyRecord{&rb};
    rb.slot_ = slot;
    rb.sleeping_ = false;
    rb.written_ = false;
    rb.slowTime_ = 0;
    attachmentsDirty_ = true;
}

void PhysicsWorld::Unregister(Rigidbody& rb) {
    if (rb.slot_ < 0) return;
    for (ColliderProxy& p : proxies_)
        if (p.collider && p.collider->attached_ == &rb) {
            p.collider->attached_ = nullptr;
            p.body = -1;
        }
    bodies_[size_t(rb.slot_)] = BodyRecord{};
    freeBodies_.push_back(rb.slot_);
    rb.slot_ = -1;
    rb.sleeping_ = false;
    attachmentsDirty_ = true;
}

void PhysicsWorld::RefreshAttachments() {
    attachmentsDirty_ = false;
    for (BodyRecord& b : bodies_) b.sphere = -1;
    for (size_t i = 0; i < proxies_.size(); ++i) {
        ColliderProxy& p = proxies_[i];
        if (!p.collider) continue;
        Rigidbody* rb = FindBody(*p.collider);
        p.collider->attached_ = rb;
        p.body = rb ? rb->slot_ : -1;
        if (!rb || p.collider->isTrigger || p.collider->Kind() != ShapeKind::Sphere) continue;
        // The body's first sphere collider (by registration) is the one simulated.
        int& sphere = bodies_[size_t(p.body)].sphere;
        if (sphere < 0 || proxies_[size_t(sphere)].id > p.id) sphere = int(i);
    }
}

void PhysicsWorld::OnSceneUnloaded() {
    for (ColliderProxy& p : proxies_)
        if (p.collider) p.collider->proxy_ = -1;
    for (BodyRecord& b : bodies_)
        if (b.rb) b.rb->slot_ = -1;
    proxies_.clear();
    placements_.clear();
    awakeSimulated_.clear();
    freeProxies_.clear();
    broadphase_.Clear();
    bodies_.clear();
    freeBodies_.clear();
    touches_.clear();
    prevKeys_.clear();
    enters_.clear();
    solver_.Reset();
    liveProxies_ = 0;
    attachmentsDirty_ = false;
}

bool PhysicsWorld::AreTouching(const Collider& a, const Collider& b) const {
    if (a.proxy_ < 0 || b.proxy_ < 0) return false;
    uint64_t key = PairKey(proxies_[size_t(a.proxy_)].id, proxies_[size_t(b.proxy_)].id);
    return std::binary_search(prevKeys_.begin(), prevKeys_.end(), key);
}

// [SECTION] The step

void PhysicsWorld::Step(float dt) {
    if (attachmentsDirty_) RefreshAttachments();
    PrepareBodies(dt);
    ReadProxies(dt);
    broadphase_.FindPairs(proxies_, settings.sweepAxis);
    if (solver_.Run(*this, dt)) RereadSimulated(dt);
    Narrowphase(dt);
    FindEnters();
    ManageSleep(dt);
    Commit();
    Dispatch();
}

// Nothing between PrepareBodies and ManageSleep puts a body to sleep, wakes
// it or changes its flags, so the record's note holds until then.
bool PhysicsWorld::IsAwakeSimulated(int bodySlot) const { return bodySlot >= 0 && bodies_[size_t(bodySlot)].awake; }

namespace {
// v == Vec3{} from the bits, without three float compares: a float equals
// zero (of either sign) exactly when all but its sign bit are clear.
bool IsZero(Vec3 v) {
    uint32_t x, y, z;
    std::memcpy(&x, &v.x, sizeof x);
    std::memcpy(&y, &v.y, sizeof y);
    std::memcpy(&z, &v.z, sizeof z);
    return ((x | y | z) << 1) == 0;
}
}  // namespace

// Notices what the game did to bodies since the last step.
void PhysicsWorld::PrepareBodies(float dt) {
    for (BodyRecord& rec : bodies_) {
        rec.teleported = false;
        rec.awake = false;
        if (!rec.rb) continue;
        Rigidbody& rb = *rec.rb;
        if (rb.IsSimulated()) {
            if (!rb.wasSimulated_ || !rb.written_) {
                rb.WakeUp();
            } else {
                if (rb.node().Position() != rb.writtenPosition_) {
                    rb.WakeUp();
                    rec.teleported = true;
                }
                if (rb.velocity != rb.writtenVelocity_ || rb.angularVelocity != rb.writtenAngular_) rb.WakeUp();
            }
        } else {
            rb.sleeping_ = false;
            rb.slowTime_ = 0;
            if (!rb.isKinematic && dt > 0 && !IsZero(rb.velocity)) {
                rb.velocity = rb.velocity * (1.0f / (1.0f + rb.drag * dt));
                rb.node().SetPosition(rb.node().Position() + rb.velocity * dt);
            }
        }
        rb.wasSimulated_ = rb.IsSimulated();
        rec.awake = rb.IsSimulated() && !rb.IsSleeping();
    }
}

namespace {
bool SameBits(const Vec3& a, const Vec3& b) { return std::memcmp(&a, &b, sizeof(Vec3)) == 0; }
bool SameBits(const Quat& a, const Quat& b) { return std::memcmp(&a, &b, sizeof(Quat)) == 0; }
bool SameBits(float a, float b) { return std::memcmp(&a, &b, sizeof(float)) == 0; }
// The fields from the centre to the axis lie side by side with no padding,
// so one comparison covers them.
constexpr size_t kPlacementBytes = offsetof(WorldShape, axis) + sizeof(int) - offsetof(WorldShape, center);
static_assert(kPlacementBytes == sizeof(Vec3) * 2 + sizeof(Quat) + sizeof(float) * 2 + sizeof(int),
              "WorldShape's fields after its kind are packed");
inline bool SameBits(const WorldShape& a, const WorldShape& b) {
    return a.kind == b.kind && std::memcmp(&a.center, &b.center, kPlacementBytes) == 0;
}

ColliderClass ClassOf(const Collider& c) {
    if (dynamic_cast<const SphereCollider*>(&c)) return ColliderClass::Sphere;
    if (dynamic_cast<const BoxCollider*>(&c)) return ColliderClass::Box;
    if (dynamic_cast<const CapsuleCollider*>(&c)) return ColliderClass::Capsule;
    return ColliderClass::Other;
}

// The fields FillShape reads besides the lossy scale.
ShapeFields FieldsOf(const Collider& c, ColliderClass kind) {
    ShapeFields f;
    switch (kind) {
        case ColliderClass::Sphere:
            std::memcpy(&f.bits[0], &static_cast<const SphereCollider&>(c).radius, sizeof(float));
            break;
        case ColliderClass::Box:
            std::memcpy(&f.bits[0], &static_cast<const BoxCollider&>(c).size, sizeof(Vec3));
            break;
        case ColliderClass::Capsule: {
            const auto& capsule = static_cast<const CapsuleCollider&>(c);
            std::memcpy(&f.bits[0], &capsule.radius, sizeof(float));
            std::memcpy(&f.bits[1], &capsule.height, sizeof(float));
            std::memcpy(&f.bits[2], &capsule.direction, sizeof(int));
            break;
        }
        case ColliderClass::Other: break;
    }
    return f;
}

// Whether the collider's fields still have the bits of `f`, compared where
// they lie: most steps fill nothing, so the fields are not gathered.
bool SameFields(const Collider& c, ColliderClass kind, const ShapeFields& f) {
    switch (kind) {
        case ColliderClass::Sphere:
            return std::memcmp(&static_cast<const SphereCollider&>(c).radius, &f.bits[0], sizeof(float)) == 0;
        case ColliderClass::Box:
            return std::memcmp(&static_cast<const BoxCollider&>(c).size, &f.bits[0], sizeof(Vec3)) == 0;
        case ColliderClass::Capsule: {
            const auto& capsule = static_cast<const CapsuleCollider&>(c);
            return std::memcmp(&capsule.radius, &f.bits[0], sizeof(float)) == 0 &&
                   std::memcmp(&capsule.height, &f.bits[1], sizeof(float)) == 0 &&
                   std::memcmp(&capsule.direction, &f.bits[2], sizeof(int)) == 0;
        }
        case ColliderClass::Other: break;
    }
    return false;
}

// A new lossy scale makes the filled dimensions stale, unless its bits are
// the ones they were filled at.
void SetLossyScale(PlacementCache& pc, Vec3 lossyScale) {
    if (SameBits(pc.lossyScale, lossyScale)) return;
    pc.lossyScale = lossyScale;
    pc.filled = false;
}
}  // namespace

// Places the slot's collider by its node's current world transform, as
// Collider::ComputeWorldShape does, into its cache's shape; returns false
// when that shape is bit for bit the one of the last call. The transform is
// reused while the node chain's local values and the collider's centre are
// the ones it was computed from, the dimensions while the collider's fields
// and the lossy scale are. Inline in ReadProxies, its one caller.
[[gnu::always_inline]] inline bool PhysicsWorld::PlaceInCache(size_t slot) {
    const Collider& c = *proxies_[slot].collider;
    PlacementCache& pc = placements_[slot];
    const Node* n = &c.node();
    // The slot's collider stays the same while its node does (a new
    // registration clears the node), so its class is asked once.
    if (pc.node != n) {
        pc.kind = ClassOf(c);
        pc.filled = false;
    }
    bool placed = false;  // the frame was computed again
    if (!n->parent()) {
        // A root node's world rotation and scale are its local ones, and its
        // world centre is the rotated, scaled centre plus its position,
        // which Node::TransformPoint adds last. So a node moved by position
        // alone (a ball in flight) only needs that sum, with the same bits.
        if (pc.node != n || !pc.root || !SameBits(pc.center, c.center) || !SameBits(pc.rotation, n->localRotation) ||
            !SameBits(pc.scale, n->localScale)) {
            pc.node = n;
            pc.root = true;
            pc.rotation = n->localRotation;
            pc.scale = n->localScale;
            pc.center = c.center;
            pc.rootOffset = Mat4::TRS({}, n->localRotation, n->localScale).MultiplyVector(c.center);
            pc.shape.rotation = n->localRotation;
            SetLossyScale(pc, n->localScale);
            placed = true;
        }
        if (placed || !SameBits(pc.position, n->localPosition)) {
            pc.position = n->localPosition;
            pc.shape.center = pc.rootOffset + n->localPosition;
            placed = true;
        }
    } else {
        const uint64_t generation = n->WorldGeneration();
        if (pc.node != n || pc.root || pc.generation != generation || !SameBits(pc.center, c.center)) {
            pc.node = n;
            pc.root = false;
            pc.generation = generation;
            pc.center = c.center;
            Vec3 lossyScale;
            n->WorldPlacement(c.center, pc.shape.center, pc.shape.rotation, lossyScale);
            SetLossyScale(pc, lossyScale);
            placed = true;
        }
    }
    if (pc.filled && SameFields(c, pc.kind, pc.fields)) return placed;
    pc.shape = c.PlaceShape(pc.shape.center, pc.shape.rotation, pc.lossyScale);
    pc.fields = FieldsOf(c, pc.kind);
    pc.filled = pc.kind != ColliderClass::Other;
    return true;
}

// Inline in ReadProxies, which calls it for most colliders every step.
inline bool PhysicsWorld::UpdateBounds(ColliderProxy& p, float dt) {
    p.motion.Refresh();
    p.moved = p.motion.Moves();
    p.settled = p.body < 0 && SameBits(p.prev(), p.cur());
    p.settledOffset = settings.contactOffset;
    float grow = settings.contactOffset + p.motion.ArcSlack();
    const bool awake = IsAwakeSimulated(p.body);
    if (awake) {
        // Room for wherever the dynamics may take it this frame.
        const Rigidbody& rb = *bodies_[size_t(p.body)].rb;
        grow += (rb.velocity.Length() + Physics::gravity.Length() * dt) * dt + 0.02f;
    }
    // The bounds are read after the calls above, so they are not held
    // across them.
    SweptBounds(p, grow);
    return awake;
}

void PhysicsWorld::ReadProxies(float dt) {
    // Nothing here writes a node: each chain is compared once for all its colliders.
    Node::FrozenScope frozen;
    awakeSimulated_.clear();
    // Nothing here registers a collider, so the count holds for the loop.
    const size_t count = proxies_.size();
    for (size_t i = 0; i < count; ++i) {
        ColliderProxy& p = proxies_[i];
        if (!p.collider) continue;
        const Collider& c = *p.collider;
        p.layer = c.node().layer;
        p.trigger = c.isTrigger;
        const bool placed = PlaceInCache(i);
        // A static collider that stood still last step and is placed as it
        // was: its motion and bounds would come out as they are. (Only
        // bodies' placements are read again after the dynamics, so a static
        // one's is the shape placed last.)
        if (!placed && p.settled && p.body < 0 && !p.fresh && SameBits(settings.contactOffset, p.settledOffset))
            continue;
        const WorldShape& shape = placements_[i].shape;
        // Unchanged since the last step (bit for bit): so are its bounds.
        const bool same = SameBits(shape, p.cur());
        if (!same) {
            p.motion.MutableTo() = shape;
            PlacedBounds(shape, p);
        }
        if (p.body >= 0 && bodies_[size_t(p.body)].teleported) p.fresh = true;
        if (p.fresh) {
            p.motion.MutableFrom() = p.cur();
            p.prevLo = p.curLo;
            p.prevHi = p.curHi;
        }
        // A static collider that stood still last step and still does: its
        // motion and bounds would come out as they are.
        if (same && p.settled && p.body < 0 && SameBits(settings.contactOffset, p.settledOffset)) continue;
        if (UpdateBounds(p, dt)) awakeSimulated_.push_back(int(i));
    }
}


// After the dynamics moved bodies: their colliders' new placements. If one
// left the room its bounds allowed, the candidate pairs are found again.
void PhysicsWorld::RereadSimulated(float dt) {
    bool escaped = false;
    for (int slot : awakeSimulated_) {
        ColliderProxy& p = proxies_[size_t(slot)];
        Vec3 oldLo = p.lo, oldHi = p.hi;
        p.motion.MutableTo() = p.collider->ComputeWorldShape();
        p.cur().Bounds(p.curLo, p.curHi);
        const Vec3 lo = p.curLo, hi = p.curHi;
        if (lo.x < oldLo.x || lo.y < oldLo.y || lo.z < oldLo.z || hi.x > oldHi.x || hi.y > oldHi.y || hi.z > oldHi.z)
            escaped = true;
        p.motion.Refresh();
        p.moved = p.motion.Moves();
    }
    if (!escaped) return;
    for (int slot : awakeSimulated_) UpdateBounds(proxies_[size_t(slot)], dt);
    broadphase_.FindPairs(proxies_, settings.sweepAxis);
}

Vec3 PhysicsWorld::ProxyVelocity(const ColliderProxy& p, float dt) const {
    if (p.body >= 0) {
        const Rigidbody& rb = *bodies_[size_t(p.body)].rb;
        if (rb.IsSimulated()) return rb.velocity;
    }
    if (dt <= 0 || p.fresh) return {};
    return (p.cur().center - p.prev().center) * (1.0f / dt);
}

bool PhysicsWorld::TestPair(const ColliderProxy& a, const ColliderProxy& b, float extra, TouchRecord& out) const {
    ContactPoint c;
    if (a.cur().kind == ShapeKind::Sphere) {
        if (!ShapeQueries::SweepSphere(b.motion, 0, 1, a.prev().center, a.cur().center, a.cur().radius, extra, c))
            return false;
        out.normal = c.normal;
    } else if (b.cur().kind == ShapeKind::Sphere) {
        if (!ShapeQueries::SweepSphere(a.motion, 0, 1, b.prev().center, b.cur().center, b.cur().radius, extra, c))
            return false;
        out.normal = -c.normal;
    } else {
        if (!ShapeQueries::Overlap(a.cur(), b.cur(), extra, c)) return false;
        out.normal = c.normal;
    }
    out.point = c.point;
    return true;
}

namespace {
// A set of pair keys as 512 bits, one per key (hashed): a key whose bit is
// clear is certainly not in the set, which rules most keys out without a
// search.
struct KeyMask {
    uint64_t words[8] = {};
    static uint32_t Slot(uint64_t key) { return uint32_t((key * 0x9E3779B97F4A7C15ull) >> 55); }
    void Add(uint64_t key) { words[Slot(key) >> 6] |= uint64_t(1) << (Slot(key) & 63); }
    bool MayHold(uint64_t key) const { return (words[Slot(key) >> 6] >> (Slot(key) & 63)) & 1; }
};
}  // namespace

void PhysicsWorld::Narrowphase(float dt) {
    touches_.clear();
    KeyMask prevMask;
    for (uint64_t key : prevKeys_) prevMask.Add(key);
    TouchRecord contact{};  // where TestPair puts the point and normal it finds
    for (const CandidatePair& pair : broadphase_.Pairs()) {
        const ColliderProxy& a = proxies_[size_t(pair.a)];
        const ColliderProxy& b = proxies_[size_t(pair.b)];
        const uint64_t key = PairKey(a.id, b.id);
        const bool was = prevMask.MayHold(key) && std::binary_search(prevKeys_.begin(), prevKeys_.end(), key);
        if (was && !a.moved && !b.moved && !a.fresh && !b.fresh) {
            // Touching and neither moved: still touching. (A pair that was
            // apart is tested even when still: its layers may only now meet.)
            touches_.push_back({key, pair.a, pair.b, a.id, b.id, a.trigger || b.trigger, false, {}, {}, {}});
            continue;
        }
        if (!TestPair(a, b, was ? settings.contactOffset : 0.0f, contact)) continue;
        touches_.push_back({key, pair.a, pair.b, a.id, b.id, a.trigger || b.trigger, false, contact.point,
                            contact.normal, ProxyVelocity(a, dt) - ProxyVelocity(b, dt)});
    }
    // Contacts met inside the dynamics' substeps count as well; where both
    // found a pair, the dynamics' record (the actual impact) wins.
    for (const TouchRecord& t : solver_.Touches())
        if (Alive(t.a, t.idA) && Alive(t.b, t.idB)) touches_.push_back(t);
    std::sort(touches_.begin(), touches_.end(), [](const TouchRecord& x, const TouchRecord& y) {
        return x.key != y.key ? x.key < y.key : (x.fromDynamics && !y.fromDynamics);
    });
    touches_.erase(std::unique(touches_.begin(), touches_.end(),
                               [](const TouchRecord& x, const TouchRecord& y) { return x.key == y.key; }),
                   touches_.end());
}

void PhysicsWorld::FindEnters() {
    enters_.clear();
    size_t j = 0;
    for (const TouchRecord& t : touches_) {
        while (j < prevKeys_.size() && prevKeys_[j] < t.key) ++j;
        if (j < prevKeys_.size() && prevKeys_[j] == t.key) continue;
        enters_.push_back(t);
    }
}

void PhysicsWorld::ManageSleep(float dt) {
    const PhysicsSettings& s = settings;
    // `supported` is false for every body here: new records start so, and
    // the last loop below clears each one after reading it.
    auto partnerWakes = [&](const ColliderProxy& other) {
        if (other.body >= 0) {
            const Rigidbody& rb = *bodies_[size_t(other.body)].rb;
            if (rb.IsSimulated()) return !rb.IsSleeping() && rb.velocity.Length() > s.wakeSpeed;
        }
        return other.moved;
    };
    for (const TouchRecord& t : touches_) {
        if (t.trigger) continue;
        const ColliderProxy& a = proxies_[size_t(t.a)];
        const ColliderProxy& b = proxies_[size_t(t.b)];
        for (int side = 0; side < 2; ++side) {
            const ColliderProxy& self = side == 0 ? a : b;
            const ColliderProxy& other = side == 0 ? b : a;
            if (self.body < 0) continue;
            BodyRecord& rec = bodies_[size_t(self.body)];
            rec.supported = true;
            if (rec.rb->IsSleeping() && partnerWakes(other)) rec.rb->WakeUp();
        }
    }
    for (BodyRecord& b : bodies_) {
        const bool supported = b.supported;
        b.supported = false;
        if (!b.rb || !b.rb->IsSimulated()) continue;
        Rigidbody& rb = *b.rb;
        if (rb.IsSleeping()) {
            if (!supported) rb.WakeUp();  // what it rested on is gone
            continue;
        }
        if (dt <= 0) continue;
        float radius = b.sphere >= 0 ? proxies_[size_t(b.sphere)].cur().radius : 0.0f;
        float speed = std::max(rb.velocity.Length(), rb.angularVelocity.Length() * radius);
        rb.slowTime_ = speed < s.sleepSpeed ? rb.slowTime_ + dt : 0.0f;
        if (rb.slowTime_ >= s.sleepTime) rb.Sleep();
    }
}

void PhysicsWorld::Commit() {
    for (ColliderProxy& p : proxies_) {
        if (!p.collider) continue;
        p.fresh = false;
        // A settled static collider's placement and bounds are the ones of
        // the last step already.
        if (p.settled) continue;
        p.motion.MutableFrom() = p.cur();
        KeepCurrentBounds(p);
    }
    prevKeys_.clear();
    for (const TouchRecord& t : touches_) prevKeys_.push_back(t.key);
    for (BodyRecord& b : bodies_) {
        // What the step wrote is compared at the next step only for a body
        // simulated in this one (see PrepareBodies); a driven body needs none.
        if (!b.rb || !b.rb->wasSimulated_) continue;
        Rigidbody& rb = *b.rb;
        rb.written_ = true;
        rb.writtenPosition_ = rb.node().Position();
        rb.writtenVelocity_ = rb.velocity;
        rb.writtenAngular_ = rb.angularVelocity;
    }
}

void PhysicsWorld::WakeSleepersNear(const ColliderProxy& gone) {
    for (BodyRecord& b : bodies_) {
        if (!b.rb || !b.rb->IsSleeping() || b.sphere < 0) continue;
        if (BoundsOverlap(proxies_[size_t(b.sphere)], gone)) b.rb->WakeUp();
    }
}

// [SECTION] Notices

bool PhysicsWorld::Alive(int slot, uint32_t id) const {
    return slot >= 0 && size_t(slot) < proxies_.size() && proxies_[size_t(slot)].collider &&
           proxies_[size_t(slot)].id == id;
}

namespace {
template <class Fn>
void ForEachReceiver(Collider& c, Fn&& fn) {
    // The collider's node, and its body's node when that is another one.
    // Index loops: a hook may add components.
    Node& own = c.node();
    for (size_t i = 0; i < own.components().size(); ++i) {
        Component* comp = own.components()[i].get();
        if (comp->isActiveAndEnabled()) fn(*comp);
    }
    Rigidbody* rb = c.attachedRigidbody();
    if (!rb || &rb->node() == &own) return;
    Node& bodyNode = rb->node();
    for (size_t i = 0; i < bodyNode.components().size(); ++i) {
        Component* comp = bodyNode.components()[i].get();
        if (comp->isActiveAndEnabled()) fn(*comp);
    }
}
}  // namespace

void PhysicsWorld::DeliverCollision(int slot, uint32_t id, const Collision& c) {
    if (!Alive(slot, id)) return;
    ForEachReceiver(*proxies_[size_t(slot)].collider, [&](Component& comp) { comp.OnCollisionEnter(c); });
}

void PhysicsWorld::DeliverTrigger(int slot, uint32_t id, Collider& other) {
    if (!Alive(slot, id)) return;
    ForEachReceiver(*proxies_[size_t(slot)].collider, [&](Component& comp) { comp.OnTriggerEnter(other); });
}

// Hooks run last, when the world's state is complete; they may enable,
// disable or destroy colliders, which only affects notices still to come
// (a collider that left the world gets none and is named in none).
void PhysicsWorld::Dispatch() {
    for (const TouchRecord& e : enters_) {
        if (!Alive(e.a, e.idA) || !Alive(e.b, e.idB)) continue;
        Collider* a = proxies_[size_t(e.a)].collider;
        Collider* b = proxies_[size_t(e.b)].collider;
        if (e.trigger) {
            DeliverTrigger(e.a, e.idA, *b);
            if (Alive(e.a, e.idA)) DeliverTrigger(e.b, e.idB, *a);
            continue;
        }
        Collision toA{b, &b->node(), b->node().layer, e.normal, e.point, e.relativeVelocity};
        DeliverCollision(e.a, e.idA, toA);
        if (!Alive(e.a, e.idA) || !Alive(e.b, e.idB)) continue;
        Collision toB{a, &a->node(), a->node().layer, -e.normal, e.point, -e.relativeVelocity};
        DeliverCollision(e.b, e.idB, toB);
    }
}
