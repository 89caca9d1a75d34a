#pragma once
#include <array>

#include "common/Vec3.h"
#include "objects/Basket.h"
#include "objects/Rotator.h"
#include "objects/Spring.h"
#include "objects/Wall.h"

// The authored fields of each placed object and obstacle, as plain data with
// the components' own defaults, so content can fill them from JSON and a
// template builds the object from them.

struct LandingParams {
    float radius = 0.2f;  // landing disc around the landing node
    float addY = 0;       // extra landing height
};

struct SpringParams {
    Spring::SpringType springType = Spring::SpringType::Custom;
    int line = 0;
    float delay = 0;
    bool isSpike = false;
    float radial = 1;
    LandingParams landing{0.02f, 0};
};

struct SpringArrayParams {
    int pads = 3;  // 2 to 4
    LandingParams landing{0.02f, 0};
};

struct BasketParams {
    Basket::BasketType basketType = Basket::BasketType::StaticHorizontal;
    int line = 2;
    float delay = 0;
    LandingParams landing{0.05f, 0};
};

struct FinishParams {
    // Six ascending fill thresholds starting at 0 and the arrow angle at each
    // (degrees about z; positive turns the arrow left, towards the green end).
    std::array<float, 6> percents{0, 0.15f, 0.3f, 0.5f, 0.7f, 0.9f};
    std::array<float, 6> angles{80, 55, 25, -5, -40, -80};
    float cupDepthCoefficient = 1;
    LandingParams landing{0.1f, 0};
};

struct RotatorParams {
    Rotator::RotationType rotationType = Rotator::RotationType::Infinite;
    Rotator::RotationSide rotationSide = Rotator::RotationSide::Clockwise;
    Rotator::RotationAxe rotationAxe = Rotator::RotationAxe::Z;
    float delay = 0;
    float speed = 90;       // degrees of phase per second
    float length = 0.5f;    // bar length
    Vec3 eulerAngles;       // authored orientation; the program turns from it
};

struct SinRotatorParams {
    float offset = 10;  // degrees
    float speed = 5;    // radians per second
    Vec3 rot;           // Euler angles; y is overwritten every frame
    float length = 0.5f;
};

struct Rotator1Params {
    int angle = 0;                 // -90 to 90 on the arc
    Vec3 fromPosition{-0.3f, 0, 3};  // world place of the "from" reference
    Vec3 toPosition{0.3f, 1, 3};     // world place of the "to" reference
    float length = 0.4f;
};

struct WallParams {
    Wall::WallType wallType = Wall::WallType::Cycle;
    int segments = 3;
    float wallDelay = 0.5f;
    float delay = 0;
    float speed = 0.3f;  // seconds per phase of a rise
};

struct MoverParams {
    float width = 0.2f;  // half-range of the slide
    float delay = 0;
    float speed = 1;  // radians per second
};

struct GatesParams {
    float width = 0.45f;
    float delay = 0;
    float speed = 1;  // radians per second
};

struct GemParams {
    float ampl = 0.02f;   // bobbing amplitude
    float freq = 3;       // radians per second
    float horRot = 90;    // degrees per second
    float triggerRadius = 0.06f;
};
