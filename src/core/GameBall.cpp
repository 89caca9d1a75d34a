/*
 * Keeps a fruit's state in step with its layer, gravity and velocity, and its colour in step
 * across material, trail and particles. The controller calls ChangeBallState to launch and land a
 * ball; a spike hit calls it to remove one, then has the controller record the hit and play the
 * splash from the ball's position, mesh and gradient.
 */
#include "core/GameBall.h"

#include "cocktail/CoctailSetting.h"
#include "core/GameController.h"
#include "core/settings/Layers.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/TrailRenderer.h"
#include "platform/scene/Node.h"

void GameBall::Awake() { ChangeBallState(BallState::BallInBasket); }

void GameBall::ChangeBallState(BallState newState) {
    state = newState;
    // Cleared before the switch so that no speed carries over from the old state; the landing push
    // is set last for the same reason.
    if (rb) rb->velocity = Vec3::Zero();
    switch (newState) {
        case BallState::BallInFly: node().layer = Layers::BallInFly; break;
        case BallState::BallRemoved: node().layer = Layers::BallRemoved; break;
        case BallState::BallInBasket:
        case BallState::BallComplited: node().layer = Layers::BallInBasket; break;
    }
    // A flying ball is moved only by the controller.
    if (rb) rb->useGravity = newState != BallState::BallInFly;
    // An arrived ball drops forward into its basket.
    if (newState == BallState::BallComplited && rb) rb->velocity = Vec3(0, -0.2f, 0.2f);
}

void GameBall::OnCollisionEnter(const Collision& collision) {
    // The state changes before anything is reported, so a second spike contact returns here and
    // the removal counts once.
    if (state != BallState::BallInFly || collision.otherLayer != Layers::Spike) return;
    ChangeBallState(BallState::BallRemoved);
    if (GameController::instance) {
        GameController::instance->NoteRemoval(*this, collision.node);
        GameController::instance->RemoveBall(*this);
    }
    // The fruit vanishes where it was hit.
    if (rb) rb->isKinematic = true;
    if (meshRenderer) meshRenderer->SetEnabled(false);
}

void GameBall::SetColor(Color c) {
    if (meshRenderer) meshRenderer->material().SetColor("_Color", c);
    ColorGradient g;
    g.colorKeys = {{c, 0}, {c, 1}};
    if (trail) g.alphaKeys = trail->colorGradient.alphaKeys;
    else g.alphaKeys = {{1, 0}, {1, 1}};
    ballGradient = g;
    if (trail) trail->colorGradient = g;
}

void GameBall::GoRainbow(float f, const CoctailSetting& coctail) { SetColor(coctail.colorGradient.Evaluate(f)); }
