// The three object shapes of the sprite sheet, their masks, and the images derived from them.
#include "Art.h"
#include "Geometry.h"
#include "Raster.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <vector>

namespace boardart {
namespace {

constexpr int Sub = 8;  // sub-pixels per pixel edge
constexpr int SubSize = CellSize * Sub;
constexpr double ShapeSpan = 33.0;  // widest extent of an object in pixels

// A face piece in view space: x right, y down, z away from the viewer.
struct Quad {
    std::array<Vec3, 4> p;
    int id = 0;
    double tone = 0;
    Vec3 normal;        // outward, for leaving out the faces turned away
    bool cull = false;
    std::array<double, 4> param{}, across{};  // surface parameters, to tell its parts apart
};

// Scales and centres the pieces so the widest extent is ShapeSpan, and draws them.
Raster rasterise(std::vector<Quad> quads, double perspective, Vec3 towardViewer = {0, 0, -1})
{
    std::erase_if(quads, [&](const Quad& q) { return q.cull && dot(q.normal, towardViewer) <= 1e-9; });
    auto project = [perspective](Vec3 v) {
        const double k = perspective > 0 ? perspective / (perspective + v.z) : 1.0;
        return Vec3{v.x * k, v.y * k, v.z};
    };
    double x0 = 1e9, x1 = -1e9, y0 = 1e9, y1 = -1e9;
    for (const Quad& q : quads)
        for (const Vec3& v : q.p) {
            const Vec3 s = project(v);
            x0 = std::min(x0, s.x), x1 = std::max(x1, s.x);
            y0 = std::min(y0, s.y), y1 = std::max(y1, s.y);
        }
    const double scale = ShapeSpan / std::max(x1 - x0, y1 - y0);
    const double cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
    Raster r(SubSize, SubSize);
    for (const Quad& q : quads) {
        std::array<ScreenPoint, 4> s;
        for (int i = 0; i < 4; ++i) {
            const Vec3 v = project(q.p[size_t(i)]);
            s[size_t(i)].x = (CellSize / 2.0 + (v.x - cx) * scale) * Sub;
            s[size_t(i)].y = (CellSize / 2.0 + (v.y - cy) * scale) * Sub;
            s[size_t(i)].near = -v.z * scale * Sub;
            s[size_t(i)].a = q.param[size_t(i)];
            s[size_t(i)].b = q.across[size_t(i)];
        }
        r.triangle(s[0], s[1], s[2], q.id, q.tone);
        r.triangle(s[0], s[2], s[3], q.id, q.tone);
    }
    return r;
}

struct Pixel {
    bool on = false;
    int id = -1;
    double tone = 0;
    double near = 0;
    double a = 0, b = 0;  // the nearest fragment's surface parameters
};

// Majority id per pixel; a pixel is part of the object when at least half of it is covered.
std::vector<Pixel> reduce(const Raster& r)
{
    std::vector<Pixel> out(size_t(CellSize * CellSize));
    for (int y = 0; y < CellSize; ++y)
        for (int x = 0; x < CellSize; ++x) {
            std::array<int, 16> count{};
            int covered = 0;
            for (int sy = 0; sy < Sub; ++sy)
                for (int sx = 0; sx < Sub; ++sx) {
                    const Fragment& f = r.at(x * Sub + sx, y * Sub + sy);
                    if (f.id >= 0) {
                        ++covered;
                        ++count[size_t(f.id)];
                    }
                }
            Pixel& p = out[size_t(y * CellSize + x)];
            if (covered * 2 < Sub * Sub)
                continue;
            p.on = true;
            p.id = int(std::max_element(count.begin(), count.end()) - count.begin());
            double tone = 0, near = -1e30;
            for (int sy = 0; sy < Sub; ++sy)
                for (int sx = 0; sx < Sub; ++sx) {
                    const Fragment& f = r.at(x * Sub + sx, y * Sub + sy);
                    if (f.id == p.id) {
                        tone += f.tone;
                        if (f.near > near) {
                            near = f.near;
                            p.a = f.a;
                            p.b = f.b;
                        }
                    }
                }
            p.tone = tone / count[size_t(p.id)];
            p.near = near;
        }
    return out;
}

struct Shade {
    uint8_t bright, dark;
};
constexpr std::array<Shade, 6> KindShades{{
    {bmp::Red, bmp::DarkRed}, {bmp::Blue, bmp::Navy}, {bmp::Green, bmp::DarkGreen},
    {bmp::Magenta, bmp::Purple}, {bmp::Yellow, bmp::Olive}, {bmp::Cyan, bmp::Teal},
}};

// Tells whether two neighbouring pixels show parts of one surface that lie apart on it.
using ApartTest = std::function<bool(const Pixel&, const Pixel&)>;

// Black where a pixel borders a face that lies in front of it (ties go to the lower id);
// for a single surface (apart given), where a part of it that lies apart passes in front,
// while its two sides meet without a line. The bright colour, the dark shade or their
// checkerboard by tone elsewhere. The outer outline comes from the mask.
bmp::Image colourise(const std::vector<Pixel>& px, int kind, const ApartTest& apart = {})
{
    const Shade shade = KindShades[size_t(kind - 1)];
    bmp::Image img(CellSize, CellSize, bmp::Black);
    auto get = [&](int x, int y) -> const Pixel* {
        if (x < 0 || y < 0 || x >= CellSize || y >= CellSize)
            return nullptr;
        const Pixel& p = px[size_t(y * CellSize + x)];
        return p.on ? &p : nullptr;
    };
    constexpr double tie = 1.5 * Sub;
    for (int y = 0; y < CellSize; ++y)
        for (int x = 0; x < CellSize; ++x) {
            const Pixel* p = get(x, y);
            if (!p)
                continue;
            bool edge = false;
            const int nx[4] = {1, -1, 0, 0}, ny[4] = {0, 0, 1, -1};
            for (int i = 0; i < 4 && !edge; ++i) {
                const Pixel* q = get(x + nx[i], y + ny[i]);
                if (!q)
                    continue;
                if (apart) {
                    edge = q->near > p->near && apart(*p, *q);
                } else {
                    edge = q->id != p->id && (q->near > p->near + tie || (q->near >= p->near - tie && q->id < p->id));
                }
            }
            if (edge)
                continue;
            // Where the surface's two sides meet in a fold, they blend over a pixel each way.
            bool fold = false;
            for (int dy = -1; dy <= 1 && apart && !fold; ++dy)
                for (int dx = -1; dx <= 1 && !fold; ++dx) {
                    const Pixel* q = get(x + dx, y + dy);
                    fold = q && q->id != p->id && !apart(*p, *q);
                }
            if (fold)
                img.at(x, y) = (x + y) % 2 == 0 ? shade.bright : shade.dark;
            else if (p->tone >= 0.62)
                img.at(x, y) = shade.bright;
            else if (p->tone < 0.36)
                img.at(x, y) = shade.dark;
            else
                img.at(x, y) = (x + y) % 2 == 0 ? shade.bright : shade.dark;
        }
    return img;
}

bmp::Image plainMask(const std::vector<Pixel>& px)
{
    bmp::Image mask(CellSize, CellSize, bmp::White);
    for (int y = 0; y < CellSize; ++y)
        for (int x = 0; x < CellSize; ++x)
            if (px[size_t(y * CellSize + x)].on)
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx)
                        mask.set(x + dx, y + dy, bmp::Black);
    return mask;
}

// Band with one half twist: a strip carried round a circle while its width direction turns
// by 180 degrees, so that its two sides are one surface. Coloured as if made of paper bright
// on one side and dark on the other: the glued seam lies where the strip is seen edge-on,
// so the one place where the colours must meet wrongly is hidden in a fold. Seen a little
// from above with the turn gathered at the front, the band crosses itself there in an X
// between two bright lobes, and the eye shows its dark inside at the back.
struct BandLook {
    double halfWidth = 0.5;   // of the loop's radius
    double tilt = 0.95;       // the loop's axis tipped away from the line of sight
    double turn = 0.0;        // on screen, after the tilt
    double front = Pi / 2;    // where along the loop the twist is centred: nearest the viewer
    double twist = 0.3;       // the width direction's angle there, close to edge-on
    double bunch = 0.45;      // 0: the turn spread evenly; towards 0.5: gathered at the front
    double viewer = 4.0;      // distance, as the rasteriser's perspective
};

struct BandGeometry {
    // Neighbouring pixels whose surface points lie further apart than this (in radii of the
    // loop, some three pixels) show two layers of the strip.
    static constexpr double ApartGap = 0.22;
    const BandLook& look;
    Vec3 view(Vec3 v) const { return rotZ(rotX(v, look.tilt), look.turn); }
    Vec3 point(double t, double s) const
    {
        const Vec3 radial{dcos(t), dsin(t), 0};
        const double phi = look.twist + (t - look.front) / 2 + look.bunch * dsin(t - look.front);
        return view(radial + (radial * dcos(phi) + Vec3{0, 0, 1} * dsin(phi)) * (s * look.halfWidth));
    }
    // How squarely the strip faces the viewer at (t, s), signed by the side seen.
    double facing(double t, double s) const
    {
        const double h = 1e-4;
        const Vec3 p = point(t, s);
        const Vec3 n = normalize(cross(point(t, s + h) - p, point(t + h, s) - p));
        return dot(n, normalize(Vec3{0, 0, -look.viewer} - p));
    }
    // Where the middle line of the strip is seen edge-on.
    std::vector<double> folds() const
    {
        std::vector<double> at;
        constexpr int n = 1440;
        for (int i = 0; i < n; ++i) {
            const double t0 = 2 * Pi * i / n, t1 = 2 * Pi * (i + 1) / n;
            const double f0 = facing(t0, 0), f1 = facing(t1, 0);
            if ((f0 < 0) != (f1 < 0))
                at.push_back(t0 + (t1 - t0) * f0 / (f0 - f1));
        }
        return at;
    }
};

std::vector<Quad> twistedBand(const BandLook& look)
{
    constexpr int steps = 720, across = 6;
    const BandGeometry band{look};
    const std::vector<double> folds = band.folds();
    // The seam goes into the fold nearest the twist's centre.
    double seam = look.front;
    double best = 1e9;
    for (double f : folds) {
        double d = std::fabs(f - look.front);
        d = std::fmod(d, 2 * Pi);
        d = std::min(d, 2 * Pi - d);
        if (d < best)
            best = d, seam = f;
    }
    const Vec3 eye{0, 0, -look.viewer};
    std::vector<Quad> quads;
    for (int i = 0; i < steps; ++i) {
        const double t0 = seam + 2 * Pi * i / steps, t1 = seam + 2 * Pi * (i + 1) / steps;
        for (int j = 0; j < across; ++j) {
            const double s0 = -1 + 2.0 * j / across, s1 = -1 + 2.0 * (j + 1) / across;
            Quad q;
            q.p = {band.point(t0, s0), band.point(t0, s1), band.point(t1, s1), band.point(t1, s0)};
            const Vec3 centre = (q.p[0] + q.p[2]) * 0.5;
            const Vec3 n = normalize(cross(q.p[1] - q.p[0], q.p[3] - q.p[0]));
            const double facing = dot(n, normalize(eye - centre));
            q.id = facing >= 0 ? 0 : 1;
            // Bright or dark by side, turning to the dither as the strip goes edge-on.
            const double g = smoothstep(0.0, 0.6, std::fabs(facing));
            q.tone = facing >= 0 ? 0.5 + 0.5 * g : 0.5 - 0.5 * g;
            q.param = {t0, t0, t1, t1};
            q.across = {s0, s1, s1, s0};
            quads.push_back(q);
        }
    }
    return quads;
}

// An axis-aligned box as its six faces; skip names faces left out (bit per face: -x +x -y +y -z +z).
void addBox(std::vector<Quad>& out, Vec3 lo, Vec3 hi, const std::array<int, 3>& ids,
            const std::array<double, 3>& tones, unsigned skip = 0)
{
    const Vec3 c[8] = {{lo.x, lo.y, lo.z}, {hi.x, lo.y, lo.z}, {hi.x, hi.y, lo.z}, {lo.x, hi.y, lo.z},
                       {lo.x, lo.y, hi.z}, {hi.x, lo.y, hi.z}, {hi.x, hi.y, hi.z}, {lo.x, hi.y, hi.z}};
    const int faces[6][4] = {{0, 3, 7, 4}, {1, 2, 6, 5}, {0, 1, 5, 4}, {3, 2, 6, 7}, {0, 1, 2, 3}, {4, 5, 6, 7}};
    for (int f = 0; f < 6; ++f) {
        if (skip & (1u << f))
            continue;
        Quad q;
        for (int i = 0; i < 4; ++i)
            q.p[size_t(i)] = c[faces[f][i]];
        q.id = ids[size_t(f / 2)];
        q.tone = tones[size_t(f / 2)];
        const double sign = f % 2 == 0 ? -1.0 : 1.0;
        q.normal = {f / 2 == 0 ? sign : 0.0, f / 2 == 1 ? sign : 0.0, f / 2 == 2 ? sign : 0.0};
        q.cull = true;
        out.push_back(q);
    }
}

std::vector<Quad> toView(std::vector<Quad> quads, Vec3 right, Vec3 down, Vec3 away)
{
    auto map = [&](Vec3 v) { return Vec3{dot(v, right), dot(v, down), dot(v, away)}; };
    for (Quad& q : quads) {
        for (Vec3& v : q.p)
            v = map(v);
        q.normal = map(q.normal);
    }
    return quads;
}

// Impossible triangle: three square beams along x, y and z seen along (1,1,1), where the
// path x, y, z closes. The first half of the x beam is moved by (L,L,L), which the view
// cannot see, so that it meets the end of the z beam in a true corner.
std::vector<Quad> impossibleTriangle()
{
    constexpr double L = 5.6, h = 0.5;
    // Faces of one orientation run on from beam to beam, so they share an id.
    const std::array<int, 3> ids{0, 1, 2};
    const std::array<double, 3> tones{0.5, 0.15, 0.9};
    std::vector<Quad> q;
    addBox(q, {L / 2, -h, -h}, {L + h, h, h}, ids, tones, 1u << 0);
    addBox(q, {L - h, L - h, L - h}, {L / 2 + L, h + L, h + L}, ids, tones, 1u << 1);
    addBox(q, {L - h, -h, -h}, {L + h, L + h, h}, ids, tones);
    addBox(q, {L - h, L - h, -h}, {L + h, L + h, L + h}, ids, tones);
    const Vec3 away = normalize({-1, -1, -1});
    const Vec3 up = normalize({-1, -1, 2});
    Vec3 right = cross(up, -away);
    // Turned so that the triangle stands on its base.
    const double a = -Pi / 2;
    const Vec3 r2 = right * dcos(a) + up * dsin(a);
    const Vec3 u2 = up * dcos(a) - right * dsin(a);
    return toView(q, r2, -u2, away);
}

// Impossible square frame, drawn straight onto the pixels, its lines being all level, upright
// or at 45 degrees: four L-shaped slabs like a pinwheel round a square hole, each running
// along one side and turning the next corner with a short foot that lies in front of the
// next slab's start. Seen a little from the upper left, so every slab shows its lower and
// right sides in the dark shade; a plain face there reads more cleanly than a dithered rim.
struct FrameLook {
    int side = 31;   // of the front faces' outer square
    int width = 7;   // of a beam
    int foot = 5;    // how far a foot reaches down the next side
    int depth = 3;   // of the slabs, seen at 45 degrees
};

std::vector<Pixel> impossibleSquare(const FrameLook& look)
{
    const int S = look.side, W = look.width, F = look.foot, D = look.depth;
    const int origin = (CellSize - (S + D)) / 2;
    // The top slab, left to right with its foot down the right side; the others are it turned.
    auto inTopL = [&](int x, int y) {
        return (y >= 0 && y < W && x >= 0 && x < S) || (x >= S - W && x < S && y >= W && y < W + F);
    };
    std::vector<Pixel> out(size_t(CellSize * CellSize));
    for (int py = 0; py < CellSize; ++py)
        for (int px = 0; px < CellSize; ++px) {
            Pixel& p = out[size_t(py * CellSize + px)];
            for (int beam = 0; beam < 4; ++beam) {
                // Into the top slab's frame: a quarter turn back per beam about the square's centre.
                int x = px - origin, y = py - origin;
                for (int k = 0; k < beam; ++k) {
                    const int nx = y, ny = S - 1 - x;
                    x = nx, y = ny;
                }
                // The screen's shift to the back, turned the same way.
                int bx = 1, by = 1;
                for (int k = 0; k < beam; ++k) {
                    const int nx = by, ny = -bx;
                    bx = nx, by = ny;
                }
                int hit = -1;  // how far back the slab is met: 0 is its front face
                for (int t = 0; t <= D && hit < 0; ++t)
                    if (inTopL(x - t * bx, y - t * by))
                        hit = t;
                if (hit < 0)
                    continue;
                // The foot end of a slab lies in front of the next slab's start.
                const double near = x >= S / 2 ? 100.0 * Sub : 0.0;
                if (p.on && p.near >= near)
                    continue;
                p.on = true;
                p.id = beam;
                p.near = near;
                p.tone = hit == 0 ? 0.9 : 0.1;
            }
        }
    return out;
}

} // namespace

PlainRow drawPlainRow(int row)
{
    std::vector<Pixel> px;
    ApartTest apart;
    if (row == 0) {
        static const BandLook look;
        px = reduce(rasterise(twistedBand(look), look.viewer));
        apart = [](const Pixel& p, const Pixel& q) {
            const BandGeometry band{look};
            return length(band.point(p.a, p.b) - band.point(q.a, q.b)) > BandGeometry::ApartGap;
        };
    } else if (row == 1) {
        px = reduce(rasterise(impossibleTriangle(), 0));
    } else {
        px = impossibleSquare(FrameLook{});
    }
    PlainRow r;
    r.odd = colourise(px, 2 * row + 1, apart);
    r.even = colourise(px, 2 * row + 2, apart);
    r.mask = plainMask(px);
    return r;
}

void deriveRow(bmp::Image& sheet, int row)
{
    const int oy = row * CellSize;
    auto cell = [&](int col, int x, int y) -> uint8_t& { return sheet.at(col * CellSize + x, oy + y); };
    auto lightEdge = [](int x, int y) { return (y <= 1 && x <= 38 - y) || (x <= 1 && y <= 38 - x); };
    auto darkEdge = [&](int x, int y) { return !lightEdge(x, y) && (x >= 38 || y >= 38); };
    for (int y = 0; y < CellSize; ++y)
        for (int x = 0; x < CellSize; ++x) {
            const bool light = lightEdge(x, y), dark = darkEdge(x, y);
            const bool odd = (x + y) % 2 == 1;
            const bool maskWhite = cell(8, x, y) == bmp::White;
            for (int k = 0; k < 2; ++k) {
                const uint8_t plain = cell(k, x, y);
                // Placed object: raised grey tile, the object half-toned on it.
                uint8_t placed = odd ? plain : uint8_t(bmp::Grey);
                if (light || dark)
                    placed = light ? bmp::Silver : bmp::Grey;
                cell(2 + k, x, y) = placed;
                // Palette, normal look: a raised button.
                uint8_t normal = maskWhite ? uint8_t(bmp::Silver) : plain;
                if (light || dark)
                    normal = light ? bmp::White : bmp::Grey;
                cell(4 + k, x, y) = normal;
                // Palette, selected look: pressed, the object two pixels down and right.
                uint8_t pressed;
                if (x < 3 || y < 3)
                    pressed = odd ? bmp::Grey : bmp::Black;
                else
                    pressed = cell(8, x - 2, y - 2) == bmp::White ? uint8_t(bmp::Grey) : cell(k, x - 2, y - 2);
                cell(6 + k, x, y) = pressed;
            }
            cell(9, x, y) = (!light && !dark && odd && maskWhite) ? bmp::White : bmp::Black;
        }
}

bmp::Image buildTileSheet()
{
    bmp::Image sheet(10 * CellSize, 3 * CellSize, bmp::Black);
    for (int row = 0; row < 3; ++row) {
        const PlainRow plain = drawPlainRow(row);
        for (int y = 0; y < CellSize; ++y)
            for (int x = 0; x < CellSize; ++x) {
                sheet.at(x, row * CellSize + y) = plain.odd.at(x, y);
                sheet.at(CellSize + x, row * CellSize + y) = plain.even.at(x, y);
                sheet.at(8 * CellSize + x, row * CellSize + y) = plain.mask.at(x, y);
            }
        deriveRow(sheet, row);
    }
    return sheet;
}

} // namespace boardart
