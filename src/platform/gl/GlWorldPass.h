#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/gl/GlDynamicMesh.h"
#include "platform/gl/GlFrameContext.h"
#include "platform/gl/GlProgram.h"
#include "platform/gl/GlResourceCache.h"
#include "platform/render/TextLayout.h"

class Camera;
struct FontAtlas;
class Texture;

// The alpha-blended world geometry rebuilt every frame: polylines and trails
// as camera-facing triangle strips (one draw call for all), billboard
// particles (instanced, one call per particle material) and 3D texts (one
// call per font).
class GlWorldPass {
public:
    bool Init(std::string& error);
    void Draw(const Camera& camera, GlResourceCache& cache, const GlFrameContext& frame);
    // The texture of a font's atlas image, made once per atlas and version.
    const std::shared_ptr<Texture>& FontTexture(const std::shared_ptr<const FontAtlas>& font);
    // Forgets the textures of fonts no one else holds any more.
    void SweepFonts();

private:
    struct Billboard {
        float posSize[4];
        float color[4];
        float params[4];
    };

    void BuildStrips(const Camera& camera, const GlFrameContext& frame);
    // Points in drawing order (a trail starts at its node); a gradient, when
    // given, replaces the start-to-end colour blend and is tinted by c0.
    void AddStrip(const Vec3* points, int count, float w0, float w1, Color c0, Color c1, const GlFrameContext& frame,
                  const struct ColorGradient* gradient);
    void DrawBillboards(const Camera& camera, GlResourceCache& cache, const GlFrameContext& frame);
    void DrawTexts(const Camera& camera, GlResourceCache& cache, const GlFrameContext& frame);

    GlProgram color_, billboard_;
    GlLitLocations colorLoc_, billboardLoc_;
    GLint colorTex_ = -1, billboardTex_ = -1, billboardHasTex_ = -1;
    GlDynamicMesh strips_, texts_;
    GLuint quadVao_ = 0, quadVbo_ = 0, billboardBuffer_ = 0;
    size_t billboardCapacity_ = 0;
    std::vector<Billboard> billboards_;
    std::vector<Vec3> scratchPoints_;
    std::vector<GlyphQuad> glyphs_;
    // Keyed by the atlas's address. The entry holds the atlas, so the
    // address cannot be reused by another one while the entry lives (a
    // borrowed atlas, held without an owner, must outlive the renderer).
    struct FontEntry {
        std::shared_ptr<const FontAtlas> font;
        uint32_t version = 0;
        std::shared_ptr<Texture> texture;
    };
    std::unordered_map<const FontAtlas*, FontEntry> fonts_;
};
