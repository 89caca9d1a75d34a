#pragma once
#include <string>
#include <vector>

#include "platform/gl/GlDynamicMesh.h"
#include "platform/gl/GlFrameContext.h"
#include "platform/gl/GlProgram.h"
#include "platform/gl/GlResourceCache.h"
#include "platform/gl/GlUiAtlas.h"
#include "platform/render/TextLayout.h"
#include "platform/ui/UIDrawItem.h"

class UIImage;
class UIText;

// Draws the UI toolkit's canvases over the 3D view: images (sprites, nine
// slices, horizontal fill, colour and group alpha) and texts from one atlas,
// batched into one call per run of items with the same clip rectangle.
class GlUiPass {
public:
    bool Init(std::string& error);
    // viewport: the canvas area of the target in pixels (x, y, width, height).
    void Draw(GlResourceCache& cache, const int (&viewport)[4], RenderStats& stats);

private:
    struct Batch {
        size_t first, count;
        int page;
        Rect2 clip;
    };
    void AddImage(const UIDrawItem& item, const UIImage& image);
    void AddText(const UIDrawItem& item, const UIText& text);
    void AddQuad(const Vec2& origin, const Vec2& ex, const Vec2& ey, float x0, float y0, float x1, float y1,
                 float u0, float v0, float u1, float v1, Color c, int page, const Rect2& clip);

    GlProgram program_;
    GlLitLocations loc_;
    GLint texLoc_ = -1;
    GlDynamicMesh mesh_;
    GlUiAtlas atlas_;
    std::vector<UIDrawItem> items_;
    std::vector<Batch> batches_;
    std::vector<GlyphQuad> glyphs_;
};
