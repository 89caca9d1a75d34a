#include "content/LevelDecor.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "common/Mathf.h"
#include "common/Quat.h"
#include "content/procedural/MeshGen.h"
#include "theme/TemplateMaterials.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"

namespace {
// One slab: wide enough for a spring's side lanes and a basket's rim, thin,
// with softly rounded edges.
constexpr Vec3 kTileSize{0.62f, 0.05f, 0.34f};
constexpr float kTileRadius = 0.02f;
// The tile's top sits this far below the object's node, under the spikes of
// a spring and the bottom of a basket.
constexpr float kDrop = 0.035f;
// Longest step between tile centres along a run, and the gap kept between
// neighbouring tiles (tiles stretch along the run to keep it even).
constexpr float kMaxStep = 0.42f;
constexpr float kGap = 0.035f;
// Tiles between objects sway a little to the side so the strip winds; the
// tiles under objects stay centred under them.
constexpr float kSway[] = {0.05f, -0.04f, 0.03f, -0.05f, 0.04f, -0.03f};

const std::shared_ptr<Mesh>& TileMesh() {
    static thread_local const std::shared_ptr<Mesh> mesh =
        Mesh::Create(MeshGen::Box(kTileSize, kTileRadius, 2), "decor/floorTile");
    return mesh;
}

float YawTowards(Vec3 from, Vec3 to) {
    const float dx = to.x - from.x, dz = to.z - from.z;
    if (dx * dx + dz * dz < 1e-8f) return 0;
    return std::atan2(dx, dz) * Mathf::Rad2Deg;
}

struct FloorBuilder {
    Node& holder;
    std::shared_ptr<Material> material;
    int count = 0;

    void Tile(Vec3 at, float yaw, float stretch) {
        if (count >= LevelDecor::kMaxTiles) return;
        Node& t = holder.scene().CreateNode("tile_" + std::to_string(count++), &holder);
        t.localPosition = Vec3(at.x, at.y - kDrop - kTileSize.y * 0.5f, at.z);
        t.localRotation = Quat::Euler(0, yaw, 0);
        t.localScale = Vec3(1, 1, stretch);
        t.AddComponent<MeshRenderer>(TileMesh(), material);
    }

    // Tiles from `from` (included) towards `to` (excluded).
    void Run(Vec3 from, Vec3 to) {
        const float dx = to.x - from.x, dz = to.z - from.z;
        const float length = std::sqrt(dx * dx + dz * dz);
        // Clamped as a float, so even a non-finite length converts safely.
        const float wanted = std::ceil(length / kMaxStep);
        const int steps = wanted >= 1 ? int(std::min(wanted, float(LevelDecor::kMaxTilesPerRun))) : 1;
        const float step = length / float(steps);
        const float stretch = std::clamp((step - kGap) / kTileSize.z, 0.5f, 1.5f);
        const float yaw = YawTowards(from, to);
        // Sideways unit vector of the run, for the sway.
        const Vec3 side = length > 1e-4f ? Vec3(dz / length, 0, -dx / length) : Vec3(1, 0, 0);
        for (int k = 0; k < steps; ++k) {
            const float t = float(k) / float(steps);
            Vec3 at = from + (to - from) * t;
            if (k > 0) at = at + side * kSway[size_t(count) % std::size(kSway)];
            Tile(at, yaw, stretch);
        }
    }
};
}  // namespace

namespace LevelDecor {

Node* BuildFloor(Node& root, const LevelContent& level) {
    if (level.objects.empty()) return nullptr;
    Node& holder = root.scene().CreateNode(kFloorName, &root);
    FloorBuilder floor{holder, TemplateMaterials::Get("tile", Color::White())};
    const std::vector<LevelPiece>& objects = level.objects;
    for (size_t i = 0; i + 1 < objects.size(); ++i) floor.Run(objects[i].position, objects[i + 1].position);
    const size_t last = objects.size() - 1;
    const float yaw = last > 0 ? YawTowards(objects[last - 1].position, objects[last].position) : 0;
    floor.Tile(objects[last].position, yaw, 1);
    return &holder;
}

}  // namespace LevelDecor
