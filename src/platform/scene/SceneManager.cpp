/*
 * Keeps a table of scene builders and at most one active scene, and swaps scenes either at once or
 * across a frame boundary. LoadSceneAsync only stores a request; EndFrame unloads the old scene
 * for it, then BeginFrame builds the new one and completes the shared SceneLoad that the caller
 * polls. pendingUnloaded_ tells BeginFrame whether the unload has already happened.
 */
#include "platform/scene/SceneManager.h"

#include <cassert>

#include "platform/scene/Engine.h"

void SceneManager::Register(int buildIndex, std::string name, Builder builder) {
    // Indices may come in any order: registering 4 first makes five entries, and 0 to 3 stay
    // unregistered because their builders are empty.
    if (buildIndex >= int(registry_.size())) registry_.resize(size_t(buildIndex) + 1);
    registry_[size_t(buildIndex)] = {std::move(name), std::move(builder)};
}

bool SceneManager::IsRegistered(int buildIndex) const {
    return buildIndex >= 0 && buildIndex < int(registry_.size()) && bool(registry_[size_t(buildIndex)].builder);
}

std::shared_ptr<const SceneLoad> SceneManager::LoadSceneAsync(int buildIndex) {
    // A second request in the same frame replaces the first.
    pending_ = std::make_shared<SceneLoad>();
    pending_->buildIndex = buildIndex;
    pendingUnloaded_ = false;
    return pending_;
}

void SceneManager::LoadSceneNow(int buildIndex) {
    UnloadActive();
    Build(buildIndex);
}

void SceneManager::EndFrame() {
    if (!pending_ || pendingUnloaded_) return;
    UnloadActive();
    pending_->progress = 0.9f;
    pendingUnloaded_ = true;
}

void SceneManager::BeginFrame() {
    if (!pending_) return;
    if (!pendingUnloaded_) UnloadActive();
    // Taken out of pending_ before the build, so a load requested by the builder itself survives
    // as the next pending one.
    std::shared_ptr<SceneLoad> load = std::move(pending_);
    pending_.reset();
    Build(load->buildIndex);
    load->progress = 1.0f;
    load->isDone = true;
}

void SceneManager::UnloadActive() {
    if (!active_) return;
    active_->DestroyAll();
    active_.reset();
    engine_.NotifySceneUnloaded();
}

void SceneManager::Build(int buildIndex) {
    assert(IsRegistered(buildIndex) && "scene build index not registered");
    const Entry& entry = registry_[size_t(buildIndex)];
    active_ = std::make_unique<Scene>(engine_, buildIndex, entry.name);
    engine_.clock().OnSceneLoaded();
    active_->loadingScene_ = true;
    active_->BeginBuild();
    entry.builder(*active_);
    active_->EndBuild();
    active_->loadingScene_ = false;
    ++loadCount_;
}
