#pragma once
#include <cmath>

#include "common/Vec3.h"

class GameObj;

// The arithmetic of a ball's flight: the arc a ball follows from one placed
// object to the next and the parameters of each leg. The controller's
// methods of the same names hand over to these; the preview arcs use them
// too, so a preview and a flight follow the same curve.
namespace FlightMath {

// sin(t * pi): the arc's bulge profile at `t`.
inline float ArcSine(float t) {
    constexpr float kPi = 3.14159265358979f;
    return std::sin(t * kPi);
}

// The arc from `start` to `end`, set up once for any number of points on it.
// A level leg ends 0.01 higher than it starts.
struct Arc {
    Vec3 start;
    Vec3 travel;   // end - start
    bool bulges;  // false when the arc is all but vertical
};

inline Arc ArcBetween(Vec3 s, Vec3 e) {
    if (std::fabs(s.y - e.y) < 0.01f) e.y += 0.01f;
    const Vec3 travel = e - s;
    // The bulge direction is up = (travel x level) x level with level the
    // horizontal part of travel, turned over when the arc climbs. Written
    // out, up = (0, -dy * (dx^2 + dz^2), 0), so once normalised it is
    // straight up, or zero when its length is at most 0.00001 (the arc is
    // all but vertical).
    const float upLength = std::fabs(travel.y) * (travel.x * travel.x + travel.z * travel.z);
    return {s, travel, upLength > 0.00001f};
}

// The point at `t` (0 to 1) on `arc` whose bulge is `height` at the middle,
// with `sine()` giving ArcSine(t), asked for only when the arc bulges.
template <class Sine>
inline Vec3 PointOn(const Arc& arc, float h, float t, Sine&& sine) {
    Vec3 p = arc.start + arc.travel * t;
    if (arc.bulges) p.y += sine() * h;
    return p;
}

template <class Sine>
inline Vec3 SampleParabolaWith(Vec3 s, Vec3 e, float h, float t, Sine&& sine) {
    return PointOn(ArcBetween(s, e), h, t, sine);
}

// Inline: every flying ball and every preview point samples it each frame.
inline Vec3 SampleParabola(Vec3 s, Vec3 e, float h, float t) {
    return SampleParabolaWith(s, e, h, t, [t] { return ArcSine(t); });
}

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
