#pragma once
#include <vector>

#include "common/Vec3.h"

// A uniform Catmull-Rom spline through points (full 3D, no axis locked),
// travelled at constant speed: each segment is sampled `subdivisions` times
// into a table of cumulative lengths, and a progress t in [0, 1] maps to the
// point at distance t x length along the curve.
struct CatmullRomPath {
    // The point at parameter u in [0, 1] of segment `segment` (points[segment]
    // to points[segment + 1]); past the ends the curve runs on straight.
    static Vec3 SegmentPoint(const Vec3* points, int count, int segment, float u);
    // Fills `lengths` with count - 1 segments x subdivisions + 1 distances.
    static void BuildLengths(const Vec3* points, int count, int subdivisions, std::vector<float>& lengths);
    // t is clamped to [0, 1]; t = 1 is exactly the last point.
    static Vec3 Evaluate(const Vec3* points, int count, int subdivisions, const std::vector<float>& lengths, float t);
};
