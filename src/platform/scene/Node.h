#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "common/Mat4.h"
#include "common/Quat.h"
#include "common/Vec3.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

class Scene;

// A scene graph node: placement relative to its parent, children in order,
// active flag, layer and components. Nodes are owned by their scene; create
// them with Scene::CreateNode or by instantiating a template.
class Node : public Object {
public:
    std::string name;
    Vec3 localPosition;
    Quat localRotation;
    Vec3 localScale = Vec3::One();
    int layer = 0;

    ~Node() override;

    Scene& scene() const { return *scene_; }

    // World placement.
    Mat4 LocalToWorld() const;
    // A root node's world values are its local ones; that case is inline,
    // as balls and most moving things are roots.
    Vec3 Position() const { return parent_ ? ChildPosition() : localPosition; }
    void SetPosition(Vec3 world) {
        if (parent_)
            SetChildPosition(world);
        else
            localPosition = world;
    }
    Quat Rotation() const { return parent_ ? ChildRotation() : localRotation; }
    void SetRotation(Quat world) {
        if (parent_)
            SetChildRotation(world);
        else
            localRotation = world;
    }
    Vec3 EulerAngles() const { return Rotation().EulerAngles(); }
    void SetEulerAngles(Vec3 deg) { SetRotation(Quat::Euler(deg)); }
    Vec3 LocalEulerAngles() const { return localRotation.EulerAngles(); }
    void SetLocalEulerAngles(Vec3 deg) { localRotation = Quat::Euler(deg); }
    Vec3 LossyScale() const { return parent_ ? ChildLossyScale() : localScale; }
    Vec3 TransformPoint(Vec3 local) const;
    // TransformPoint(local), Rotation() and LossyScale() at once, with one
    // walk up the parent chain instead of three.
    void WorldPlacement(Vec3 local, Vec3& point, Quat& rotation, Vec3& scale) const;
    Vec3 InverseTransformPoint(Vec3 world) const;
    Vec3 TransformDirection(Vec3 dir) const { return Rotation() * dir; }
    Vec3 Forward() const { return Rotation() * Vec3::Forward(); }
    Vec3 Up() const { return Rotation() * Vec3::Up(); }
    Vec3 Right() const { return Rotation() * Vec3::Right(); }

    // Changes whenever this node's or an ancestor's local values (bit for
    // bit) or parent change: equal generations mean equal world placements.
    uint64_t WorldGeneration() const { return ValidateWorld(); }
    // While one is open on this thread, the caller promises that no node's
    // local values or parent change, so each node's chain is compared once
    // in it rather than at every query. One opened inside another (a read
    // helper called from a frozen loop) puts the outer one back when it ends.
    class FrozenScope {
    public:
        FrozenScope();
        ~FrozenScope();
        FrozenScope(const FrozenScope&) = delete;
        FrozenScope& operator=(const FrozenScope&) = delete;

    private:
        uint64_t outer_;  // the scope open when this one opened; 0: none
    };

    // Hierarchy.
    Node* parent() const { return parent_; }
    int ChildCount() const { return int(children_.size()); }
    Node* GetChild(int index) const { return children_[size_t(index)]; }
    const std::vector<Node*>& children() const { return children_; }
    // worldPositionStays keeps the world placement; otherwise the local values
    // are kept and the world placement follows the new parent.
    void SetParent(Node* newParent, bool worldPositionStays = true);
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    // First descendant (depth first) with this name, or null.
    Node* Find(const std::string& childName) const;
    bool IsChildOf(const Node* ancestor) const;

    // Activation.
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    // Components.
    template <class T, class... Args>
    T& AddComponent(Args&&... args);
    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    bool IsDestroying() const { return destroying_; }

private:
    friend class Scene;
    Node(Scene& scene, std::string nodeName);

    void AttachComponent(std::unique_ptr<Component> component);
    template <class T>
    static T* MatchComponent(Component& c);
    void RefreshActiveInHierarchy();

    // World placement memo. Game code writes the local fields directly, so a
    // memo is trusted only while this node's local values (bit for bit), its
    // parent and the parent's memo generation are the ones it was made from.
    // Each value is then computed lazily exactly as the uncached formula does,
    // so results are identical. Generations come from one global counter, so
    // a new node at a freed node's address can never match a stale memo.
    enum WorldBits : uint8_t { kHaveMatrix = 1, kHaveInverse = 2, kHaveRotation = 4, kHaveScale = 8 };
    struct WorldMemo {
        Vec3 position;  // these three mirror localPosition..localScale's layout
        Quat rotation;
        Vec3 scale;
        const Node* parent = nullptr;
        uint64_t parentGeneration = 0;
        uint64_t generation = 0;  // 0: never validated
        uint64_t frozenScope = 0;  // the FrozenScope it was last validated in
        uint8_t have = 0;
        Mat4 localToWorld;
        Mat4 worldToLocal;
        // TRS of the local values it was made from, which outlives a change
        // of the parent's placement alone (a part on a turning arm). It
        // starts as the identity, which those default values give.
        Vec3 localMatrixPosition;  // mirrors localPosition..localScale's layout
        Quat localMatrixRotation;
        Vec3 localMatrixScale = Vec3::One();
        Mat4 localMatrix = Mat4::TRS({}, {}, Vec3::One());
        Quat worldRotation;
        Vec3 lossyScale;
    };
    Vec3 ChildPosition() const;
    void SetChildPosition(Vec3 world);
    Quat ChildRotation() const;
    void SetChildRotation(Quat world);
    Vec3 ChildLossyScale() const;
    // Validates the memo of this node and its ancestors; returns its generation.
    uint64_t ValidateWorld() const;
    template <bool ExpandParent>
    uint64_t ValidateLevel(uint64_t scope) const;
    // These assume ValidateWorld() ran for this node in the current call.
    const Mat4& MemoMatrix() const;
    const Quat& MemoRotation() const;
    const Vec3& MemoScale() const;

    Scene* scene_;
    Node* parent_ = nullptr;
    std::vector<Node*> children_;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroying_ = false;
    size_t sceneSlot_ = 0;
    mutable WorldMemo world_;
};

template <class T, class... Args>
T& Node::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *owned;
    ref.typeTag_ = ComponentTypeTag<T>();
    AttachComponent(std::move(owned));
    return ref;
}

// A component of exactly class T is recognised by its tag; only a T that
// other classes may derive from needs the cast for the rest. Either way the
// first matching component in attach order is the answer.
template <class T>
T* Node::MatchComponent(Component& c) {
    if (c.typeTag_ == ComponentTypeTag<T>()) return static_cast<T*>(&c);
    if constexpr (std::is_final_v<T>)
        return nullptr;
    else
        return dynamic_cast<T*>(&c);
}

template <class T>
T* Node::GetComponent() const {
    for (const auto& c : components_)
        if (!c->destroying_)
            if (T* t = MatchComponent<T>(*c)) return t;
    return nullptr;
}

template <class T>
T* Node::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* own = GetComponent<T>()) return own;
    for (Node* child : children_)
        if (T* found = child->GetComponentInChildren<T>(includeInactive)) return found;
    return nullptr;
}

template <class T>
void Node::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (const auto& c : components_)
        if (!c->destroying_)
            if (T* t = MatchComponent<T>(*c)) out.push_back(t);
    for (Node* child : children_) child->GetComponentsInChildren(out, includeInactive);
}
