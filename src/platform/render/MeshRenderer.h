#pragma once
#include <memory>

#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/RenderList.h"
#include "platform/scene/Component.h"

// Draws a mesh at its node with a material. The shared material may be used
// by many renderers; material() gives this renderer its own copy on first use
// (later writes through it touch only this renderer).
class MeshRenderer : public Component {
public:
    MeshRenderer() = default;
    MeshRenderer(std::shared_ptr<Mesh> m, std::shared_ptr<Material> mat) : mesh(std::move(m)), sharedMaterial_(std::move(mat)) {}
    ~MeshRenderer() override;

    std::shared_ptr<Mesh> mesh;

    const std::shared_ptr<Material>& sharedMaterial() const { return sharedMaterial_; }
    // Swaps the material (the instance copy, if any, is dropped).
    void SetSharedMaterial(std::shared_ptr<Material> m);
    // This renderer's own material: a copy of the shared one, made once.
    Material& material();
    const std::shared_ptr<Material>& materialPtr() { material(); return sharedMaterial_; }
    bool hasInstanceMaterial() const { return instanced_; }

    void OnEnable() override;
    void OnDisable() override;

private:
    std::shared_ptr<Material> sharedMaterial_;
    bool instanced_ = false;
    size_t slot_ = RenderList<MeshRenderer>::kNotListed;
};
