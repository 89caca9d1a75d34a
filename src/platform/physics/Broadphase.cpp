#include "platform/physics/Broadphase.h"

#include <algorithm>
#include <cstdint>

#include "platform/physics/Physics.h"

Broadphase::Broadphase() {
    order_.reserve(512);
    sweep_.reserve(512);
    nextLists_.reserve(16 * 513);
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

// For a first collider of this layer class, static or not: at each sweep
// position, the next one (there or later) it may pair with, skipping those
// on layers it ignores and, for a static one, the other static colliders.
const int* Broadphase::NextList(int filterClass, bool isStatic) {
    int& index = nextListOf_[filterClass * 2 + (isStatic ? 1 : 0)];
    const size_t n = sweep_.size();
    if (index < 0) {
        index = int(nextLists_.size() / (n + 1));
        nextLists_.resize(nextLists_.size() + n + 1);
        int* next = &nextLists_[size_t(index) * (n + 1)];
        // Bit c: this class ignores class c (a layer outside the matrix meets every layer).
        const uint64_t ignores = filterClass < Physics::kLayerCount ? Physics::IgnoredLayers(filterClass) : 0u;
        next[n] = int(n);
        for (size_t j = n; j-- > 0;) {
            const SweepEntry& b = sweep_[j];
            const bool skip = (isStatic && b.body < 0) || ((ignores >> b.filterClass) & 1u);
            next[j] = skip ? next[j + 1] : int(j);
        }
    }
    return &nextLists_[size_t(index) * (n + 1)];
}

void Broadphase::FindPairs(const std::vector<ColliderProxy>& proxies, int axis) {
    if (axis < 0 || axis > 2) axis = 0;
    const size_t n = order_.size();
    sweep_.resize(n);
    bool unordered = false;  // a NaN bound: the sort leaves it where it is
    for (size_t i = 0; i < n; ++i) {
        const ColliderProxy& p = proxies[size_t(order_[i])];
        const int filterClass = p.layer >= 0 && p.layer < Physics::kLayerCount ? p.layer : kLayerClasses - 1;
        sweep_[i] = {p.lo[axis], p.hi[axis], p.lo, p.hi, order_[i], p.body, p.layer, filterClass};
        unordered |= sweep_[i].key != sweep_[i].key;
    }
    for (size_t i = 1; i < n; ++i) {
        SweepEntry e = sweep_[i];
        size_t j = i;
        while (j > 0 && sweep_[j - 1].key > e.key) {
            sweep_[j] = sweep_[j - 1];
            --j;
        }
        sweep_[j] = e;
    }
    for (size_t i = 0; i < n; ++i) order_[i] = sweep_[i].slot;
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
                if (b.key > a.end) break;
                if (overlap(a, b) && WantPair(a.body, a.layer, b.body, b.layer)) pairs_.push_back({a.slot, b.slot});
            }
        }
        return;
    }
    // The order is sorted by key, so skipping colliders that could not pair
    // anyway leaves the stop test valid.
    for (int& index : nextListOf_) index = -1;
    nextLists_.clear();
    for (size_t i = 0; i < n; ++i) {
        const SweepEntry& a = sweep_[i];
        const int* next = NextList(a.filterClass, a.body < 0);
        for (size_t j = size_t(next[i + 1]); j < n; j = size_t(next[j + 1])) {
            const SweepEntry& b = sweep_[j];
            if (b.key > a.end) break;
            if (a.body == b.body || !overlap(a, b)) continue;  // parts of one body never pair
            pairs_.push_back({a.slot, b.slot});
        }
    }
}
