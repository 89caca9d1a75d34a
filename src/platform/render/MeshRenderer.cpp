/*
 * Lists the renderer in RenderWorld while it is enabled and copies its material on demand.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/render/RenderWorld.h"

MeshRenderer::~MeshRenderer() { RenderWorld::Get().meshRenderers.Remove(slot_); }

void MeshRenderer::SetSharedMaterial(std::shared_ptr<Material> m) {
    // Clearing the flag makes the next material() call clone m, so its writes stay off the shared
    // one.
    sharedMaterial_ = std::move(m);
    instanced_ = false;
}

Material& MeshRenderer::material() {
    if (!instanced_) {
        sharedMaterial_ = sharedMaterial_ ? sharedMaterial_->Clone() : Material::Create();
        instanced_ = true;
    }
    return *sharedMaterial_;
}

void MeshRenderer::OnEnable() { RenderWorld::Get().meshRenderers.Add(this, slot_); }
void MeshRenderer::OnDisable() { RenderWorld::Get().meshRenderers.Remove(slot_); }
