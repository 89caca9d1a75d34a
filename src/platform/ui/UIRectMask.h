#pragma once
#include "platform/scene/Component.h"

// Clips the node's subtree to its rectangle: the renderer scissors the
// descendants' drawing and hit tests ignore points outside it (a scroll
// view's viewport carries one so that pages scrolled away cannot be tapped).
// Clipping uses the rectangle's axis-aligned bounds in canvas units.
class UIRectMask : public Component {};
