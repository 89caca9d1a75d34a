#pragma once
#include "common/Quat.h"
#include "common/Vec3.h"
#include "platform/scene/Component.h"

class Node;

// The camera rig: this component's node is moved and turned, its child
// `cameraTR` carries the camera at an offset. Before play the rig spins
// slowly around the menu view; in play it eases toward `rotation` and
// `position` once per frame, while the game controller moves the rig from
// tile to tile. The play view's angles and offset are solved by CameraView
// (CameraFraming.h).
class CameraController : public Component {
public:
    Vec3 rotation;  // target Euler angles of the rig, degrees
    Vec3 position;  // target local position of cameraTR
    Node* cameraTR = nullptr;
    float menuRotationSpeed = 10;  // degrees per second
    bool noRotation = false;
    bool menuRotating = true;
    Vec3 pos0, rot0, locPos0;  // the play view, kept for GameStarts

    // The menu view: the rig's local z and the menu offset and angles.
    static constexpr float kMenuRigZ = 4.5f;
    static constexpr float kMenuCameraY = -0.3f;
    static constexpr float kMenuCameraZ = -4.0f;
    static constexpr float kMenuPitch = 50.0f;
    // The spin starts with the course lying across the screen's middle, in
    // the band between the level label and the cue to touch, on the side
    // the spin turns towards the play view from (an early press turns the
    // rig by 70 degrees, not 110).
    static constexpr float kMenuYaw = 90.0f;

    void Start() override;

    // From the menu view to the play view.
    void GameStarts();
    // A tile that climbs more or runs longer than the play view is solved
    // for is watched from further back, so its last basket still rests
    // below the HUD's top band; any other tile keeps the play view as it is.
    void FrameTile(float rise, float length);
    // The finish tile is watched without the follow's turn, from a little
    // further back and to the left, so the cup and its meter's stars sit
    // whole below the HUD's top band.
    void FrameFinish();
    static constexpr Vec3 kFinishShift{-0.25f, 0.0f, -0.15f};
    // Per-frame follow. The argument is not used: the frame time is read
    // from the engine. The easing is per frame, not per second.
    void UPD(float delta = 0);
    // A tiny kick per shot, and a shake for a destroyed ball; both decay
    // through the follow.
    void CameraShakeShoot();
    void CameraShakeBack();

private:
    // The rig's turn towards `rotation`, worked out again only when the
    // rig's rotation or the target angles change bits: once the rig rests
    // the same rotation comes in and goes out frame after frame.
    void TurnRig();
    Quat turnedFrom_, turnedTo_;
    Vec3 turnedTarget_;
    bool turned_ = false;
};
