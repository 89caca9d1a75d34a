#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/Scene.h"

class Engine;

// Progress of an asynchronous scene load.
struct SceneLoad {
    int buildIndex = -1;
    float progress = 0;  // 0 when asked, 0.9 once the old scene is gone, 1 when done
    bool isDone = false;
};

// Scenes by build index. A load asked for during frame N unloads the old
// scene at the end of frame N and builds the new one at the start of frame
// N+1, before any Start hook of that frame: the old scene's components are
// all gone before the first new one is created.
class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;

    explicit SceneManager(Engine& engine) : engine_(engine) {}

    void Register(int buildIndex, std::string name, Builder builder);
    bool IsRegistered(int buildIndex) const;

    std::shared_ptr<const SceneLoad> LoadSceneAsync(int buildIndex);
    // Unloads and loads at once; for start-up and tests, outside a frame.
    void LoadSceneNow(int buildIndex);

    Scene* ActiveScene() const { return active_.get(); }
    int LoadCount() const { return loadCount_; }

    // Frame hooks, called by the engine.
    void BeginFrame();
    void EndFrame();
    void UnloadActive();

private:
    struct Entry {
        std::string name;
        Builder builder;
    };
    void Build(int buildIndex);

    Engine& engine_;
    std::vector<Entry> registry_;
    std::unique_ptr<Scene> active_;
    std::shared_ptr<SceneLoad> pending_;
    bool pendingUnloaded_ = false;
    int loadCount_ = 0;
};
