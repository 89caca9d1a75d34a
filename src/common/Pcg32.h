#pragma once
#include <cstdint>

// PCG32 (O'Neill): small, fast, and the same sequence on every compiler, which
// the standard library's engines and distributions do not promise together.
class Pcg32 {
public:
    explicit Pcg32(uint64_t seed = 0x853c49e6748fea9bULL, uint64_t stream = 0xda3e39cb94b95bdbULL) { Seed(seed, stream); }

    void Seed(uint64_t seed, uint64_t stream = 0xda3e39cb94b95bdbULL) {
        state_ = 0;
        inc_ = (stream << 1u) | 1u;
        Next();
        state_ += seed;
        Next();
    }

    uint32_t Next() {
        uint64_t old = state_;
        state_ = old * 6364136223846793005ULL + inc_;
        uint32_t xorshifted = uint32_t(((old >> 18u) ^ old) >> 27u);
        uint32_t rot = uint32_t(old >> 59u);
        return (xorshifted >> rot) | (xorshifted << ((32 - rot) & 31));
    }

    // Uniform in [0, bound) without modulo bias.
    uint32_t Below(uint32_t bound) {
        if (bound == 0) return 0;
        uint32_t threshold = (0u - bound) % bound;
        for (;;) {
            uint32_t r = Next();
            if (r >= threshold) return r % bound;
        }
    }

    // Uniform in [0, 1).
    double NextDouble() { return double(Next() >> 8) * (1.0 / 16777216.0); }
    // Uniform in [0, 1], both ends reachable.
    float NextFloatInclusive() { return float(Next() >> 8) * (1.0f / 16777215.0f); }

private:
    uint64_t state_ = 0;
    uint64_t inc_ = 0;
};
