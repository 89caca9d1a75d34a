#pragma once
#include <array>
#include <cstdint>
#include <cstring>

#include "core/FlightMath.h"

// ArcSine(t) for flying balls, remembered per leg of the tile and frame of
// flight. Balls launched on one leg at one speed step through the same
// flyTime values frame by frame, so each value's sine is worked out once.
// An entry keeps the exact t it holds the sine of: a ball whose t differs
// (another speed, another frame time) works its own out and takes the entry.
class ArcSineMemo {
public:
    float Of(int leg, int frame, float t) {
        if (leg < 0 || leg >= kLegs || frame >= kFrames) return FlightMath::ArcSine(t);
        Entry& e = entries_[size_t(leg * kFrames + frame)];
        uint32_t bits;
        std::memcpy(&bits, &t, sizeof(bits));
        if (e.tBits != bits) e = {bits, FlightMath::ArcSine(t)};
        return e.sine;
    }

private:
    static constexpr int kLegs = 16;
    static constexpr int kFrames = 128;
    // The zero entry already holds a true pair: ArcSine(+0) is +0.
    struct Entry {
        uint32_t tBits = 0;
        float sine = 0;
    };
    std::array<Entry, size_t(kLegs) * kFrames> entries_{};
};
