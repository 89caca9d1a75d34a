/*
 * Keeps GPU copies of meshes and textures in step with their CPU objects. A draw asks for an
 * object; the cache finds or creates the entry under its id and uploads only when the stored
 * version differs from the object's. Entries hold weak pointers, so the cache keeps no source
 * alive, and a sweep frees the GL names of those that have expired. Uploading and freeing, the
 * destructor included, need the owning GL context to be current.
 */
#include "platform/gl/GlResourceCache.h"

#include <cstddef>
#include <vector>

namespace {
// Interleaved vertex as the mesh programs read it (locations 0-3).
struct Vertex {
    // The fields pack into 36 bytes at offsets 0, 12, 24 and 32. Upload hands these offsets to GL,
    // so a change of type here needs the matching glVertexAttribPointer call changed too.
    float px, py, pz;
    float nx, ny, nz;
    float u, v;
    uint8_t r, g, b, a;
};

// Clamps first, because converting an out-of-range float to uint8_t is undefined, then rounds to
// nearest: 0.5 gives 127.5 + 0.5 = 128.
uint8_t ToByte(float f) { return uint8_t(f <= 0 ? 0 : f >= 1 ? 255 : f * 255.0f + 0.5f); }
}  // namespace

GlResourceCache::~GlResourceCache() { Clear(); }

// The running totals survive, so differences taken across a Clear stay meaningful. White() makes
// its texture again afterwards, since white_ is back to 0.
void GlResourceCache::Clear() {
    for (auto& [id, m] : meshes_) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ibo);
    }
    for (auto& [id, t] : textures_) glDeleteTextures(1, &t.texture);
    meshes_.clear();
    textures_.clear();
    if (white_) glDeleteTextures(1, &white_);
    white_ = 0;
}

void GlResourceCache::Sweep() {
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        if (it->second.source.expired()) {
            glDeleteVertexArrays(1, &it->second.vao);
            glDeleteBuffers(1, &it->second.vbo);
            glDeleteBuffers(1, &it->second.ibo);
            // erase returns the next entry; incrementing the erased iterator would be undefined.
            it = meshes_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second.source.expired()) {
            glDeleteTextures(1, &it->second.texture);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

const GlResourceCache::GpuMesh& GlResourceCache::MeshFor(const std::shared_ptr<Mesh>& mesh) {
    // A new id gets a blank entry with version 0, and the mismatch below triggers its first
    // upload. The returned reference survives later insertions into the map, but not the entry's
    // removal by Sweep or Clear.
    GpuMesh& gpu = meshes_[mesh->id()];
    if (gpu.version != mesh->version()) {
        gpu.source = mesh;
        Upload(gpu, *mesh);
    }
    return gpu;
}

void GlResourceCache::Upload(GpuMesh& gpu, const Mesh& mesh) {
    const MeshData& d = mesh.data();
    std::vector<Vertex> verts(d.positions.size());
    for (size_t i = 0; i < verts.size(); ++i) {
        Vertex& v = verts[i];
        v.px = d.positions[i].x, v.py = d.positions[i].y, v.pz = d.positions[i].z;
        // Positions set the vertex count; missing normals become up, missing uvs zero and missing
        // colours white, which leaves the instance colour unchanged when the shader multiplies the
        // two.
        Vec3 n = i < d.normals.size() ? d.normals[i] : Vec3::Up();
        v.nx = n.x, v.ny = n.y, v.nz = n.z;
        Vec2 uv = i < d.uvs.size() ? d.uvs[i] : Vec2{};
        v.u = uv.x, v.v = uv.y;
        Color c = i < d.colors.size() ? d.colors[i] : Color::White();
        v.r = ToByte(c.r), v.g = ToByte(c.g), v.b = ToByte(c.b), v.a = ToByte(c.a);
    }
    if (!gpu.vao) {
        glGenVertexArrays(1, &gpu.vao);
        glGenBuffers(1, &gpu.vbo);
        glGenBuffers(1, &gpu.ibo);
        buffersCreated_ += 2;
    }
    ++uploads_;
    // The vertex array is bound first because it stores the index buffer binding. Each
    // glVertexAttribPointer also records the buffer bound to GL_ARRAY_BUFFER at that moment.
    glBindVertexArray(gpu.vao);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(verts.size() * sizeof(Vertex)), verts.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(d.indices.size() * sizeof(uint32_t)), d.indices.data(), GL_STATIC_DRAW);
    const GLsizei stride = sizeof(Vertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, px)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, nx)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, u)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(Vertex, r)));
    glBindVertexArray(0);
    gpu.indexCount = GLsizei(d.indices.size());
    gpu.version = mesh.version();
}

GLuint GlResourceCache::TextureFor(const std::shared_ptr<Texture>& texture) {
    return TextureFor(*texture, texture);
}

// The owner is stored only when an upload happens. An empty one counts as expired, so the next
// Sweep frees the copy.
GLuint GlResourceCache::TextureFor(const Texture& texture, const std::weak_ptr<const Texture>& owner) {
    GpuTexture& gpu = textures_[texture.id()];
    if (gpu.version != texture.version()) {
        gpu.source = owner;
        Upload(gpu, texture);
    }
    return gpu.texture;
}

void GlResourceCache::Upload(GpuTexture& gpu, const Texture& t) {
    if (!gpu.texture) {
        glGenTextures(1, &gpu.texture);
        ++texturesCreated_;
    }
    ++uploads_;
    glBindTexture(GL_TEXTURE_2D, gpu.texture);
    const ImageData& img = t.image();
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // GL would read past a pixel array shorter than its size claims (2 x 2 needs 16 bytes), so
    // such an image becomes one magenta texel instead.
    if (img.width > 0 && img.height > 0 && img.rgba.size() >= size_t(img.width) * size_t(img.height) * 4) {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, img.width, img.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, img.rgba.data());
    } else {
        const uint8_t magenta[4] = {255, 0, 255, 255};
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, magenta);
    }
    bool linear = t.filter == Texture::Filter::Linear;
    // Mipmaps are built from level 0, so this follows glTexImage2D. Without them the minifying
    // filter must be a plain one, or the texture is incomplete and samples as black.
    if (t.mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                    t.mipmaps ? (linear ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_NEAREST) : (linear ? GL_LINEAR : GL_NEAREST));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, linear ? GL_LINEAR : GL_NEAREST);
    GLint wrap = t.wrap == Texture::Wrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    gpu.version = t.version();
}

GLuint GlResourceCache::White() {
    if (!white_) {
        const uint8_t white[4] = {255, 255, 255, 255};
        glGenTextures(1, &white_);
        ++texturesCreated_;
        ++uploads_;
        glBindTexture(GL_TEXTURE_2D, white_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    }
    return white_;
}
