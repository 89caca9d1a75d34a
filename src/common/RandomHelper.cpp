#include "common/RandomHelper.h"

#include <chrono>
#include <cmath>

#include "common/Pcg32.h"

namespace {
uint64_t ClockSeed() {
    return uint64_t(std::chrono::steady_clock::now().time_since_epoch().count()) ^
           uint64_t(std::chrono::system_clock::now().time_since_epoch().count());
}

Pcg32& Generator() {
    static thread_local Pcg32 generator(ClockSeed());  // each engine's thread seeds its own
    return generator;
}
}  // namespace

double RandomHelper::NextUnit() {
    // 53 random bits, the full precision of a double in [0, 1).
    uint64_t hi = Generator().Next() >> 5;  // 27 bits
    uint64_t lo = Generator().Next() >> 6;  // 26 bits
    return double((hi << 26) | lo) * (1.0 / 9007199254740992.0);
}

int RandomHelper::SystemRandom(int min, int max) {
    if (max <= min) return min;
    uint32_t span = uint32_t(int64_t(max) - int64_t(min));
    return int(int64_t(min) + int64_t(Generator().Below(span)));
}

float RandomHelper::SystemRandom(float min, float max) {
    float v = float(double(min) + (double(max) - double(min)) * NextUnit());
    // Narrowing to float can round a u just below 1 up to max; keep the
    // range half-open as callers expect.
    if (v == max && max != min) v = std::nextafter(max, min);
    return v;
}

float RandomHelper::SystemRandomValue() {
    float v = float(NextUnit());
    return v < 1.0f ? v : std::nextafter(1.0f, 0.0f);
}

int RandomHelper::Random01() { return NextUnit() >= 0.5 ? 1 : 0; }

int RandomHelper::Random11() { return NextUnit() < 0.5 ? -1 : 1; }

bool RandomHelper::RandomBool() { return NextUnit() < 0.5; }

bool RandomHelper::RandomBool(float chance) { return NextUnit() < double(chance); }

void RandomHelper::Seed(uint64_t seed) { Generator().Seed(seed); }

uint64_t RandomHelper::DeriveSeed(uint64_t engineSeed) {
    // SplitMix64 finaliser: a fixed, well-mixed function of the engine seed.
    uint64_t z = engineSeed + 0x9e3779b97f4a7c15ULL;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}
