#pragma once
#include <memory>
#include <unordered_map>

#include "platform/gl/GlApi.h"
#include "platform/render/Mesh.h"
#include "platform/render/Texture.h"

// GPU copies of meshes and textures, keyed by their ids, made on first draw
// and refreshed when the CPU data's version changes. Entries whose source
// object is gone are freed by Sweep().
class GlResourceCache {
public:
    struct GpuMesh {
        GLuint vao = 0, vbo = 0, ibo = 0;
        GLsizei indexCount = 0;
        uint32_t version = 0;
        std::weak_ptr<const Mesh> source;
    };
    struct GpuTexture {
        GLuint texture = 0;
        uint32_t version = 0;
        std::weak_ptr<const Texture> source;
    };

    GlResourceCache() = default;
    ~GlResourceCache();
    GlResourceCache(const GlResourceCache&) = delete;
    GlResourceCache& operator=(const GlResourceCache&) = delete;

    const GpuMesh& MeshFor(const std::shared_ptr<Mesh>& mesh);
    GLuint TextureFor(const std::shared_ptr<Texture>& texture);
    GLuint TextureFor(const Texture& texture, const std::weak_ptr<const Texture>& owner);
    // A 1x1 white texture for untextured draws.
    GLuint White();
    void Sweep();
    void Clear();
    // Totals since the cache was created (the frame statistics report the
    // difference per frame).
    long long texturesCreated() const { return texturesCreated_; }
    long long buffersCreated() const { return buffersCreated_; }
    long long uploads() const { return uploads_; }

private:
    void Upload(GpuMesh& gpu, const Mesh& mesh);
    void Upload(GpuTexture& gpu, const Texture& texture);

    std::unordered_map<uint32_t, GpuMesh> meshes_;
    std::unordered_map<uint32_t, GpuTexture> textures_;
    GLuint white_ = 0;
    long long texturesCreated_ = 0;
    long long buffersCreated_ = 0;
    long long uploads_ = 0;
};
