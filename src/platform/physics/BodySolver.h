#pragma once
#include <cstdint>
#include <limits>
#include <vector>

#include "common/Quat.h"
#include "common/Vec3.h"
#include "platform/physics/ColliderProxy.h"

class PhysicsWorld;
class Rigidbody;
struct PhysicsSettings;

// Dynamics of simulated bodies: balls that fall, bounce a little, roll and
// come to rest. Each body is simulated as one sphere. Frame time accumulates
// into fixed substeps; each substep
//  1. applies gravity and drag and predicts the new position,
//  2. sweeps the sphere against the solid shapes around it (moving ones at
//     their placement within the frame) and stops it at the first touch,
//  3. pushes it out of every overlap, and out of other balls by mass,
//  4. derives the velocity from the corrected position, then bounces,
//     applies friction at the contact point (so balls spin up and roll) and
//     rolling resistance (so they stop).
// Sleeping bodies and all other colliders are fixed obstacles here.
class BodySolver {
public:
    BodySolver();
    void Reset();
    // Advances every awake simulated body by this frame's substeps and writes
    // their nodes. Returns whether any body moved.
    bool Run(PhysicsWorld& world, float dt);
    // Contacts the dynamics met during the last Run.
    const std::vector<TouchRecord>& Touches() const { return touches_; }

private:
    struct Dyn {
        int body, proxy;
        Rigidbody* rb;
        Vec3 x, v, w, xPrev, xPred, vPred, offset;
        Quat rot;
        float r, invMass, toi;
        float pushed;  // bound on the length of its pushes and moves since the lists were built
        bool spins;
    };
    // clearUntil: a test of the position pass that need not be repeated
    // while its balls' `pushed` (times 1.01) stays below it.
    static constexpr float kNoGap = -std::numeric_limits<float>::infinity();
    struct Obstacle {
        int dyn, proxy;
        float clearUntil;
        bool touched;
    };
    struct DynPair {
        int a, b;
        float clearUntil;
        bool touched;
    };

    void BuildLists(PhysicsWorld& world);
    void IntegrateLoose(PhysicsWorld& world, float dt);
    void Substep(PhysicsWorld& world, float h, float sA, float sB);
    void PlaceObstacles(PhysicsWorld& world, float sA, float sB);
    void SweepObstacles(PhysicsWorld& world, float sA, float sB);
    void ProjectPositions(const PhysicsSettings& s);
    void SolveObstacleVelocities(PhysicsWorld& world, float h);
    void SolvePairVelocities(PhysicsWorld& world, float h);
    void Record(PhysicsWorld& world, int a, int b, Vec3 point, Vec3 normal, Vec3 relVel);
    void WriteBack(PhysicsWorld& world);

    std::vector<Dyn> dyn_;
    std::vector<int> dynOfBody_;
    std::vector<int> loose_;    // awake simulated bodies without a sphere, when looseListed_
    bool looseListed_ = false;  // whether BuildLists went through the bodies
    std::vector<Obstacle> obstacles_;
    std::vector<DynPair> pairs_;
    std::vector<WorldShape> shapeA_, shapeB_;  // obstacle placements at the substep's start and end
    std::vector<float> reachB_;                // SurfaceReach of each shapeB_
    std::vector<uint32_t> shapeStamp_;
    std::vector<TouchRecord> touches_;
    uint32_t stamp_ = 0;
    double accumulator_ = 0;
};
