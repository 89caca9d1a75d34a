// Ball flight: the per-frame pass over flying balls, legs, arrivals,
// destruction and the preview arcs.
#include <array>
#include <cstring>

#include "core/CameraController.h"
#include "core/GameBall.h"
#include "core/GameController.h"
#include "core/GameEventReport.h"
#include "core/settings/GameSounds.h"
#include "objects/Finish.h"
#include "objects/GameObj.h"
#include "objects/SpringArray.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/Node.h"
#include "platform/tween/Tweens.h"

inline Vec3 GameController::TargetPositionOf(const Node& node, uint8_t& slot) {
    if (slot < targetCacheCount_ && targetCache_[slot].node == &node) [[likely]]
        return targetCache_[slot].position;
    return SearchTargetPosition(node, slot);
}

// Moves every flying ball; true while any ball of the tile flies or waits.
bool GameController::BallPass() {
    bool busy = false;
    targetCacheCount_ = 0;
    for (size_t i = 0; i < gameBalls.size(); ++i) {
        GameBall& ball = *gameBalls[i];
        if (ball.state == GameBall::BallState::BallInFly) {
            const BallTrajectory& leg = ball.ballTrajectory;
            ball.flyTime += delta * leg.flySpeed;
            start = leg.startPoint;
            // The target may move: its landing node is followed.
            end = TargetPositionOf(*leg.pointTR, ball.targetSlot) + leg.endPointAdd;
            if (ball.flyTime >= 1) {
                BallFlyCompleted(int(i));
            } else {
                const float t = ball.flyTime;
                const int frame = ball.legFrames;
                if (ball.legFrames < UINT16_MAX) ++ball.legFrames;
                ball.node().SetPosition(FlightMath::SampleParabolaWith(
                    start, end, leg.flyHeight, t, [&] { return flightSines_.Of(leg.flyTargetIndex, frame, t); }));
            }
            busy = true;
        } else if (ball.state == GameBall::BallState::BallInBasket) {
            busy = true;
        }
    }
    return busy;
}

Vec3 GameController::SearchTargetPosition(const Node& node, uint8_t& slot) {
    for (int i = 0; i < targetCacheCount_; ++i) {
        if (targetCache_[size_t(i)].node == &node) {
            slot = uint8_t(i);
            return targetCache_[size_t(i)].position;
        }
    }
    const Vec3 p = node.Position();
    if (targetCacheCount_ < int(targetCache_.size())) {
        slot = uint8_t(targetCacheCount_);
        targetCache_[size_t(targetCacheCount_++)] = {&node, p};
    }
    return p;
}

void GameController::SetupBall(int i, bool nextTarget) {
    GameBall& ball = *gameBalls[size_t(i)];
    // The leg runs from object k of the chain to the next: from the tile's
    // first object, or on from the one the last leg reached.
    ball.ChangeBallState(GameBall::BallState::BallInFly);
    const int k = nextTarget ? ball.ballTrajectory.flyTargetIndex + 1 : 0;
    GameObj& from = *curGameObjs[size_t(k)];
    GameObj& target = *curGameObjs[size_t(k + 1)];
    // Where it starts, where on the target it lands, how fast and how high.
    // The speed is measured between the two landing nodes, whatever the
    // ball's actual start.
    // Nothing moves while the leg is measured, so the nodes' shared
    // ancestors are compared once.
    Vec3 startPos, endPointAdd;
    float flySpeed, flyHeight;
    {
        Node::FrozenScope frozen;
        startPos = ball.node().Position();
        endPointAdd = CalculatePoint(target, ball.radius);
        flySpeed = CalculateSpeed(from.point->Position(), target.point->Position());
        flyHeight = CalculateHeight(startPos, target.obj->Position() + endPointAdd);
    }
    // The leg replaces the last one.
    ball.flyTime = 0;
    ball.legFrames = 0;
    ball.ballTrajectory = BallTrajectory{k, startPos, endPointAdd, flySpeed, flyHeight, target.point, target.obj};
    // The array hands on its current pad only after this leg took it.
    if (target.type == GameObj::ObjectType::SpringArray) static_cast<SpringArray&>(target).NextSpring();
}

void GameController::BallFlyCompleted(int i) {
    GameBall& ball = *gameBalls[size_t(i)];
    const int k = ball.ballTrajectory.flyTargetIndex;
    GameObj& target = *curGameObjs[size_t(k + 1)];
    target.PlayParts();
    if (k < int(curGameObjs.size()) - 2) {
        // Bounce on: from exactly the end of the arc to the next object.
        ball.node().SetPosition(SampleParabola(start, end, ball.ballTrajectory.flyHeight, 1));
        Vibrate(HapticsService::ImpactType::Light, false);
        ScaleSpring(*ball.ballTrajectory.pointTR);
        PlayParts(jumpParts, target.point->Rotation(), target.point->Position(), ball.ballGradient);
        ReportBall(GameEvent::Kind::Bounce, ball.index, GameEventReport::PieceIndex(&target.node()));
        SetupBall(i, true);
        return;
    }
    // Landed in the tile's last object.
    ball.ChangeBallState(GameBall::BallState::BallComplited);
    if (target.type == GameObj::ObjectType::Finish) {
        static_cast<Finish&>(target).ballInBasket += 1;
        // Every ball counts, even when no text slot is free; the mixer's
        // voice cap keeps a stream of them from piling up.
        GameSounds::Play(SoundId::FinishPlusOne);
        const int slot = textPool.PutText("+1", gameTime, 1, ball.node().Position(), Color::White(), 1);
        if (slot >= 0) StartRoutine(textPool.Colorfy(slot));  // -1: every slot busy, nothing shown
    }
    Vibrate(HapticsService::ImpactType::Light, false);
    ReportBall(GameEvent::Kind::Land, ball.index, GameEventReport::PieceIndex(&target.node()));
}

void GameController::RemoveBall(GameBall& ball) {
    flawless = false;
    SetPartsMesh(splashParts, ball.mesh);
    PlayParts(splashParts, ball.node().Rotation(), ball.node().Position(), ball.ballGradient);
    HapticsService::Current().Notification(HapticsService::NotificationType::Error);
    if (cameraController) cameraController->CameraShakeBack();
}

void GameController::ScaleSpring(Node& obj) {
    Tweens::Kill(obj);
    obj.localScale = Vec3(1.1f, 0.9f, 1.1f);
    Tweens::Scale(obj, Vec3::One(), 1).SetEase(Ease::OutElastic, 0.5f, 0.5f);
}

void GameController::PlayParts(ParticleSystem* parts, Quat rotation, Vec3 position, const ColorGradient& gradient) {
    if (!parts) return;
    Node& n = parts->node();
    n.SetPosition(position);
    n.SetRotation(rotation);
    parts->SetStartColorFromGradient(gradient);
    parts->Play();
}

void GameController::SetPartsMesh(ParticleSystem* /*parts*/, const std::shared_ptr<Mesh>& mesh) {
    // Always the mesh effect, whatever effect is named.
    if (splashMeshParts) splashMeshParts->mesh = mesh;
}

namespace {
bool SameBits(Vec3 a, Vec3 b) { return std::memcmp(&a, &b, sizeof(Vec3)) == 0; }

// Every preview arc is sampled at the same t values: they and their sines
// are worked out once.
struct PreviewSteps {
    std::array<float, GameController::kLinePoints> t, sine;
};

const PreviewSteps& Steps() {
    static const PreviewSteps steps = [] {
        PreviewSteps s{};
        for (int j = 0; j < GameController::kLinePoints; ++j) {
            s.t[size_t(j)] = float(j) / float(GameController::kLinePoints - 1);
            s.sine[size_t(j)] = FlightMath::ArcSine(s.t[size_t(j)]);
        }
        return s;
    }();
    return steps;
}
}  // namespace

void GameController::CheckTrajectoryLines() {
    const Vec3 lift(0, 0.05f, 0);
    if (drawnArcs_.size() != trajectoryLines.size()) drawnArcs_.assign(trajectoryLines.size(), ArcEnds{});
    // Only lines change below, no node: the landing nodes' shared ancestors
    // are checked once for all arcs.
    Node::FrozenScope frozen;
    for (size_t i = 0; i < trajectoryLines.size(); ++i) {
        LineRenderer* line = trajectoryLines[i];
        const bool show = i + 1 < curGameObjs.size();
        if (show) {
            const Vec3 a = curGameObjs[i]->point->Position();
            const Vec3 b = curGameObjs[i + 1]->point->Position();
            ArcEnds& drawn = drawnArcs_[i];
            // The points are a function of the two ends alone.
            const bool unchanged = drawn.line == line && SameBits(drawn.a, a) && SameBits(drawn.b, b) &&
                                   line->positionCount() == kLinePoints;
            if (!unchanged) {
                const float h = CalculateHeight(a, b);
                const PreviewSteps& steps = Steps();
                const FlightMath::Arc arc = FlightMath::ArcBetween(a + lift, b + lift);
                if (line->positionCount() != kLinePoints) line->SetPositionCount(kLinePoints);
                for (size_t j = 0; j < size_t(kLinePoints); ++j)
                    line->SetPosition(int(j), FlightMath::PointOn(arc, h, steps.t[j], [&] { return steps.sine[j]; }));
                drawn = {line, a, b};
            }
        }
        if (line->enabled() != show) line->SetEnabled(show);
    }
}
