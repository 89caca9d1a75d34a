/*
 * Works out which hazard kinds a level holds, drops those the save already lists, and shows a line
 * for each one left. The kinds travel as a bit mask: Build fills pending, ShowNext takes one bit
 * at a time out of it, and Update runs the clock and adds the bit to the save once the line has
 * been up long enough.
 */
#include "ui/HazardWarning.h"

#include <vector>

#include "core/settings/GameSettings.h"
#include "core/settings/PrefKeys.h"
#include "objects/Gates.h"
#include "objects/Mover.h"
#include "objects/Rotator.h"
#include "objects/SinRotator.h"
#include "objects/Spring.h"
#include "objects/Wall.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/Node.h"
#include "platform/time/Time.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UIText.h"
#include "platform/ui/UiBuild.h"
#include "ui/BesidePlate.h"

namespace {
constexpr Vec2 kPlateSize{680, 86};
// Under the hint plate, between it and the start screen's buttons, where no
// basket shows at the start; further down when the pressing hand hangs
// beside the plate.
constexpr float kGap = 26;
constexpr float kHandRoom = 120;
constexpr float kFontSize = 50;
constexpr Color kPlateColor(0.1f, 0.08f, 0.2f, 0.88f);
constexpr Color kTextColor(1, 0.84f, 0.3f);
constexpr float kReadableAlpha = 0.5f;

template <class T>
bool Holds(const Node& level) {
    return level.GetComponentInChildren<T>(true) != nullptr;
}

bool HoldsSpikes(const Node& level) {
    // The remote switch turns every spike off.
    if (!GameSettings::spikesInGame) return false;
    // A Spring may or may not be a spike, so finding the component is not enough and the flag
    // decides.
    std::vector<Spring*> springs;
    level.GetComponentsInChildren(springs, true);
    for (const Spring* s : springs)
        if (s->isSpike) return true;
    return false;
}
}  // namespace

const char* HazardWarning::WarningText(Hazard hazard) {
    switch (hazard) {
        case Hazard::SpinningBars: return "WATCH OUT: SPINNING BARS!";
        case Hazard::Spikes: return "WATCH OUT: SPIKES!";
        case Hazard::Walls: return "WATCH OUT: RISING WALLS!";
        case Hazard::Gates: return "WATCH OUT: CLOSING GATES!";
        case Hazard::Blocks: return "WATCH OUT: SLIDING BLOCKS!";
    }
    return "";
}

// The two rotator types share one bit. A level with a SinRotator and a Wall gives 1 | 4 = 5.
int HazardWarning::HazardsIn(const Node& level) {
    int kinds = 0;
    if (Holds<Rotator>(level) || Holds<SinRotator>(level)) kinds |= Bit(Hazard::SpinningBars);
    if (HoldsSpikes(level)) kinds |= Bit(Hazard::Spikes);
    if (Holds<Wall>(level)) kinds |= Bit(Hazard::Walls);
    if (Holds<Gates>(level)) kinds |= Bit(Hazard::Gates);
    if (Holds<Mover>(level)) kinds |= Bit(Hazard::Blocks);
    return kinds;
}

void HazardWarning::Update() {
    if (current_ < 0 && !pending) return;  // every line has been shown
    // With nothing on show this takes the first pending kind, and after a full turn the next. When
    // none is left, ShowNext hides the plate and sets current_ to -1, so later frames leave at the
    // test above.
    if (current_ < 0 || shownFor_ >= kShowSeconds) {
        if (!ShowNext()) return;
    }
    // The clock runs only while the line can be read: not while the start
    // screen is faded out under the customise screen.
    if (label && label->EffectiveAlpha() < kReadableAlpha) return;
    shownFor_ += Time::deltaTime();
    // Saved once per line, after one second of its three; a line cut off earlier stays unsaved and
    // can show again. ORing into the mask just read keeps the bits of the other kinds.
    if (!counted_ && shownFor_ >= kReadSeconds) {
        counted_ = true;
        Prefs::SetInt(PrefKeys::hazardsWarned, Prefs::GetInt(PrefKeys::hazardsWarned, 0) | (1 << current_));
    }
}

bool HazardWarning::ShowNext() {
    current_ = -1;
    // The lowest set bit wins: with pending 5, kind 0 shows and leaves 4, then kind 2 shows and
    // leaves 0.
    for (int k = 0; k < kHazardCount && current_ < 0; ++k)
        if (pending & (1 << k)) current_ = k;
    if (plate) plate->SetActive(current_ >= 0);
    if (current_ < 0) return false;
    pending &= ~(1 << current_);
    shownFor_ = 0;
    counted_ = false;
    if (label) label->text = WarningText(Hazard(current_));
    if (plate) {
        // Reset for each line, so that the tween to full size has something to grow from.
        plate->localScale = Vec3::One() * 0.8f;
        Tweens::Scale(*plate, 1.0f, 0.4f).SetEase(Ease::OutBack);
    }
    return true;
}

HazardWarning* HazardWarning::Build(Node& canvasRoot, const Node* level) {
    if (!level) return nullptr;
    // With hazards 5 and a saved mask of 1, 5 & ~1 leaves 4, just the walls.
    const int fresh = HazardsIn(*level) & ~Prefs::GetInt(PrefKeys::hazardsWarned, 0);
    Node* cueNode = canvasRoot.Find("cue");
    UIRect* cue = cueNode ? cueNode->GetComponent<UIRect>() : nullptr;
    if (!fresh || !cue || !cueNode->parent()) return nullptr;

    // A sibling of the hint plate, drawn over it, centred under it.
    UIRect& holder = UiBuild::CreateRect(*cueNode->parent(), "hazardWarning", {}, kPlateSize);
    holder.node().SetSiblingIndex(cueNode->GetSiblingIndex() + 1);
    BesidePlate& beside = holder.node().AddComponent<BesidePlate>();
    beside.plate = cue;
    beside.point = {0.5f, 0};
    const bool hand = cueNode->parent()->Find("handHint") != nullptr;
    // Half the plate's height is 43, so the offset is -(26 + 43) = -69, or -189 with the hand. The
    // hand is found by name, so it must be built before this runs.
    beside.offset = {0, -(kGap + kPlateSize.y * 0.5f + (hand ? kHandRoom : 0))};
    HazardWarning& warning = holder.node().AddComponent<HazardWarning>();
    warning.pending = fresh;

    // The component sits on the holder and just this child is hidden, so Update stays on an active
    // node and can bring the plate up.
    UIRect& plate = UiBuild::CreateStretchedRect(holder.node(), "plate");
    UIImage& back = plate.node().AddComponent<UIImage>();
    back.sprite = "panel";
    back.color = kPlateColor;
    back.raycastTarget = false;  // the play control under it keeps every touch
    UIRect& text = UiBuild::CreateStretchedRect(plate.node(), "label");
    UIText& label = text.node().AddComponent<UIText>();
    label.fontSize = kFontSize;
    label.color = kTextColor;
    label.wrap = false;
    warning.plate = &plate.node();
    warning.label = &label;
    plate.node().SetActive(false);
    return &warning;
}
