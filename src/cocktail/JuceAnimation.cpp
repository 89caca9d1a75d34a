#include "cocktail/JuceAnimation.h"

#include <utility>

#include "cocktail/CoctailController.h"
#include "cocktail/CoctailSetting.h"
#include "common/RandomHelper.h"
#include "core/settings/GameSounds.h"
#include "core/settings/LevelsSettings.h"
#include "platform/random/Random.h"
#include "platform/render/Material.h"
#include "platform/render/MaterialTweens.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Layers.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/tween/Tweens.h"

namespace {
// Where balls enter the blender: the jar's axis, spread a little across it.
constexpr float kAxisZ = 0.0861f;
constexpr float kSpread = 0.05f;
constexpr float kLoadHeight = 0.31f, kLoadStep = 0.006f, kLoadScale = 0.7f;
constexpr float kThrowHeight = 0.9f, kThrowStep = 0.02f, kThrowScale = 0.65f;
constexpr float kSpawnWait = 0.01f;
// The motor's clip is 1.6 s and winds down over its last 0.3 s: started
// again every 1.3 s, each spin-up covers the last one's wind-down.
constexpr float kMotorRepeat = 1.3f;

void SetLayerDeep(Node& n, int layer) {
    n.layer = layer;
    for (Node* c : n.children()) SetLayerDeep(*c, layer);
}
}  // namespace

void JuceAnimation::InitCoctail(const CoctailSetting& coctail, BlendMode mode, std::vector<int> before) {
    // The previous presentation ends here: its sequences would otherwise go
    // on spawning balls or stop the new juice's churn later.
    StopAllRoutines();
    blending_ = false;
    if (juice) MaterialTweens::Kill(*juice);
    // Its balls end here too: a later blend would otherwise blend the old,
    // already hidden ones again, and a loaded jar would keep them.
    for (Node* b : balls) scene().Destroy(b);
    balls.clear();

    // Every glass colours its own copy.
    if (mr && mr->sharedMaterial()) {
        juice = mr->sharedMaterial()->Clone();
        mr->SetSharedMaterial(juice);
    } else {
        juice.reset();
    }
    if (juice) {
        const ColorGradient& g = coctail.colorGradient;
        juice->SetColor("_TopColor", g.Evaluate(0));
        juice->SetColor("_CapColor", g.Evaluate(0));
        juice->SetColor("_BottomColor", g.Evaluate(1));
        for (const char* piece : {"_PieceColor1", "_PieceColor2", "_PieceColor3", "_PieceColor4"})
            juice->SetColor(piece, g.Evaluate(Random::value() * 0.5f + 0.25f));
    }

    const bool full = mode == BlendMode::instant;
    if (juice) {
        juice->SetFloat("_FillAmount", full ? 1.0f : 0.0f);
        juice->SetFloat("_Speed", full ? 0.0f : 1.0f);
    }
    switch (mode) {
        case BlendMode::instant: break;
        case BlendMode::onlyJuice: StartRoutine(JuiceRoutine()); break;
        case BlendMode::withBalls:
            ballsBefore = std::move(before);
            StartRoutine(InitBallsRoutine());
            if (mr) mr->node().SetActive(false);
            break;
    }
}

void JuceAnimation::ThrowFruits(int i, int count) {
    const CoctailController* cc = CoctailController::instance;
    if (!cc || i < 0 || i >= int(cc->ingredientsID.size())) return;
    ballN = cc->ingredientsID[size_t(i)];
    amount = count;
    StartRoutine(ThrowBallsRoutine(ballN, amount));
}

void JuceAnimation::JuiceTheBalls() {
    if (mr) mr->node().SetActive(true);
    StartRoutine(JuiceTheBallsRoutine());
}

Node* JuceAnimation::SpawnBall(int kind, Vec3 local, float scale) {
    if (!levelSettings || kind < 0 || kind >= int(levelSettings->balls.size())) return nullptr;
    const Template& t = levelSettings->balls[size_t(kind)].ball;
    if (!t) return nullptr;
    Node& ball = scene().Instantiate(t, &node());
    ball.localPosition = local;
    ball.localScale = ball.localScale * scale;
    // The overlay camera draws the UI layer only, and the blender's
    // colliders are on it too.
    SetLayerDeep(ball, LayerNames::UI);
    balls.push_back(&ball);
    return &ball;
}

Routine JuceAnimation::JuiceRoutine() {
    if (!juice) co_return;
    MaterialTweens::Kill(*juice);
    MaterialTweens::FloatTo(*juice, "_FillAmount", 1, 2).SetEase(Ease::OutSine);
    co_await WaitSeconds{0.3f};
    co_await WaitSeconds{5};
    MaterialTweens::FloatTo(*juice, "_Speed", 0, 3);
}

Routine JuceAnimation::InitBallsRoutine() {
    const CoctailController* cc = CoctailController::instance;
    if (!cc) co_return;
    const std::vector<int> kinds = cc->ingredientsID;
    const std::vector<int> counts = ballsBefore;
    bool first = true;
    for (size_t j = 0; j < kinds.size() && j < counts.size(); ++j) {
        for (int i = 0; i < counts[j]; ++i) {
            if (!first) co_await WaitSeconds{kSpawnWait};
            first = false;
            const float x = RandomHelper::SystemRandom(-kSpread, kSpread);
            const float z = RandomHelper::SystemRandom(-kSpread, kSpread);
            SpawnBall(kinds[j], {x, kLoadHeight + float(i) * kLoadStep, kAxisZ + z}, kLoadScale);
        }
    }
}

Routine JuceAnimation::ThrowBallsRoutine(int kind, int count) {
    for (int j = 0; j < count; ++j) {
        const float x = RandomHelper::SystemRandom(-kSpread, kSpread);
        const float z = RandomHelper::SystemRandom(-kSpread, kSpread);
        SpawnBall(kind, {x, kThrowHeight + float(j) * kThrowStep, kAxisZ + z}, kThrowScale);
        co_await WaitSeconds{kSpawnWait};
    }
}

Routine JuceAnimation::JuiceTheBallsRoutine() {
    const float y0 = node().Position().y;
    if (bottom) Tweens::MoveY(*bottom, 0, 0.3f).SetEase(Ease::InSine);
    Tweens::MoveY(node(), y0 + 0.05f, 0.3f).SetEase(Ease::OutSine).SetDelay(0.3f);
    if (top) Tweens::MoveY(*top, 0, 0.3f).SetEase(Ease::InSine).SetDelay(0.6f);
    Tweens::MoveY(node(), y0 - 0.05f, 0.3f).SetEase(Ease::OutSine).SetDelay(0.9f);
    if (juice) MaterialTweens::FloatTo(*juice, "_FillAmount", 1, 2).SetEase(Ease::OutSine);
    co_await WaitSeconds{0.3f};
    // The motor runs while the fruits vanish one by one and the juice
    // rises. Balls spawned meanwhile join the list; index, not iterator,
    // for that reason.
    const bool motorRunning = blending_;  // one motor, however often asked
    blending_ = true;
    if (!motorRunning) StartRoutine(MotorRoutine());
    for (size_t i = 0; i < balls.size(); ++i) {
        balls[i]->SetActive(false);
        co_await WaitSeconds{0.1f};
    }
    co_await WaitSeconds{0.5f};
    // The last motor clip winds down with the churn.
    blending_ = false;
    if (juice) MaterialTweens::FloatTo(*juice, "_Speed", 0, 1);
}

Routine JuceAnimation::MotorRoutine() {
    while (blending_) {
        GameSounds::Play(SoundId::Blender);
        co_await WaitSeconds{kMotorRepeat};
    }
}
