// Vectors and trigonometry built from plain IEEE operations, so the pictures come out the same on every machine.
#pragma once

#include <cmath>

namespace boardart {

constexpr double Pi = 3.14159265358979323846;

// Our own sine and cosine: the C library's may round differently from one version to the next.
inline double dsin(double x)
{
    x -= 2 * Pi * std::floor(x / (2 * Pi) + 0.5);  // -pi..pi
    if (x > Pi / 2)
        x = Pi - x;
    else if (x < -Pi / 2)
        x = -Pi - x;
    const double x2 = x * x;
    double term = x, sum = x;
    for (int n = 1; n < 12; ++n) {
        term *= -x2 / double((2 * n) * (2 * n + 1));
        sum += term;
    }
    return sum;
}
inline double dcos(double x) { return dsin(x + Pi / 2); }

inline double datan(double x)
{
    if (x < 0)
        return -datan(-x);
    bool inverted = false;
    if (x > 1) {
        x = 1 / x;
        inverted = true;
    }
    // Two halvings bring the argument below tan(pi/16), where the series is quick.
    x = x / (1 + std::sqrt(1 + x * x));
    x = x / (1 + std::sqrt(1 + x * x));
    const double x2 = x * x;
    double term = x, sum = x;
    for (int n = 1; n < 20; ++n) {
        term *= -x2;
        sum += term / double(2 * n + 1);
    }
    sum *= 4;
    return inverted ? Pi / 2 - sum : sum;
}

inline double datan2(double y, double x)
{
    if (x > 0)
        return datan(y / x);
    if (x < 0)
        return y >= 0 ? datan(y / x) + Pi : datan(y / x) - Pi;
    return y > 0 ? Pi / 2 : (y < 0 ? -Pi / 2 : 0);
}

struct Vec3 {
    double x = 0, y = 0, z = 0;
};
inline Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline Vec3 operator-(Vec3 a) { return {-a.x, -a.y, -a.z}; }
inline Vec3 operator*(Vec3 a, double s) { return {a.x * s, a.y * s, a.z * s}; }
inline Vec3 operator*(double s, Vec3 a) { return a * s; }
inline double dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline Vec3 cross(Vec3 a, Vec3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
inline double length(Vec3 a) { return std::sqrt(dot(a, a)); }
inline Vec3 normalize(Vec3 a)
{
    const double l = length(a);
    return l > 0 ? a * (1 / l) : a;
}
inline Vec3 lerp(Vec3 a, Vec3 b, double t) { return a + (b - a) * t; }

// Rotations about the axes, angles in radians.
inline Vec3 rotX(Vec3 v, double a)
{
    const double c = dcos(a), s = dsin(a);
    return {v.x, c * v.y - s * v.z, s * v.y + c * v.z};
}
inline Vec3 rotY(Vec3 v, double a)
{
    const double c = dcos(a), s = dsin(a);
    return {c * v.x + s * v.z, v.y, -s * v.x + c * v.z};
}
inline Vec3 rotZ(Vec3 v, double a)
{
    const double c = dcos(a), s = dsin(a);
    return {c * v.x - s * v.y, s * v.x + c * v.y, v.z};
}

inline double clamp01(double v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }
inline double smoothstep(double a, double b, double x)
{
    const double t = clamp01((x - a) / (b - a));
    return t * t * (3 - 2 * t);
}

// A small fixed-seed generator (xorshift), so placements never depend on the library's engines.
class Rng {
public:
    explicit Rng(unsigned long long seed) : m_state(seed ? seed : 1) {}
    unsigned long long next()
    {
        m_state ^= m_state << 13;
        m_state ^= m_state >> 7;
        m_state ^= m_state << 17;
        return m_state;
    }
    double uniform() { return double(next() >> 11) * (1.0 / 9007199254740992.0); }
    double range(double a, double b) { return a + (b - a) * uniform(); }

private:
    unsigned long long m_state;
};

} // namespace boardart
