/*
 * Divides the fitted reference rectangle by the screen size, giving the camera a rect in screen
 * fractions.
 */
#include "cocktail/CanvasViewport.h"

#include "platform/render/Camera.h"
#include "platform/scene/Node.h"
#include "platform/screen/Screen.h"
#include "platform/ui/Canvas.h"

void CanvasViewport::Fit() {
    Camera* cam = node().GetComponent<Camera>();
    const float w = float(Screen::width()), h = float(Screen::height());
    // A screen without area would divide by zero; the old rect stays.
    if (!cam || w <= 0 || h <= 0) return;
    const Canvas::Fit fit = Canvas::CurrentFit();
    cam->rect = {fit.offset.x / w, fit.offset.y / h, Canvas::kReferenceWidth * fit.scale / w,
                 Canvas::kReferenceHeight * fit.scale / h};
}
