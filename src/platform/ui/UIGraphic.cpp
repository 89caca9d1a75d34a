/*
 * Combines a graphic's own alpha with its panels' on each call.
 */
#include "platform/ui/UIGraphic.h"

#include "platform/scene/Node.h"
#include "platform/ui/UIPanel.h"

float UIGraphic::EffectiveAlpha() const { return color.a * UIPanel::GroupAlphaAt(node()); }
