/*
 * Keeps a mesh's data, bounds and version in step: the constructor and SetData both recompute the
 * bounds after storing the data, and SetData also raises the version.
 */
#include "platform/render/Mesh.h"

#include <algorithm>
#include <atomic>

namespace {
// Unique across threads: a renderer keys what it uploaded by id.
std::atomic<uint32_t> g_nextMeshId{1};
}

Mesh::Mesh(MeshData data, std::string meshName) : name(std::move(meshName)), data_(std::move(data)), id_(g_nextMeshId++) {
    ComputeBounds();
}

std::shared_ptr<Mesh> Mesh::Create(MeshData data, std::string meshName) {
    return std::make_shared<Mesh>(std::move(data), std::move(meshName));
}

void Mesh::SetData(MeshData data) {
    data_ = std::move(data);
    ++version_;
    ComputeBounds();
}

void Mesh::ComputeBounds() {
    if (data_.positions.empty()) {
        boundsMin_ = boundsMax_ = Vec3::Zero();
        return;
    }
    // Starts from a real vertex, not zero, to keep the box tight: x values 2 and 5 give 2 to 5,
    // not 0 to 5.
    boundsMin_ = boundsMax_ = data_.positions[0];
    for (const Vec3& p : data_.positions)
        for (int i = 0; i < 3; ++i) {
            boundsMin_[i] = std::min(boundsMin_[i], p[i]);
            boundsMax_[i] = std::max(boundsMax_[i], p[i]);
        }
}
