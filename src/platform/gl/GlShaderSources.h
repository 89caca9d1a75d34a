#pragma once

// GLSL ES 3.00 sources of the renderer's programs. Attribute locations are
// fixed so every mesh's vertex array works with every mesh program.
namespace GlShaderSources {
extern const char* const kMeshVertex;       // instanced meshes (toon, unlit, juice)
extern const char* const kToonFragment;
extern const char* const kUnlitFragment;
extern const char* const kJuiceFragment;
extern const char* const kFullscreenVertex; // one triangle over the viewport
extern const char* const kBackgroundFragment;
extern const char* const kVignetteFragment;
extern const char* const kBillboardVertex;  // instanced particle quads
extern const char* const kBillboardFragment;
extern const char* const kColorVertex;      // lines, trails, 3D text (world space)
extern const char* const kUiVertex;         // UI quads (canvas space)
extern const char* const kColorFragment;    // vertex colour times a texture
}  // namespace GlShaderSources
