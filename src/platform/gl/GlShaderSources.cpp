/*
 * Holds the GLSL text that is compiled into the renderer's programs, as vertex and fragment stages
 * that are paired through outputs and inputs of the same name. The fragment stages for meshes,
 * particles and coloured quads splice in LIT_UNIFORMS after their version and precision lines,
 * since the version directive must come first. They end in ApplyFog, which reads vDepth, the
 * view-space z: fog thickens as it grows, so view z has to increase away from the camera. With fog
 * from 10 to 30, a depth of 20 gives f = 0.5, an even mix of surface and fog colour.
 */
#include "platform/gl/GlShaderSources.h"

namespace GlShaderSources {

// Per vertex: 0 position, 1 normal, 2 uv, 3 colour. Per instance: 4-7 model
// matrix columns, 8 _Color, 9 _HColor, 10 _SColor, 11 params (x gloss).
const char* const kMeshVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec4 iModel0;
layout(location = 5) in vec4 iModel1;
layout(location = 6) in vec4 iModel2;
layout(location = 7) in vec4 iModel3;
layout(location = 8) in vec4 iColor;
layout(location = 9) in vec4 iHColor;
layout(location = 10) in vec4 iSColor;
layout(location = 11) in vec4 iParams;
uniform mat4 uView;
uniform mat4 uProj;
out vec3 vWorldPos;
out vec3 vNormal;
out vec3 vObjPos;
out vec2 vUv;
out vec4 vColor;
out vec4 vHColor;
out vec4 vSColor;
out vec4 vParams;
out float vDepth;
void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    mat3 m = mat3(model);
    vec3 invScale2 = 1.0 / max(vec3(dot(m[0], m[0]), dot(m[1], m[1]), dot(m[2], m[2])), vec3(1e-8));
    vNormal = m * (aNormal * invScale2);
    vWorldPos = world.xyz;
    vObjPos = aPosition;
    vUv = aUv;
    vColor = aColor * iColor;
    vHColor = iHColor;
    vSColor = iSColor;
    vParams = iParams;
    vec4 view = uView * world;
    vDepth = view.z;
    gl_Position = uProj * view;
}
)";

// Shared fog and lighting inputs of the lit programs.
#define LIT_UNIFORMS                                                             \
    "uniform vec3 uLightDir;\n"   /* towards the light */                         \
    "uniform vec3 uLightColor;\n"                                                 \
    "uniform vec3 uCameraPos;\n"                                                  \
    "uniform mat4 uView;\n"                                                       \
    "uniform vec4 uFogColor;\n"                                                   \
    "uniform vec3 uFog;\n" /* start, end, on */                                   \
    "vec3 ApplyFog(vec3 c, float depth) {\n"                                      \
    "    float f = clamp((uFog.y - depth) / max(uFog.y - uFog.x, 1e-4), 0.0, 1.0);\n" \
    "    return mix(c, mix(uFogColor.rgb, c, f), uFog.z);\n"                      \
    "}\n"

// Soft two-tone shading: the shadow colour blends into the highlight colour
// over a wide band, a gentle specular spot and rim keep round fruit readable.
const char* const kToonFragment = "#version 300 es\nprecision highp float;\n" LIT_UNIFORMS R"(
uniform sampler2D _MainTex;
uniform sampler2D _MatCap;
uniform float uHasMainTex;
uniform float uMatCapOn;
in vec3 vWorldPos;
in vec3 vNormal;
in vec3 vObjPos;
in vec2 vUv;
in vec4 vColor;
in vec4 vHColor;
in vec4 vSColor;
in vec4 vParams;
in float vDepth;
out vec4 fragColor;
void main() {
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    vec3 v = normalize(uCameraPos - vWorldPos);
    float ndl = dot(n, uLightDir);
    float ramp = smoothstep(-0.15, 0.45, ndl);
    vec3 shade = mix(vSColor.rgb, vHColor.rgb, ramp);
    vec4 albedo = vColor;
    if (uHasMainTex > 0.5) albedo *= texture(_MainTex, vUv);
    vec3 c = albedo.rgb * shade * uLightColor;
    float gloss = vParams.x;
    float spec = smoothstep(0.93, 0.985, dot(reflect(-uLightDir, n), v));
    c += spec * gloss * uLightColor;
    float rim = 1.0 - max(dot(n, v), 0.0);
    c += smoothstep(0.55, 1.0, rim) * 0.12 * vHColor.rgb * ramp;
    if (uMatCapOn > 0.5) {
        vec3 vn = normalize(mat3(uView) * n);
        vec3 mc = texture(_MatCap, vec2(vn.x, -vn.y) * 0.49 + 0.5).rgb;
        c *= mc * 2.0;
    }
    fragColor = vec4(ApplyFog(c, vDepth), albedo.a);
}
)";

// Takes the mesh colour times the instance colour from kMeshVertex, then the texture if
// uHasMainTex is above 0.5. Fog changes rgb only, so alpha reaches blending untouched. The light
// uniforms of LIT_UNIFORMS are not read here; the linker may drop them and report location -1,
// which GL ignores on writes. The precision must stay highp: uView is declared in both stages, and
// GLSL ES wants a shared uniform to have the same precision in each.
const char* const kUnlitFragment = "#version 300 es\nprecision highp float;\n" LIT_UNIFORMS R"(
uniform sampler2D _MainTex;
uniform float uHasMainTex;
in vec2 vUv;
in vec4 vColor;
in float vDepth;
out vec4 fragColor;
void main() {
    vec4 c = vColor;
    if (uHasMainTex > 0.5) c *= texture(_MainTex, vUv);
    fragColor = vec4(ApplyFog(c.rgb, vDepth), c.a);
}
)";

// A liquid that fills the mesh from the bottom of its bounds to _FillAmount,
// its surface sloshing and its fruit pieces tumbling while _Speed is up. Back
// faces show the liquid's top (the cap) through the open surface.
const char* const kJuiceFragment = "#version 300 es\nprecision highp float;\n" LIT_UNIFORMS R"(
uniform vec4 _TopColor;
uniform vec4 _CapColor;
uniform vec4 _BottomColor;
uniform vec4 _PieceColor1;
uniform vec4 _PieceColor2;
uniform vec4 _PieceColor3;
uniform vec4 _PieceColor4;
uniform float _FillAmount;
uniform float _Speed;
uniform float uPhase;   // time integrated with _Speed
uniform vec2 uBoundsY;  // object-space bottom and top
in vec3 vWorldPos;
in vec3 vNormal;
in vec3 vObjPos;
in float vDepth;
out vec4 fragColor;
float Hash(vec2 p) { return fract(sin(dot(p, vec2(127.1, 311.7))) * 43758.5453); }
void main() {
    float h = (vObjPos.y - uBoundsY.x) / max(uBoundsY.y - uBoundsY.x, 1e-4);
    float slosh = (sin(vObjPos.x * 9.0 + uPhase * 5.0) + sin(vObjPos.z * 7.0 + uPhase * 3.7)) * 0.025 * _Speed;
    float surface = _FillAmount * 1.02 - 0.01 + slosh;
    if (_FillAmount <= 0.001 || h > surface) discard;
    vec3 c;
    if (!gl_FrontFacing) {
        c = _CapColor.rgb;
    } else {
        c = mix(_BottomColor.rgb, _TopColor.rgb, clamp(h / max(surface, 1e-3), 0.0, 1.0));
        // Pieces: round blobs in cells of a cylindrical grid that drift upwards.
        float ang = atan(vObjPos.z, vObjPos.x) * 1.6;
        vec2 g = vec2(ang, h * 7.0 - uPhase * 0.6);
        vec2 cell = floor(g);
        vec2 f = fract(g) - 0.5;
        float r = Hash(cell);
        vec2 off = vec2(Hash(cell + 3.1), Hash(cell + 7.7)) - 0.5;
        float blob = smoothstep(0.26, 0.2, length(f - off * 0.4));
        vec3 piece = r < 0.25 ? _PieceColor1.rgb : r < 0.5 ? _PieceColor2.rgb : r < 0.75 ? _PieceColor3.rgb : _PieceColor4.rgb;
        float show = step(0.45, Hash(cell + 11.0)) * step(h, surface - 0.06);
        c = mix(c, piece, blob * show * 0.85);
        c = mix(c, _CapColor.rgb, smoothstep(surface - 0.05, surface - 0.01, h));
        vec3 n = normalize(vNormal);
        c *= 0.82 + 0.18 * max(dot(n, uLightDir), 0.0);
        vec3 v = normalize(uCameraPos - vWorldPos);
        c += smoothstep(0.6, 1.0, 1.0 - max(dot(n, v), 0.0)) * 0.15;
    }
    fragColor = vec4(ApplyFog(c, vDepth), 1.0);
}
)";

// Needs no vertex buffer: gl_VertexID 0, 1, 2 give p = (0,0), (2,0), (0,2), so the corners land at
// (-1,-1), (3,-1) and (-1,3) in clip space. The viewport is the part that survives clipping, and
// there vUv runs from 0 to 1 with y = 0 at the bottom. With z equal to w the triangle lies on the
// far plane; against a depth buffer cleared to 1 it passes GL_LEQUAL but fails GL_LESS.
const char* const kFullscreenVertex = R"(#version 300 es
out vec2 vUv;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vUv = p;
    gl_Position = vec4(p * 2.0 - 1.0, 1.0, 1.0);
}
)";

// Blends from bottom to top colour with 35 percent smoothstep and 65 percent linear, which eases
// the gradient near both ends while 0, 0.5 and 1 stay where they are. At t = 0.25 the smooth part
// is 0.156, so the result is 0.156 * 0.35 + 0.25 * 0.65 = 0.217. _Flash then pulls the whole
// picture towards white, fully at 1, and the clamp keeps larger values from overshooting. Alpha is
// fixed at 1, whatever the two colours hold.
const char* const kBackgroundFragment = R"(#version 300 es
precision highp float;
uniform vec4 _TopColor;
uniform vec4 _BottomColor;
uniform float _Flash;
in vec2 vUv;
out vec4 fragColor;
void main() {
    float t = clamp(vUv.y, 0.0, 1.0);
    t = t * t * (3.0 - 2.0 * t) * 0.35 + t * 0.65;
    vec3 c = mix(_BottomColor.rgb, _TopColor.rgb, t);
    c = mix(c, vec3(1.0), clamp(_Flash, 0.0, 1.0));
    fragColor = vec4(c, 1.0);
}
)";

// Darkens the corners towards _Color: 0 inside _Radius, _Strength at the corners.
const char* const kVignetteFragment = R"(#version 300 es
precision highp float;
uniform sampler2D uSource;
uniform vec4 _Color;
uniform float _Strength;
uniform float _Radius;
in vec2 vUv;
out vec4 fragColor;
void main() {
    vec3 c = texture(uSource, vUv).rgb;
    float d = length((vUv - 0.5) * vec2(1.0, 1.15)) * 1.41421;
    float k = smoothstep(_Radius, 1.45, d) * _Strength;
    fragColor = vec4(mix(c, _Color.rgb, k), 1.0);
}
)";

// Per vertex 0: corner (-1..1). Per instance 1: position and size, 2: colour,
// 3: x rotation (radians).
const char* const kBillboardVertex = R"(#version 300 es
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 iPosSize;
layout(location = 2) in vec4 iColor;
layout(location = 3) in vec4 iParams;
uniform mat4 uView;
uniform mat4 uProj;
out vec2 vUv;
out vec4 vColor;
out float vDepth;
void main() {
    float c = cos(iParams.x), s = sin(iParams.x);
    vec2 corner = vec2(c * aCorner.x - s * aCorner.y, s * aCorner.x + c * aCorner.y);
    vec4 view = uView * vec4(iPosSize.xyz, 1.0);
    view.xy += corner * iPosSize.w * 0.5;
    vUv = aCorner * 0.5 + 0.5;
    vColor = iColor;
    vDepth = view.z;
    gl_Position = uProj * view;
}
)";

// kBillboardVertex derives vUv from the corner before rotating it, so a texture turns with its
// quad. Without a texture, r measures the distance from the quad's centre: 0 there, 1 at the
// middle of an edge and about 1.41 in a corner. The alpha test comes after all the factors are
// multiplied in; an alpha of 1/255 (0.0039) is dropped and 2/255 is kept. A discarded fragment
// writes neither colour nor depth.
const char* const kBillboardFragment = "#version 300 es\nprecision highp float;\n" LIT_UNIFORMS R"(
uniform sampler2D _MainTex;
uniform float uHasMainTex;
in vec2 vUv;
in vec4 vColor;
in float vDepth;
out vec4 fragColor;
void main() {
    vec4 c = vColor;
    if (uHasMainTex > 0.5) {
        c *= texture(_MainTex, vUv);
    } else {
        float r = length(vUv - 0.5) * 2.0;
        c.a *= smoothstep(1.0, 0.55, r);
        c.rgb *= 1.0 + 0.25 * smoothstep(0.6, 0.0, r);
    }
    if (c.a < 0.004) discard;
    fragColor = vec4(ApplyFog(c.rgb, vDepth), c.a);
}
)";

// There is no model matrix, so positions must already be in world space when they are written to
// the buffer. Locations 0 to 2 hold position, uv and colour, as in kUiVertex but unlike the
// meshes, which keep the normal at 1 and the colour at 3; a mesh's vertex array therefore does not
// fit this program.
const char* const kColorVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uView;
uniform mat4 uProj;
out vec2 vUv;
out vec4 vColor;
out float vDepth;
void main() {
    vec4 view = uView * vec4(aPosition, 1.0);
    vUv = aUv;
    vColor = aColor;
    vDepth = view.z;
    gl_Position = uProj * view;
}
)";

// UI: canvas units in, colour and a texture page; same fragment program.
const char* const kUiVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uView;
uniform mat4 uProj;
out vec2 vUv;
out vec4 vColor;
out float vDepth;
void main() {
    vUv = aUv;
    vColor = aColor;
    vDepth = 0.0;
    gl_Position = uProj * (uView * vec4(aPosition.xy, 0.0, 1.0));
}
)";

// Serves both kColorVertex and kUiVertex, so their outputs must keep the same names and types. The
// texture is sampled unconditionally: plain coloured shapes need a white texel to multiply with.
// kUiVertex sends a vDepth of 0, which leaves the colour unfogged for 0 <= start < end; with 10
// and 30, f is 30 / 20, clamped to 1. The output is not premultiplied by alpha, so the blend
// function has to apply it.
const char* const kColorFragment = "#version 300 es\nprecision highp float;\n" LIT_UNIFORMS R"(
uniform sampler2D uTexture;
in vec2 vUv;
in vec4 vColor;
in float vDepth;
out vec4 fragColor;
void main() {
    vec4 c = vColor * texture(uTexture, vUv);
    if (c.a < 0.002) discard;
    fragColor = vec4(ApplyFog(c.rgb, vDepth), c.a);
}
)";

}  // namespace GlShaderSources
