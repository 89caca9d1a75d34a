#pragma once

class Node;

// A subsystem the engine steps at a fixed point of every frame (tweens,
// physics). Systems install themselves on first use; see Engine::System.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual void Step(float deltaTime) = 0;
    // Called for every node of a destroyed subtree, before it is freed.
    virtual void OnNodeDestroyed(Node& /*node*/) {}
    // Called after a scene's nodes are all destroyed.
    virtual void OnSceneUnloaded() {}
};

// Where a system runs: Ui right after the input edges (so a press that a
// button takes is seen before any per-frame hook); Tweens and Physics after
// the waiting routines, in that order. Services (callbacks of the ads kit)
// runs just before Ui.
enum class SystemSlot { Ui, Tweens, Physics, Services, Count };
