#include "ui/HandHint.h"

#include <cmath>

#include "core/settings/GameSettings.h"
#include "platform/scene/Node.h"
#include "platform/time/Time.h"
#include "platform/tween/Ease.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UiBuild.h"
#include "ui/BesidePlate.h"
#include "ui/TutorialLevels.h"

namespace {
constexpr float kHandSize = 170;  // canvas units, square
constexpr float kRingSize = 90;
constexpr float kRingAlpha = 0.55f;
// The fingertip rests just right of the plate's right end, a little below
// its middle, so the hand hangs beside the plate and not over its words.
constexpr Vec2 kBesidePlate{34, -12};
}  // namespace

float HandHint::Press(float t, float hold) {
    t = std::fmod(t, Cycle(hold));
    if (t < 0) t += Cycle(hold);
    if (t < kRest) return 0;
    t -= kRest;
    if (t < kDown) return EvaluateEase(Ease::OutQuad, t / kDown);
    t -= kDown;
    if (t < hold) return 1;
    t -= hold;
    return 1 - EvaluateEase(Ease::InOutQuad, t / kLift);
}

void HandHint::Update() {
    if (!hand) return;
    // Hidden with the plate, so the hand never points at nothing.
    const bool shown = !plate || plate->activeSelf();
    if (hand->node().activeSelf() != shown) hand->node().SetActive(shown);
    if (ring && ring->node().activeSelf() != shown) ring->node().SetActive(shown);
    if (!shown) return;
    // The control variant may arrive with a late tuning: read every frame.
    const float hold = GameSettings::tapToShoot ? kTapHold : kHold;
    time_ = std::fmod(time_ + Time::deltaTime(), Cycle(hold));
    const float sinceDown = time_ - kRest - kDown;
    Pose(Press(time_, hold), sinceDown > 0 && sinceDown < hold ? sinceDown / hold : 0);
}

void HandHint::Pose(float press, float held) {
    Node& n = hand->node();
    n.localPosition = {0, -kDepth * press, 0};
    n.localScale = {1 - kSqueeze * 0.5f * press, 1 - kSqueeze * press, 1};
    if (!ring) return;
    // The ring spreads while the finger stays down and fades as it lifts.
    ring->node().localScale = Vec3::One() * (0.5f + 0.6f * held);
    ring->SetAlpha(kRingAlpha * press * (1 - 0.6f * held));
}

HandHint* HandHint::Build(Node& canvasRoot) {
    if (!TutorialLevels::Current()) return nullptr;
    Node* plateNode = canvasRoot.Find("cue");
    UIRect* plate = plateNode ? plateNode->GetComponent<UIRect>() : nullptr;
    if (!plate || !plateNode->parent()) return nullptr;

    // A sibling of the plate, drawn just after it.
    UIRect& holder = UiBuild::CreateRect(*plateNode->parent(), "handHint", {}, {kHandSize, kHandSize});
    holder.node().SetSiblingIndex(plateNode->GetSiblingIndex() + 1);
    BesidePlate& beside = holder.node().AddComponent<BesidePlate>();
    beside.plate = plate;
    beside.point = {1, 0.5f};
    beside.offset = kBesidePlate;
    HandHint& hint = holder.node().AddComponent<HandHint>();
    hint.plate = plateNode;

    UIRect& ringRect = UiBuild::CreateRect(holder.node(), "ring", {}, {kRingSize, kRingSize});
    UIImage& ring = ringRect.node().AddComponent<UIImage>();
    ring.sprite = "circle";
    ring.color = Color(1, 1, 1, 0);
    ring.raycastTarget = false;
    hint.ring = &ring;

    // The hand's pivot is its fingertip, so it squeezes towards the point it presses.
    UIRect& handRect = UiBuild::CreateRect(holder.node(), "hand", {}, {kHandSize, kHandSize});
    handRect.SetPivot({(kFingertip.x + 1) * 0.5f, (kFingertip.y + 1) * 0.5f});
    handRect.SetAnchoredPosition({});
    UIImage& image = handRect.node().AddComponent<UIImage>();
    image.sprite = "hand";
    image.color = Color::White();
    image.raycastTarget = false;  // the play control under it keeps every touch
    hint.hand = &handRect;
    return &hint;
}

// ---- The sprite ------------------------------------------------------------------

namespace {
using Sdf::Shape;
using V = Vec2;

// A hand seen from its back, index finger up, the other fingers curled into
// knuckles along the palm's top, the thumb out to the left.
float Hand(V p) {
    float d = Sdf::Segment(p, {-0.1f, 0.0f}, {-0.1f, 0.64f}, 0.16f);                  // index finger
    d = Sdf::Union(d, Sdf::Box(p, {0.12f, -0.34f}, {0.38f, 0.33f}, 0.22f));            // palm
    d = Sdf::Union(d, Sdf::Circle(p, {0.13f, -0.02f}, 0.14f));                         // knuckles
    d = Sdf::Union(d, Sdf::Circle(p, {0.33f, -0.06f}, 0.13f));
    d = Sdf::Union(d, Sdf::Circle(p, {0.5f, -0.14f}, 0.11f));
    return Sdf::Union(d, Sdf::Segment(p, {-0.2f, -0.38f}, {-0.46f, -0.08f}, 0.13f));  // thumb
}
float Cuff(V p) { return Sdf::Box(p, {0.12f, -0.77f}, {0.33f, 0.11f}, 0.05f); }
// Thin lines between the knuckles and along the thumb.
float Creases(V p) {
    float d = Sdf::Segment(p, {0.24f, -0.08f}, {0.24f, -0.22f}, 0.018f);
    d = Sdf::Union(d, Sdf::Segment(p, {0.43f, -0.13f}, {0.43f, -0.26f}, 0.018f));
    return Sdf::Union(d, Sdf::Segment(p, {-0.02f, -0.08f}, {0.03f, -0.24f}, 0.018f));
}
}  // namespace

SpriteData HandHint::Sprite(int size) {
    const Color outline(0.12f, 0.09f, 0.22f);
    Shape outlined = [](V p) { return Sdf::Union(Hand(p), Cuff(p)) - 0.07f; };
    SpriteData s;
    s.image = SpriteRaster::Render(size, size,
                                   {SpriteLayer::Fill(outlined, outline),
                                    SpriteLayer::Gradient(Hand, Color::White(), Color(0.88f, 0.86f, 0.95f)),
                                    SpriteLayer::Fill(Creases, Color(0.62f, 0.58f, 0.72f)),
                                    SpriteLayer::Gradient(Cuff, Color(1, 0.5f, 0.6f), Color(0.92f, 0.34f, 0.46f))});
    return s;
}
