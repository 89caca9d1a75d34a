#include "platform/tween/CatmullRomPath.h"

#include <algorithm>

Vec3 CatmullRomPath::SegmentPoint(const Vec3* p, int count, int segment, float u) {
    const Vec3& p1 = p[segment];
    const Vec3& p2 = p[segment + 1];
    // Past the ends the curve continues straight (reflected neighbours), so it
    // leaves the first point and reaches the last at full speed.
    const Vec3 p0 = segment > 0 ? p[segment - 1] : p1 * 2 - p2;
    const Vec3 p3 = segment + 2 < count ? p[segment + 2] : p2 * 2 - p1;
    float u2 = u * u, u3 = u2 * u;
    return (p1 * 2 + (p2 - p0) * u + (p0 * 2 - p1 * 5 + p2 * 4 - p3) * u2 + (p1 * 3 - p0 - p2 * 3 + p3) * u3) * 0.5f;
}

void CatmullRomPath::BuildLengths(const Vec3* p, int count, int subdivisions, std::vector<float>& lengths) {
    lengths.clear();
    lengths.push_back(0);
    float total = 0;
    Vec3 prev = p[0];
    for (int s = 0; s + 1 < count; ++s) {
        for (int k = 1; k <= subdivisions; ++k) {
            Vec3 q = SegmentPoint(p, count, s, float(k) / float(subdivisions));
            total += Vec3::Distance(prev, q);
            lengths.push_back(total);
            prev = q;
        }
    }
}

Vec3 CatmullRomPath::Evaluate(const Vec3* p, int count, int subdivisions, const std::vector<float>& lengths,
                              float t) {
    if (count < 2 || lengths.size() < 2) return p[count - 1];
    float total = lengths.back();
    if (t >= 1 || total <= 0) return t >= 1 ? p[count - 1] : p[0];
    if (t <= 0) return p[0];
    float d = t * total;
    // First sample at or past d; the wanted point lies in the sample before it.
    size_t hi = size_t(std::lower_bound(lengths.begin() + 1, lengths.end(), d) - lengths.begin());
    hi = std::min(hi, lengths.size() - 1);
    size_t lo = hi - 1;
    float span = lengths[hi] - lengths[lo];
    float frac = span > 0 ? (d - lengths[lo]) / span : 0;
    float g = (float(lo) + frac) / float(subdivisions);
    int segment = std::min(int(g), count - 2);
    return SegmentPoint(p, count, segment, g - float(segment));
}
