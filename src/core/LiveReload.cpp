#include "core/LiveReload.h"

#include "common/Quat.h"
#include "core/CameraController.h"
#include "core/GameContent.h"
#include "core/GameController.h"
#include "platform/scene/Component.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "ui/ContentErrorStrip.h"
#include "ui/GameSprites.h"

namespace {
// Where the camera was before a rebuild: the rig's turn and the camera's
// place in the world, and the menu spin's angle when it was spinning.
struct CameraPose {
    Quat rigRotation;
    Vec3 cameraPosition;
    bool menuRotating = false;
    float menuYaw = 0;
};

bool TakePose(CameraPose& pose) {
    const GameController* game = GameController::instance;
    const CameraController* camera = game ? game->cameraController : nullptr;
    if (!camera || !camera->cameraTR) return false;
    pose.rigRotation = camera->node().Rotation();
    pose.cameraPosition = camera->cameraTR->Position();
    pose.menuRotating = camera->menuRotating;
    pose.menuYaw = camera->rotation.y;
    return true;
}

// Puts the rebuilt scene's camera back where the last one was. Made after
// the scene's own components, so its Start follows the camera controller's
// (which sets the level's view at once); the controller then eases from
// the kept pose to its own target as usual.
class KeepCameraPose : public Component {
public:
    CameraPose pose;
    void Start() override {
        GameController* game = GameController::instance;
        CameraController* camera = game ? game->cameraController : nullptr;
        if (camera && camera->cameraTR) {
            camera->node().SetRotation(pose.rigRotation);
            camera->cameraTR->SetPosition(pose.cameraPosition);
            // The menu view goes on spinning from the same angle.
            if (pose.menuRotating && camera->menuRotating) camera->rotation.y = pose.menuYaw;
        }
        scene().Destroy(&node());
    }
};

std::string WithoutFolder(std::string text, const std::string& dir) {
    const std::string prefix = dir + "/";
    for (size_t at = text.find(prefix); at != std::string::npos; at = text.find(prefix, at))
        text.erase(at, prefix.size());
    return text;
}
}  // namespace

LiveReload::LiveReload(Engine& engine, GameContent& content)
    : engine_(engine),
      content_(content),
      watch_(std::make_unique<ContentFileWatch>(content.assetsDir,
                                                GameContent::SourceFiles(int(content.levels.size())))) {}

LiveReload::~LiveReload() = default;

const std::string& LiveReload::error() const { return ContentErrorNotice::Current().text(); }

LiveReload::Result LiveReload::Update(double realSeconds) {
    KeepStripOnScene();
    if (!watch_->Update(realSeconds)) return Result::Unchanged;
    changed_ = watch_->ChangedNames();
    return Reload();
}

LiveReload::Result LiveReload::Reload() {
    std::string error;
    std::unique_ptr<GameContent> fresh = content_.ReadAgain(error);
    if (!fresh) {
        ContentErrorNotice::Current().Set(WithoutFolder(error, content_.assetsDir));
        return Result::Failed;
    }
    Rebuild(*fresh);
    if (!this->error().empty()) ContentErrorNotice::Current().Set({});
    // A level more or fewer changes which files are read.
    std::vector<std::string> files = GameContent::SourceFiles(int(content_.levels.size()));
    if (files.size() != watch_->size())
        watch_ = std::make_unique<ContentFileWatch>(content_.assetsDir, std::move(files));
    return Result::Reloaded;
}

void LiveReload::Rebuild(GameContent& fresh) {
    SceneManager& scenes = engine_.scenes();
    Scene* active = scenes.ActiveScene();
    CameraPose pose;
    const bool posed = active && TakePose(pose);
    const int index = active ? active->buildIndex() : -1;
    // The old scene's objects point into the content: it goes first.
    scenes.UnloadActive();
    content_.Replace(std::move(fresh));
    if (registerSprites && content_.library) GameSprites::Register(*content_.library, &content_.fruits);
    // No scene: one is being loaded, and it is built from the new content.
    if (index < 0) return;
    scenes.LoadSceneNow(index);
    if (posed) engine_.scene().CreateNode("KeepCameraPose").AddComponent<KeepCameraPose>().pose = pose;
    KeepStripOnScene();
}

void LiveReload::KeepStripOnScene() {
    SceneManager& scenes = engine_.scenes();
    if (!scenes.ActiveScene() || scenes.LoadCount() == stripLoad_) return;
    ContentErrorStrip::Build(*scenes.ActiveScene());
    stripLoad_ = scenes.LoadCount();
}
