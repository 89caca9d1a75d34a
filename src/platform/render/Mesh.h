#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "common/Vec3.h"
#include "platform/render/MeshData.h"

// A mesh the renderer can draw: CPU data plus an identity and a version, so
// the GPU copy is made once and refreshed only when the data changes. Shared
// between renderers through std::shared_ptr.
class Mesh {
public:
    explicit Mesh(MeshData data = {}, std::string name = {});
    static std::shared_ptr<Mesh> Create(MeshData data, std::string name = {});

    const MeshData& data() const { return data_; }
    // Replaces the data; the renderer uploads it again before the next draw.
    void SetData(MeshData data);

    uint32_t id() const { return id_; }
    uint32_t version() const { return version_; }
    // Object-space bounds (the juice shader fills between their bottom and top).
    Vec3 boundsMin() const { return boundsMin_; }
    Vec3 boundsMax() const { return boundsMax_; }

    std::string name;

private:
    void ComputeBounds();

    MeshData data_;
    uint32_t id_;
    uint32_t version_ = 1;
    Vec3 boundsMin_, boundsMax_;
};
