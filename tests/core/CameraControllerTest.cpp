// The rig's per-frame turn towards its target angles.
#include <gtest/gtest.h>

#include <cstring>

#include "core/CameraController.h"
#include "core/settings/GenericExtentions.h"
#include "platform/scene/Node.h"
#include "support/EngineFixture.h"

namespace {
// Compares raw bytes, which is stricter than a numeric comparison: 0 and -0 differ here, and a
// result off by the last bit fails.
bool SameBits(Quat a, Quat b) { return std::memcmp(&a, &b, sizeof(Quat)) == 0; }
}  // namespace

TEST(CameraController, TheRigAtRestStillFollowsATurnOrANewTarget) {
    EngineFixture f;
    Node& rig = f.scene().CreateNode("rig");
    auto& cam = rig.AddComponent<CameraController>();
    f.Frames(1);
    cam.menuRotating = false;
    cam.rotation = {30, 20, 0};
    for (int i = 0; i < 2000; ++i) cam.UPD();  // long enough to rest
    struct Disturbance {
        const char* what;
        Quat rigRotation;
        Vec3 target;
    };
    const Disturbance cases[] = {{"turned from outside", Quat::Euler(0, 40, 0), {30, 20, 0}},
                                 {"new target", Quat::Euler(0, 40, 0), {10, 0, 0}},
                                 {"both", Quat::Euler(5, 0, 0), {10, 90, 0}}};
    for (const Disturbance& d : cases) {
        // Each case sets both the rig and the target, so nothing carries over from the case
        // before. The first keeps the target the rig rested at and moves only the rig.
        rig.localRotation = d.rigRotation;
        cam.rotation = d.target;
        const Quat expected = GenericExtentions::LerpedAngels(d.rigRotation, d.target, 0.05f);
        cam.UPD();
        EXPECT_TRUE(SameBits(rig.localRotation, expected)) << d.what;
        // The second step must start from the result of the first, so the rig has to keep turning
        // after the call that noticed the change.
        cam.UPD();
        EXPECT_TRUE(SameBits(rig.localRotation, GenericExtentions::LerpedAngels(expected, d.target, 0.05f))) << d.what;
    }
}
