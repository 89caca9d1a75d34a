#pragma once
#include "platform/render/RenderList.h"

class MeshRenderer;
class Camera;
class LineRenderer;
class TrailRenderer;
class ParticleSystem;
class TextMesh3D;

// Everything that is drawn this frame: the enabled render components, found
// without walking the scene graph. One world exists per thread, like the
// engine it serves.
class RenderWorld {
public:
    static RenderWorld& Get();

    RenderList<MeshRenderer> meshRenderers;
    RenderList<Camera> cameras;
    RenderList<LineRenderer> lines;
    RenderList<TrailRenderer> trails;
    RenderList<ParticleSystem> particleSystems;
    RenderList<TextMesh3D> texts;
};
