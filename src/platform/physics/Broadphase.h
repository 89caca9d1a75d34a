#pragma once
#include <cstdint>
#include <vector>

#include "common/Vec3.h"
#include "platform/physics/ColliderProxy.h"

// The candidate pairs of a physics step: registered colliders whose bounds
// over the step's motion overlap and that may meet (at least one on a body,
// not parts of one body, layers that meet in the matrix). Sort and sweep
// along one axis; the order is kept from step to step, so the insertion sort
// is nearly linear. Nothing allocates once the arrays have grown to the
// scene's size.
class Broadphase {
public:
    Broadphase();

    // A proxy slot joins at the end of the order and is sorted in at the
    // next FindPairs; a slot that leaves keeps the others' order.
    void Add(int slot);
    void Remove(int slot);
    void Clear();

    // Sorts the registered slots by their proxies' bounds along `axis`
    // (0, 1 or 2; x for anything else) and finds the overlapping pairs that
    // may meet. Pairs come out in sweep order: for each collider, the later
    // ones whose bounds overlap it.
    void FindPairs(const std::vector<ColliderProxy>& proxies, int axis);
    const std::vector<CandidatePair>& Pairs() const { return pairs_; }

private:
    // Each proxy's bounds and pair filter fields side by side, in order_'s
    // order. The sweep axis is a template argument of the sweep, so its
    // bounds along it are read in place. The raw layer is left in the proxy:
    // only a sweep with a NaN bound, which skips the layer sets, asks for it.
    struct SweepEntry {
        Vec3 lo, hi;
        int slot, body;
        int filterClass;  // layer, or kLayerClasses - 1 for a layer outside the matrix
    };
    static constexpr int kLayerClasses = 33;

    template <int Axis>
    void FindPairsAlong(const std::vector<ColliderProxy>& proxies);

    static bool WantPair(int bodyA, int layerA, int bodyB, int layerB);
    const uint64_t* MakeCandidates(int filterClass, bool isStatic, size_t words);

    // Registered proxy slots, in the order of the last sweep (by the low end
    // of their bounds along its axis); slots added since are at the end.
    std::vector<int> order_;
    std::vector<SweepEntry> sweep_;
    // Bit sets over sweep positions, (order_.size() + 63) / 64 words each:
    // the positions of each layer class and of the static colliders, and for
    // each kind of first collider (its layer class and whether it is static)
    // met in a sweep, the positions it may pair with by layer and body,
    // made on first use in each sweep.
    std::vector<uint64_t> classMembers_;   // kLayerClasses sets
    std::vector<uint64_t> staticMembers_;  // one set
    std::vector<uint64_t> candidates_;     // 2 * kLayerClasses sets
    // Each kind's set at index filterClass * 2 + (static ? 1 : 0); null: not
    // made this sweep.
    const uint64_t* candidateSets_[2 * kLayerClasses] = {};
    uint64_t presentClasses_ = 0;  // bit c: some collider of class c is in the sweep
    std::vector<CandidatePair> pairs_;
};
