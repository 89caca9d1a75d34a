#pragma once
#include "common/Vec3.h"

// The play view of the camera rig. The rig sits on the tile's start basket
// and looks down the course a little from above and from the left (a
// three-quarter view), so the arcs between baskets and springs bulge on
// screen instead of lying along the line of sight; the course runs from the
// lower right up to the upper left. The camera's offset is solved so that,
// on a portrait screen, the near rim of the start basket rests at `bottom`
// and the far rim of a `tileLength` tile's last basket at `top` of the
// viewport (below the HUD's top band), the two baskets centred across. The
// course camera keeps this portrait view whole on a screen of any shape
// (Camera::fitAspect), so the tile stays in frame on tall phones, tablets and
// landscape windows, with more of the course and sky around it.
struct CameraView {
    float pitch = 42;        // degrees down
    float yaw = 20;          // degrees to the right of the course
    float fieldOfView = 45;  // vertical, degrees
    float aspect = 1080.0f / 1920.0f;
    float tileLength = 2.25f;    // the longest tile: three legs of 0.75
    float tileRise = 0.1f;       // how much higher a tile ends
    float basketRadius = 0.21f;  // the basket's rim
    float basketHeight = 0.12f;
    float margin = 0.03f;        // around each rim
    float bottom = 0.03f;        // viewport, just above the screen's lower edge
    float top = 0.76f;           // viewport, below the top band of the HUD

    Vec3 Rotation() const { return {pitch, yaw, 0}; }
    // The camera's local position under the rig for this view.
    Vec3 CameraOffset() const;
};
