#pragma once
#include <vector>

#include "common/Color.h"
#include "content/procedural/Sdf2D.h"
#include "platform/render/MeshData.h"

// One filled shape of a sprite: a vertical colour gradient (top to bottom
// of the sprite) inside the shape, anti-aliased over about one pixel.
// `blur` widens the edge (in sprite units) for soft shadows and glows.
struct SpriteLayer {
    Sdf::Shape shape;
    Color top = Color::White();
    Color bottom = Color::White();
    float blur = 0;

    static SpriteLayer Fill(Sdf::Shape s, Color c) { return {std::move(s), c, c, 0}; }
    static SpriteLayer Gradient(Sdf::Shape s, Color top, Color bottom) { return {std::move(s), top, bottom, 0}; }
};

// A sprite image and its nine-slice borders in pixels (0 when it does not
// stretch): left, bottom, right, top, as UI images take them.
struct SpriteData {
    ImageData image;
    int border[4] = {0, 0, 0, 0};
};

namespace SpriteRaster {

// Sprite space: origin at the image centre, y up, one unit = half of the
// shorter image side; so a square sprite spans [-1, 1] on both axes.
// Layers are composited in order with "over"; straight (not premultiplied)
// alpha in the result; rows from the top as ImageData wants.
ImageData Render(int width, int height, const std::vector<SpriteLayer>& layers);

// Signed distance field of one shape: alpha 128 on the edge, 255 at `spread`
// sprite units inside, 0 at `spread` outside; rgb white. A shader draws it
// crisp at any scale with smoothstep around 0.5.
ImageData RenderDistanceField(int width, int height, const Sdf::Shape& shape, float spread);

// Alpha (0..255) of the pixel whose centre lies at sprite-space point p:
// handy for tests and previews.
int AlphaAt(const ImageData& image, Vec2 p);

}  // namespace SpriteRaster
