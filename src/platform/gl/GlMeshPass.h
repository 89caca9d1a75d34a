#pragma once
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/gl/GlFrameContext.h"
#include "platform/gl/GlProgram.h"
#include "platform/gl/GlResourceCache.h"

class Camera;
class Material;
class Mesh;

// Draws mesh renderers and mesh particles, instanced: everything that shares
// a mesh, a shader and its textures is one draw call, whatever the colours
// (the toon colours and the model matrix travel per instance). Background
// materials on mesh renderers fill the camera's viewport behind the scene.
class GlMeshPass {
public:
    bool Init(std::string& error);
    // Collects and sorts this camera's meshes (call once per camera).
    void Gather(const Camera& camera, const GlFrameContext& frame);
    // The background materials found by Gather (drawn by the caller first).
    const std::vector<const Material*>& backgrounds() const { return backgrounds_; }
    void DrawOpaque(GlResourceCache& cache, const GlFrameContext& frame);
    void DrawTransparent(GlResourceCache& cache, const GlFrameContext& frame);
    // Forgets the churn phase of juice materials not drawn for a while.
    void SweepPhases(float now);

private:
    struct Instance {
        float model[16];
        float color[4], hcolor[4], scolor[4], params[4];
    };
    struct Item {
        uint64_t key1, key2;
        Mesh* mesh;
        const std::shared_ptr<Mesh>* meshRef;
        const Material* material;
        uint32_t instance;
        float depth;  // along the view axis; transparent items only
    };
    struct Locations {
        GlLitLocations lit;
        GLint mainTex = -1, matCap = -1, hasMainTex = -1, matCapOn = -1;
        GLint juice[9] = {};  // top, cap, bottom, piece1-4, fill, speed
        GLint phase = -1, boundsY = -1;
    };

    void AddItem(const std::shared_ptr<Mesh>& mesh, const Material& m, const Mat4& model, Color tint);
    void DrawRange(GlResourceCache& cache, const GlFrameContext& frame, size_t begin, size_t end);
    void BindMaterial(GlResourceCache& cache, const GlFrameContext& frame, const Material& m, const Mesh& mesh);
    float JuicePhase(const Material& m, float time, float dt);

    GlProgram toon_, unlit_, juice_;
    Locations toonLoc_, unlitLoc_, juiceLoc_;
    GLuint instanceBuffer_ = 0;
    size_t instanceCapacity_ = 0;
    std::vector<Instance> instances_;
    std::vector<Instance> sorted_;
    std::vector<Item> items_;
    size_t firstTransparent_ = 0;
    std::vector<const Material*> backgrounds_;
    std::shared_ptr<Material> defaultParticleMaterial_;
    struct Phase {
        float value = 0;
        float lastTime = -1;
    };
    std::unordered_map<uint32_t, Phase> juicePhase_;
};
