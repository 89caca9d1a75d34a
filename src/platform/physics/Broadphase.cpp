#include "platform/physics/Broadphase.h"

#include <algorithm>
#include <bit>
#include <cstdint>

#include "platform/physics/Physics.h"

Broadphase::Broadphase() {
    order_.reserve(512);
    sweep_.reserve(512);
    classMembers_.reserve(kLayerClasses * 8);
    staticMembers_.reserve(8);
    candidates_.reserve(2 * kLayerClasses * 8);
    pairs_.reserve(2048);
}

void Broadphase::Add(int slot) { order_.push_back(slot); }

void Broadphase::Remove(int slot) { order_.erase(std::find(order_.begin(), order_.end(), slot)); }

void Broadphase::Clear() {
    order_.clear();
    pairs_.clear();
}

bool Broadphase::WantPair(int bodyA, int layerA, int bodyB, int layerB) {
    if (bodyA < 0 && bodyB < 0) return false;  // two static colliders never meet
    if (bodyA == bodyB) return false;          // parts of one body
    return !Physics::GetIgnoreLayerCollision(layerA, layerB);
}

// For a first collider of this layer class, static or not: the sweep
// positions it may pair with, leaving out layers it ignores and, for a
// static one, the other static colliders. Made from the per-class sets on
// first use in each sweep (see candidateSets_).
const uint64_t* Broadphase::MakeCandidates(int filterClass, bool isStatic, size_t words) {
    const int kind = filterClass * 2 + (isStatic ? 1 : 0);
    uint64_t* out = &candidates_[size_t(kind) * words];
    candidateSets_[kind] = out;
    // Bit c: this class ignores class c (a layer outside the matrix meets every layer).
    const uint64_t ignores = filterClass < Physics::kLayerCount ? Physics::IgnoredLayers(filterClass) : 0u;
    for (size_t w = 0; w < words; ++w) out[w] = 0;
    for (uint64_t met = presentClasses_ & ~ignores; met; met &= met - 1) {
        const uint64_t* members = &classMembers_[size_t(std::countr_zero(met)) * words];
        for (size_t w = 0; w < words; ++w) out[w] |= members[w];
    }
    if (isStatic)
        for (size_t w = 0; w < words; ++w) out[w] &= ~staticMembers_[w];
    return out;
}

void Broadphase::FindPairs(const std::vector<ColliderProxy>& proxies, int axis) {
    switch (axis) {
        case 1: return FindPairsAlong<1>(proxies);
        case 2: return FindPairsAlong<2>(proxies);
        default: return FindPairsAlong<0>(proxies);
    }
}

template <int Axis>
void Broadphase::FindPairsAlong(const std::vector<ColliderProxy>& proxies) {
    const size_t n = order_.size();
    sweep_.resize(n);
    bool unordered = false;  // a NaN bound: the sort leaves it where it is
    for (size_t i = 0; i < n; ++i) {
        const ColliderProxy& p = proxies[size_t(order_[i])];
        const int filterClass = p.layer >= 0 && p.layer < Physics::kLayerCount ? p.layer : kLayerClasses - 1;
        sweep_[i] = {p.lo, p.hi, order_[i], p.body, filterClass};
        unordered |= p.lo[Axis] != p.lo[Axis];
    }
    // Insertion sort; most entries are already after their neighbour and stay put.
    for (size_t i = 1; i < n; ++i) {
        if (!(sweep_[i - 1].lo[Axis] > sweep_[i].lo[Axis])) continue;
        const SweepEntry e = sweep_[i];
        size_t j = i;
        do {
            sweep_[j] = sweep_[j - 1];
            --j;
        } while (j > 0 && sweep_[j - 1].lo[Axis] > e.lo[Axis]);
        sweep_[j] = e;
    }
    // The new order, and which positions hold each layer class and the
    // static colliders, one bit a position.
    const size_t words = (n + 63) >> 6;
    classMembers_.assign(size_t(kLayerClasses) * words, 0);
    staticMembers_.assign(words, 0);
    // The bits of the current word are gathered in registers (the static
    // set's, and the class's while the same class runs on) and written once:
    // or-ing each into memory would chain every entry on the store before.
    uint64_t present = 0;
    for (size_t w = 0; w < words; ++w) {
        const size_t end = std::min(n, (w + 1) << 6);
        uint64_t statics = 0;
        int runClass = sweep_[w << 6].filterClass;
        uint64_t runBits = 0;
        for (size_t i = w << 6; i < end; ++i) {
            const SweepEntry& e = sweep_[i];
            order_[i] = e.slot;
            const uint64_t bit = uint64_t(1) << (i & 63);
            if (e.filterClass != runClass) {
                classMembers_[size_t(runClass) * words + w] |= runBits;
                present |= uint64_t(1) << runClass;
                runClass = e.filterClass;
                runBits = 0;
            }
            runBits |= bit;
            statics |= e.body < 0 ? bit : 0;
        }
        classMembers_[size_t(runClass) * words + w] |= runBits;
        present |= uint64_t(1) << runClass;
        staticMembers_[w] = statics;
    }
    presentClasses_ = present;
    pairs_.clear();
    auto overlap = [](const SweepEntry& a, const SweepEntry& b) {
        return a.lo.x <= b.hi.x && b.lo.x <= a.hi.x && a.lo.y <= b.hi.y && b.lo.y <= a.hi.y && a.lo.z <= b.hi.z &&
               b.lo.z <= a.hi.z;
    };
    if (unordered) {
        for (size_t i = 0; i < n; ++i) {
            const SweepEntry& a = sweep_[i];
            for (size_t j = i + 1; j < n; ++j) {
                const SweepEntry& b = sweep_[j];
                if (b.lo[Axis] > a.hi[Axis]) break;
                if (overlap(a, b) && WantPair(a.body, proxies[size_t(a.slot)].layer, b.body, proxies[size_t(b.slot)].layer))
                    pairs_.push_back({a.slot, b.slot});
            }
        }
        return;
    }
    candidates_.resize(size_t(2 * kLayerClasses) * words);
    for (const uint64_t*& set : candidateSets_) set = nullptr;
    // The order is sorted by the low ends, so skipping colliders that could not pair
    // anyway leaves the stop test valid.
    for (size_t i = 0; i < n; ++i) {
        const SweepEntry& a = sweep_[i];
        const uint64_t* candidates = candidateSets_[a.filterClass * 2 + (a.body < 0 ? 1 : 0)];
        if (!candidates) candidates = MakeCandidates(a.filterClass, a.body < 0, words);
        // The set bits after i, word by word.
        size_t w = (i + 1) >> 6;
        if (w == words) continue;
        uint64_t bits = candidates[w] & (~uint64_t(0) << ((i + 1) & 63));
        for (;;) {
            while (!bits) {
                if (++w == words) break;
                bits = candidates[w];
            }
            if (!bits) break;
            const size_t j = (w << 6) + size_t(std::countr_zero(bits));
            bits &= bits - 1;
            const SweepEntry& b = sweep_[j];
            if (b.lo[Axis] > a.hi[Axis]) break;
            if (a.body == b.body || !overlap(a, b)) continue;  // parts of one body never pair
            pairs_.push_back({a.slot, b.slot});
        }
    }
}
