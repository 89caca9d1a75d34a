/*
 * Keeps the tables of fruits and primitives and builds the primitives' meshes. Each table is made
 * on the first call and then stays unchanged, so pointers from the find functions remain valid
 * while the program runs. The name ties the parts together: it finds the row, and it also selects
 * the mesh and the icon's layers, so a renamed kind has to change in all of them.
 */
#include "content/procedural/BallKinds.h"

#include <cmath>

#include "common/Mathf.h"
#include "content/procedural/MeshGen.h"
#include "content/procedural/MeshOps.h"

namespace BallKinds {
namespace {
// Light, main and dark shade of a colour, as a three-key gradient.
ColorGradient Shades(Color light, Color main, Color dark) {
    ColorGradient g;
    g.colorKeys = {{light, 0}, {main, 0.5f}, {dark, 1}};
    // Both alpha keys are 1, so the gradient is opaque along its whole length.
    g.alphaKeys = {{1, 0}, {1, 1}};
    return g;
}

ColorGradient AutoShades(Color c) {
    // Moves 45% towards white and 35% towards black: a channel of 0.35 becomes about 0.64 in the
    // light shade and 0.23 in the dark one.
    return Shades(Color::Lerp(c, Color::White(), 0.45f), c, Color::Lerp(c, Color::Black(), 0.35f));
}

// A linear search for an exact, case-sensitive match; null when there is none.
const BallKind* FindIn(const std::vector<BallKind>& kinds, std::string_view name) {
    for (const BallKind& k : kinds)
        if (name == k.name) return &k;
    return nullptr;
}
}  // namespace

const std::vector<BallKind>& Fruits() {
    // Kiwi and watermelon are the rows whose middle shade differs from `color`; watermelon's
    // gradient ends on its rind colour.
    static const std::vector<BallKind> kinds = {
        {"apple", {0.86f, 0.13f, 0.10f}, Shades({1, 0.45f, 0.35f}, {0.86f, 0.13f, 0.10f}, {0.55f, 0.05f, 0.05f})},
        {"orange", {1.0f, 0.55f, 0.05f}, Shades({1, 0.8f, 0.3f}, {1, 0.55f, 0.05f}, {0.9f, 0.35f, 0})},
        {"lemon", {1.0f, 0.88f, 0.15f}, Shades({1, 1, 0.6f}, {1, 0.88f, 0.15f}, {0.95f, 0.7f, 0.05f})},
        {"lime", {0.55f, 0.85f, 0.20f}, Shades({0.8f, 1, 0.5f}, {0.55f, 0.85f, 0.2f}, {0.3f, 0.6f, 0.1f})},
        {"strawberry", {0.95f, 0.20f, 0.40f}, Shades({1, 0.55f, 0.65f}, {0.95f, 0.2f, 0.4f}, {0.7f, 0.05f, 0.2f})},
        {"cherry", {0.50f, 0.03f, 0.12f}, Shades({0.85f, 0.15f, 0.3f}, {0.5f, 0.03f, 0.12f}, {0.3f, 0, 0.06f})},
        {"grape", {0.55f, 0.25f, 0.75f}, Shades({0.8f, 0.55f, 0.95f}, {0.55f, 0.25f, 0.75f}, {0.3f, 0.1f, 0.45f})},
        {"kiwi", {0.55f, 0.40f, 0.22f}, Shades({0.95f, 0.95f, 0.7f}, {0.55f, 0.8f, 0.2f}, {0.35f, 0.55f, 0.1f})},
        {"watermelon", {0.20f, 0.55f, 0.22f}, Shades({1, 0.6f, 0.65f}, {0.95f, 0.25f, 0.35f}, {0.2f, 0.55f, 0.22f})},
        {"blueberry", {0.28f, 0.36f, 0.78f}, Shades({0.55f, 0.65f, 1}, {0.28f, 0.36f, 0.78f}, {0.15f, 0.15f, 0.45f})},
    };
    return kinds;
}

const std::vector<BallKind>& Primitives() {
    // Each row states its colour twice, for the kind and for its shades, so change both together.
    static const std::vector<BallKind> kinds = {
        {"cube", {1.0f, 0.35f, 0.35f}, AutoShades({1.0f, 0.35f, 0.35f})},
        {"sphere", {0.30f, 0.60f, 1.0f}, AutoShades({0.30f, 0.60f, 1.0f})},
        {"cylinder", {0.30f, 0.85f, 0.45f}, AutoShades({0.30f, 0.85f, 0.45f})},
        {"cone", {1.0f, 0.80f, 0.20f}, AutoShades({1.0f, 0.80f, 0.20f})},
        {"torus", {0.70f, 0.40f, 1.0f}, AutoShades({0.70f, 0.40f, 1.0f})},
        {"capsule", {1.0f, 0.50f, 0.72f}, AutoShades({1.0f, 0.50f, 0.72f})},
    };
    return kinds;
}

const BallKind* FindFruit(std::string_view name) { return FindIn(Fruits(), name); }
const BallKind* FindPrimitive(std::string_view name) { return FindIn(Primitives(), name); }

ProceduralModel BuildPrimitive(std::string_view name) {
    ProceduralModel model;
    model.name = "primitive/" + std::string(name);
    const BallKind* kind = FindPrimitive(name);
    // The model already has its name here, but no parts. Leaving early also keeps unknown names
    // out of the final else below.
    if (!kind) return model;
    MeshData mesh;
    if (name == "cube") mesh = MeshGen::Box({0.8f, 0.8f, 0.8f}, 0.12f, 3);
    else if (name == "sphere") mesh = MeshGen::Sphere(0.5f, 32, 20);
    else if (name == "cylinder") mesh = MeshGen::Cylinder(0.42f, 0.84f, 32);
    else if (name == "cone") {
        mesh = MeshGen::Cone(0.5f, 0.9f, 32);
        MeshOps::Translate(mesh, {0, -0.4f, 0});
    } else if (name == "torus") {
        // The ring and tube radii add up to 0.34 + 0.16 = 0.5, which gives the torus its unit
        // diameter before it is tilted.
        mesh = MeshGen::Torus(0.34f, 0.16f, 40, 16);
        MeshOps::Transform(mesh, Mat4::TRS({}, Quat::Euler(70, 0, 0), Vec3::One()));
    } else {
        // Reached by "capsule", the one table name without a test above. A primitive added to the
        // table without its own branch would get this mesh too.
        mesh = MeshGen::Capsule(0.3f, 1.0f, 32, 8);
        MeshOps::Transform(mesh, Mat4::TRS({}, Quat::Euler(0, 0, 35), Vec3::One()));
    }
    ModelPart body;
    body.name = "body";
    body.mesh = std::move(mesh);
    // The same table colour goes to the icon, so the model and its icon match.
    body.color = kind->color;
    body.material = "fruit";
    model.Add(std::move(body));
    return model;
}

}  // namespace BallKinds
