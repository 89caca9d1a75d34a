#include "objects/Basket.h"

#include <cmath>

#include "common/Mathf.h"
#include "core/settings/GameSettings.h"
#include "core/settings/GenericExtentions.h"
#include "objects/ObjectTweens.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/Node.h"

void Basket::SetupBasket() {
    PlaceOnLane();
    ResetObj();
}

void Basket::SetupBasket(BasketType kind) {
    basketType = kind;
    PlaceOnLane();
}

void Basket::PlaceOnLane() {
    if (basketType == BasketType::StaticHorizontal) point->localPosition = {LaneX(width, line), 0, 0};
}

void Basket::ResetObj() {
    sin = 0;
    curDelay = delay;
}

void Basket::UPD(float delta) {
    // Start delay: nothing else, not even the size restore, runs meanwhile.
    if (curDelay > 0) {
        curDelay -= delta;
        return;
    }
    // Phase and motion of the landing node.
    sin += GameSettings::BasketMoveSpeed * delta;
    switch (basketType) {
        case BasketType::MoveHorizontal:
            point->localPosition = {GenericExtentions::LerpFloatSin(-width, width, std::sin(sin)), 0, 0};
            break;
        case BasketType::MoveRadialHorizontal: {
            // The phase goes through degrees on its way; the net angle is `sin`.
            const float r = sin * Mathf::Rad2Deg * Mathf::Deg2Rad;
            point->localPosition = {width * std::sin(r), 0, width * std::cos(r)};
            break;
        }
        case BasketType::StaticHorizontal:
            break;
    }
    // Size restore once the countdown falls within this frame.
    if (sizeUpDelay > 0 && sizeUpDelay < delta) {
        ObjectTweens::Kill(*obj, true);
        ObjectTweens::ScaleTo(*obj, Vec3::One(), 1.0f);
        sizeUpDelay = -1;
    } else {
        sizeUpDelay -= delta;
    }
}

void Basket::PlayParts() {
    if (parts) parts->Play();
    // Each landing completes the previous punch and grows from there; the
    // restore after the last landing brings the body back to scale 1.
    ObjectTweens::Kill(*obj, true);
    ObjectTweens::ScaleTo(*obj, obj->localScale * 1.003f, 1.0f);
    sizeUpDelay = 0.12f;
}
