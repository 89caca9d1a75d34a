/*
 * Keeps the current engine's layer matrix, one 32-bit row per layer. Writes set both rows of a
 * pair, so queries read just one.
 */
#include "platform/physics/Physics.h"

#include <cstdint>

namespace {
uint32_t (&Rows())[Physics::kLayerCount] { return LayerCollisionMatrix::Current().ignore; }

bool InRange(int layer) { return layer >= 0 && layer < Physics::kLayerCount; }
}  // namespace

void Physics::IgnoreLayerCollision(int a, int b, bool ignore) {
    // Also guards the shifts below: a count outside 0 to 31 is undefined.
    if (!InRange(a) || !InRange(b)) return;
    uint32_t (&rows)[kLayerCount] = Rows();
    if (ignore) {
        // Layers 2 and 5 set bit 5 of row 2 and bit 2 of row 5.
        rows[a] |= 1u << b;
        rows[b] |= 1u << a;
    } else {
        rows[a] &= ~(1u << b);
        rows[b] &= ~(1u << a);
    }
}

bool Physics::GetIgnoreLayerCollision(int a, int b) {
    if (!InRange(a) || !InRange(b)) return false;
    return (Rows()[a] >> b) & 1u;
}

uint32_t Physics::IgnoredLayers(int a) { return InRange(a) ? Rows()[a] : 0u; }

void Physics::ResetLayerCollisions() {
    for (uint32_t& row : Rows()) row = 0;
}
