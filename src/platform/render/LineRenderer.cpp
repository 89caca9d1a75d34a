/*
 * Lists the line in the render world while it is enabled and copies callers' points into its own
 * array.
 */
#include "platform/render/LineRenderer.h"

#include "platform/render/RenderWorld.h"

LineRenderer::~LineRenderer() { RenderWorld::Get().lines.Remove(slot_); }

void LineRenderer::SetPositions(const Vec3* points, int count) {
    // Resizing first makes room for the loop; a negative count empties the line.
    SetPositionCount(count);
    for (int i = 0; i < count; ++i) positions_[size_t(i)] = points[i];
}

void LineRenderer::OnEnable() { RenderWorld::Get().lines.Add(this, slot_); }
void LineRenderer::OnDisable() { RenderWorld::Get().lines.Remove(slot_); }
