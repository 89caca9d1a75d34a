#pragma once

// What the renderer did in the last frame.
struct RenderStats {
    int drawCalls = 0;
    int triangles = 0;
    int meshInstances = 0;
    int particles = 0;
    int uiQuads = 0;
    int texturesCreated = 0;  // GPU textures made (a steady frame makes none)
};
