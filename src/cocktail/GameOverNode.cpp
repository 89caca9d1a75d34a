/*
 * Runs the end-of-level blend display from two progress snapshots. SetFruits turns them into fill
 * fractions, current and goal, one pair per slot. ShakerInit turns the same pairs into ball
 * counts, so it has to come after SetFruits and before a DecreaseFruit overwrites a current value.
 * IncreaseFruit pops a slot, throws its balls and hands the slot to UPD through increasingN; UPD
 * then moves the bar until DecreaseFruit sets it to its goal.
 */
#include "cocktail/GameOverNode.h"

#include <algorithm>
#include <cmath>

#include "cocktail/CoctailController.h"
#include "cocktail/CoctailSetting.h"
#include "cocktail/JuceAnimation.h"
#include "common/Mathf.h"
#include "common/RandomHelper.h"
#include "core/settings/LevelsSettings.h"
#include "platform/scene/Node.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIRect.h"

namespace {
constexpr float kBarHeight = 24;

// Balls for a fill: a fill beyond the target (a damaged save) never puts
// more than a whole share in the blender.
int BallsFor(float fill, int per) { return int(std::clamp(fill, 0.0f, 1.0f) * float(per)); }

const CoctailSetting& ActiveCoctail() {
    // Static because a reference to it is returned; a local would be gone by then.
    static const CoctailSetting none;
    const CoctailController* cc = CoctailController::instance;
    if (!cc || cc->GetMaxCoctails() == 0) return none;
    return cc->GetCoctail();
}
}  // namespace

void GameOverNode::Show(const CoctailSnapshot& before, const CoctailSnapshot& after) {
    before_ = before;
    after_ = after;
    haveSnapshots_ = true;
    // Shown again after its first layout: lay out the new progress now.
    if (laidOut_) SetFruits();
    node().SetActive(true);
}

void GameOverNode::Start() {
    // The first Show() leaves the layout to this call; laidOut_ avoids restarting the scale-ins
    // when SetFruits has already run.
    if (!laidOut_) SetFruits();
}

void GameOverNode::TakeSnapshots() {
    // haveSnapshots_ stays false on this path, so another SetFruits without Show() reads the
    // controller again.
    if (haveSnapshots_ || !CoctailController::instance) return;
    before_ = CoctailSnapshot::Stored(*CoctailController::instance);
    after_ = CoctailSnapshot::Settled(*CoctailController::instance);
}

void GameOverNode::SetFruits() {
    TakeSnapshots();
    laidOut_ = true;
    const int k = IngredientCount();
    for (int i = 0; i < kSlots; ++i) {
        Node* slot = fruitsNode[size_t(i)].nodeTR;
        if (!slot) continue;
        if (i < k) SetupFruit(i, after_.ingredientsID[size_t(i)]);
        else slot->SetActive(false);
        // Hidden slots get their (invisible) scale-in too.
        slot->localScale = Vec3::Zero();
        Tweens::Scale(*slot, 1, 1).SetEase(Ease::OutElastic, 1, 1).SetDelay(float(i) * 0.1f);
    }
    for (float& f : sinOffset) f = RandomHelper::SystemRandom(1.0f, 2.0f);
}

void GameOverNode::SetupFruit(int i, int fruitIndex) {
    GOFruitsNode& s = fruitsNode[size_t(i)];
    s.nodeTR->SetActive(true);
    if (s.fill && levelsSettings && fruitIndex >= 0 && fruitIndex < int(levelsSettings->balls.size()))
        s.fill->color = levelsSettings->balls[size_t(fruitIndex)].barColor;
    curProgressFillAmmount[size_t(i)] = before_.Fill(i);
    progressFillAmmount[size_t(i)] = after_.Fill(i);
    // Tested on the old fill: an ingredient finished in this level still starts with its icon, and
    // UpdateBar swaps it for the check mark once the bar arrives.
    if (curProgressFillAmmount[size_t(i)] < 1) {
        if (Node* icon = getFruit ? getFruit(fruitIndex) : nullptr) {
            icon->SetParent(s.fruitTR);
            icon->localPosition = Vec3::Zero();
            icon->SetActive(true);
        }
        if (s.check) s.check->SetEnabled(false);
    }
    UpdateBar(i);
}

void GameOverNode::UpdateBar(int i) {
    GOFruitsNode& s = fruitsNode[size_t(i)];
    const float cur = curProgressFillAmmount[size_t(i)];
    const float goal = progressFillAmmount[size_t(i)];
    if (cur >= 1) {
        if (s.fruitTR) s.fruitTR->SetActive(false);
        if (s.check) s.check->SetEnabled(true);
    }
    // With the default range of 24 to 157, a fill of 0.5 gives 90.5; a goal of 0 gives width 0
    // instead of 24.
    SetBarWidth(i, goal <= 0 ? 0 : Mathf::Lerp(fruitFillMinMax.x, fruitFillMinMax.y, cur));
}

void GameOverNode::SetBarWidth(int i, float width) {
    UIImage* fill = fruitsNode[size_t(i)].fill;
    if (!fill) return;
    if (UIRect* r = fill->node().GetComponent<UIRect>()) r->SetSize({width, kBarHeight});
}

void GameOverNode::ShakerInit() {
    const int k = IngredientCount();
    // No ingredients: nothing to load or throw.
    const int per = k > 0 ? maxCoctailBalls / k : 0;
    std::vector<int> before(size_t(k), 0);
    fruitsAddtional.assign(size_t(k), 0);
    for (int i = 0; i < k; ++i) {
        before[size_t(i)] = BallsFor(curProgressFillAmmount[size_t(i)], per);
        // Both totals are truncated before subtracting, so loaded and thrown balls add up to the
        // final count. Three ingredients get 24 / 3 = 8 each: a fill going from 0.5 to 0.8 loads
        // 4, ends at 6 and throws 2.
        fruitsAddtional[size_t(i)] = std::max(0, BallsFor(progressFillAmmount[size_t(i)], per) - before[size_t(i)]);
    }
    if (!shakerTR) return;
    Node& blender = shakerTR->node();
    blender.SetActive(true);
    shakerTR->InitCoctail(ActiveCoctail(), JuceAnimation::BlendMode::withBalls, std::move(before));
    Tweens::Kill(blender);
    const Vec3 s = blender.localScale;
    blender.localScale = s * 0.6f;
    Tweens::Scale(blender, s, 1).SetEase(Ease::OutElastic, 0.5f, 0.5f);
}

void GameOverNode::IncreaseFruit(int i) {
    if (i < 0 || i >= kSlots) return;
    if (Node* slot = fruitsNode[size_t(i)].nodeTR) {
        Tweens::Complete(*slot);
        slot->localScale = Vec3::One();
        // The bar starts moving only after this 0.4 s pop. HoldSeconds then leaves it 0.3 s if the
        // ingredient is now complete, 1.1 s if not.
        Tweens::Scale(*slot, 1.15f, 0.4f).SetEase(Ease::OutElastic, 1, 1).OnComplete([this, i] { increasingN = i; });
    }
    if (shakerTR && i < int(fruitsAddtional.size())) shakerTR->ThrowFruits(i, fruitsAddtional[size_t(i)]);
}

void GameOverNode::DecreaseFruit(int i) {
    if (i < 0 || i >= kSlots) return;
    // Nothing is drawn here: UPD redraws the slot on its next call while increasingN still names
    // it.
    curProgressFillAmmount[size_t(i)] = progressFillAmmount[size_t(i)];
    if (Node* slot = fruitsNode[size_t(i)].nodeTR) {
        Tweens::Complete(*slot);
        Tweens::Scale(*slot, 1, 0.4f).SetEase(Ease::OutElastic, 1, 1);
    }
}

void GameOverNode::ScaleDownSlots() {
    for (GOFruitsNode& s : fruitsNode) {
        if (!s.nodeTR) continue;
        Tweens::Kill(*s.nodeTR);
        s.nodeTR->localScale = Vec3::One();
        Tweens::Scale(*s.nodeTR, 0.6f, 1).SetEase(Ease::OutCirc);
    }
}

void GameOverNode::HideSlots() {
    for (GOFruitsNode& s : fruitsNode)
        if (s.nodeTR) s.nodeTR->SetActive(false);
}

void GameOverNode::ScaleJuice() {
    if (!shakerTR) return;
    Node& blender = shakerTR->node();
    Tweens::LocalMoveY(blender, -700, 0.5f);
    Tweens::Scale(blender, 2400, 0.5f);
}

void GameOverNode::JuiceTheBalls() {
    if (!shakerTR) return;
    shakerTR->JuiceTheBalls();
    // The delay equals the wait JuceAnimation makes before starting the motor.
    Tweens::ShakePosition(shakerTR->node(), 4, 7, 15, 90, false, true).SetDelay(0.3f);
}

void GameOverNode::UPD(float delta) {
    sin += delta;
    for (int i = 0; i < kSlots; ++i)
        if (Node* icon = fruitsNode[size_t(i)].fruitTR)
            icon->localPosition = {0, std::sin(sin * sinOffset[size_t(i)]) * 5 + 20, -50};
    if (increasingN < 0 || increasingN >= kSlots) return;
    const size_t n = size_t(increasingN);
    float& cur = curProgressFillAmmount[n];
    const float goal = progressFillAmmount[n];
    // Closing 9% of the gap per call only approaches the goal; the linear step below carries the
    // bar over it, so a goal of 1 does reach 1 and brings up the check mark. From 0.5 towards 1
    // with delta 0.02, the first call gives 0.545 + 0.0006.
    cur += (goal - cur) * 0.09f;
    if (cur < goal) cur += delta * 0.03f;
    UpdateBar(increasingN);
    SetBarWidth(increasingN, Mathf::Lerp(fruitFillMinMax.x, fruitFillMinMax.y, cur));
}
