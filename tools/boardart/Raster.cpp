// Triangle and sphere rasterisation into the depth-buffered fragment raster.
#include "Raster.h"

#include <algorithm>
#include <cmath>

namespace boardart {

// Walks the pixels of the bounding box and weighs the three corners at each pixel centre; the
// weights decide coverage and also blend near, a and b.
void Raster::triangle(const ScreenPoint& p0, const ScreenPoint& p1, const ScreenPoint& p2, int id, double tone)
{
    // Twice the signed area. Dividing by it keeps the weights positive inside for either winding:
    // corners (0,0), (4,0), (0,4) give 16, and the centre (0.5, 0.5) gets 0.75, 0.125, 0.125.
    const double area = (p1.x - p0.x) * (p2.y - p0.y) - (p2.x - p0.x) * (p1.y - p0.y);
    if (std::fabs(area) < 1e-12)
        return;
    // Clamping matters because at() checks no bounds; a triangle wholly outside leaves an empty
    // range.
    const int x0 = std::max(0, int(std::floor(std::min({p0.x, p1.x, p2.x}))));
    const int x1 = std::min(m_width - 1, int(std::ceil(std::max({p0.x, p1.x, p2.x}))));
    const int y0 = std::max(0, int(std::floor(std::min({p0.y, p1.y, p2.y}))));
    const int y1 = std::min(m_height - 1, int(std::ceil(std::max({p0.y, p1.y, p2.y}))));
    const double inv = 1.0 / area;
    // Slightly below zero, so rounding cannot drop a centre lying on an edge.
    const double eps = -1e-7;
    for (int y = y0; y <= y1; ++y) {
        const double py = y + 0.5;
        for (int x = x0; x <= x1; ++x) {
            const double px = x + 0.5;
            const double w0 = ((p1.x - px) * (p2.y - py) - (p2.x - px) * (p1.y - py)) * inv;
            const double w1 = ((p2.x - px) * (p0.y - py) - (p0.x - px) * (p2.y - py)) * inv;
            const double w2 = 1.0 - w0 - w1;
            if (w0 < eps || w1 < eps || w2 < eps)
                continue;
            const double near = w0 * p0.near + w1 * p1.near + w2 * p2.near;
            Fragment& f = at(x, y);
            // Untouched fragments hold minus infinity, so the first finite value passes.
            if (near <= f.near)
                continue;
            f.near = float(near);
            f.id = id;
            f.tone = float(tone);
            f.a = float(w0 * p0.a + w1 * p1.a + w2 * p2.a);
            f.b = float(w0 * p0.b + w1 * p1.b + w2 * p2.b);
        }
    }
}

void Raster::sphere(double cx, double cy, double radius, double centreNear, double nearPerRadius, int id, double a,
                    const SphereShade& shade)
{
    if (radius <= 0)
        return;
    const int x0 = std::max(0, int(std::floor(cx - radius)));
    const int x1 = std::min(m_width - 1, int(std::ceil(cx + radius)));
    const int y0 = std::max(0, int(std::floor(cy - radius)));
    const int y1 = std::min(m_height - 1, int(std::ceil(cy + radius)));
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            const double dx = (x + 0.5 - cx) / radius;
            const double dy = (y + 0.5 - cy) / radius;
            const double d2 = dx * dx + dy * dy;
            // Also keeps the root below real and above zero.
            if (d2 >= 1)
                continue;
            // Height of the surface towards the viewer, in radii: 1 at the centre, 0.8 at dx =
            // 0.6, dy = 0.
            const double h = std::sqrt(1 - d2);
            const double near = centreNear + nearPerRadius * h;
            Fragment& f = at(x, y);
            if (near <= f.near)
                continue;
            // Zeroed for each pixel, so a value that shade leaves unset stays 0.
            double tone = 0, b = 0;
            // Runs only for pixels that pass the depth test; h is negated because z points away
            // from the viewer.
            shade(dx, dy, -h, tone, b);
            f.near = float(near);
            f.id = id;
            f.tone = float(tone);
            // One value for the whole sphere; only b varies across it.
            f.a = float(a);
            f.b = float(b);
        }
    }
}

} // namespace boardart
