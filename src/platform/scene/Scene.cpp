#include "platform/scene/Scene.h"

#include <algorithm>

#include "platform/scene/Engine.h"
#include "platform/scene/Node.h"

Scene::Scene(Engine& engine, int buildIndex, std::string name)
    : engine_(engine), buildIndex_(buildIndex), name_(std::move(name)) {
    nodes_.reserve(256);
    components_.reserve(512);
    updaters_.reserve(512);
    pendingStart_.reserve(256);
    startScratch_.reserve(256);
    destroyQueue_.reserve(64);
    componentDestroyQueue_.reserve(16);
    delayedDestroys_.reserve(64);
}

Scene::~Scene() { DestroyAll(); }

Node& Scene::CreateNode(std::string name, Node* parent) {
    std::unique_ptr<Node> owned(new Node(*this, std::move(name)));
    Node& node = *owned;
    node.sceneSlot_ = nodes_.size();
    nodes_.push_back(std::move(owned));
    if (parent) {
        node.parent_ = parent;
        parent->children_.push_back(&node);
        node.activeInHierarchy_ = parent->activeInHierarchy_;
    }
    return node;
}

Node& Scene::Instantiate(const Template& t, Node* parent) {
    BeginBuild();
    Node& root = CreateNode(t.name, parent);
    if (t.build) t.build(root);
    EndBuild();
    return root;
}

Node& Scene::Instantiate(const Template& t, Vec3 position, Quat rotation, Node* parent) {
    BeginBuild();
    Node& root = CreateNode(t.name, parent);
    if (t.build) t.build(root);
    root.SetPosition(position);
    root.SetRotation(rotation);
    EndBuild();
    return root;
}

void Scene::EndBuild() {
    if (--buildDepth_ > 0) return;
    // Awake hooks may instantiate again, so each level of nesting takes its
    // own batch; the batches are kept to reuse their storage.
    if (awakeBatches_.size() <= awakeDepth_) awakeBatches_.push_back(std::make_unique<std::vector<Component*>>());
    std::vector<Component*>& batch = *awakeBatches_[awakeDepth_++];
    batch.clear();
    batch.swap(pendingAwake_);
    for (Component* c : batch) {
        c->inBuild_ = false;
        ActivateNew(*c);
    }
    batch.clear();
    --awakeDepth_;
}

void Scene::RegisterComponent(Component& c) {
    // A component made inside a frame starts on the next frame; one made by a
    // scene load (or before the first frame) starts on the coming frame.
    long long frame = engine_.clock().frameCount();
    c.creationFrame_ = (engine_.inFrame() && !loadingScene_) ? frame : frame - 1;
    c.sceneSlot_ = components_.size();
    components_.push_back(&c);
    pendingStart_.push_back({&c, kNotSeenAsleep});
    allAsleepAt_ = kNotSeenAsleep;
}

void Scene::ActivateNew(Component& c) {
    if (buildDepth_ > 0) {
        c.inBuild_ = true;
        pendingAwake_.push_back(&c);
        return;
    }
    if (c.destroying_ || !c.node_->activeInHierarchy()) return;
    if (!c.awoken_) {
        c.awoken_ = true;
        ++wakeups_;
        c.Awake();
    }
    if (c.enabled_ && !c.enableNotified_ && c.node_->activeInHierarchy() && !c.destroying_) {
        c.enableNotified_ = true;
        c.OnEnable();
    }
}

void Scene::Destroy(Node* node, float delaySeconds) {
    if (!node || node->destroying_) return;
    if (delaySeconds > 0) {
        delayedDestroys_.push_back({Weak<Node>(node), engine_.clock().time() + double(delaySeconds)});
        return;
    }
    node->destroying_ = true;
    destroyQueue_.emplace_back(node);
}

void Scene::Destroy(Component* component) {
    if (!component || component->destroying_) return;
    component->destroying_ = true;
    componentDestroyQueue_.emplace_back(component);
}

std::vector<Node*> Scene::RootNodes() const {
    std::vector<Node*> roots;
    for (const auto& n : nodes_)
        if (!n->parent_) roots.push_back(n.get());
    return roots;
}

size_t Scene::ComponentCount() const {
    size_t n = 0;
    for (Component* c : components_) n += c ? 1 : 0;
    return n;
}

void Scene::RunStarts() {
    // Every waiting component was blocked at the current wake-up count.
    if (allAsleepAt_ == wakeups_) return;
    const long long frame = engine_.clock().frameCount();
    const uint64_t wakeupsBefore = wakeups_;
    bool allAsleep = true;
    size_t passedOn = 0;
    startScratch_.clear();
    std::swap(startScratch_, pendingStart_);
    // Starts may create components; those land in pendingStart_ for a later frame.
    for (const PendingStart& pending : startScratch_) {
        if (pending.asleepAt == wakeups_) {
            pendingStart_.push_back(pending);  // nothing woke since: still blocked
            ++passedOn;
            continue;
        }
        Component* c = pending.component;
        if (c->destroying_ || c->started_) continue;
        if (c->creationFrame_ >= frame || !c->awoken_ || !c->isActiveAndEnabled()) {
            // Only a new frame unblocks a component made this frame; the
            // others wait for a wake-up.
            pendingStart_.push_back({c, c->creationFrame_ >= frame ? kNotSeenAsleep : wakeups_});
            allAsleep &= c->creationFrame_ < frame;
            ++passedOn;
            continue;
        }
        c->started_ = true;
        ListUpdater(*c);
        c->Start();
    }
    // Components made by the Starts are new; a wake-up during them may have
    // unblocked one passed on before it.
    const bool blocked = allAsleep && wakeups_ == wakeupsBefore && pendingStart_.size() == passedOn;
    allAsleepAt_ = blocked ? wakeups_ : kNotSeenAsleep;
    startScratch_.clear();
}

void Scene::ListUpdater(Component& c) {
    if (updatersStale_ || c.noUpdate_) return;  // a rebuild lists it
    // Mostly the newest component: it goes at the end.
    if (updaters_.empty() || updaters_.back()->sceneSlot_ < c.sceneSlot_) {
        updaters_.push_back(&c);
        return;
    }
    const auto at = std::lower_bound(updaters_.begin(), updaters_.end(), c.sceneSlot_,
                                     [](const Component* u, size_t slot) { return u->sceneSlot_ < slot; });
    updaters_.insert(at, &c);
}

void Scene::RunUpdates() {
    if (updatersStale_) {
        updaters_.clear();
        for (Component* c : components_)
            if (c && c->started_ && !c->noUpdate_) updaters_.push_back(c);
        updatersStale_ = false;
    }
    // Index loop up to the count at the start: a component created by an
    // Update is first updated on the next frame (after its Start). Those
    // found to have no Update leave the list as it goes.
    const size_t count = updaters_.size();
    size_t kept = 0;
    for (size_t i = 0; i < count; ++i) {
        Component* c = updaters_[i];
        // Only the base Update marks a listed component as having none.
        if (c->UpdateWanted() && c->node_->activeInHierarchy_) {
            c->Update();
            if (c->noUpdate_) continue;
        }
        updaters_[kept++] = c;
    }
    updaters_.erase(updaters_.begin() + std::ptrdiff_t(kept), updaters_.begin() + std::ptrdiff_t(count));
}

void Scene::RunRoutines() { routines_.Tick(engine_.clock().time()); }

void Scene::ProcessDestroys() {
    const double now = engine_.clock().time();
    size_t keep = 0;
    for (size_t i = 0; i < delayedDestroys_.size(); ++i) {
        Delayed& d = delayedDestroys_[i];
        Node* n = d.node.Get();
        if (!n) continue;
        if (d.at <= now) {
            Destroy(n);
            continue;
        }
        delayedDestroys_[keep++] = std::move(d);
    }
    delayedDestroys_.resize(keep);

    // OnDestroy hooks may queue more destructions; they run in this same pass.
    for (size_t i = 0; i < destroyQueue_.size() || i < componentDestroyQueue_.size(); ++i) {
        if (i < destroyQueue_.size())
            if (Node* n = destroyQueue_[i].Get()) DestroyNow(*n);
        if (i < componentDestroyQueue_.size())
            if (Component* c = componentDestroyQueue_[i].Get()) DestroyComponentNow(*c);
    }
    destroyQueue_.clear();
    componentDestroyQueue_.clear();

    if (componentsHaveGaps_) {
        size_t out = 0;
        for (Component* c : components_)
            if (c) {
                c->sceneSlot_ = out;
                components_[out++] = c;
            }
        components_.resize(out);
        componentsHaveGaps_ = false;
    }
}

namespace {
void CollectSubtree(Node& node, std::vector<Node*>& out) {
    out.push_back(&node);
    for (Node* child : node.children()) CollectSubtree(*child, out);
}
}  // namespace

void Scene::TearDown(const std::vector<Node*>& nodes) {
    // Every OnDisable of the subtree runs before any OnDestroy. Index loops:
    // a hook may add components to the dying node.
    for (Node* n : nodes) {
        n->destroying_ = true;
        for (size_t i = 0; i < n->components_.size(); ++i) {
            Component& c = *n->components_[i];
            c.destroying_ = true;
            if (c.enableNotified_) {
                c.enableNotified_ = false;
                c.OnDisable();
            }
        }
    }
    for (Node* n : nodes) {
        // A component a hook added after the first pass gets its OnDisable here.
        for (size_t i = 0; i < n->components_.size(); ++i) RetireComponent(*n->components_[i]);
    }
}

void Scene::DestroyNow(Node& root) {
    std::vector<Node*>& doomed = subtreeScratch_;
    doomed.clear();
    CollectSubtree(root, doomed);
    TearDown(doomed);
    // Hooks of the dying may have made nodes under them; those go too.
    for (;;) {
        lateScratch_.clear();
        for (size_t i = 0; i < doomed.size(); ++i)
            for (Node* child : doomed[i]->children_)
                if (!child->destroying_) CollectSubtree(*child, lateScratch_);
        if (lateScratch_.empty()) break;
        TearDown(lateScratch_);
        doomed.insert(doomed.end(), lateScratch_.begin(), lateScratch_.end());
    }
    for (Node* n : doomed) engine_.NotifyNodeDestroyed(*n);
    // Drop the subtree's components from the start list before they are freed.
    pendingStart_.erase(std::remove_if(pendingStart_.begin(), pendingStart_.end(),
                                       [](const PendingStart& p) { return p.component->destroying_; }),
                        pendingStart_.end());
    for (Node* n : doomed) {
        // A hook may have moved a dying node under a surviving one.
        if (n->parent_ && !n->parent_->destroying_) {
            auto& siblings = n->parent_->children_;
            siblings.erase(std::find(siblings.begin(), siblings.end(), n));
        }
    }
    for (Node* n : doomed) FreeNode(*n);
}

void Scene::RetireComponent(Component& c) {
    c.destroying_ = true;
    if (c.enableNotified_) {
        c.enableNotified_ = false;
        c.OnDisable();
    }
    routines_.StopAllOf(c);
    if (c.awoken_) c.OnDestroy();
    components_[c.sceneSlot_] = nullptr;
    componentsHaveGaps_ = true;
    updatersStale_ = true;
}

void Scene::DestroyComponentNow(Component& c) {
    RetireComponent(c);
    pendingStart_.erase(std::remove_if(pendingStart_.begin(), pendingStart_.end(),
                                       [&](const PendingStart& p) { return p.component == &c; }),
                        pendingStart_.end());
    auto& owned = c.node_->components_;
    owned.erase(std::find_if(owned.begin(), owned.end(), [&](const auto& p) { return p.get() == &c; }));
}

void Scene::FreeNode(Node& node) {
    size_t slot = node.sceneSlot_;
    std::unique_ptr<Node> doomed = std::move(nodes_[slot]);
    if (slot + 1 != nodes_.size()) {
        nodes_[slot] = std::move(nodes_.back());
        nodes_[slot]->sceneSlot_ = slot;
    }
    nodes_.pop_back();
    // doomed's destructor frees its components and marks every handle dead.
}

void Scene::DestroyAll() {
    destroyingAll_ = true;
    for (Node* root : RootNodes())
        if (root->IsAlive()) DestroyNow(*root);
    // Hooks of the dying may have created new root nodes; those go too.
    while (!nodes_.empty()) {
        std::vector<Node*> roots = RootNodes();
        if (roots.empty()) break;
        DestroyNow(*roots.front());
    }
    routines_.StopAll();
    destroyQueue_.clear();
    componentDestroyQueue_.clear();
    delayedDestroys_.clear();
    pendingStart_.clear();
    pendingAwake_.clear();
    components_.clear();
    updaters_.clear();
    updatersStale_ = false;
    componentsHaveGaps_ = false;
    destroyingAll_ = false;
}
