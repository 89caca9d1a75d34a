#pragma once

// What the renderer did in the last frame.
struct RenderStats {
    int drawCalls = 0;
    int triangles = 0;
    int meshInstances = 0;
    int particles = 0;
    int uiQuads = 0;
    // GPU resources the frame made or refilled: a steady frame makes none,
    // so anything else is churn (a texture or mesh rebuilt every frame).
    int texturesCreated = 0;
    int buffersCreated = 0;  // vertex and index buffers of cached meshes
    int uploads = 0;         // cached meshes and textures (re)filled from CPU data
};
