// Templates of the hazards: rotators, wobblers, the arc bar, walls, movers
// and gates. Every solid part carries a collider on the Spike layer. Each
// kind has its reader of the level file's fields, its builder and its row of
// the piece table (at the end).
#include <span>
#include <string>

#include "content/ContentFields.h"
#include "content/LevelPieces.h"
#include "content/procedural/ObjectModels.h"
#include "core/settings/Layers.h"
#include "objects/Gates.h"
#include "objects/Mover.h"
#include "objects/Rotator.h"
#include "objects/Rotator1.h"
#include "objects/SinRotator.h"
#include "objects/Wall.h"
#include "content/templates/ModelNodes.h"
#include "content/templates/ObjectTemplates.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"

// The level file's fields of each obstacle.
namespace {
using namespace LevelRanges;

// The left column is the spelling the level file must use, the right the value stored in the
// params. This table and the three below are handed to f.Enum by the readers, so renaming a string
// here changes which level files load.
const EnumName<Rotator::RotationType> kRotationTypes[] = {
    {"Infinite", Rotator::RotationType::Infinite},     {"Balance90", Rotator::RotationType::Balance90},
    {"Balance180", Rotator::RotationType::Balance180}, {"Balance360", Rotator::RotationType::Balance360},
    {"Cycle90", Rotator::RotationType::Cycle90},       {"Cycle90_180", Rotator::RotationType::Cycle90_180},
    {"Cycle120", Rotator::RotationType::Cycle120},     {"Cycle180", Rotator::RotationType::Cycle180},
    {"Cycle180_360", Rotator::RotationType::Cycle180_360}, {"Cycle360", Rotator::RotationType::Cycle360},
};
const EnumName<Rotator::RotationSide> kRotationSides[] = {
    {"Clockwise", Rotator::RotationSide::Clockwise},
    {"UnClockwise", Rotator::RotationSide::UnClockwise},
};
const EnumName<Rotator::RotationAxe> kRotationAxes[] = {
    {"X", Rotator::RotationAxe::X},
    {"Y", Rotator::RotationAxe::Y},
    {"Z", Rotator::RotationAxe::Z},
};
const EnumName<Wall::WallType> kWallTypes[] = {
    {"Cycle", Wall::WallType::Cycle},
    {"Random", Wall::WallType::Random},
};

// The entry's rotation is the start orientation the program turns from.
bool ReadRotator(ContentFields& f, RotatorParams& p, Vec3 rotation) {
    p.eulerAngles = rotation;
    // The && chain stops at the first field that returns false. The fields before it are already
    // written into `p` by then, so after a false result the params are only partly filled and must
    // not be built from.
    return f.Enum("rotationType", p.rotationType, kRotationTypes) &&
           f.Enum("rotationSide", p.rotationSide, kRotationSides) &&
           f.Enum("rotationAxe", p.rotationAxe, kRotationAxes) && f.Float("delay", p.delay, kDelay) &&
           f.Float("speed", p.speed, kDegreesPerSecond) && f.Float("length", p.length, kBarLength);
}

// The entry's rotation gives x and z; the wobble writes y.
bool ReadSinRotator(ContentFields& f, SinRotatorParams& p, Vec3 rotation) {
    p.rot = rotation;
    // Speed is checked against the radians range here and against the degrees range in
    // ReadRotator. A value of 2 therefore means about 115 degrees per second for this kind, but 2
    // degrees per second for a Rotator.
    return f.Float("offset", p.offset, kOffsetDegrees) && f.Float("speed", p.speed, kRadiansPerSecond) &&
           f.Float("length", p.length, kBarLength);
}

// Takes no rotation from the entry, unlike the two readers above: the path is given by the two end
// positions and a whole-number angle.
bool ReadRotator1(ContentFields& f, Rotator1Params& p) {
    return f.Int("angle", p.angle, kArcAngle) && f.Vector("from", p.fromPosition, kCoordinate) &&
           f.Vector("to", p.toPosition, kCoordinate) && f.Float("length", p.length, kBarLength);
}

bool ReadWall(ContentFields& f, WallParams& p) {
    // The two delays are separate fields that share one range. Speed is checked against
    // kPhaseSeconds, not against a per-second rate as in the other kinds that have a speed.
    return f.Enum("wallType", p.wallType, kWallTypes) && f.Int("segments", p.segments, kSegments) &&
           f.Float("wallDelay", p.wallDelay, kDelay) && f.Float("delay", p.delay, kDelay) &&
           f.Float("speed", p.speed, kPhaseSeconds);
}

bool ReadMover(ContentFields& f, MoverParams& p) {
    return f.Float("width", p.width, kHalfWidth) && f.Float("delay", p.delay, kDelay) &&
           f.Float("speed", p.speed, kRadiansPerSecond);
}

bool ReadGates(ContentFields& f, GatesParams& p) {
    return f.Float("width", p.width, kHalfWidth) && f.Float("delay", p.delay, kDelay) &&
           f.Float("speed", p.speed, kRadiansPerSecond);
}
}  // namespace

namespace ObjectTemplates {
namespace {
// These collider sizes are set by hand and are not derived from the meshes of ObjectModels, so a
// change to a model's shape needs a matching change here.
constexpr float kBarRadius = 0.025f;
// BuildWall lifts the box by half its height: 0.3 gives a centre at y 0.15, so the box spans 0 to
// 0.3 above the segment's foot.
const Vec3 kSegmentSize{0.24f, 0.3f, 0.06f};
const Vec3 kBlockSize{0.18f, 0.18f, 0.18f};
const Vec3 kLeafSize{0.24f, 0.3f, 0.05f};

// A bar along x centred on `parent`, its capsule on the Spike layer.
Node& AddBar(Node& parent, float length) {
    // The length is part of the name because it changes the model. std::to_string writes six
    // decimals, so 0.5 gives "bar:0.500000", and lengths that differ only beyond the sixth decimal
    // share a name.
    ModelNodes m(parent, "bar:" + std::to_string(length), [length] { return ObjectModels::RotatingBar(length); });
    Node& bar = m["bar"];
    bar.layer = Layers::Spike;
    auto& c = bar.AddComponent<CapsuleCollider>();
    c.radius = kBarRadius;
    c.height = length;
    // 0 selects the x axis, the one the bar runs along. The collider sits on the bar's own node,
    // so it turns with whatever turns `parent`.
    c.direction = 0;
    return bar;
}

// The layer is set on the same node that gets the box, since it is the collider's node that must
// be on Spike. Without a `center` the box lies around the node's pivot, as the block and the gate
// leaves use it.
void AddSpikeBox(Node& n, Vec3 size, Vec3 center = {}) {
    n.layer = Layers::Spike;
    auto& box = n.AddComponent<BoxCollider>();
    box.size = size;
    box.center = center;
}
}  // namespace

void BuildRotator(Node& root, const RotatorParams& p) {
    AddBar(root, p.length);
    // The root is turned, not the bar, so the bar keeps a plain local pose under it. This happens
    // before Rotator is added, so the start orientation is in place by the time the component
    // exists.
    root.localRotation = Quat::Euler(p.eulerAngles);
    auto& r = root.AddComponent<Rotator>();
    r.rotationType = p.rotationType;
    r.rotationSide = p.rotationSide;
    r.rotationAxe = p.rotationAxe;
    r.delay = p.delay;
    r.speed = p.speed;
}

void BuildSinRotator(Node& root, const SinRotatorParams& p) {
    AddBar(root, p.length);
    root.localRotation = Quat::Euler(p.rot);
    auto& s = root.AddComponent<SinRotator>();
    s.offset = p.offset;
    s.speed = p.speed;
    // The component gets its own copy of the angles set on the root above, because the wobble
    // needs x and z each time it writes a new orientation.
    s.rot = p.rot;
}

void BuildRotator1(Node& root, const Rotator1Params& p) {
    Scene& scene = root.scene();
    // Both ends are empty children of the root, so `from` and `to` are read in the root's space
    // and move along with it. The bar hangs on a third child instead of on the root as in
    // BuildRotator, so moving it leaves the ends where they are.
    Node& p1 = scene.CreateNode("p1", &root);
    p1.localPosition = p.fromPosition;
    Node& p3 = scene.CreateNode("p3", &root);
    p3.localPosition = p.toPosition;
    Node& p2 = scene.CreateNode("p2", &root);
    AddBar(p2, p.length);
    auto& r = root.AddComponent<Rotator1>();
    // Plain pointers to nodes that the scene holds under the root; the component does not own
    // them.
    r.p1 = &p1;
    r.p2 = &p2;
    r.p3 = &p3;
    r.angle = p.angle;
}

void BuildWall(Node& root, const WallParams& p) {
    // ReadWall checks the range for level files, but a caller may pass params directly. A count of
    // -3 becomes 0, which gives a wall with no segments and an empty `walls` list.
    const int count = p.segments < 0 ? 0 : p.segments;
    ModelNodes m(root, "wall:" + std::to_string(count), [count] { return ObjectModels::Wall(count); });
    auto& w = root.AddComponent<Wall>();
    for (int i = 0; i < count; ++i) {
        // The names must match those ObjectModels::Wall gives its parts: a count of 3 looks up
        // segment0, segment1 and segment2. Their order here is also their order in `walls`.
        Node& seg = m["segment" + std::to_string(i)];
        // The segment's pivot is its foot.
        AddSpikeBox(seg, kSegmentSize, {0, kSegmentSize.y * 0.5f, 0});
        w.walls.push_back(&seg);
    }
    w.wallType = p.wallType;
    w.wallDelay = p.wallDelay;
    w.delay = p.delay;
    w.speed = p.speed;
}

void BuildMover(Node& root, const MoverParams& p) {
    ModelNodes m(root, "mover", [] { return ObjectModels::Mover(); });
    Node& block = m["m1"];
    // The box goes on the block and not on the root that carries Mover, so it follows the block
    // when that moves within the root.
    AddSpikeBox(block, kBlockSize);
    auto& mv = root.AddComponent<Mover>();
    mv.m1 = &block;
    mv.width = p.width;
    mv.delay = p.delay;
    mv.speed = p.speed;
}

void BuildGates(Node& root, const GatesParams& p) {
    ModelNodes m(root, "gates", [] { return ObjectModels::Gates(); });
    auto& g = root.AddComponent<Gates>();
    // Both pointers must be set before the AddSpikeBox calls below, which reach the leaves through
    // them.
    g.g1 = &m["g1"];
    g.g2 = &m["g2"];
    AddSpikeBox(*g.g1, kLeafSize);
    AddSpikeBox(*g.g2, kLeafSize);
    g.width = p.width;
    g.delay = p.delay;
    g.speed = p.speed;
}

// The params are captured by value, here and in the templates below, so a template can outlive the
// params it was made from and can build any number of equal objects.
Template RotatorTemplate(const RotatorParams& p) {
    return {"rotator", [p](Node& root) { BuildRotator(root, p); }};
}
Template SinRotatorTemplate(const SinRotatorParams& p) {
    return {"sin_rotator", [p](Node& root) { BuildSinRotator(root, p); }};
}
Template Rotator1Template(const Rotator1Params& p) {
    return {"rotator1", [p](Node& root) { BuildRotator1(root, p); }};
}
Template WallTemplate(const WallParams& p) {
    return {"wall", [p](Node& root) { BuildWall(root, p); }};
}
Template MoverTemplate(const MoverParams& p) {
    return {"mover", [p](Node& root) { BuildMover(root, p); }};
}
Template GatesTemplate(const GatesParams& p) {
    return {"gates", [p](Node& root) { BuildGates(root, p); }};
}

namespace {
// The "obstacles" list of a level file, in the order its messages name them.
constexpr LevelPieceKind kObstacles[] = {
    LevelPieceRow<RotatorParams, ReadRotator, BuildRotator>("Rotator"),
    LevelPieceRow<SinRotatorParams, ReadSinRotator, BuildSinRotator>("SinRotator"),
    LevelPieceRow<Rotator1Params, ReadRotator1, BuildRotator1>("Rotator1"),
    LevelPieceRow<WallParams, ReadWall, BuildWall>("Wall"),
    LevelPieceRow<MoverParams, ReadMover, BuildMover>("Mover"),
    LevelPieceRow<GatesParams, ReadGates, BuildGates>("Gates"),
};
}  // namespace

}  // namespace ObjectTemplates

// The span points into a constant array with static storage, so it stays valid for the whole run
// and callers need not copy it.
std::span<const LevelPieceKind> LevelPieces::Obstacles() { return ObjectTemplates::kObstacles; }
