#pragma once
#include <memory>

#include "common/Color.h"
#include "platform/render/Texture.h"

// One look of the course: fog, background gradient, and main, highlight and
// shadow colours with a lighting texture (matcap) for each of the course's
// toon materials. Textures may be empty. Fields in their authored order.
struct ColorScheme {
    Color fog;
    float fogStart = 10;
    float fogEnd = 40;
    Color bgTop;
    Color bgBottom;  // also the colour of spring array pads
    // Spring centre.
    Color scMain, scHighlight, scShadow;
    std::shared_ptr<Texture> scMatcap;
    // Spring rim.
    Color srMain, srHighlight, srShadow;
    std::shared_ptr<Texture> srMatcap;
    // Spring cross.
    Color scrMain, scrHighlight, scrShadow;
    std::shared_ptr<Texture> scrMatcap;
    // Cups (baskets and the finish).
    Color cupMain, cupHighlight, cupShadow;
    std::shared_ptr<Texture> cupMatcap;
    // Stoppers (bars, walls, blocks, gates).
    Color smMain, smHighlight, smShadow;
    std::shared_ptr<Texture> smMatcap;
    // Stopper stripes.
    Color ssMain, ssHighlight, ssShadow;
    std::shared_ptr<Texture> ssMatcap;
    // Tiles: the only group with a main texture.
    Color tMain, tHighlight, tShadow;
    std::shared_ptr<Texture> tTex;
    std::shared_ptr<Texture> tMatcap;
    // Spikes.
    Color shMain, shHighlight, shShadow;
    std::shared_ptr<Texture> shMatcap;
};
