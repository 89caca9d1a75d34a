#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "common/Quat.h"
#include "common/Vec3.h"
#include "platform/routine/RoutineScheduler.h"
#include "platform/scene/Object.h"
#include "platform/scene/Template.h"

class Node;
class Component;
class Engine;

// The nodes of one loaded scene, their components in creation order, the
// routines they own, and the queue of pending destructions.
class Scene {
public:
    Scene(Engine& engine, int buildIndex, std::string name);
    ~Scene();

    int buildIndex() const { return buildIndex_; }
    const std::string& name() const { return name_; }
    Engine& engine() const { return engine_; }

    Node& CreateNode(std::string name, Node* parent = nullptr);
    // Builds a template's tree under `parent` (or at the root), keeping the
    // template's own local placement.
    Node& Instantiate(const Template& t, Node* parent = nullptr);
    // The same, then places the root at a world position and rotation.
    Node& Instantiate(const Template& t, Vec3 position, Quat rotation, Node* parent = nullptr);

    // Destruction always happens at the end of the frame (or later, with a
    // delay in game seconds), never in the middle of other code.
    void Destroy(Node* node, float delaySeconds = 0);
    void Destroy(Component* component);

    std::vector<Node*> RootNodes() const;
    size_t NodeCount() const { return nodes_.size(); }
    size_t ComponentCount() const;
    RoutineScheduler& routines() { return routines_; }

    // Frame stages, called by the engine.
    void RunStarts();
    void RunUpdates();
    void RunRoutines();
    void ProcessDestroys();
    // Destroys every node now (scene unload).
    void DestroyAll();

private:
    friend class Node;
    friend class Component;
    friend class SceneManager;

    void BeginBuild() { ++buildDepth_; }
    void EndBuild();
    void RegisterComponent(Component& c);
    // Puts a component that just started into updaters_ at its place.
    void ListUpdater(Component& c);
    // Runs Awake/OnEnable for a new component, or defers them to the end of
    // the template build in progress.
    void ActivateNew(Component& c);
    void DestroyNow(Node& node);
    void TearDown(const std::vector<Node*>& nodes);
    // The last hooks of a dying component (OnDisable if it still owes one,
    // then OnDestroy once awoken); its routines stop and its slot empties.
    // The caller frees it.
    void RetireComponent(Component& c);
    void DestroyComponentNow(Component& c);
    void FreeNode(Node& node);

    Engine& engine_;
    int buildIndex_;
    std::string name_;
    std::vector<std::unique_ptr<Node>> nodes_;
    std::vector<Component*> components_;  // creation order; null after destruction
    // The components Update may still have work for: those of components_
    // started, not destroyed and not known to have no Update, in the same
    // order (a component joins when its Start runs, so the many waiting on
    // inactive screens cost the frame nothing). Rebuilt from components_
    // after a component is retired.
    std::vector<Component*> updaters_;
    bool updatersStale_ = false;
    // Components waiting for their Start, with the value of wakeups_ when
    // one was last found unable to start (not awoken, disabled or on an
    // inactive node): until some component not yet started is awoken,
    // enabled or has its node activated, it still cannot, and the frame
    // passes it on without reading it.
    struct PendingStart {
        Component* component;
        uint64_t asleepAt;
    };
    static constexpr uint64_t kNotSeenAsleep = ~uint64_t(0);
    std::vector<PendingStart> pendingStart_;
    std::vector<PendingStart> startScratch_;
    uint64_t wakeups_ = 0;
    uint64_t allAsleepAt_ = kNotSeenAsleep;  // wakeups_ when every waiting one was last seen blocked
    std::vector<Component*> pendingAwake_;
    std::vector<std::unique_ptr<std::vector<Component*>>> awakeBatches_;
    size_t awakeDepth_ = 0;
    std::vector<Node*> subtreeScratch_;
    std::vector<Node*> lateScratch_;
    std::vector<Weak<Node>> destroyQueue_;
    std::vector<Weak<Component>> componentDestroyQueue_;
    struct Delayed {
        Weak<Node> node;
        double at;
    };
    std::vector<Delayed> delayedDestroys_;
    RoutineScheduler routines_;
    int buildDepth_ = 0;
    bool componentsHaveGaps_ = false;
    bool destroyingAll_ = false;
    bool loadingScene_ = false;
};
