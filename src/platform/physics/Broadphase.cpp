#include "platform/physics/Broadphase.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>

#include "platform/physics/Physics.h"

namespace {
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
}  // namespace

// Both bounds in one block copy: each side keeps hi right after lo.
void Broadphase::CopyBounds(SweepEntry& e, const ColliderProxy& p) {
    static_assert(offsetof(SweepEntry, hi) == offsetof(SweepEntry, lo) + sizeof(Vec3));
    static_assert(offsetof(ColliderProxy, hi) == offsetof(ColliderProxy, lo) + sizeof(Vec3));
    std::memcpy(&e.lo, &p.lo, 2 * sizeof(Vec3));
}

Broadphase::Broadphase() {
    sweep_.reserve(512);
    constexpr float kLowest = -std::numeric_limits<float>::infinity();
    sweep_.push_back({{kLowest, kLowest, kLowest}, {kLowest, kLowest, kLowest}, -1, -1, 0});
    sweep_.push_back({{kNaN, kNaN, kNaN}, {kNaN, kNaN, kNaN}, -1, -1, 0});
    kinds_.reserve(512);
    kindMembers_.reserve(kKinds * 8);
    candidates_.reserve(kKinds * 8);
    pairs_.reserve(2048);
}

// The new entry takes the closing entry's place, which moves up by one
// (a push and a copy: no general insert).
void Broadphase::Add(int slot) {
    sweep_.push_back(sweep_.back());
    sweep_[sweep_.size() - 2] = {{}, {}, slot, -1, size_t(slot) * sizeof(ColliderProxy)};
}

void Broadphase::Remove(int slot) {
    auto bySlot = [slot](const SweepEntry& e) { return e.slot == slot; };
    sweep_.erase(std::find_if(sweep_.begin() + 1, sweep_.end() - 1, bySlot));
}

void Broadphase::Clear() {
    sweep_.erase(sweep_.begin() + 1, sweep_.end() - 1);
    pairs_.clear();
}

bool Broadphase::WantPair(int bodyA, int layerA, int bodyB, int layerB) {
    if (bodyA < 0 && bodyB < 0) return false;  // two static colliders never meet
    if (bodyA == bodyB) return false;          // parts of one body
    return !Physics::GetIgnoreLayerCollision(layerA, layerB);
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
    const size_t n = sweep_.size() - 2;
    pairs_.clear();
    if (GatherSorted<Axis>(proxies)) return SweepUnordered<Axis>(proxies, n);
    MakeCandidateSets(n, (n >> 6) + 1);
    SweepCandidates<Axis>(n);
}

// Reads each entry's bounds and kind from its proxy and sorts it in among
// the entries before it (insertion sort; most entries are already after
// their neighbour and stay put). Returns whether some low end along the
// axis is NaN: the sort then leaves that entry where it is, and the order
// is not sorted.
template <int Axis>
bool Broadphase::GatherSorted(const std::vector<ColliderProxy>& proxies) {
    const size_t n = sweep_.size() - 2;
    kinds_.resize(n + kKindPadding);
    std::fill(kinds_.begin() + long(n), kinds_.end(), kNoKind);
    // Raw pointers: the stores of kinds would otherwise make every vector's
    // fields reloaded at every entry.
    SweepEntry* sweep = Entries();
    uint8_t* kinds = kinds_.data();
    const auto* proxyBytes = reinterpret_cast<const unsigned char*>(proxies.data());
    bool unordered = false;
    // The low end of the entry at i - 1: an entry sorted in below it moves
    // the one there up, which keeps the largest low end at the top.
    float topKey = -std::numeric_limits<float>::infinity();
    for (size_t i = 0; i < n; ++i) {
        const ColliderProxy& p = *reinterpret_cast<const ColliderProxy*>(proxyBytes + sweep[i].proxyOffset);
        const int layerClass = unsigned(p.layer) < unsigned(Physics::kLayerCount) ? p.layer : kOutsideClass;
        const auto kind = uint8_t(layerClass | (p.body < 0 ? kStaticKind : 0));
        const float key = p.lo[Axis];
        // Not below the entry at i - 1 (neither below nor above: one is NaN):
        // in place, where its slot already is.
        const bool nan = !(topKey <= key) && !(topKey > key);
        if (topKey <= key || nan) {
            unordered |= nan;
            CopyBounds(sweep[i], p);
            sweep[i].body = p.body;
            kinds[i] = kind;
            topKey = key;
            continue;
        }
        // Below the entry at i - 1: move the entries above its place up by
        // one (the entry before the first stops every search).
        const int slot = sweep[i].slot;
        const size_t proxyOffset = sweep[i].proxyOffset;
        SweepEntry* to = sweep + i;
        uint8_t* kindTo = kinds + i;
        do {
            to[0] = to[-1];
            kindTo[0] = kindTo[-1];
            --to;
            --kindTo;
        } while (to[-1].lo[Axis] > key);
        *to = {p.lo, p.hi, slot, p.body, proxyOffset};
        *kindTo = kind;
    }
    return unordered;
}

// The first position from `i` whose kind is not `kind`, eight kinds at a
// time; the padding after the last entry differs from every kind.
size_t Broadphase::RunEnd(const uint8_t* kinds, size_t i, uint8_t kind) {
    if constexpr (std::endian::native == std::endian::little) {
        const uint64_t pattern = kind * 0x0101010101010101ull;
        for (;; i += 8) {
            uint64_t eight;
            std::memcpy(&eight, kinds + i, 8);
            if (const uint64_t differ = eight ^ pattern) return i + size_t(std::countr_zero(differ) >> 3);
        }
    } else {
        while (kinds[i] == kind) ++i;
        return i;
    }
}

// The bit sets of the kinds in the sorted order: which positions hold each
// kind (a run of one kind is one mask), then for each kind present the
// positions a first collider of that kind may pair with, leaving out layers
// it ignores and, for a static one, the other static colliders.
void Broadphase::MakeCandidateSets(size_t n, size_t words) {
    kindMembers_.resize(size_t(kKinds) * words);
    candidates_.resize(size_t(kKinds) * words);
    uint64_t present[2] = {0, 0};
    const uint8_t* kinds = kinds_.data();
    for (size_t i = 0; i < n;) {
        const uint8_t kind = kinds[i];
        const size_t start = i;
        i = RunEnd(kinds, i + 1, kind);
        uint64_t* members = &kindMembers_[size_t(kind) * words];
        uint64_t& presentOfKind = present[kind >> 6];
        const uint64_t kindBit = uint64_t(1) << (kind & 63);
        if (!(presentOfKind & kindBit)) {
            presentOfKind |= kindBit;
            std::fill(members, members + words, 0);
        }
        for (size_t from = start; from < i;) {
            const size_t to = std::min(i, (from | 63) + 1);
            members[from >> 6] |= (~uint64_t(0) >> (64 - (to - from))) << (from & 63);
            from = to;
        }
    }
    const uint64_t closing = uint64_t(1) << (n & 63);
    for (int firstStatic = 0; firstStatic < 2; ++firstStatic) {
        for (uint64_t kinds = present[firstStatic]; kinds; kinds &= kinds - 1) {
            const int layerClass = std::countr_zero(kinds);
            const int kind = layerClass | (firstStatic ? kStaticKind : 0);
            // Bit c: this class ignores class c (a layer outside the matrix meets every layer).
            const uint64_t ignores = layerClass < Physics::kLayerCount ? Physics::IgnoredLayers(layerClass) : 0u;
            uint64_t* out = &candidates_[size_t(kind) * words];
            std::fill(out, out + words, 0);
            for (int otherStatic = 0; otherStatic < 2 - firstStatic; ++otherStatic) {
                for (uint64_t met = present[otherStatic] & ~ignores; met; met &= met - 1) {
                    const int other = std::countr_zero(met) | (otherStatic ? kStaticKind : 0);
                    const uint64_t* members = &kindMembers_[size_t(other) * words];
                    for (size_t w = 0; w < words; ++w) out[w] |= members[w];
                }
            }
            out[n >> 6] |= closing;
            candidateSets_[kind] = out;
        }
    }
}

// Each collider's candidates after it, in order, until one starts past its
// high end: the order is sorted by the low ends, so skipping colliders that
// could not pair anyway leaves that stop valid, and the closing entry,
// always a candidate, stops every scan.
template <int Axis>
void Broadphase::SweepCandidates(size_t n) {
    constexpr int kY = (Axis + 1) % 3, kZ = (Axis + 2) % 3;
    const SweepEntry* sweep = Entries();
    const uint8_t* kinds = kinds_.data();
    for (size_t word = 0; word << 6 < n; ++word) {
        const size_t end = std::min(n, (word + 1) << 6);
        uint64_t after = ~uint64_t(0);  // the positions in this word after i
        for (size_t i = word << 6; i < end; ++i) {
            after <<= 1;
            const SweepEntry& a = sweep[i];
            const float aHi = a.hi[Axis];
            // The candidates' current word and the entry at its first position.
            const uint64_t* candidates = candidateSets_[kinds[i]] + word;
            const SweepEntry* wordStart = sweep + (word << 6);
            uint64_t bits = *candidates & after;
            // Not `>` in the stops: a NaN high end along the axis overlaps
            // nothing, so it may stop at once.
            for (;;) {
                if (!bits) {
                    // The entry at a word's first position starts no later than any after it.
                    wordStart += 64;
                    if (!(wordStart->lo[Axis] <= aHi)) break;
                    bits = *++candidates;
                    continue;
                }
                const SweepEntry& b = wordStart[std::countr_zero(bits)];
                bits &= bits - 1;
                if (!(b.lo[Axis] <= aHi)) break;
                if (a.body == b.body) continue;  // parts of one body never pair
                // Along the axis b starts after a, so only a b with inverted bounds ends before a starts.
                if (a.lo[kY] <= b.hi[kY] && b.lo[kY] <= a.hi[kY] && a.lo[kZ] <= b.hi[kZ] && b.lo[kZ] <= a.hi[kZ] &&
                    a.lo[Axis] <= b.hi[Axis])
                    pairs_.push_back({a.slot, b.slot});
            }
        }
    }
}

// With a NaN low end the order is not sorted and the layer sets do not
// apply: each collider is tested against the later ones until one starts
// past its high end.
template <int Axis>
void Broadphase::SweepUnordered(const std::vector<ColliderProxy>& proxies, size_t n) {
    const SweepEntry* sweep = Entries();
    for (size_t i = 0; i < n; ++i) {
        const SweepEntry& a = sweep[i];
        for (size_t j = i + 1; j < n; ++j) {
            const SweepEntry& b = sweep[j];
            if (b.lo[Axis] > a.hi[Axis]) break;
            const bool overlap = a.lo.x <= b.hi.x && b.lo.x <= a.hi.x && a.lo.y <= b.hi.y && b.lo.y <= a.hi.y &&
                                 a.lo.z <= b.hi.z && b.lo.z <= a.hi.z;
            if (overlap && WantPair(a.body, proxies[size_t(a.slot)].layer, b.body, proxies[size_t(b.slot)].layer))
                pairs_.push_back({a.slot, b.slot});
        }
    }
}
