/*
 * Steers the camera by targets: the other methods set `position` and `rotation`, and UPD moves the
 * camera and the rig towards them. Start must run first, since it saves the game pose that
 * GameStarts, FrameTile and FrameFinish rely on.
 */
#include "core/CameraController.h"

#include <algorithm>
#include <cstring>

#include "core/CameraFraming.h"

#include "core/settings/GenericExtentions.h"
#include "platform/random/Random.h"
#include "platform/scene/Node.h"
#include "platform/time/Time.h"

void CameraController::Start() {
    // The game pose has to be saved before the menu pose overwrites these fields below.
    pos0 = position;
    rot0 = rotation;
    locPos0 = node().localPosition;
    node().localPosition.z = kMenuRigZ;
    position = Vec3(position.x, kMenuCameraY, kMenuCameraZ);
    rotation = Vec3(kMenuPitch, kMenuYaw, 0);
    if (!noRotation) node().SetEulerAngles(rotation);
    if (cameraTR) cameraTR->localPosition = position;
}

void CameraController::GameStarts() {
    position = pos0;
    rotation = rot0;
    node().localPosition = locPos0;
    menuRotating = false;
}

void CameraController::FrameTile(float rise, float length) {
    CameraView view;
    // A tile that fits the default view keeps the saved pose; a larger one only ever widens the
    // view.
    if (rise <= view.tileRise && length <= view.tileLength) {
        position = pos0;
        return;
    }
    view.tileRise = std::max(view.tileRise, rise);
    view.tileLength = std::max(view.tileLength, length);
    position = view.CameraOffset();
}

void CameraController::FrameFinish() {
    // Stops UPD from turning the rig, so it holds its orientation while the camera shifts.
    noRotation = true;
    position = pos0 + kFinishShift;
}

void CameraController::UPD(float /*delta*/) {
    if (menuRotating) {
        rotation.y -= Time::deltaTime() * menuRotationSpeed;
        if (rotation.y > 360) rotation.y -= 360;
        // Keeps the angle within one turn: -1 becomes 359.
        if (rotation.y < 0) rotation.y += 360;
    }
    if (!noRotation) TurnRig();
    if (cameraTR) GenericExtentions::LerpLocalPosition(*cameraTR, position, 0.05f);
}

void CameraController::TurnRig() {
    Node& rig = node();
    const Quat from = rig.Rotation();
    // Compares exact bits, so the turn is worked out again only when the rig or its target has
    // changed at all.
    const bool same = turned_ && std::memcmp(&from, &turnedFrom_, sizeof(Quat)) == 0 &&
                      std::memcmp(&rotation, &turnedTarget_, sizeof(Vec3)) == 0;
    if (!same) {
        turnedTo_ = GenericExtentions::LerpedAngels(from, rotation, 0.05f);
        turnedFrom_ = from;
        turnedTarget_ = rotation;
        turned_ = true;
    }
    rig.SetRotation(turnedTo_);
}

void CameraController::CameraShakeShoot() {
    // Moves the camera but not its target, so UPD eases the kick away.
    if (cameraTR) cameraTR->localPosition += Vec3(0, 0.002f, 0);
}

void CameraController::CameraShakeBack() {
    if (cameraTR) cameraTR->localPosition += Random::onUnitSphere() * 0.01f;
}
