/*
 * Measures how far a point lies from the edge of basic 2D shapes, and supplies point rotation and
 * star vertices for building more. The functions hold no state, so their results can be combined
 * freely, as Lens does by intersecting two circles. StarPoints output can go straight into
 * Polygon.
 */
#include "content/procedural/Sdf2D.h"

#include <algorithm>
#include <cmath>

#include "common/Mathf.h"

namespace Sdf {

float Circle(Vec2 p, Vec2 centre, float radius) { return (p - centre).Length() - radius; }

float Ellipse(Vec2 p, Vec2 centre, Vec2 radii) {
    Vec2 q = p - centre;
    Vec2 n{q.x / radii.x, q.y / radii.y};
    float k = n.Length();
    // At the centre the gradient below would divide by zero; the nearest edge is the shorter
    // radius away.
    if (k < 1e-6f) return -std::min(radii.x, radii.y);
    // First-order correction: distance ~ (k - 1) / |grad k|.
    Vec2 g{n.x / (radii.x * k), n.y / (radii.y * k)};
    return (k - 1) / std::max(g.Length(), 1e-6f);
}

float Box(Vec2 p, Vec2 centre, Vec2 half, float cornerRadius) {
    Vec2 q = p - centre;
    // Measures to a box shrunk by the corner radius, then grows it back, so the radius must not
    // exceed either half size.
    Vec2 d{std::fabs(q.x) - half.x + cornerRadius, std::fabs(q.y) - half.y + cornerRadius};
    Vec2 outside{std::max(d.x, 0.0f), std::max(d.y, 0.0f)};
    return outside.Length() + std::min(std::max(d.x, d.y), 0.0f) - cornerRadius;
}

float Segment(Vec2 p, Vec2 a, Vec2 b, float radius) {
    Vec2 pa = p - a, ba = b - a;
    float len2 = Vec2::Dot(ba, ba);
    float h = len2 > 0 ? Mathf::Clamp01(Vec2::Dot(pa, ba) / len2) : 0.0f;
    return (pa - ba * h).Length() - radius;
}

float Polygon(Vec2 p, const Vec2* v, size_t n) {
    if (n < 3) return 1e9f;
    float d = Vec2::Dot(p - v[0], p - v[0]);
    float s = 1;
    for (size_t i = 0, j = n - 1; i < n; j = i, ++i) {
        Vec2 e = v[j] - v[i], w = p - v[i];
        // Divides by the squared edge length, so neighbouring points must differ.
        Vec2 b = w - e * Mathf::Clamp01(Vec2::Dot(w, e) / Vec2::Dot(e, e));
        d = std::min(d, Vec2::Dot(b, b));
        bool c1 = p.y >= v[i].y, c2 = p.y < v[j].y, c3 = e.x * w.y > e.y * w.x;
        // Flips the sign for each edge crossed by a horizontal ray from p; an odd number of
        // crossings means inside.
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
    }
    return s * std::sqrt(d);
}

float Lens(Vec2 p, Vec2 a, Vec2 b, float width) {
    Vec2 axis = b - a;
    float half = axis.Length() * 0.5f;
    float w = std::max(width * 0.5f, 1e-4f);
    if (half <= 0) return Circle(p, a, w);
    // Two circles of radius r whose centres sit off the axis so that they
    // cross at the tips and bulge `w` at the middle.
    float r = (half * half + w * w) / (2 * w);
    Vec2 mid = (a + b) * 0.5f;
    Vec2 nrm{-axis.y / (2 * half), axis.x / (2 * half)};
    // With half = 0.5 and w = 0.25, r is 0.625 and the centres sit 0.375 off the axis.
    float off = r - w;
    return Intersect(Circle(p, mid + nrm * off, r), Circle(p, mid - nrm * off, r));
}

Vec2 Rotate(Vec2 p, Vec2 centre, float degrees) {
    float a = degrees * Mathf::Deg2Rad, c = std::cos(a), s = std::sin(a);
    Vec2 q = p - centre;
    return centre + Vec2{q.x * c - q.y * s, q.x * s + q.y * c};
}

std::vector<Vec2> StarPoints(Vec2 centre, int points, float outer, float inner, float rotationDeg) {
    std::vector<Vec2> out;
    // An inner radius doubles the vertices, alternating outer and inner: 5 points make 10, spaced
    // 36 degrees apart.
    int count = inner > 0 ? points * 2 : points;
    for (int i = 0; i < count; ++i) {
        float angle = Mathf::PI * 0.5f + rotationDeg * Mathf::Deg2Rad +
                      2 * Mathf::PI * static_cast<float>(i) / static_cast<float>(count);
        float r = (inner > 0 && i % 2 == 1) ? inner : outer;
        out.push_back(centre + Vec2{r * std::cos(angle), r * std::sin(angle)});
    }
    return out;
}

}  // namespace Sdf
