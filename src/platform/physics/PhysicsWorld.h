#pragma once
#include <cstdint>
#include <vector>

#include "platform/physics/BodySolver.h"
#include "platform/physics/Broadphase.h"
#include "platform/physics/ColliderProxy.h"
#include "platform/physics/PhysicsSettings.h"
#include "platform/physics/PlacementCache.h"
#include "platform/scene/EngineSystem.h"

class Collider;
class Rigidbody;
class Node;
struct Collision;

// The physics step, run by the engine after the tweens of every frame (see
// docs/physics.md). Each step:
//  1. reads every collider's placement from its node: what the game's
//     Update hooks, routines and tweens did this frame is the motion since
//     the last step;
//  2. advances simulated bodies (gravity on, not kinematic) in fixed
//     substeps and writes their nodes;
//  3. finds touching pairs, sweeping spheres along their motion against the
//     other shape's motion so nothing slips through between frames;
//  4. sends OnCollisionEnter / OnTriggerEnter for pairs that started
//     touching this step.
// Colliders and bodies register themselves when enabled. Nothing allocates
// per frame once the arrays have grown to the scene's size.
class PhysicsWorld : public EngineSystem {
public:
    PhysicsSettings settings;

    PhysicsWorld();
    ~PhysicsWorld() override;

    // The running engine's world, installed on first use.
    static PhysicsWorld& Instance();
    // The running engine's world, or null when none is installed.
    static PhysicsWorld* Find();

    void Step(float deltaTime) override;
    void OnSceneUnloaded() override;

    void Register(Collider& collider);
    void Unregister(Collider& collider);
    void Register(Rigidbody& body);
    void Unregister(Rigidbody& body);

    int ColliderCount() const { return liveProxies_; }
    // Whether two colliders were touching at the end of the last step.
    bool AreTouching(const Collider& a, const Collider& b) const;

private:
    friend class BodySolver;

    void RefreshAttachments();
    void PrepareBodies(float dt);
    void ReadProxies(float dt);
    bool PlaceInCache(size_t slot);
    // Returns whether the collider is on an awake simulated body.
    bool UpdateBounds(ColliderProxy& p, float dt);
    void RereadSimulated(float dt);
    void Narrowphase(float dt);
    bool TestPair(const ColliderProxy& a, const ColliderProxy& b, float extra, TouchRecord& out) const;
    Vec3 ProxyVelocity(const ColliderProxy& p, float dt) const;
    void FindEnters();
    void ManageSleep(float dt);
    void Commit();
    void Dispatch();
    void DeliverCollision(int slot, uint32_t id, const Collision& c);
    void DeliverTrigger(int slot, uint32_t id, Collider& other);
    bool Alive(int slot, uint32_t id) const;
    void WakeSleepersNear(const ColliderProxy& p);
    bool IsAwakeSimulated(int bodySlot) const;

    std::vector<ColliderProxy> proxies_;
    std::vector<PlacementCache> placements_;  // per proxy slot
    std::vector<int> freeProxies_;
    // Slots of the colliders on awake simulated bodies, found by this step's
    // ReadProxies; which bodies are awake does not change until ManageSleep.
    std::vector<int> awakeSimulated_;
    Broadphase broadphase_;
    std::vector<BodyRecord> bodies_;
    std::vector<int> freeBodies_;
    std::vector<TouchRecord> touches_;  // this step, sorted by key
    std::vector<uint64_t> prevKeys_;    // last step's touching pairs, sorted
    std::vector<TouchRecord> enters_;
    BodySolver solver_;
    uint32_t nextId_ = 1;
    int liveProxies_ = 0;
    bool attachmentsDirty_ = false;
};
