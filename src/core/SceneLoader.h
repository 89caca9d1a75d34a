#pragma once
#include <vector>

#include "platform/scene/Component.h"

class SceneManager;

// Before its first frame, loads one of the game scenes drawn at random
// (engine generator). Only candidates that are registered are drawn, so a
// missing variant can never be asked for; with none registered it loads
// nothing.
class SceneLoader : public Component {
public:
    std::vector<int> sceneIndices{1, 2, 3};  // candidate build indices

    void Start() override;

    // The drawn build index among the registered candidates, or -1.
    static int Draw(const SceneManager& scenes, const std::vector<int>& candidates);
};
