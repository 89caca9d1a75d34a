#pragma once
#include <cstddef>
#include <functional>
#include <initializer_list>
#include <vector>

#include "common/Vec2.h"

// Signed distance functions in 2D (negative inside), for drawing crisp UI
// sprites and flat icons at any resolution. Shapes compose with min/max.
namespace Sdf {

using Shape = std::function<float(Vec2)>;

float Circle(Vec2 p, Vec2 centre, float radius);
// Approximate (exact for circles); fine for anti-aliased edges.
float Ellipse(Vec2 p, Vec2 centre, Vec2 radii);
float Box(Vec2 p, Vec2 centre, Vec2 half, float cornerRadius = 0);
// Capsule around the segment a-b.
float Segment(Vec2 p, Vec2 a, Vec2 b, float radius);
// Exact distance to a closed polygon (any winding, may be concave). A
// braced list of points takes the initializer_list form, which builds no
// vector on each call (shapes run once per pixel).
float Polygon(Vec2 p, const Vec2* points, size_t count);
inline float Polygon(Vec2 p, const std::vector<Vec2>& points) { return Polygon(p, points.data(), points.size()); }
inline float Polygon(Vec2 p, std::initializer_list<Vec2> points) { return Polygon(p, points.begin(), points.size()); }
// Leaf shape: the overlap of two circles, tips at a and b, `width` across.
float Lens(Vec2 p, Vec2 a, Vec2 b, float width);

inline float Union(float a, float b) { return a < b ? a : b; }
inline float Intersect(float a, float b) { return a > b ? a : b; }
inline float Subtract(float a, float b) { return Intersect(a, -b); }
// A band of `thickness` around the edge of a shape.
inline float Outline(float d, float thickness) { return (d < 0 ? -d : d) - thickness * 0.5f; }

// Rotates p about `centre` by `degrees` (counter-clockwise).
Vec2 Rotate(Vec2 p, Vec2 centre, float degrees);

// Outline of a regular star or polygon, first point straight up.
std::vector<Vec2> StarPoints(Vec2 centre, int points, float outer, float inner, float rotationDeg = 0);

}  // namespace Sdf
