#include "platform/physics/Physics.h"

#include <cstdint>

namespace {
// Bit b of row a set: layers a and b ignore each other.
uint32_t g_ignore[Physics::kLayerCount] = {};

bool InRange(int layer) { return layer >= 0 && layer < Physics::kLayerCount; }
}  // namespace

void Physics::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (!InRange(a) || !InRange(b)) return;
    if (ignore) {
        g_ignore[a] |= 1u << b;
        g_ignore[b] |= 1u << a;
    } else {
        g_ignore[a] &= ~(1u << b);
        g_ignore[b] &= ~(1u << a);
    }
}

bool Physics::GetIgnoreLayerCollision(int a, int b) {
    if (!InRange(a) || !InRange(b)) return false;
    return (g_ignore[a] >> b) & 1u;
}

uint32_t Physics::IgnoredLayers(int a) { return InRange(a) ? g_ignore[a] : 0u; }

void Physics::ResetLayerCollisions() {
    for (uint32_t& row : g_ignore) row = 0;
}
