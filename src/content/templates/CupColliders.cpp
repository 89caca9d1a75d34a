/*
 * Assembles a hollow cup from boxes: a floor slab and a ring of twelve plates leaning from the
 * bottom radius to the rim. The plates share one size and tilt, worked out once, and differ only
 * in yaw around the parent's y axis.
 */
#include "content/templates/CupColliders.h"

#include <cmath>
#include <string>

#include "common/Mathf.h"
#include "common/Quat.h"
#include "platform/physics/BoxCollider.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"

namespace {
constexpr int kPlates = 12;
}

void AddCupColliders(Node& parent, float bottomRadius, float rimRadius, float height, float wall, int layer) {
    Scene& scene = parent.scene();
    Node& floor = scene.CreateNode("cupFloor", &parent);
    floor.layer = layer;
    // Raised by half its thickness, so its top face, where balls rest, is at height `wall`.
    floor.localPosition = {0, wall * 0.5f, 0};
    floor.AddComponent<BoxCollider>().size = {2 * bottomRadius, wall, 2 * bottomRadius};

    // Each plate: local x along the rim, y up the slant, z outwards.
    const float spread = rimRadius - bottomRadius;
    const float slant = std::sqrt(spread * spread + height * height);
    const float tilt = std::atan2(spread, height) * Mathf::Rad2Deg;
    const float mid = 0.5f * (bottomRadius + rimRadius);
    // The extra tenth makes neighbours overlap: at rim radius 0.12 the width is 0.069, while flat
    // plates need 2 * 0.12 * tan(15 degrees) = 0.064 to meet.
    const float width = 2 * Mathf::PI * rimRadius / float(kPlates) * 1.1f;
    for (int k = 0; k < kPlates; ++k) {
        const float yaw = 360.0f * float(k) / float(kPlates);
        Node& plate = scene.CreateNode("cupWall" + std::to_string(k), &parent);
        plate.layer = layer;
        plate.localRotation = Quat::Euler(tilt, yaw, 0);
        // Centre of the wall's mid line, pushed out by half the thickness.
        const Vec3 out = plate.localRotation * Vec3::Forward();
        plate.localPosition = Vec3{std::sin(yaw * Mathf::Deg2Rad) * mid, height * 0.5f,
                                   std::cos(yaw * Mathf::Deg2Rad) * mid} + out * (wall * 0.5f);
        plate.AddComponent<BoxCollider>().size = {width, slant, wall};
    }
}
