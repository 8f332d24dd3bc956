// The board background: a hatched silver pen drawing on black of three interlocking octahedra
// built of hollow triangular beams, two lizards climbing in it, and small polyhedra around it.
#include "Art.h"
#include "Geometry.h"
#include "Raster.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace boardart {
namespace {

constexpr int Size = BoardPictureSize;
constexpr int Sub = 4;  // drawn at four times the size, reduced by coverage
constexpr int Big = Size * Sub;

// Lit from the upper left, a little from the front; view space: x right, y down, z away.
const Vec3 TowardLight = normalize({-0.6, -0.7, -0.45});

struct Style {
    double tone = 0;       // 0 dark .. 1 lit
    double hatchAngle = 0; // direction of the hatch lines on screen
    double phase = 0;
    double far = 0;        // 0 at the front of the star .. 1 at its back: a lighter hand there
    bool creature = false;
};

class Scene {
public:
    Scene() : m_raster(Big, Big) {}

    Raster& raster() { return m_raster; }
    const Raster& raster() const { return m_raster; }
    const std::vector<Style>& styles() const { return m_styles; }

    int addStyle(const Style& s)
    {
        m_styles.push_back(s);
        return int(m_styles.size()) - 1;
    }

    // Camera space (z away from the viewer, z > 0) to the big raster.
    ScreenPoint project(Vec3 c) const
    {
        ScreenPoint p;
        p.x = Big / 2.0 + m_focal * c.x / c.z + m_shiftX;
        p.y = Big / 2.0 + m_focal * c.y / c.z + m_shiftY;
        p.near = 1.0 / c.z;
        return p;
    }
    double focal() const { return m_focal; }
    void setLens(double focal, double shiftX, double shiftY)
    {
        m_focal = focal;
        m_shiftX = shiftX;
        m_shiftY = shiftY;
    }

    void quad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, int style)
    {
        const ScreenPoint pa = project(a), pb = project(b), pc = project(c), pd = project(d);
        m_raster.triangle(pa, pb, pc, style, 0);
        m_raster.triangle(pa, pc, pd, style, 0);
    }
    void tri(Vec3 a, Vec3 b, Vec3 c, int style) { m_raster.triangle(project(a), project(b), project(c), style, 0); }

private:
    Raster m_raster;
    std::vector<Style> m_styles;
    double m_focal = 1, m_shiftX = 0, m_shiftY = 0;
};

double faceTone(Vec3 outwardNormal, bool inside)
{
    const double l = dot(outwardNormal, TowardLight);
    if (inside)  // the inner walls of a beam, seen through its openings: left dark, so they read as holes
        return 0.0;
    return 0.1 + 0.9 * clamp01(l);
}

// Screen direction of a camera-space segment.
double screenAngle(const Scene& s, Vec3 a, Vec3 b)
{
    const ScreenPoint pa = s.project(a), pb = s.project(b);
    return datan2(pb.y - pa.y, pb.x - pa.x);
}

struct StarView {
    double yaw = 0.52, pitch = -0.38, distance = 6.5;
    Vec3 toCamera(Vec3 v) const
    {
        Vec3 r = rotX(rotY(v, yaw), pitch);
        r.z += distance;
        return r;
    }
};

// One beam: a triangular tube along a->b, one corner pointing away from the centre; each
// long face is a frame with its middle open, so the beam reads as hollow.
void addBeam(Scene& scene, const StarView& view, Vec3 a, Vec3 b, double radius)
{
    const Vec3 axis = normalize(b - a);
    const Vec3 mid = (a + b) * 0.5;
    const Vec3 out = normalize(mid - axis * dot(mid, axis));
    const Vec3 side = cross(axis, out);
    const double extend = radius * 0.9;
    const Vec3 a0 = a - axis * extend, b0 = b + axis * extend;
    std::array<Vec3, 3> corner;
    for (int i = 0; i < 3; ++i) {
        const double ang = Pi / 2 + 2 * Pi * i / 3;
        corner[size_t(i)] = out * (radius * dsin(ang)) + side * (radius * dcos(ang));
    }
    const double len = length(b0 - a0);
    const double faceWidth = radius * std::sqrt(3.0);
    const double border = 0.3;  // of the face width
    const double endBorder = border * faceWidth / len;
    const Vec3 camCentre = view.toCamera({0, 0, 0});
    for (int i = 0; i < 3; ++i) {
        const Vec3 c0 = corner[size_t(i)], c1 = corner[size_t((i + 1) % 3)];
        const Vec3 normal = normalize((c0 + c1) * 0.5);
        // Camera-space points of the face by (along, across) in 0..1.
        auto at = [&](double s, double t) { return view.toCamera(lerp(a0, b0, s) + lerp(c0, c1, t)); };
        const Vec3 camNormal = normalize(view.toCamera(normal) - camCentre);
        const Vec3 facePoint = at(0.5, 0.5);
        const bool seenFromOutside = dot(camNormal, facePoint) < 0;
        Style st;
        // Beams further back are drawn lighter-handed, so the layers separate.
        st.far = smoothstep(-0.35, 0.55, facePoint.z - view.distance);
        st.tone = faceTone(camNormal, !seenFromOutside) * (1.0 - 0.45 * st.far);
        // Across the beam at a slant, so the hatching never runs into the outlines.
        st.hatchAngle = screenAngle(scene, at(0.2, 0.5), at(0.8, 0.5)) + (seenFromOutside ? Pi / 3 : -Pi / 3);
        st.phase = 0.37 * i;
        const int id = scene.addStyle(st);
        const double s0 = endBorder, s1 = 1 - endBorder, t0 = border, t1 = 1 - border;
        scene.quad(at(0, 0), at(1, 0), at(s1, t0), at(s0, t0), id);
        scene.quad(at(0, 1), at(s0, t1), at(s1, t1), at(1, 1), id);
        scene.quad(at(0, 0), at(s0, t0), at(s0, t1), at(0, 1), id);
        scene.quad(at(1, 0), at(1, 1), at(s1, t1), at(s1, t0), id);
    }
    // End caps close the tube where it runs into the joints.
    for (int e = 0; e < 2; ++e) {
        const Vec3 base = e == 0 ? a0 : b0;
        Style st;
        st.tone = faceTone(normalize(view.toCamera(axis * (e == 0 ? -1.0 : 1.0)) - camCentre), false);
        st.hatchAngle = 0.7;
        const int id = scene.addStyle(st);
        scene.tri(view.toCamera(base + corner[0]), view.toCamera(base + corner[1]), view.toCamera(base + corner[2]), id);
    }
}

// The compound of three octahedra: the regular octahedron turned by 45 degrees about each axis.
std::vector<std::pair<Vec3, Vec3>> starEdges()
{
    std::vector<std::pair<Vec3, Vec3>> edges;
    const std::array<Vec3, 6> base{{{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}}};
    for (int axis = 0; axis < 3; ++axis) {
        std::array<Vec3, 6> v;
        for (size_t i = 0; i < 6; ++i)
            v[i] = axis == 0 ? rotX(base[i], Pi / 4) : axis == 1 ? rotY(base[i], Pi / 4) : rotZ(base[i], Pi / 4);
        for (size_t i = 0; i < 6; ++i)
            for (size_t j = i + 1; j < 6; ++j)
                if (dot(v[i], v[j]) > -0.5)  // every pair but the opposite ones
                    edges.push_back({v[i], v[j]});
    }
    return edges;
}

// ---- the lizards ----

struct Spine {
    std::vector<Vec3> points;  // dense samples along the body
    std::vector<double> arc;   // arc length at each sample
};

Vec3 catmullRom(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, double t)
{
    const double t2 = t * t, t3 = t2 * t;
    return (p1 * 2 + (p2 - p0) * t + (p0 * 2 - p1 * 5 + p2 * 4 - p3) * t2 + (p1 * 3 - p0 - p2 * 3 + p3) * t3) * 0.5;
}

Spine makeSpine(const std::vector<Vec3>& ctrl, int perSegment)
{
    Spine s;
    for (size_t i = 0; i + 1 < ctrl.size(); ++i) {
        const Vec3 p0 = ctrl[i == 0 ? 0 : i - 1], p1 = ctrl[i], p2 = ctrl[i + 1];
        const Vec3 p3 = ctrl[std::min(i + 2, ctrl.size() - 1)];
        for (int k = 0; k < perSegment; ++k)
            s.points.push_back(catmullRom(p0, p1, p2, p3, double(k) / perSegment));
    }
    s.points.push_back(ctrl.back());
    s.arc.resize(s.points.size());
    for (size_t i = 1; i < s.points.size(); ++i)
        s.arc[i] = s.arc[i - 1] + length(s.points[i] - s.points[i - 1]);
    return s;
}

// Body thickness along the length u = 0 (snout) .. 1 (tail tip).
double bodyRadius(double u, double r0)
{
    if (u < 0.10)  // head: blunt snout widening to the jaws
        return r0 * (0.45 + 0.45 * smoothstep(0.0, 0.08, u));
    if (u < 0.15)  // neck
        return r0 * (0.9 - 0.2 * smoothstep(0.10, 0.14, u));
    if (u < 0.40)  // trunk
        return r0 * (0.7 + 0.3 * dsin(Pi * (u - 0.15) / 0.25));
    return r0 * (0.7 * std::pow(1 - (u - 0.40) / 0.60, 1.3) + 0.04);  // long tapering tail
}

struct Creature {
    std::vector<Vec3> spine;  // control points, snout first, in camera space
    Vec3 up;                  // away from what it climbs on, in camera space
    double radius = 0.05;
    double legReach = 1.0;
};

class LizardPainter {
public:
    explicit LizardPainter(Scene& scene) : m_scene(scene) {}

    void paint(const Creature& cr, unsigned seed)
    {
        const Spine sp = makeSpine(cr.spine, 40);
        const double total = sp.arc.back();
        Style body;
        body.creature = true;
        const int bodyId = m_scene.addStyle(body);
        // Frames along the spine.
        std::vector<Vec3> tangent(sp.points.size()), sideDir(sp.points.size()), upDir(sp.points.size());
        for (size_t i = 0; i < sp.points.size(); ++i) {
            const Vec3 a = sp.points[i == 0 ? 0 : i - 1], b = sp.points[std::min(i + 1, sp.points.size() - 1)];
            tangent[i] = normalize(b - a);
            sideDir[i] = normalize(cross(tangent[i], cr.up));
            upDir[i] = cross(sideDir[i], tangent[i]);
        }
        auto camDir = [](Vec3 d) { return d; };
        // Dense spheres: spacing a fraction of the radius, so the tube is smooth.
        double s = 0;
        size_t idx = 0;
        while (s <= total) {
            while (idx + 1 < sp.arc.size() && sp.arc[idx + 1] < s)
                ++idx;
            const double f = idx + 1 < sp.arc.size() ? (s - sp.arc[idx]) / std::max(1e-12, sp.arc[idx + 1] - sp.arc[idx]) : 0;
            const Vec3 p = lerp(sp.points[idx], sp.points[std::min(idx + 1, sp.points.size() - 1)], f);
            const double u = s / total;
            const double r = bodyRadius(u, cr.radius);
            const Vec3 camSide = camDir(sideDir[idx]), camUp = camDir(upDir[idx]);
            sphere(view(p), r, bodyId, s, [&, camSide, camUp](double nx, double ny, double nz, double& tone, double& b) {
                const Vec3 n{nx, ny, nz};
                tone = 0.1 + 0.9 * clamp01(dot(n, TowardLight));
                b = datan2(dot(n, camSide), dot(n, camUp));
            });
            s += std::max(0.0025, r * 0.2);
        }
        // Four legs: shoulder and hip, each side.
        Rng rng(seed);
        const double shoulder = 0.17 * total, hip = 0.40 * total;
        for (int leg = 0; leg < 4; ++leg) {
            const double at = leg < 2 ? shoulder : hip;
            size_t i = 0;
            while (i + 1 < sp.arc.size() && sp.arc[i] < at)
                ++i;
            const double sideSign = leg % 2 == 0 ? 1.0 : -1.0;
            const double fore = leg < 2 ? 1.0 : -1.0;  // front legs reach forward, hind legs back
            const double r = cr.radius;
            const double reach = cr.legReach * (0.9 + 0.2 * rng.uniform());
            const Vec3 root = sp.points[i] + sideDir[i] * (sideSign * r * 0.6);
            const Vec3 knee = root + sideDir[i] * (sideSign * r * 1.9 * reach) + tangent[i] * (fore * r * 0.6) + upDir[i] * (r * 0.5);
            const Vec3 foot = knee + sideDir[i] * (sideSign * r * 0.7 * reach) + tangent[i] * (fore * r * 1.5 * reach) - upDir[i] * (r * 1.3);
            Style st;
            st.creature = true;
            const int id = m_scene.addStyle(st);
            limb(root, knee, r * 0.42, r * 0.34, id, 0);
            limb(knee, foot, r * 0.34, r * 0.22, id, 0.3);
            // Five splayed toes.
            const Vec3 ahead = normalize(tangent[i] * fore + sideDir[i] * (sideSign * 0.6));
            const Vec3 across = normalize(cross(cr.up, ahead));
            for (int toe = -2; toe <= 2; ++toe) {
                const double spread = 0.42 * toe;
                const Vec3 dir = normalize(ahead * dcos(spread) + across * dsin(spread));
                limb(foot, foot + dir * (r * (0.9 + 0.25 * (2 - std::abs(toe)))), r * 0.15, r * 0.09, id, 0.6);
            }
        }
    }

private:
    static Vec3 view(Vec3 p) { return p; }

    void sphere(Vec3 c, double r, int id, double a, const Raster::SphereShade& shade)
    {
        const ScreenPoint p = m_scene.project(c);
        const double R = m_scene.focal() * r / c.z;
        m_scene.raster().sphere(p.x, p.y, R, 1.0 / c.z, r / (c.z * c.z), id, a, shade);
    }

    void limb(Vec3 from, Vec3 to, double r0, double r1, int id, double a)
    {
        const double len = length(to - from);
        const int n = std::max(2, int(len / (std::min(r0, r1) * 0.25)));
        for (int k = 0; k <= n; ++k) {
            const double t = double(k) / n;
            const double r = r0 + (r1 - r0) * t;
            sphere(view(lerp(from, to, t)), r, id, a, [](double nx, double ny, double nz, double& tone, double& b) {
                tone = 0.1 + 0.9 * clamp01(dot(Vec3{nx, ny, nz}, TowardLight));
                b = -100;  // legs carry no scales
            });
        }
    }

    Scene& m_scene;
};

// ---- the small polyhedra ----

struct Solid {
    std::vector<Vec3> vertices;
    std::vector<std::vector<int>> faces;  // convex faces, vertex indices in order round the face
};

// Faces of the convex hull of points on a sphere, found by brute force: few points only.
Solid hull(const std::vector<Vec3>& pts)
{
    Solid s;
    s.vertices = pts;
    std::vector<Vec3> normals;
    const size_t n = pts.size();
    for (size_t i = 0; i < n; ++i)
        for (size_t j = i + 1; j < n; ++j)
            for (size_t k = j + 1; k < n; ++k) {
                Vec3 nrm = normalize(cross(pts[j] - pts[i], pts[k] - pts[i]));
                if (length(nrm) < 0.5)
                    continue;
                const double d = dot(nrm, pts[i]);
                if (d < 0) {
                    nrm = -nrm;
                }
                const double dd = dot(nrm, pts[i]);
                bool outer = true;
                for (size_t m = 0; m < n && outer; ++m)
                    outer = dot(nrm, pts[m]) <= dd + 1e-9;
                if (!outer)
                    continue;
                bool known = false;
                for (const Vec3& q : normals)
                    known = known || dot(q, nrm) > 1 - 1e-9;
                if (known)
                    continue;
                normals.push_back(nrm);
                std::vector<int> face;
                Vec3 centre;
                for (size_t m = 0; m < n; ++m)
                    if (dot(nrm, pts[m]) > dd - 1e-9) {
                        face.push_back(int(m));
                        centre = centre + pts[m];
                    }
                centre = centre * (1.0 / double(face.size()));
                const Vec3 e1 = normalize(pts[size_t(face[0])] - centre), e2 = cross(nrm, e1);
                std::sort(face.begin(), face.end(), [&](int p, int q) {
                    const Vec3 a = pts[size_t(p)] - centre, b = pts[size_t(q)] - centre;
                    return datan2(dot(a, e2), dot(a, e1)) < datan2(dot(b, e2), dot(b, e1));
                });
                s.faces.push_back(face);
            }
    return s;
}

Solid platonic(int kind)
{
    const double phi = (1 + std::sqrt(5.0)) / 2;
    std::vector<Vec3> p;
    switch (kind) {
    case 0:  // tetrahedron
        p = {{1, 1, 1}, {1, -1, -1}, {-1, 1, -1}, {-1, -1, 1}};
        break;
    case 1:  // cube
        for (int i = 0; i < 8; ++i)
            p.push_back({i & 1 ? 1.0 : -1.0, i & 2 ? 1.0 : -1.0, i & 4 ? 1.0 : -1.0});
        break;
    case 2:  // octahedron
        p = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
        break;
    case 3:  // dodecahedron
        for (int i = 0; i < 8; ++i)
            p.push_back({i & 1 ? 1.0 : -1.0, i & 2 ? 1.0 : -1.0, i & 4 ? 1.0 : -1.0});
        for (int i = 0; i < 4; ++i) {
            const double a = i & 1 ? 1 / phi : -1 / phi, b = i & 2 ? phi : -phi;
            p.push_back({0, a, b});
            p.push_back({a, b, 0});
            p.push_back({b, 0, a});
        }
        break;
    default:  // icosahedron
        for (int i = 0; i < 4; ++i) {
            const double a = i & 1 ? 1 : -1, b = i & 2 ? phi : -phi;
            p.push_back({0, a, b});
            p.push_back({a, b, 0});
            p.push_back({b, 0, a});
        }
        break;
    }
    for (Vec3& v : p)
        v = normalize(v);
    return hull(p);
}

struct Floater {
    int kind;
    double x, y;    // centre on the picture, in pixels
    double size;    // circumradius, in pixels
    double ax, ay;  // turn
};

void addFloater(Scene& scene, const Floater& f)
{
    const Solid solid = platonic(f.kind);
    const double depth = 5.2;
    // Placed at the picture position, at a depth just in front of the star's centre.
    const double scale = f.size * Sub * depth / scene.focal();
    const Vec3 centre{(f.x * Sub - Big / 2.0) * depth / scene.focal(), (f.y * Sub - Big / 2.0) * depth / scene.focal(), depth};
    auto place = [&](Vec3 v) { return centre + rotX(rotY(v, f.ay), f.ax) * scale; };
    for (size_t i = 0; i < solid.faces.size(); ++i) {
        const std::vector<int>& face = solid.faces[i];
        Vec3 mid;
        for (int k : face)
            mid = mid + solid.vertices[size_t(k)];
        const Vec3 n = normalize(rotX(rotY(mid, f.ay), f.ax));
        Style st;
        st.tone = faceTone(n, false);
        st.hatchAngle = screenAngle(scene, place(solid.vertices[size_t(face[0])]), place(solid.vertices[size_t(face[1])]));
        st.phase = 0.21 * double(i);
        const int id = scene.addStyle(st);
        for (size_t k = 1; k + 1 < face.size(); ++k)
            scene.tri(place(solid.vertices[size_t(face[0])]), place(solid.vertices[size_t(face[k])]),
                      place(solid.vertices[size_t(face[k + 1])]), id);
    }
}

// ---- from fragments to pen strokes ----

double frac(double v) { return v - std::floor(v); }

// Hatch spacing in pixels by tone: the brighter the face, the denser the silver lines.
bool hatchInk(const Style& st, double x, double y)
{
    const double t = st.tone;
    if (t < 0.15 || st.far > 0.75)  // the back of the star: outlines only
        return false;
    const double spacing = (t >= 0.7 ? 2.5 : t >= 0.5 ? 3.5 : t >= 0.3 ? 4.5 : 6.0) + 4.0 * st.far;
    const double c = dcos(st.hatchAngle), s = dsin(st.hatchAngle);
    const double across = -x * s + y * c;
    bool ink = frac(across / spacing + st.phase) < 1.0 / spacing;
    if (t >= 0.9 && st.far < 0.5) {  // brightest: crossed
        const double along = x * c + y * s;
        ink = ink || frac(along / 3.0 + st.phase) < 1.0 / 3.0;
    }
    return ink;
}

// Scales on the body: rows of small arcs round the body, dense on the lit side.
bool scaleInk(const Fragment& f, double bodyLengthUnit)
{
    if (f.b < -50)  // legs: lit or dark, no scales
        return f.tone > 0.5;
    const double u = f.a / bodyLengthUnit;
    const double around = 10.0;
    const double v = (f.b / (2 * Pi) + 0.5) * around + 0.5 * (int(std::floor(u)) % 2);
    const double fu = frac(u), fv = frac(v) - 0.5;
    const double d = std::sqrt(fv * fv * 1.2 + fu * fu);
    const bool arc = std::fabs(d - 0.62) < 0.14;
    return (f.tone > 0.5) != arc;
}

bmp::Image strokes(const Scene& scene)
{
    const Raster& r = scene.raster();
    const std::vector<Style>& styles = scene.styles();
    // Outlines: every sub-pixel within reach of a different surface, or of the black; the
    // faces at the back of the star get the thinner pen.
    std::vector<uint8_t> outline(size_t(Big) * size_t(Big), 0);
    constexpr int reach = 2;
    auto penReach = [&](int id) { return id >= 0 && styles[size_t(id)].far > 0.6 ? 1 : reach; };
    for (int y = 0; y < Big; ++y)
        for (int x = 0; x < Big; ++x) {
            const int id = r.at(x, y).id;
            const int own = penReach(id);
            bool edge = false;
            for (int dy = -reach; dy <= reach && !edge; ++dy)
                for (int dx = -reach; dx <= reach && !edge; ++dx) {
                    if (!r.inside(x + dx, y + dy))
                        continue;
                    const int other = r.at(x + dx, y + dy).id;
                    const int pen = std::min(own, penReach(other));
                    edge = other != id && dx * dx + dy * dy <= pen * pen + 1;
                }
            outline[size_t(y) * Big + size_t(x)] = edge;
        }
    // Pixels mostly covered by a creature, for the black gap that sets it off from the beams.
    std::vector<uint8_t> body(size_t(Size) * Size, 0);
    for (int y = 0; y < Size; ++y)
        for (int x = 0; x < Size; ++x) {
            int n = 0;
            for (int sy = 0; sy < Sub; ++sy)
                for (int sx = 0; sx < Sub; ++sx) {
                    const int id = r.at(x * Sub + sx, y * Sub + sy).id;
                    n += id >= 0 && styles[size_t(id)].creature;
                }
            body[size_t(y) * Size + size_t(x)] = n * 2 >= Sub * Sub;
        }
    auto isBody = [&](int x, int y) { return x >= 0 && y >= 0 && x < Size && y < Size && body[size_t(y) * Size + size_t(x)]; };
    bmp::Image img(Size, Size, bmp::Black);
    for (int y = 0; y < Size; ++y)
        for (int x = 0; x < Size; ++x) {
            // Two pixels of black round a creature, so it stands clear of the beams.
            bool nearBody = false, bodyEdge = false;
            for (int dy = -2; dy <= 2; ++dy)
                for (int dx = -2; dx <= 2; ++dx) {
                    nearBody = nearBody || (dx * dx + dy * dy <= 5 && isBody(x + dx, y + dy));
                    if (std::abs(dx) <= 1 && std::abs(dy) <= 1)
                        bodyEdge = bodyEdge || !isBody(x + dx, y + dy);
                }
            if (isBody(x, y) && bodyEdge) {  // its own firm outline
                img.at(x, y) = bmp::Silver;
                continue;
            }
            if (!isBody(x, y) && nearBody)
                continue;
            int lines = 0, creature = 0;
            for (int sy = 0; sy < Sub; ++sy)
                for (int sx = 0; sx < Sub; ++sx) {
                    const int bx = x * Sub + sx, by = y * Sub + sy;
                    lines += outline[size_t(by) * Big + size_t(bx)];
                    const Fragment& f = r.at(bx, by);
                    if (f.id >= 0 && styles[size_t(f.id)].creature && scaleInk(f, 0.03))
                        ++creature;
                }
            bool ink = lines >= 6 || creature >= 6;
            if (!ink) {
                // Hatching is decided at the pixel centre, so each line is one clean pixel wide.
                const Fragment& c = r.at(x * Sub + Sub / 2, y * Sub + Sub / 2);
                if (c.id >= 0 && !styles[size_t(c.id)].creature)
                    ink = hatchInk(styles[size_t(c.id)], x + 0.5, y + 0.5);
            }
            img.at(x, y) = ink ? bmp::Silver : bmp::Black;
        }
    return img;
}

} // namespace

bmp::Image drawBackground()
{
    Scene scene;
    StarView view;
    scene.setLens(164.0 * Sub * view.distance, 0, 0);

    for (const auto& [a, b] : starEdges())
        addBeam(scene, view, a, b, 0.095);

    // Lizards are laid out on the picture: x, y in pixels, depth relative to the star's centre.
    auto onPicture = [&](double x, double y, double depth) {
        const double z = view.distance + depth;
        return Vec3{(x * Sub - Big / 2.0) * z / scene.focal(), (y * Sub - Big / 2.0) * z / scene.focal(), z};
    };
    Creature climber;
    for (const auto& [x, y, d] : std::vector<std::array<double, 3>>{
             {268, 112, -0.78}, {256, 132, -0.77}, {240, 160, -0.76}, {222, 190, -0.75}, {206, 218, -0.74},
             {196, 246, -0.72}, {180, 272, -0.7}, {158, 290, -0.67}, {134, 294, -0.64}, {118, 284, -0.6}})
        climber.spine.push_back(onPicture(x, y, d));
    climber.up = normalize({0.25, -0.1, -1});
    climber.radius = 0.075;
    Creature crawler;
    for (const auto& [x, y, d] : std::vector<std::array<double, 3>>{
             {92, 250, -0.7}, {110, 258, -0.7}, {134, 262, -0.7}, {160, 258, -0.69}, {184, 250, -0.68},
             {208, 254, -0.66}, {230, 272, -0.64}, {246, 296, -0.62}, {244, 322, -0.6}, {226, 334, -0.58}})
        crawler.spine.push_back(onPicture(x, y, d));
    crawler.up = normalize({-0.1, -0.35, -1});
    crawler.radius = 0.068;
    LizardPainter lizards(scene);
    lizards.paint(climber, 7);
    lizards.paint(crawler, 11);

    const std::array<Floater, 7> floaters{{
        {3, 38, 40, 24, 0.4, 0.3},
        {1, 362, 42, 19, 0.6, 0.5},
        {2, 40, 358, 21, 0.3, 0.9},
        {4, 360, 356, 23, 0.8, 0.2},
        {0, 200, 18, 13, 0.5, 1.1},
        {0, 20, 200, 12, 1.3, 0.4},
        {1, 384, 210, 12, 0.2, 0.7},
    }};
    for (const Floater& f : floaters)
        addFloater(scene, f);

    return strokes(scene);
}

} // namespace boardart
