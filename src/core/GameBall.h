#pragma once
#include <cstdint>
#include <memory>

#include "common/Color.h"
#include "common/ColorGradient.h"
#include "core/BallTrajectory.h"
#include "platform/scene/Component.h"

class Mesh;
class MeshRenderer;
class Rigidbody;
class TrailRenderer;
struct CoctailSetting;

// One fruit. It waits in a basket, is shot by the game controller and flies
// leg by leg along the current tile; the controller moves it while it flies
// (gravity off), physics drops it into a basket once it has landed, and a
// spike or obstacle touched in flight destroys it. Aligned to a cache line
// so that the flight pass reads exactly two lines of each ball.
class alignas(64) GameBall : public Component {
public:
    enum class BallState : uint8_t { BallInBasket = 9, BallInFly = 10, BallComplited = 11, BallRemoved = 12 };

    // What the controller's per-frame pass reads, together on one line.
    BallTrajectory ballTrajectory;
    float flyTime = 0;  // progress along the current leg, 0 to 1
    BallState state = BallState::BallInBasket;
    // Where the flight pass found this ball's landing node in its cache of
    // target positions last time: looked at before searching the cache.
    uint8_t targetSlot = 0;
    uint16_t legFrames = 0;  // frames flown on the current leg, held at the top

    float radius = 0.03f;  // lifts the landing point so the ball rests on the surface
    ColorGradient ballGradient;  // colours of the ball's particle effects
    std::shared_ptr<Mesh> mesh;  // shown by the destruction splash
    Rigidbody* rb = nullptr;
    int ballID = 0;  // fruit kind
    int index = -1;  // creation order in the level (reports)

    // Authored parts of the ball's template.
    MeshRenderer* meshRenderer = nullptr;
    TrailRenderer* trail = nullptr;

    // Enters BallInBasket when created.
    void Awake() override;
    void OnCollisionEnter(const Collision& collision) override;

    // Sets the state and the physics that go with it (layer, gravity, velocity).
    void ChangeBallState(BallState newState);
    // The ball's own material colour, and a flat gradient of it for its
    // trail and particles (keeping the trail's alpha keys).
    void SetColor(Color c);
    void GoRainbow(float f, const CoctailSetting& coctail);
};
