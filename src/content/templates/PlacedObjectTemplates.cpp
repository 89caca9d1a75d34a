// Templates of the placed objects: spring, spring array, basket, finish.
// Each kind has its reader of the level file's fields, its builder and its
// row of the piece table (at the end).
#include <span>
#include <string>

#include "content/ContentFields.h"
#include "content/LevelPieces.h"
#include "content/procedural/ObjectModels.h"
#include "core/settings/Layers.h"
#include "objects/Basket.h"
#include "objects/Finish.h"
#include "objects/FinishLine.h"
#include "objects/Spring.h"
#include "objects/SpringArray.h"
#include "content/templates/CupColliders.h"
#include "content/templates/ModelNodes.h"
#include "content/templates/ObjectEffects.h"
#include "content/templates/ObjectTemplates.h"
#include "theme/TemplateMaterials.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"

// The level file's fields of each placed object.
namespace {
using namespace LevelRanges;

// Maps the level file's spelling to the type that BuildSpring copies into the component. A new
// spring type can be used in level files only once it has a row here.
const EnumName<Spring::SpringType> kSpringTypes[] = {
    {"Custom", Spring::SpringType::Custom},
    {"StaticHorizontal", Spring::SpringType::StaticHorizontal},
    {"StaticRadial", Spring::SpringType::StaticRadial},
    {"MoveHorizontal", Spring::SpringType::MoveHorizontal},
    {"MoveVertical", Spring::SpringType::MoveVertical},
    {"MoveRadialVertical", Spring::SpringType::MoveRadialVertical},
    {"MoveRadialHorizontal", Spring::SpringType::MoveRadialHorizontal},
    {"MoveAlong", Spring::SpringType::MoveAlong},
};
const EnumName<Basket::BasketType> kBasketTypes[] = {
    {"StaticHorizontal", Basket::BasketType::StaticHorizontal},
    {"MoveHorizontal", Basket::BasketType::MoveHorizontal},
    {"MoveRadialHorizontal", Basket::BasketType::MoveRadialHorizontal},
};

// The landing fields are common to all four kinds, and each reader calls this last, after its own
// fields have been read.
bool ReadLanding(ContentFields& f, LandingParams& p) {
    return f.Float("radius", p.radius, kLandingRadius) && f.Float("addY", p.addY, kLandingAddY);
}

bool ReadBasket(ContentFields& f, BasketParams& p) {
    return f.Enum("basketType", p.basketType, kBasketTypes) && f.Int("line", p.line, kLine) &&
           f.Float("delay", p.delay, kDelay) && ReadLanding(f, p.landing);
}

bool ReadSpring(ContentFields& f, SpringParams& p) {
    return f.Enum("springType", p.springType, kSpringTypes) && f.Int("line", p.line, kLine) &&
           f.Float("delay", p.delay, kDelay) && f.Bool("isSpike", p.isSpike) && f.Float("radial", p.radial, kRadial) &&
           ReadLanding(f, p.landing);
}

// The pad count is checked here for level files, and BuildSpringArray clamps it again for params
// that come from elsewhere.
bool ReadSpringArray(ContentFields& f, SpringArrayParams& p) {
    return f.Int("pads", p.pads, kPads) && ReadLanding(f, p.landing);
}

bool ReadFinish(ContentFields& f, FinishParams& p) {
    // The || chain stops at the first field that fails, so the threshold checks below run only
    // once all the fields have been read.
    if (!f.FloatArray("percents", p.percents, kPercent) || !f.FloatArray("angles", p.angles, kRotation) ||
        !f.Float("cupDepthCoefficient", p.cupDepthCoefficient, kCupDepth) || !ReadLanding(f, p.landing))
        return false;
    // The meter's search needs a first threshold of 0 and ascending ones.
    if (p.percents[0] != 0) return f.Fail("percents", "the first threshold must be 0");
    // Each threshold is compared with the one before it, so 0, 30, 30 fails at the third. Writing
    // the test as !(a > b) refuses equal values and also a NaN, which a plain a <= b would let
    // through.
    for (size_t i = 1; i < p.percents.size(); ++i)
        if (!(p.percents[i] > p.percents[i - 1])) return f.Fail("percents", "thresholds must ascend");
    return true;
}
}  // namespace

namespace ObjectTemplates {
namespace {
// Takes the common base GameObj, so one helper serves the spring, the spring array, the basket and
// the finish.
void SetLanding(GameObj& o, const LandingParams& p) {
    o.radius = p.radius;
    o.addY = p.addY;
}

// Spikes hang 0.015 below the body's pivot, tips 0.06 down, while the pad is
// up. The box covers them with some margin; turned over with the body it
// spans the landing spot of a ball resting on the pad.
constexpr float kSpikeBoxCenter = -0.04f;
// Around the centre of -0.04 this height spans -0.0725 to -0.0075, which leaves 0.0125 beyond the
// tips and 0.0075 above the spikes' upper end. Turned over, the box spans 0.0075 to 0.0725 above
// the pivot. Change height and centre together.
constexpr float kSpikeBoxHeight = 0.065f;
// Used for both x and z, so the box has a square footprint and covers the same area however the
// spring is turned by quarter turns.
constexpr float kSpikeBoxWidth = 0.11f;
}  // namespace

void BuildSpring(Node& root, const SpringParams& p) {
    ModelNodes m(root, "spring", [] { return ObjectModels::Spring(); });
    Node& point = m["point"];
    Node& spikeNode = m["spike"];
    // Only the spikes' node is put on the Spike layer and given this box; the pad and the base
    // keep the layers they have from the model.
    spikeNode.layer = Layers::Spike;
    auto& box = spikeNode.AddComponent<BoxCollider>();
    box.center = {0, kSpikeBoxCenter, 0};
    box.size = {kSpikeBoxWidth, kSpikeBoxHeight, kSpikeBoxWidth};

    auto& s = root.AddComponent<Spring>();
    s.point = &point;
    s.obj = &m["base"];
    s.spike = &spikeNode;
    s.jump = &m["jump"];
    s.springType = p.springType;
    s.line = p.line;
    s.delay = p.delay;
    s.isSpike = p.isSpike;
    s.radial = p.radial;
    SetLanding(s, p.landing);
    // Both effects are added at the landing node and not at the body, since that is where the ball
    // touches down.
    s.parts = &ObjectEffects::Add(point, ObjectEffects::Kind::Jump, "parts");
    s.spikeParts = &ObjectEffects::Add(point, ObjectEffects::Kind::Spikes, "spikeParts");
    // Until the level aims it, the spring shows the parts its flag asks for.
    spikeNode.SetActive(p.isSpike);
    // The pad's node stays active and only its renderer is switched, whereas the spikes' node goes
    // inactive as a whole, and its box with it. A pad node without a renderer is simply skipped.
    if (auto* mr = s.jump->GetComponent<MeshRenderer>()) mr->SetEnabled(!p.isSpike);
}

void BuildSpringArray(Node& root, const SpringArrayParams& p) {
    // Keeps the count within 2 to 4, so 1 becomes 2 and 7 becomes 4. The clamped value must be
    // used for the model's name, the model and the loop alike, or the loop would look up parts the
    // model lacks.
    const int pads = p.pads < 2 ? 2 : (p.pads > 4 ? 4 : p.pads);
    ModelNodes m(root, "spring_array:" + std::to_string(pads), [pads] { return ObjectModels::SpringArray(pads); });
    auto& a = root.AddComponent<SpringArray>();
    for (int i = 0; i < pads; ++i) {
        const std::string n = std::to_string(i);
        Node& body = m["body" + n];
        // The three lists run in parallel: index i is the same pad in `points`, `objs` and
        // `objsMR`, so they must be filled and reordered together.
        a.points.push_back(&m["point" + n]);
        a.objs.push_back(&body);
        a.objsMR.push_back(body.GetComponent<MeshRenderer>());
    }
    // Pad 0 is current from the start, so the preview arcs aim at it too.
    a.point = a.points[0];
    // Element 0 exists because the clamp above leaves at least two pads.
    a.obj = a.objs[0];
    SetLanding(a, p.landing);
}

void BuildBasket(Node& root, const BasketParams& p) {
    ModelNodes m(root, "basket", [] { return ObjectModels::Basket(); });
    Node& body = m["body"];
    // The body stands out along z by the landing radius while the root stays at the centre. With a
    // radius of 0.5, turning the root about y carries the basket round a circle of 0.5.
    body.localPosition = {0, 0, p.landing.radius};
    // The walls are added to the body, not to the root, so they move with the basket that is seen.
    AddCupColliders(body, 0.13f, 0.21f, 0.12f, 0.012f, Layers::Basket);

    auto& b = root.AddComponent<Basket>();
    b.point = &m["point"];
    b.obj = &body;
    b.basketType = p.basketType;
    b.line = p.line;
    b.delay = p.delay;
    SetLanding(b, p.landing);
    b.parts = &ObjectEffects::Add(body, ObjectEffects::Kind::Landing, "parts");
}

void BuildFinish(Node& root, const FinishParams& p) {
    ModelNodes m(root, "finish", [] { return ObjectModels::Finish(); });
    Node& cup = m["cup"];
    AddCupColliders(cup, 0.22f, 0.32f, 0.2f, 0.015f, Layers::Basket);

    auto& fin = root.AddComponent<Finish>();
    fin.point = &m["point"];
    fin.obj = &cup;
    // `obj` and `cupTR` are the same node, so a change made through one shows through the other.
    fin.cupTR = &cup;
    fin.arrowTR = &m["arrow"];
    // The values are copied into the component, so the finish does not depend on the params after
    // it is built.
    fin.percents.assign(p.percents.begin(), p.percents.end());
    fin.angles.assign(p.angles.begin(), p.angles.end());
    fin.cupDepthCoefficient = p.cupDepthCoefficient;
    SetLanding(fin, p.landing);
    // Index 0 is the grey of a star not yet earned and index 1 the gold; the loop below starts
    // every star on index 0, so the order matters.
    fin.starMaterials = {TemplateMaterials::Get("star", {0.55f, 0.55f, 0.6f, 1}),
                         TemplateMaterials::Get("star", {1, 0.82f, 0.2f, 1})};
    for (int i = 0; i < Finish::kStars; ++i) {
        // The model must have Finish::kStars nodes, named from star0 upwards, each with a
        // MeshRenderer, because the renderer is used at once.
        auto* mr = m["star" + std::to_string(i)].GetComponent<MeshRenderer>();
        mr->SetSharedMaterial(fin.starMaterials[0]);
        fin.stars.push_back({mr});
    }
    // The first angle goes with the first threshold, which ReadFinish requires to be 0, so the
    // arrow starts at the meter's zero.
    fin.arrowTR->localRotation = Quat::Euler(0, 0, p.angles[0]);
    fin.parts = &ObjectEffects::Add(cup, ObjectEffects::Kind::Finish, "parts");
    fin.starsParts = &ObjectEffects::Add(m["meter"], ObjectEffects::Kind::Stars, "starsParts");

    // A child of the root, 0.25 above it, so the line and its confetti move along with the finish.
    Node& lineNode = root.scene().CreateNode("finishLine", &root);
    lineNode.localPosition = {0, 0.25f, 0};
    auto& line = lineNode.AddComponent<FinishLine>();
    line.parts = &ObjectEffects::Add(lineNode, ObjectEffects::Kind::Confetti, "parts");
}

// Each template keeps its own copy of the params, including the threshold and angle lists of a
// finish, and builds from that copy every time it runs.
Template SpringTemplate(const SpringParams& p) {
    return {"spring", [p](Node& root) { BuildSpring(root, p); }};
}
Template SpringArrayTemplate(const SpringArrayParams& p) {
    return {"spring_array", [p](Node& root) { BuildSpringArray(root, p); }};
}
Template BasketTemplate(const BasketParams& p) {
    return {"basket", [p](Node& root) { BuildBasket(root, p); }};
}
Template FinishTemplate(const FinishParams& p) {
    return {"finish", [p](Node& root) { BuildFinish(root, p); }};
}

namespace {
// The "objects" list of a level file, in the order its messages name them.
constexpr LevelPieceKind kPlacedObjects[] = {
    LevelPieceRow<BasketParams, ReadBasket, BuildBasket>("Basket"),
    LevelPieceRow<SpringParams, ReadSpring, BuildSpring>("Spring"),
    LevelPieceRow<SpringArrayParams, ReadSpringArray, BuildSpringArray>("SpringArray"),
    LevelPieceRow<FinishParams, ReadFinish, BuildFinish>("Finish"),
};
}  // namespace

}  // namespace ObjectTemplates

// The rows live in static storage, so the span stays valid after the call. Their order shows in
// messages, so it is not free to change unnoticed.
std::span<const LevelPieceKind> LevelPieces::PlacedObjects() { return ObjectTemplates::kPlacedObjects; }
