#pragma once
#include <cstddef>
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
    // A proxy's bounds and body, in sweep order. The sweep axis is a
    // template argument, so its bounds along it are read in place. The raw
    // layer is left in the proxy: only a sweep with a NaN bound, which
    // skips the layer sets, asks for it.
    struct SweepEntry {
        Vec3 lo, hi;
        int slot, body;
        size_t proxyOffset;  // the slot's byte offset in the proxies: no multiply per entry
    };
    // A collider's kind for the pair filter: its layer class in the low six
    // bits (the layer, or kOutsideClass for a layer outside the matrix) and
    // kStaticKind for a static collider.
    static constexpr int kOutsideClass = 32;
    static constexpr int kStaticKind = 64;
    static constexpr int kKinds = 128;
    static constexpr uint8_t kNoKind = 0xff;  // the padding after the last entry's kind
    static constexpr size_t kKindPadding = 8;

    static void CopyBounds(SweepEntry& e, const ColliderProxy& p);
    template <int Axis>
    void FindPairsAlong(const std::vector<ColliderProxy>& proxies);
    template <int Axis>
    bool GatherSorted(const std::vector<ColliderProxy>& proxies);
    static size_t RunEnd(const uint8_t* kinds, size_t i, uint8_t kind);
    void MakeCandidateSets(size_t n, size_t words);
    template <int Axis>
    void SweepCandidates(size_t n);
    template <int Axis>
    void SweepUnordered(const std::vector<ColliderProxy>& proxies, size_t n);

    static bool WantPair(int bodyA, int layerA, int bodyB, int layerB);

    // Registered proxy slots with their bounds, in the order of the last
    // sweep (by the low end of their bounds along its axis); slots added
    // since are at the end. One entry more at each end: before the first,
    // low ends of minus infinity stop the sort's search for a place; after
    // the last, NaN low ends end every scan of the sweep that reaches it.
    std::vector<SweepEntry> sweep_;
    SweepEntry* Entries() { return sweep_.data() + 1; }
    std::vector<uint8_t> kinds_;  // each entry's kind, in sweep order, then kKindPadding of kNoKind
    // Bit sets over sweep positions, `words` words each, where `words`
    // covers the closing entry's position too: the positions of each kind,
    // and for each kind of first collider the positions it may pair with by
    // layer and body (the closing entry always among them). Only the sets
    // of the kinds present in a sweep are made.
    std::vector<uint64_t> kindMembers_;  // kKinds sets
    std::vector<uint64_t> candidates_;   // kKinds sets
    const uint64_t* candidateSets_[kKinds] = {};
    std::vector<CandidatePair> pairs_;
};
