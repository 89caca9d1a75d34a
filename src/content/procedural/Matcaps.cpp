/*
 * Renders small grey images of a lit sphere. Build picks a brightness function by name, and Render
 * calls it with the surface normal at each texel, clamps the result and writes it to red, green
 * and blue. The functions share one fixed light and view direction through Lambert and Specular.
 */
#include "content/procedural/Matcaps.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "common/Mathf.h"
#include "common/Vec3.h"

namespace Matcaps {
namespace {
// Light from the upper left and slightly in front, as the course is lit.
const Vec3 kLight = Vec3{-0.45f, 0.65f, 0.6f}.Normalized();
const Vec3 kView{0, 0, 1};  // towards the viewer in the matcap's space

float Lambert(Vec3 n) { return std::max(0.0f, Vec3::Dot(n, kLight)); }
// Highlight from the half vector between light and viewer; a larger power makes it smaller.
float Specular(Vec3 n, float power) {
    Vec3 h = (kLight + kView).Normalized();
    return std::pow(std::max(0.0f, Vec3::Dot(n, h)), power);
}

ImageData Render(int size, const std::function<float(Vec3)>& shade) {
    ImageData img;
    img.width = img.height = size;
    img.rgba.resize(static_cast<size_t>(size) * static_cast<size_t>(size) * 4);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Samples texel centres: at size 128 the first column is u = -0.992. v is flipped
            // because row 0 is the top.
            float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(size) * 2 - 1;
            float v = 1 - (static_cast<float>(y) + 0.5f) / static_cast<float>(size) * 2;
            float r = std::sqrt(u * u + v * v);
            // Corners lie outside the sphere, so they are pulled back along their direction to the
            // rim.
            if (r > 0.999f) {  // clamp to the rim
                u *= 0.999f / r;
                v *= 0.999f / r;
            }
            Vec3 n{u, v, std::sqrt(std::max(0.0f, 1 - u * u - v * v))};
            auto value = static_cast<uint8_t>(std::lround(Mathf::Clamp01(shade(n)) * 255.0f));
            size_t i = (static_cast<size_t>(y) * static_cast<size_t>(size) + static_cast<size_t>(x)) * 4;
            img.rgba[i] = img.rgba[i + 1] = img.rgba[i + 2] = value;
            img.rgba[i + 3] = 255;
        }
    return img;
}
}  // namespace

std::vector<std::string> Names() { return {"soft", "glossy", "rim", "toon"}; }

ImageData Build(std::string_view name, int size) {
    if (name == "soft")
        return Render(size, [](Vec3 n) {
            // Reaches 0 where the dot product is -0.5 and 1 facing the light.
            float wrap = (Vec3::Dot(n, kLight) + 0.5f) / 1.5f;  // wrapped diffuse: no black side
            return 0.45f + 0.45f * std::max(wrap, 0.0f) + 0.12f * Specular(n, 12);
        });
    if (name == "glossy")
        return Render(size, [](Vec3 n) { return 0.3f + 0.55f * Lambert(n) + 0.8f * Specular(n, 70); });
    if (name == "rim")
        return Render(size, [](Vec3 n) {
            // 0 at the centre, about 0.87 at the rim.
            float fresnel = std::pow(1 - n.z, 3.0f);
            return 0.4f + 0.4f * Lambert(n) + 0.6f * fresnel;
        });
    if (name == "toon")
        return Render(size, [](Vec3 n) {
            float l = Lambert(n);
            // After the 0.95 factor the bands are 0.95, 0.741 and 0.5225, leaving 1 for the
            // highlight.
            float band = l > 0.75f ? 1.0f : (l > 0.3f ? 0.78f : 0.55f);
            return Specular(n, 90) > 0.5f ? 1.0f : band * 0.95f;
        });
    return {};
}

}  // namespace Matcaps
