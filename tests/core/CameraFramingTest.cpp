// The camera offset solved for the play view frames a tile as asked.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "common/Mathf.h"
#include "common/Quat.h"
#include "core/CameraFraming.h"

namespace {
// Where a world point (relative to the rig) shows on the viewport of a
// camera at `camera` with the view's angles: x and y from 0 to 1.
struct Projection {
    Vec3 f, u, r, camera;
    float tanX, tanY;

    explicit Projection(const CameraView& view) {
        const Quat rig = Quat::Euler(view.Rotation());
        f = rig * Vec3::Forward();
        u = rig * Vec3::Up();
        r = rig * Vec3::Right();
        camera = rig * view.CameraOffset();
        tanY = std::tan(view.fieldOfView * 0.5f * Mathf::Deg2Rad);
        tanX = tanY * view.aspect;
    }
    float X(Vec3 p) const { return 0.5f + 0.5f * Vec3::Dot(r, p - camera) / (Vec3::Dot(f, p - camera) * tanX); }
    float Y(Vec3 p) const { return 0.5f + 0.5f * Vec3::Dot(u, p - camera) / (Vec3::Dot(f, p - camera) * tanY); }
};
}  // namespace

TEST(CameraView, NearRimRestsAtTheBottomFarRimAtTheTopBothCentredAcross) {
    CameraView standard;
    CameraView wide;
    wide.aspect = 3.0f / 4.0f;
    wide.yaw = 0;
    CameraView longTile;
    longTile.tileLength = 3.5f;
    longTile.tileRise = 0.4f;
    longTile.pitch = 55;
    const struct {
        const char* what;
        CameraView view;
    } cases[] = {{"standard", standard}, {"wide, straight on", wide}, {"long steep tile", longTile}};

    for (const auto& c : cases) {
        const CameraView& v = c.view;
        const Projection proj(v);
        const float reach = v.basketRadius + v.margin;
        const Vec3 towardCamera = Vec3(-proj.f.x, 0, -proj.f.z).Normalized() * reach;
        const Vec3 start(0, 0, 0);
        const Vec3 end(0, v.tileRise, v.tileLength);
        EXPECT_NEAR(proj.Y(start + towardCamera), v.bottom, 1e-4f) << c.what;
        EXPECT_NEAR(proj.Y(end - towardCamera + Vec3(0, v.basketHeight, 0)), v.top, 1e-4f) << c.what;

        // Across: the rims' outer edges are as far from the left side as
        // from the right.
        float lo = 1, hi = 0;
        for (const Vec3 centre : {start, end})
            for (int k = 0; k < 16; ++k) {
                const float a = float(k) * (2 * Mathf::PI / 16);
                const float x = proj.X(centre + Vec3(std::cos(a) * reach, 0, std::sin(a) * reach));
                lo = std::min(lo, x);
                hi = std::max(hi, x);
            }
        EXPECT_NEAR(lo, 1 - hi, 1e-3f) << c.what;
        EXPECT_GT(lo, 0) << c.what;
    }
}
