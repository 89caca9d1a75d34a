/*
 * Works out world placement on demand from the local fields, and keeps parent links, sibling order
 * and active state in step. A query that uses the memo first validates the chain of parents, which
 * discards results made from other inputs, and then a Memo getter computes what is lacking.
 * Setters therefore just write local fields, and the next validation notices. Reparenting and
 * SetActive both end in RefreshActiveInHierarchy, which carries the change down the subtree and
 * fires component hooks.
 */
#include "platform/scene/Node.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "platform/scene/Scene.h"

Node::Node(Scene& scene, std::string nodeName) : name(std::move(nodeName)), scene_(&scene) {}

Node::~Node() = default;

namespace {
thread_local uint64_t g_worldGeneration = 0;  // a node only meets nodes of its own thread
// Only ever counts up, so a memo stamped in a scope that has ended can't match a later one.
thread_local uint64_t g_frozenScopes = 0;     // FrozenScopes opened so far
thread_local uint64_t g_openFrozenScope = 0;  // the one open now; 0: none
// localPosition, localRotation and localScale, compared and copied as one block.
constexpr size_t kLocalFieldsSize = sizeof(Vec3) + sizeof(Quat) + sizeof(Vec3);
}  // namespace

// With scope 1 open, a nested one gets 2; when it closes, memos stamped 1 match again, and those
// restamped 2 are compared once more.
Node::FrozenScope::FrozenScope() : outer_(g_openFrozenScope) { g_openFrozenScope = ++g_frozenScopes; }
// The outer scope's memos stay trusted: nothing wrote a node in this one either.
Node::FrozenScope::~FrozenScope() { g_openFrozenScope = outer_; }

// The parent's level is expanded in place once, as most nodes are roots or
// children of roots; deeper chains call ValidateWorld again.
template <bool ExpandParent>
[[gnu::always_inline]] inline uint64_t Node::ValidateLevel(uint64_t scope) const {
    // The three local fields are compared and copied as one block of bytes,
    // which needs them packed in the same order here and in the memo. Node is
    // not standard layout (it has a vtable), so offsetof on it is only
    // conditionally supported; GCC and Clang give the plain member offsets.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
    static_assert(offsetof(Node, localRotation) == offsetof(Node, localPosition) + sizeof(Vec3));
    static_assert(offsetof(Node, localScale) == offsetof(Node, localRotation) + sizeof(Quat));
    static_assert(offsetof(WorldMemo, rotation) == offsetof(WorldMemo, position) + sizeof(Vec3));
    static_assert(offsetof(WorldMemo, scale) == offsetof(WorldMemo, rotation) + sizeof(Quat));
    static_assert(offsetof(WorldMemo, localMatrixRotation) == offsetof(WorldMemo, localMatrixPosition) + sizeof(Vec3));
    static_assert(offsetof(WorldMemo, localMatrixScale) == offsetof(WorldMemo, localMatrixRotation) + sizeof(Quat));
#pragma GCC diagnostic pop
    WorldMemo& w = world_;
    // Returns before looking at the fields or the parents, so a local write made after the stamp
    // goes unseen while the scope is open.
    if (scope != 0 && w.frozenScope == scope) return w.generation;
    uint64_t parentGeneration = 0;
    if (parent_) {
        if constexpr (ExpandParent)
            parentGeneration = parent_->ValidateLevel<false>(scope);
        else
            parentGeneration = parent_->ValidateWorld();
    }
    // If a parent's generation goes from 5 to 9, a child that recorded 5 sees the mismatch and
    // takes 10, which its own children notice in turn. A root records 0, which no validated parent
    // returns.
    if (w.generation == 0 || w.parent != parent_ || w.parentGeneration != parentGeneration ||
        std::memcmp(&w.position, &localPosition, kLocalFieldsSize) != 0) {
        std::memcpy(static_cast<void*>(&w.position), &localPosition, kLocalFieldsSize);
        w.parent = parent_;
        w.parentGeneration = parentGeneration;
        w.generation = ++g_worldGeneration;
        w.have = 0;
    }
    // Outside a scope this stores 0, which the check at the top never accepts.
    w.frozenScope = scope;
    return w.generation;
}

uint64_t Node::ValidateWorld() const { return ValidateLevel<true>(g_openFrozenScope); }

const Mat4& Node::MemoMatrix() const {
    WorldMemo& w = world_;
    if (!(w.have & kHaveMatrix)) {
        // This has its own copy of the local fields because the validated one is already updated
        // by now and can't tell whether localMatrix is out of date.
        if (std::memcmp(&w.localMatrixPosition, &localPosition, kLocalFieldsSize) != 0) {
            std::memcpy(static_cast<void*>(&w.localMatrixPosition), &localPosition, kLocalFieldsSize);
            w.localMatrix = Mat4::TRS(localPosition, localRotation, localScale);
        }
        w.localToWorld = parent_ ? parent_->MemoMatrix() * w.localMatrix : w.localMatrix;
        w.have |= kHaveMatrix;
    }
    return w.localToWorld;
}

const Quat& Node::MemoRotation() const {
    WorldMemo& w = world_;
    if (!(w.have & kHaveRotation)) {
        w.worldRotation = parent_ ? parent_->MemoRotation() * localRotation : localRotation;
        w.have |= kHaveRotation;
    }
    return w.worldRotation;
}

// Multiplies axis by axis and ignores rotation: a parent scale of 2 and a local scale of 3 on x
// give 6, however the child is turned.
const Vec3& Node::MemoScale() const {
    WorldMemo& w = world_;
    if (!(w.have & kHaveScale)) {
        w.lossyScale = parent_ ? Vec3::Scale(parent_->MemoScale(), localScale) : localScale;
        w.have |= kHaveScale;
    }
    return w.lossyScale;
}

Mat4 Node::LocalToWorld() const {
    ValidateWorld();
    return MemoMatrix();
}

// Validates just the parent, since localPosition is read directly; the caller must have checked
// that there is a parent.
Vec3 Node::ChildPosition() const {
    parent_->ValidateWorld();
    return parent_->MemoMatrix().MultiplyPoint(localPosition);
}

Vec3 Node::TransformPoint(Vec3 local) const {
    ValidateWorld();
    return MemoMatrix().MultiplyPoint(local);
}

void Node::WorldPlacement(Vec3 local, Vec3& point, Quat& rotation, Vec3& scale) const {
    // In a FrozenScope the caller has mostly just asked for the chain's
    // generation, so the check for that is made here, without a call.
    const uint64_t scope = g_openFrozenScope;
    if (scope == 0 || world_.frozenScope != scope) ValidateWorld();
    point = MemoMatrix().MultiplyPoint(local);
    rotation = MemoRotation();
    scale = MemoScale();
}

Vec3 Node::InverseTransformPoint(Vec3 world) const {
    ValidateWorld();
    WorldMemo& w = world_;
    if (!(w.have & kHaveInverse)) {
        w.worldToLocal = MemoMatrix().Inverse();
        w.have |= kHaveInverse;
    }
    return w.worldToLocal.MultiplyPoint(world);
}

void Node::SetChildPosition(Vec3 world) { localPosition = parent_->InverseTransformPoint(world); }

Quat Node::ChildRotation() const {
    ValidateWorld();
    return MemoRotation();
}

// World rotation is parent times local, so the parent's inverse goes on the left.
void Node::SetChildRotation(Quat world) { localRotation = (parent_->Rotation().Inverse() * world).Normalized(); }

Vec3 Node::ChildLossyScale() const {
    ValidateWorld();
    return MemoScale();
}

void Node::SetParent(Node* newParent, bool worldPositionStays) {
    // Refusing a descendant as parent keeps the chain free of cycles, which would make every walk
    // up it endless.
    if (newParent == parent_ || newParent == this || (newParent && newParent->IsChildOf(this))) return;
    // Read before relinking, because afterwards these would be computed through the new parent.
    Vec3 worldPos = Position();
    Quat worldRot = Rotation();
    Vec3 worldScale = LossyScale();
    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    }
    parent_ = newParent;
    if (parent_) parent_->children_.push_back(this);
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        Vec3 ps = parent_ ? parent_->LossyScale() : Vec3::One();
        // A world scale of 6 under a parent scale of 2 gives 3; an axis the parent flattens to 0
        // gets 0 instead of a division by zero.
        localScale = {ps.x != 0 ? worldScale.x / ps.x : 0, ps.y != 0 ? worldScale.y / ps.y : 0,
                      ps.z != 0 ? worldScale.z / ps.z : 0};
    }
    RefreshActiveInHierarchy();
}

int Node::GetSiblingIndex() const {
    if (!parent_) return 0;
    const auto& s = parent_->children_;
    return int(std::find(s.begin(), s.end(), this) - s.begin());
}

void Node::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& s = parent_->children_;
    s.erase(std::find(s.begin(), s.end(), this));
    // The index counts positions after removal: moving A to 1 in A, B, C gives B, A, C, and 9 puts
    // it last.
    index = std::clamp(index, 0, int(s.size()));
    s.insert(s.begin() + index, this);
}

Node* Node::Find(const std::string& childName) const {
    for (Node* child : children_) {
        if (child->name == childName) return child;
        // A match deep under the first child wins over a direct second child.
        if (Node* deeper = child->Find(childName)) return deeper;
    }
    return nullptr;
}

bool Node::IsChildOf(const Node* ancestor) const {
    for (const Node* p = parent_; p; p = p->parent_)
        if (p == ancestor) return true;
    return false;
}

void Node::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    RefreshActiveInHierarchy();
}

void Node::RefreshActiveInHierarchy() {
    bool now = activeSelf_ && (!parent_ || parent_->activeInHierarchy_);
    // Children depend on this node through activeInHierarchy_ alone, so if it is unchanged the
    // subtree needs no visit.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    // Index loops: a hook may add components or children.
    for (size_t i = 0; i < components_.size(); ++i) {
        Component& c = *components_[i];
        // Components still in a build get their hooks from Scene::EndBuild.
        if (c.inBuild_ || c.destroying_) continue;
        if (now) {
            // Changes the count RunStarts compares, so components it passed over as asleep are
            // looked at again.
            if (!c.started_) ++scene_->wakeups_;
            if (!c.awoken_) {
                // Set before the hook, so a nested refresh from Awake can't run it twice.
                c.awoken_ = true;
                c.Awake();
            }
            // Awake may have deactivated the node, so the state is read again.
            if (c.enabled_ && !c.enableNotified_ && activeInHierarchy_) {
                c.enableNotified_ = true;
                c.OnEnable();
            }
        } else {
            if (c.enableNotified_) {
                c.enableNotified_ = false;
                c.OnDisable();
            }
            scene_->routines().StopAllOf(c);
        }
    }
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->RefreshActiveInHierarchy();
}

void Node::AttachComponent(std::unique_ptr<Component> component) {
    Component& c = *component;
    // The node link and ownership come first, as ActivateNew reads node_ and may run hooks that
    // look the component up.
    c.node_ = this;
    components_.push_back(std::move(component));
    scene_->RegisterComponent(c);
    scene_->ActivateNew(c);
}
