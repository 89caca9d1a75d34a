/*
 * Keeps a model as a flat list of parts linked by parent index, and can merge them into one mesh.
 * Merging copies each part's mesh, multiplies in its colour, moves it through its chain of parents
 * and appends it. Names and materials do not survive the merge.
 */
#include "content/procedural/ProceduralModel.h"

#include "content/procedural/MeshOps.h"

// Leaves localScale at its default; set it on the returned part if needed.
ModelPart ModelPart::Make(std::string name, MeshData mesh, Color color, std::string material, Vec3 position,
                          Quat rotation, int parent) {
    ModelPart p;
    p.name = std::move(name);
    p.mesh = std::move(mesh);
    p.color = color;
    p.material = std::move(material);
    p.localPosition = position;
    p.localRotation = rotation;
    p.parent = parent;
    return p;
}

// The returned index can serve as `parent` for later parts. Adding may move the list, so pointers
// from Find must not be kept across it.
int ProceduralModel::Add(ModelPart part) {
    parts.push_back(std::move(part));
    return static_cast<int>(parts.size()) - 1;
}

// With duplicate names the first part added wins.
int ProceduralModel::IndexOf(std::string_view partName) const {
    for (size_t i = 0; i < parts.size(); ++i)
        if (parts[i].name == partName) return static_cast<int>(i);
    return -1;
}

const ModelPart* ProceduralModel::Find(std::string_view partName) const {
    int i = IndexOf(partName);
    return i < 0 ? nullptr : &parts[static_cast<size_t>(i)];
}

ModelPart* ProceduralModel::Find(std::string_view partName) {
    int i = IndexOf(partName);
    return i < 0 ? nullptr : &parts[static_cast<size_t>(i)];
}

// Climbs from the part to its root. Parent links must not form a loop, or this never ends; an
// index out of range gives identity.
Mat4 ProceduralModel::PartToModel(int index) const {
    Mat4 m = Mat4::Identity();
    while (index >= 0 && index < static_cast<int>(parts.size())) {
        const ModelPart& p = parts[static_cast<size_t>(index)];
        // The parent goes on the left so that the child's transform applies first: a part at y 0.1
        // under an unrotated, unscaled parent at y 0.2 lands at 0.3.
        m = Mat4::TRS(p.localPosition, p.localRotation, p.localScale) * m;
        index = p.parent;
    }
    return m;
}

MeshData ProceduralModel::Flatten() const {
    MeshData out;
    size_t vertices = 0, indices = 0;
    for (const ModelPart& part : parts) {
        vertices += part.mesh.positions.size();
        indices += part.mesh.indices.size();
    }
    out.positions.reserve(vertices);
    out.normals.reserve(vertices);
    out.uvs.reserve(vertices);
    out.colors.reserve(vertices);
    out.indices.reserve(indices);
    for (size_t i = 0; i < parts.size(); ++i) {
        // Parts without geometry add nothing themselves but still move their children through
        // PartToModel.
        if (parts[i].mesh.positions.empty()) continue;
        // A copy, because Tint and Transform edit in place and the model must stay unchanged.
        MeshData piece = parts[i].mesh;
        MeshOps::Tint(piece, parts[i].color);
        MeshOps::Transform(piece, PartToModel(static_cast<int>(i)));
        MeshOps::Append(out, piece);
    }
    return out;
}
