#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "common/Color.h"
#include "common/Mat4.h"
#include "common/Quat.h"
#include "common/Vec3.h"
#include "platform/render/MeshData.h"

// One node of a generated model: its own pivot under its parent, an optional
// mesh in the part's own space, and the look of that mesh. The game moves,
// turns, scales or hides parts separately (a spring's body flips, a finish
// arrow turns), so every such piece is its own part with its own pivot.
struct ModelPart {
    std::string name;
    int parent = -1;  // index of the parent part; -1 hangs under the model root
    Vec3 localPosition;
    Quat localRotation;
    Vec3 localScale = Vec3::One();
    MeshData mesh;  // may be empty: a pivot only (a landing node)
    // Albedo is `color` (the material's "_Color") times the vertex colour, so
    // vertex colours carry light detail and a recoloured material still reads.
    Color color = Color::White();
    // Shared material the part is drawn with: one of the course slots that a
    // colour scheme rewrites ("springCenter", "springRim", "springCross",
    // "cup", "stopper", "stopperStripe", "tile", "spikes") or a kind of its
    // own ("fruit", "leaf", "glass", "juice", "gem", "star", "plain").
    std::string material = "plain";

    static ModelPart Make(std::string name, MeshData mesh, Color color, std::string material, Vec3 position = {},
                          Quat rotation = Quat::Identity(), int parent = -1);
};

// A named tree of parts, parents before children.
struct ProceduralModel {
    std::string name;
    std::vector<ModelPart> parts;

    // Adds a part and returns its index.
    int Add(ModelPart part);
    int IndexOf(std::string_view partName) const;  // -1 when absent
    const ModelPart* Find(std::string_view partName) const;
    ModelPart* Find(std::string_view partName);

    // Transform from a part's space to the model's space.
    Mat4 PartToModel(int index) const;
    // All meshes in model space, each part's colour multiplied into its
    // vertex colours: one mesh for previews, icons or a single draw.
    MeshData Flatten() const;
};
