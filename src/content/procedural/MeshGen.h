#pragma once
#include <vector>

#include "common/Vec2.h"
#include "common/Vec3.h"
#include "platform/render/MeshData.h"

// Procedural mesh generators. All meshes are centred on the origin unless
// told otherwise, with y up; vertex colours start white and uvs are filled.
// Surfaces of revolution turn about the y axis; their uv v runs from 0 at the
// lowest point to 1 at the highest, which the juice shader reads as the fill
// height.
namespace MeshGen {

// Sphere of `radius` with `segments` around y and `rings` from pole to pole.
MeshData Sphere(float radius, int segments = 24, int rings = 16);
// Subdivided icosahedron: even triangles, no poles (good for deforming).
MeshData IcoSphere(float radius, int subdivisions = 2);
// Capsule along y: `height` is the total height including both caps.
MeshData Capsule(float radius, float height, int segments = 24, int capRings = 6);
// Cylinder along y, centred, with flat caps unless `capped` is false.
MeshData Cylinder(float radius, float height, int segments = 24, bool capped = true);
// Cone with its base disc at y = 0 and its tip at y = height.
MeshData Cone(float radius, float height, int segments = 24);
// Torus around y: `majorRadius` to the tube's centre, tube of `minorRadius`.
MeshData Torus(float majorRadius, float minorRadius, int segments = 32, int sides = 12);
// Axis-aligned box of `size`; with `radius` > 0 its edges and corners are
// rounded with `bevelSteps` steps per quarter circle.
MeshData Box(Vec3 size, float radius = 0, int bevelSteps = 3);

// Surface of revolution of a profile of (radius, y) points turned about y.
// Walk the profile so that the outside lies to the right of the direction
// of travel (bottom centre -> outwards -> up -> top centre for a closed
// solid). Corners sharper than `creaseDegrees` get split normals; points on
// the axis become poles.
MeshData Lathe(const std::vector<Vec2>& profile, int segments = 24, float creaseDegrees = 40);

// Prism of a polygon (counter-clockwise in the xy plane, star-shaped around
// its centroid) extruded along z from -depth/2 to +depth/2, flat caps.
MeshData Extrude(const std::vector<Vec2>& outline, float depth);

// Tube of `radius` along a path of points; open ends are capped.
MeshData Tube(const std::vector<Vec3>& path, float radius, int sides = 8, bool capped = true);

// Regular star outline: `points` tips at `outer` radius, notches at `inner`;
// the first tip points up (+y).
std::vector<Vec2> StarOutline(int points, float outer, float inner);

}  // namespace MeshGen
