#pragma once

// What the renderer did in the last frame.
struct RenderStats {
    int drawCalls = 0;
    int triangles = 0;
    int meshInstances = 0;
    int particles = 0;
    int uiQuads = 0;
};
