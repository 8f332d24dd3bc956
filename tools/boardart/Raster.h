// A depth-buffered fragment raster: every pixel keeps the nearest surface's id, tone and two surface parameters.
#pragma once

#include <functional>
#include <limits>
#include <vector>

namespace boardart {

// A point already on the raster: x, y in pixels, near = a value linear in screen space
// that grows towards the viewer (1/z for perspective, -z for parallel projection).
struct ScreenPoint {
    double x = 0, y = 0, near = 0;
    double a = 0, b = 0;  // surface parameters, interpolated
};

struct Fragment {
    float near = -std::numeric_limits<float>::infinity();
    int id = -1;  // -1: nothing drawn
    float tone = 0;
    float a = 0, b = 0;
};

class Raster {
public:
    Raster(int width, int height) : m_width(width), m_height(height), m_frags(size_t(width) * size_t(height)) {}

    int width() const { return m_width; }
    int height() const { return m_height; }
    const Fragment& at(int x, int y) const { return m_frags[size_t(y) * size_t(m_width) + size_t(x)]; }
    Fragment& at(int x, int y) { return m_frags[size_t(y) * size_t(m_width) + size_t(x)]; }
    bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < m_width && y < m_height; }

    // Fills the triangle at pixel centres; shared edges are covered by both sides, so no cracks.
    void triangle(const ScreenPoint& p0, const ScreenPoint& p1, const ScreenPoint& p2, int id, double tone);

    // A sphere seen as a disc; shade receives the view-space unit normal (x right, y down,
    // z away from the viewer) and returns the tone and the b parameter.
    using SphereShade = std::function<void(double nx, double ny, double nz, double& tone, double& b)>;
    void sphere(double cx, double cy, double radius, double centreNear, double nearPerRadius, int id, double a,
                const SphereShade& shade);

private:
    int m_width, m_height;
    std::vector<Fragment> m_frags;
};

} // namespace boardart
