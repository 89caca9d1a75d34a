#pragma once
#include <memory>
#include <vector>

#include "common/Quat.h"
#include "objects/FinishStar.h"
#include "objects/GameObj.h"

class Material;
class ParticleSystem;

// The cup at the end of the level. As balls land in it the cup sinks, the
// meter arrow turns towards higher marks and up to three stars light up as
// the fill fraction passes authored thresholds.
class Finish : public GameObj {
public:
    Node* arrowTR = nullptr;  // the meter's arrow
    int ballInBasket = 0;     // balls that completed their flight in the cup
    int allBalls = 20;        // the count that fills the cup
    // Fill thresholds (six ascending, the first 0) and the arrow angle at
    // each; the built-in values are placeholders that content replaces.
    std::vector<float> percents{0.85f, 0.9f, 0.95f, 0.1f};
    std::vector<float> angles{0, 45, 90, 135};
    ParticleSystem* parts = nullptr;       // arrival effect
    ParticleSystem* starsParts = nullptr;  // another star lit
    std::vector<FinishStar> stars;         // the first three are used
    std::vector<std::shared_ptr<Material>> starMaterials;  // 0 unlit, 1 lit
    Node* cupTR = nullptr;  // lowered as it fills
    float cupDepthCoefficient = 1;
    int starsNprev = 0;   // stars lit at the last meter update
    float newAngle = 0;   // scratch of the last update

    static constexpr int kThresholds = 6;
    static constexpr int kStars = 3;

    Finish() { type = ObjectType::Finish; }

    void Start() override {}
    void GameStarts() override;
    void PlayParts() override;
    void UPD(float delta) override;

    void AddBall() { ++ballInBasket; }
    // The meter's target angle in degrees; lights the stars on the way.
    float GetAngle();

private:
    // The arrow's turn read back from its rotation, worked out again only
    // when the rotation's bits change: once the arrow rests they repeat.
    float ArrowAngle();
    Quat arrowRotation_;
    float arrowAngle_ = 0;
    bool arrowKnown_ = false;
    // And the rotation of the angle it was last turned to, likewise.
    Quat ArrowTurn(float angle);
    Quat turnRotation_;
    float turnAngle_ = 0;
    bool turnKnown_ = false;

    float Fill() const;
    void SetStars(int lit);
};
