/*
 * Builds, animates and dismisses the glass with its ingredient icons. Enabling brews the selected
 * skin's cocktail and rebuilds the display from the CoctailController. From then on Update moves
 * the points and turns the glass, while tweens drive only scale and arrow alpha, so the two do not
 * fight. Hiding shrinks the points and the glass and leaves a routine to deactivate the node; a
 * rebuild cancels that routine first.
 */
#include "customize/CustomizeJuciyNode.h"

#include <cmath>

#include "cocktail/CoctailController.h"
#include "cocktail/JuceAnimation.h"
#include "common/RandomHelper.h"
#include "customize/CustomizeNode.h"
#include "platform/scene/Node.h"
#include "platform/time/Time.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UiTweens.h"
#include "ui/UIController.h"

void CustomizeJuciyNode::OnEnable() {
    ShowGlass(true);
    CoctailController* cc = CoctailController::instance;
    const CustomizeSkin* skin = customizeNode ? customizeNode->SelectedCoctailSkin() : nullptr;
    // The controller must be switched before SwitchCoctail, which reads the ingredients and the
    // glass contents from it and ignores its argument.
    if (cc && skin) cc->InitCoctailController(cc->GetIndex(skin->prefsIndex));
    SwitchCoctail(cc ? cc->coctailN : 0);
}

void CustomizeJuciyNode::OnDisable() {
    hideRoutine_ = 0;  // routines end with the node
    ShowGlass(false);
}

void CustomizeJuciyNode::ShowGlass(bool shown) {
    if (shakerTR) shakerTR->node().SetActive(shown);
}

void CustomizeJuciyNode::StopHiding() {
    if (hideRoutine_ != 0) StopRoutine(hideRoutine_);
    hideRoutine_ = 0;
}

void CustomizeJuciyNode::SwitchCoctail(int) {
    StopHiding();
    ShowGlass(true);
    CoctailController* cc = CoctailController::instance;
    UIController* ui = UIController::instance;
    if (ui) ui->ResetAllFruits();
    for (UIImage* arrow : arrowImg) {
        if (!arrow) continue;
        Tweens::Kill(arrow->node());
        // Arrows start transparent, so one whose point gets no ingredient stays invisible.
        arrow->color.a = 0;
    }
    if (cc) {
        // Each ingredient takes a free point at random; a missing point
        // leaves its ingredient out rather than taking another one.
        std::array<int, kPoints> pool{0, 1, 2, 3};
        int free = kPoints;
        for (int i = 0; i < int(cc->ingredientsID.size()) && free > 0; ++i) {
            const int pick = RandomHelper::SystemRandom(0, free);
            const int k = pool[size_t(pick)];
            // The last free entry fills the gap, so no point is drawn twice: picking 1 from 0, 1,
            // 2, 3 leaves 0, 3, 2. After four draws free is 0, and further ingredients are not
            // shown.
            pool[size_t(pick)] = pool[size_t(free - 1)];
            --free;
            Node* point = pointsTR[size_t(k)];
            if (!point) continue;
            Tweens::Kill(*point);
            const int kind = cc->ingredientsID[size_t(i)];
            if (ui && kind >= 0 && kind < int(ui->uiFruits.size()) && ui->uiFruits[size_t(kind)]) {
                Node& fruit = *ui->uiFruits[size_t(kind)];
                fruit.SetParent(point, false);
                fruit.localPosition = Vec3::Zero();
                fruit.SetActive(true);
            }
            const float delay = float(i) * 0.1f;
            point->localScale = Vec3::Zero();
            Tweens::Scale(*point, 1.0f, 1.0f).SetDelay(delay).SetEase(Ease::OutElastic);
            if (UIImage* arrow = arrowImg[size_t(k)]) UiTweens::Fade(*arrow, 1, 1).SetDelay(delay);
        }
    }
    for (float& offset : sinOffset) offset = RandomHelper::SystemRandom(1.0f, 2.0f);
    if (!shakerTR) return;
    if (cc) shakerTR->InitCoctail(cc->GetCoctail(), JuceAnimation::BlendMode::onlyJuice);
    Node& glass = shakerTR->node();
    Tweens::Kill(glass);
    glass.localScale = Vec3::Zero();
    Tweens::Scale(glass, 1.0f, 1.0f).SetEase(Ease::OutElastic, 0.5f, 0.5f);
}

void CustomizeJuciyNode::Hide() {
    for (UIImage* arrow : arrowImg) {
        if (!arrow) continue;
        Tweens::Kill(arrow->node());
        UiTweens::Fade(*arrow, 0, 0.5f);
    }
    for (int k = 0; k < kPoints; ++k) {
        Node* point = pointsTR[size_t(k)];
        if (!point) continue;
        Tweens::Kill(*point);
        // Hiding may interrupt the pop-in, so the shrink is made to start from full size.
        point->localScale = Vec3::One();
        Tweens::Scale(*point, 0.5f, 0.5f).SetDelay(float(k) * 0.1f).SetEase(Ease::OutCirc);
    }
    if (shakerTR) {
        Node& glass = shakerTR->node();
        Tweens::Kill(glass);
        glass.localScale = Vec3::One();
        Tweens::Scale(glass, 0.6f, 0.3f).SetEase(Ease::OutCirc);
    }
    // A second Hide restarts the wait instead of leaving two routines, the earlier of which would
    // deactivate the node too soon.
    StopHiding();
    hideRoutine_ = StartRoutine(HideRoutine());
}

Routine CustomizeJuciyNode::HideRoutine() {
    // Point 3 starts shrinking after 0.3 s and takes 0.5 s, which makes up the 0.8 s waited here.
    co_await WaitSeconds{kHideSeconds};
    hideRoutine_ = 0;
    node().SetActive(false);
}

void CustomizeJuciyNode::Update() {
    sin += Time::deltaTime();
    for (int k = 0; k < kPoints; ++k) {
        Node* point = pointsTR[size_t(k)];
        if (!point) continue;
        // Computed from the fixed base rather than the last position, so the bob cannot drift and
        // stays within 10 units of it.
        point->localPosition = kPointPositions[size_t(k)] + Vec3{0, std::sin(sin * sinOffset[size_t(k)]) * kBob, 0};
    }
    if (shakerTR) shakerTR->node().SetEulerAngles({kTilt, std::sin(sin * sinOffset[0]) * kSway, 0});
}
