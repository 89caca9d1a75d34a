#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "platform/routine/Routine.h"
#include "platform/scene/Object.h"

class Node;
class Scene;
class Collider;
struct Collision;

// One address per component class: lets a lookup recognise a component's
// exact class with one compare instead of a dynamic_cast.
template <class T>
const void* ComponentTypeTag() {
    static const char tag = 0;
    return &tag;
}

// Behaviour attached to a node. The engine calls the hooks below; see
// docs/engine.md for their order within a frame.
class Component : public Object {
public:
    ~Component() override = default;

    Node& node() const { return *node_; }
    Scene& scene() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool on);
    // Enabled and on a node that is active in the hierarchy.
    bool isActiveAndEnabled() const;

    // Runs the routine at once up to its first wait; it then resumes between
    // frames until it ends, is stopped, or this component's node is
    // deactivated or destroyed.
    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();

    // Lifecycle hooks.
    virtual void Awake() {}      // created (first time the node is active)
    virtual void OnEnable() {}   // enabled, or its node became active
    virtual void OnDisable() {}  // disabled, its node became inactive, or before destruction
    virtual void Start() {}      // before its first Update, on the frame after creation
    // Once per frame while active and enabled. The base version marks the
    // component as having no per-frame work, so the frame skips it from then
    // on; an override must not call it.
    virtual void Update() { noUpdate_ = true; }
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    virtual void OnDestroy() {}

protected:
    // While idle, the frame passes the component over without calling its
    // Update; it keeps its place, so once woken it updates in the same frame
    // if its turn has not yet come.
    void SetUpdateIdle(bool idle) { updateIdle_ = idle; }

private:
    friend class Node;
    friend class Scene;

    // Started, enabled, not being destroyed and not idle: the frame's test
    // before each Update, on the eight flags below read as one word.
    bool UpdateWanted() const;

    Node* node_ = nullptr;
    const void* typeTag_ = nullptr;  // ComponentTypeTag of the class AddComponent made
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool destroying_ = false;
    // Hooks fire once per transition: true between OnEnable and OnDisable.
    bool enableNotified_ = false;
    bool inBuild_ = false;  // Awake waits until its template is fully built
    bool noUpdate_ = false;
    bool updateIdle_ = false;
    long long creationFrame_ = 0;
    size_t sceneSlot_ = 0;
};

inline bool Component::UpdateWanted() const {
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
    constexpr size_t at = offsetof(Component, enabled_);
    static_assert(offsetof(Component, awoken_) == at + 1 && offsetof(Component, started_) == at + 2 &&
                  offsetof(Component, destroying_) == at + 3 && offsetof(Component, enableNotified_) == at + 4 &&
                  offsetof(Component, inBuild_) == at + 5 && offsetof(Component, noUpdate_) == at + 6 &&
                  offsetof(Component, updateIdle_) == at + 7);
#pragma GCC diagnostic pop
    // Bytes in member order: enabled, awoken, started, destroying,
    // enableNotified, inBuild, noUpdate, updateIdle.
    // (The builtin: the browser build's C++ library has no std::bit_cast.)
    using Bytes = std::array<uint8_t, 8>;
    constexpr uint64_t kTested = __builtin_bit_cast(uint64_t, (Bytes{1, 0, 1, 1, 0, 0, 0, 1}));
    constexpr uint64_t kWanted = __builtin_bit_cast(uint64_t, (Bytes{1, 0, 1, 0, 0, 0, 0, 0}));
    uint64_t flags;
    std::memcpy(&flags, reinterpret_cast<const char*>(this) + at, sizeof(flags));
    return (flags & (kTested * 0xFF)) == kWanted;
}
