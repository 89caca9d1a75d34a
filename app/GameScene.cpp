#include "GameScene.h"

#include "core/GameSettings.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"

namespace {
// Applies the remote tuning when the scene's components are created.
class GameSceneBootstrap : public Component {
public:
    void Awake() override { GameSettings::InitConfig(); }
};
}  // namespace

void BuildGameScene(Scene& scene) {
    Node& root = scene.CreateNode("Game");
    root.AddComponent<GameSceneBootstrap>();
}
