#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/EngineService.h"

class CameraController;
class Node;
class Scene;

// Buttons a front end adds to the debug panel (the browser's replay
// download), after the panel's own.
class DebugMenuActions : public EngineService<DebugMenuActions> {
public:
    struct Action {
        std::string label;
        std::function<void()> run;
    };
    std::vector<Action> actions;
};

// A developer panel: pauses play, nudges the camera's target pose step by
// step (pitch, yaw, distance, height) and restarts the game scene. A nudge
// is applied at once and lasts, since the camera keeps easing toward the
// same pose, until the camera sets a new one.
class DebugMenu : public Component {
public:
    // Authored.
    Node* debugPanel = nullptr;
    CameraController* cameraCtrl = nullptr;
    Node* openButton = nullptr;  // hidden while the panel covers it (may be absent)
    float stepY = 2;       // pitch, degrees
    float stepX = 5;       // yaw, degrees
    float stepFar = 0.1f;  // distance
    float stepPosY = 0.05f;  // height

    // Shows the panel and pauses play; Close hides it and resumes.
    void Open();
    void Close();
    void Up();
    void Down();
    void Left();
    void Right();
    void Far();
    void Near();
    void TransferPlus();
    void TransferMinus();
    // Loads the game scene again, without an advertisement.
    void Restart();

    // A canvas of its own above the game's interface: a small DEBUG button
    // in the lower left corner that opens the panel of debug controls over
    // that corner. For the game scene's builder when the debug menu is on.
    static DebugMenu& Build(Scene& scene, CameraController& camera);

private:
    void ApplyRotation();
    void ApplyPosition();
    static void SetPaused(bool on);
};
