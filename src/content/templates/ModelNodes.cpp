/*
 * Turns a procedural model into scene nodes in two stages. Parts makes the model once per key and
 * caches its placements, meshes and materials; the constructor then creates a fresh node tree from
 * that list for each instance. Lookups by part name go through the node pointers it recorded.
 */
#include "content/templates/ModelNodes.h"

#include <cassert>
#include <memory>
#include <unordered_map>

#include "content/procedural/ProceduralModel.h"
#include "theme/TemplateMaterials.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"

namespace {
struct CachedPart {
    std::string name;
    int parent;
    Vec3 localPosition;
    Quat localRotation;
    Vec3 localScale;
    std::shared_ptr<Mesh> mesh;  // null for a pivot
    std::shared_ptr<Material> material;
};

std::unordered_map<std::string, std::vector<CachedPart>>& Cache() {
    // One cache per thread, so threads share no entries and the map needs no lock.
    static thread_local std::unordered_map<std::string, std::vector<CachedPart>> cache;
    return cache;
}

const std::vector<CachedPart>& Parts(const std::string& key, const std::function<ProceduralModel()>& make) {
    auto& cache = Cache();
    auto it = cache.find(key);
    // On a hit `make` is not called, so two different models must never use the same key.
    if (it != cache.end()) return it->second;
    ProceduralModel model = make();
    std::vector<CachedPart> parts;
    parts.reserve(model.parts.size());
    for (ModelPart& p : model.parts) {
        CachedPart c{p.name, p.parent, p.localPosition, p.localRotation, p.localScale, nullptr, nullptr};
        // A part without vertices keeps a null mesh and material, and its node serves only as a
        // pivot for its children.
        if (p.mesh.VertexCount() > 0) {
            c.mesh = Mesh::Create(std::move(p.mesh), model.name + "/" + p.name);
            c.material = TemplateMaterials::Get(p.material, p.color);
        }
        parts.push_back(std::move(c));
    }
    return cache[key] = std::move(parts);
}
}  // namespace

ModelNodes::ModelNodes(Node& root, const std::string& key, const std::function<ProceduralModel()>& make) {
    const std::vector<CachedPart>& parts = Parts(key, make);
    nodes_.reserve(parts.size());
    for (const CachedPart& p : parts) {
        // A parent index refers to an earlier entry, so the model must list parents before their
        // children; a negative index attaches the part to `root`.
        Node* parent = p.parent >= 0 ? nodes_[size_t(p.parent)].second : &root;
        Node& n = root.scene().CreateNode(p.name, parent);
        n.localPosition = p.localPosition;
        n.localRotation = p.localRotation;
        n.localScale = p.localScale;
        if (p.mesh) n.AddComponent<MeshRenderer>(p.mesh, p.material);
        nodes_.emplace_back(p.name, &n);
    }
}

Node* ModelNodes::Find(std::string_view part) const {
    // Names are compared in part order, so with duplicates the first part wins.
    for (const auto& [name, node] : nodes_)
        if (name == part) return node;
    return nullptr;
}

Node& ModelNodes::operator[](std::string_view part) const {
    Node* n = Find(part);
    assert(n && "the procedural model has no such part");
    return *n;
}

// Clears only the calling thread's cache; the next build of a key there runs `make` again.
void ModelNodes::ClearCache() { Cache().clear(); }
