#pragma once
#include "common/Vec3.h"

class GameObj;

// The arithmetic of a ball's flight: the arc a ball follows from one placed
// object to the next and the parameters of each leg. The controller's
// methods of the same names hand over to these; the preview arcs use them
// too, so a preview and a flight follow the same curve.
namespace FlightMath {

// The point at `t` (0 to 1) on the arc from `start` to `end` whose bulge is
// `height` at the middle. A level leg ends 0.01 higher than it starts.
Vec3 SampleParabola(Vec3 start, Vec3 end, float height, float t);

// Where on `obj` a ball of radius `ballRad` lands, relative to the landing
// node: a random point of the landing disc (pushed forward by the radius for
// a basket), raised by the object's extra height and the ball's radius, and
// turned with the landing node.
Vec3 CalculatePoint(const GameObj& obj, float ballRad);

// Flight time per second of a leg: the tuned fly speed over the leg's length,
// so a leg lasts its length over the fly speed.
float CalculateSpeed(Vec3 startPos, Vec3 endPos);

// The bulge of a leg's arc: 0.3 of its length.
float CalculateHeight(Vec3 startPos, Vec3 endPos);

}  // namespace FlightMath
