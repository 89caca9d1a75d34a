#include "core/CameraFraming.h"

#include <algorithm>
#include <cmath>

#include "common/Mathf.h"
#include "common/Quat.h"

Vec3 CameraView::CameraOffset() const {
    // The camera's axes in the world, for the rig's angles.
    const Quat rig = Quat::Euler(Rotation());
    const Vec3 f = rig * Vec3::Forward();
    const Vec3 u = rig * Vec3::Up();
    const Vec3 r = rig * Vec3::Right();
    const float tanY = std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
    const float tanX = tanY * aspect;
    // Relative to the rig: the start basket's rim point nearest the camera and
    // the last basket's farthest one.
    const float reach = basketRadius + margin;
    const Vec3 towardCamera = Vec3(-f.x, 0, -f.z).Normalized() * reach;
    const Vec3 start(0, 0, 0);
    const Vec3 end(0, tileRise, tileLength);
    const Vec3 nearRim = start + towardCamera;
    const Vec3 farRim = end - towardCamera + Vec3(0, basketHeight, 0);
    // A point p shows at viewport height v when (u - k f) . (p - c) = 0 with
    // k = (2v - 1) tan(fov / 2), and across likewise with r. Three such planes
    // fix the camera's place c (Cramer's rule).
    auto place = [&](float startX) {
        const Vec3 a0 = u - f * ((2 * bottom - 1) * tanY);
        const Vec3 a1 = u - f * ((2 * top - 1) * tanY);
        const Vec3 a2 = r - f * ((2 * startX - 1) * tanX);
        const float b0 = Vec3::Dot(a0, nearRim);
        const float b1 = Vec3::Dot(a1, farRim);
        const float b2 = Vec3::Dot(a2, start);
        const float det = Vec3::Dot(a0, Vec3::Cross(a1, a2));
        return (Vec3::Cross(a1, a2) * b0 + Vec3::Cross(a2, a0) * b1 + Vec3::Cross(a0, a1) * b2) / det;
    };
    // Across, the near basket looks larger than the far one: move the start
    // basket sideways until the two rims' outer edges sit equally far from
    // the screen's sides.
    float startX = 0.5f;
    Vec3 c = place(startX);
    for (int i = 0; i < 8; ++i) {
        float lo = 1, hi = 0;
        for (const Vec3 centre : {start, end}) {
            for (int k = 0; k < 16; ++k) {
                const float a = float(k) * (2 * Mathf::PI / 16);
                const Vec3 p = centre + Vec3(std::cos(a) * reach, 0, std::sin(a) * reach);
                const Vec3 q = p - c;
                const float x = 0.5f + 0.5f * Vec3::Dot(r, q) / (Vec3::Dot(f, q) * tanX);
                lo = std::min(lo, x);
                hi = std::max(hi, x);
            }
        }
        startX -= (lo + hi - 1) * 0.5f;
        c = place(startX);
    }
    // cameraTR is a child of the rig: its local position is in the rig's frame.
    return rig.Inverse() * c;
}
