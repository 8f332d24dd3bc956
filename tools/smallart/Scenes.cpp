// The drawn scenes: splash title, about-box logo, high-score decoration.
#include "PixelMap.h"
#include "Pictures.h"
#include "ui/Version.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace smallart {
namespace {

using namespace bmp;

constexpr double Pi = 3.14159265358979323846;
constexpr int Ss = 4;  // sub-pixels per pixel along each axis

// A supersampled drawing of objects: per sub-pixel a face number (0 = nothing), a tone
// in 0..1 and a depth. Faces are told apart by number so their borders can be outlined.
struct Canvas {
    int w, h;
    std::vector<int> face;
    std::vector<double> tone, depth;
    Canvas(int width, int height)
        : w(width * Ss), h(height * Ss), face(size_t(w * h), 0), tone(size_t(w * h), 0.0),
          depth(size_t(w * h), -1e9) {}
    size_t idx(int x, int y) const { return size_t(y) * size_t(w) + size_t(x); }
    bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < w && y < h; }
    // Keeps the nearest sample (larger depth is nearer).
    void plot(int x, int y, int f, double t, double z)
    {
        if (!inside(x, y) || z < depth[idx(x, y)])
            return;
        face[idx(x, y)] = f;
        tone[idx(x, y)] = t;
        depth[idx(x, y)] = z;
    }
};

// Samples of this face are outline wherever they lie.
constexpr int RimFace = 99;

// A kind's colours: bright, dark and the outline-free highlight.
struct Shades { uint8_t bright, dark, light; };

// Reduces a canvas into img at (ox, oy): a pixel is object where most of its sub-pixels
// are; it is outline where enough sub-pixels lie on a face border or a depth step; the
// tone picks bright, a checker of bright and dark, or dark. Object pixels never get black
// inside, except the outlines.
void reduce(const Canvas& c, Image& img, int ox, int oy, const Shades& s, double depthStep)
{
    const int lw = c.w / Ss, lh = c.h / Ss;
    std::vector<int> kind(size_t(lw * lh), 0);
    auto border = [&](int x, int y) {
        const int f = c.face[c.idx(x, y)];
        const double z = c.depth[c.idx(x, y)];
        for (int dy = -2; dy <= 2; dy += 2)
            for (int dx = -2; dx <= 2; dx += 2) {
                const int nx = x + dx, ny = y + dy;
                if (!c.inside(nx, ny))
                    continue;
                const int g = c.face[c.idx(nx, ny)];
                if (g != f && g != 0)
                    return true;
                if (g == f && f != 0 && std::abs(c.depth[c.idx(nx, ny)] - z) > depthStep)
                    return true;
            }
        return false;
    };
    for (int y = 0; y < lh; ++y)
        for (int x = 0; x < lw; ++x) {
            int covered = 0, edges = 0;
            double tone = 0;
            for (int sy = 0; sy < Ss; ++sy)
                for (int sx = 0; sx < Ss; ++sx) {
                    const int hx = x * Ss + sx, hy = y * Ss + sy;
                    if (c.face[c.idx(hx, hy)] == 0)
                        continue;
                    ++covered;
                    tone += c.tone[c.idx(hx, hy)];
                    if (border(hx, hy) || c.face[c.idx(hx, hy)] == RimFace)
                        ++edges;
                }
            if (covered * 2 < Ss * Ss)
                continue;
            tone /= covered;
            uint8_t col;
            if (edges * 4 >= Ss * Ss)
                col = Black;
            else if (tone > 0.88)
                col = s.light;
            else if (tone > 0.62)
                col = s.bright;
            else if (tone > 0.38)
                col = (x + y) % 2 == 0 ? s.bright : s.dark;
            else
                col = s.dark;
            kind[size_t(y * lw + x)] = 1;
            img.set(ox + x, oy + y, col);
        }
    // The silhouette's outline, one pixel outside the object.
    for (int y = 0; y < lh; ++y)
        for (int x = 0; x < lw; ++x) {
            if (kind[size_t(y * lw + x)])
                continue;
            auto obj = [&](int nx, int ny) { return nx >= 0 && ny >= 0 && nx < lw && ny < lh && kind[size_t(ny * lw + nx)]; };
            if (obj(x - 1, y) || obj(x + 1, y) || obj(x, y - 1) || obj(x, y + 1))
                img.set(ox + x, oy + y, Black);
        }
}

// How the twisted band is laid: the width direction's angle along the loop is
// phase + (u - u0) / 2 + bunch * sin(u - front), u0 being 0 or, for a gathered band, the
// front, so bunch gathers the half turn at u = front.
struct BandShape {
    double tilt = 0.85, half = 0.4, phase = 0, bunch = 0;
    bool gathered = false;  // the turn gathered at the front, the seam in its fold, fitted to size
    bool fromBelow = false;  // the loop seen from under it, its lower half the far one: as on the board
    double viewer = 0;       // distance for perspective, in loop radii; 0 for none
};

// The twisted band: a strip around a circle turning half a time over one loop, seen tipped
// towards the viewer. Calls out(x, y, depth, lambert, side) for each surface sample in
// a unit square scaled by `size`; a gathered band gives, in place of the lambert, how
// squarely the strip faces the viewer. Side 1 and 2 are the strip's two sides as a paper strip
// glued into the loop would have them; a gathered band has its glued seam in the fold at
// the front, where the strip is seen edge-on, so no seam shows.
template <typename Out>
void twistedBand(double size, double spin, Out out, const BandShape& shape = {})
{
    const double R = 1.0, half = shape.half, tilt = shape.tilt;
    const double lx = -0.45, ly = -0.65, lz = 0.62;  // light from the top left, in front
    const double ll = std::sqrt(lx * lx + ly * ly + lz * lz);
    // Where the turn is gathered: the loop's lowest point on the picture.
    const double front = Pi / 2 - spin;
    auto point = [&](double u, double v, double p[3]) {
        const double phi = shape.phase + (u - (shape.gathered ? front : 0)) / 2 + shape.bunch * std::sin(u - front);
        const double r = R + half * v * std::cos(phi);
        const double x = r * std::cos(u + spin), y = r * std::sin(u + spin), z = half * v * std::sin(phi);
        // Tilt about the x axis: y goes into the picture, z comes up.
        const double away = y * std::sin(tilt) + z * std::cos(tilt);
        const double k = shape.viewer > 0 ? shape.viewer / (shape.viewer + (shape.fromBelow ? away : -away)) : 1.0;
        p[0] = x * k;
        p[1] = (y * std::cos(tilt) - z * std::sin(tilt)) * k;
        p[2] = shape.fromBelow ? -away : away;
    };
    auto normal = [&](double u, double v, double n[3]) {
        double p[3], pu[3], pv[3];
        point(u, v, p);
        point(u + 1e-4, v, pu);
        point(u, v + 1e-4, pv);
        const double a[3] = {pu[0] - p[0], pu[1] - p[1], pu[2] - p[2]};
        const double b[3] = {pv[0] - p[0], pv[1] - p[1], pv[2] - p[2]};
        n[0] = a[1] * b[2] - a[2] * b[1];
        n[1] = a[2] * b[0] - a[0] * b[2];
        n[2] = a[0] * b[1] - a[1] * b[0];
        const double nl = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
        for (int k = 0; k < 3; ++k)
            n[k] /= nl;
    };
    const int nu = int(size * 8), nv = int(size);
    double start = 0;
    double x0 = -1.45, x1 = 1.45, y0 = -1.45 * std::cos(tilt) - 0.5, y1 = 1.45 * std::cos(tilt) + 0.5;
    if (shape.gathered) {
        // The seam: where the middle line turns edge-on nearest the front.
        double best = 1e9;
        for (int i = 0; i < 1440; ++i) {
            const double u0 = 2 * Pi * i / 1440, u1 = 2 * Pi * (i + 1) / 1440;
            double n0[3], n1[3];
            normal(u0, 0, n0);
            normal(u1, 0, n1);
            if ((n0[2] < 0) == (n1[2] < 0))
                continue;
            const double u = u0 + (u1 - u0) * n0[2] / (n0[2] - n1[2]);
            double d = std::fmod(std::fabs(u - front), 2 * Pi);
            d = std::min(d, 2 * Pi - d);
            if (d < best)
                best = d, start = u;
        }
        // Fitted: the band's own extent, kept in proportion, fills the square.
        x0 = y0 = 1e9;
        x1 = y1 = -1e9;
        for (int i = 0; i < 720; ++i)
            for (int j = 0; j <= 8; ++j) {
                double p[3];
                point(2 * Pi * i / 720, -1 + 2.0 * j / 8, p);
                x0 = std::min(x0, p[0]), x1 = std::max(x1, p[0]);
                y0 = std::min(y0, p[1]), y1 = std::max(y1, p[1]);
            }
        const double span = std::max(x1 - x0, y1 - y0) * 1.02, cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
        x0 = cx - span / 2, x1 = cx + span / 2, y0 = cy - span / 2, y1 = cy + span / 2;
    }
    for (int i = 0; i < nu; ++i)
        for (int j = 0; j <= nv; ++j) {
            const double u = start + 2 * Pi * i / nu, v = -1 + 2.0 * j / nv;
            double p[3], n[3];
            point(u, v, p);
            normal(u, v, n);
            // Screen: x right, y down (the tilted y), the viewer looks along -z... depth is p[2].
            int side = 1;
            if (n[2] < 0) {  // we see the other side of the strip
                for (double& k : n)
                    k = -k;
                side = 2;
            }
            const double lam = shape.gathered ? n[2] : std::max(0.0, (n[0] * lx + n[1] * ly + n[2] * lz) / ll);
            const bool rim = std::abs(v) > 0.95;
            out((p[0] - x0) / (x1 - x0) * size, (p[1] - y0) / (y1 - y0) * size, p[2], lam, rim ? RimFace : side);
        }
}

void drawBand(Image& img, int ox, int oy, int size, const Shades& s)
{
    Canvas c(size, size);
    const BandShape shape{0.95, 0.5, 0.3, 0.45, true, true, 4.0};
    twistedBand(size * Ss, 0.0, [&](double x, double y, double z, double facing, int side) {
        const int hx = int(x), hy = int(y);
        // One side of the strip bright, lit white where it faces the viewer squarely, the
        // other dark; both turn to the dither as the strip goes edge-on.
        const double g = std::clamp(facing / 0.75, 0.0, 1.0), e = g * g * (3 - 2 * g);
        const double tone = side == RimFace ? 0.0 : side == 1 ? 0.5 + 0.4 * e : 0.5 - 0.5 * e;
        for (int dy = 0; dy < 2; ++dy)
            for (int dx = 0; dx < 2; ++dx)
                c.plot(hx + dx, hy + dy, side, tone, z);
    }, shape);
    // The rim is drawn as its own face, so it outlines both edges of the strip.
    reduce(c, img, ox, oy, s, 0.25);
}

// Impossible frames (the triangle and the square) from the distances d[i] to their sides,
// inside positive, in beam-face widths: each beam shows an outer face (d < 1) and an inner
// face (1 <= d < 2). Piece i is beam i's outer face together with beam i + 1's inner face;
// at the corner of sides i and i + 1 that piece runs round the tip and over the inner
// corner, while beam i + 1's outer face ends against it. Every piece passes in front at
// one end and behind at the other. Returns the piece, or -1 for the hole.
int impossiblePiece(const double* d, int n)
{
    int near[2], count = 0;
    for (int i = 0; i < n; ++i)
        if (d[i] < 2 && count < 2)
            near[count++] = i;
    if (count == 0)
        return -1;
    if (count == 1) {
        const int i = near[0];
        return d[i] < 1 ? i : (i + n - 1) % n;
    }
    // The corner of sides i and i + 1 (cyclically).
    const int i = (near[1] == (near[0] + 1) % n) ? near[0] : near[1];
    const int j = (i + 1) % n;
    if (d[i] < 1)
        return i;
    if (d[j] < 1)
        return j;
    return i;
}

void drawTriangle(Image& img, int ox, int oy, int size, const Shades& s)
{
    Canvas c(size, size);
    const double W = c.w, H = c.h;
    const double side = W * 0.98, height = side * std::sqrt(3.0) / 2;
    const double ax = W / 2, ay = (H - height) / 2, bx = ax - side / 2, by = ay + height, cx = ax + side / 2, cy = by;
    auto dist = [](double px, double py, double x0, double y0, double x1, double y1) {
        const double nx = y0 - y1, ny = x1 - x0, l = std::sqrt(nx * nx + ny * ny);
        return ((px - x0) * nx + (py - y0) * ny) / l;
    };
    const double unit = height / 10.5;
    const double tones[3] = {0.8, 0.5, 0.15};
    for (int y = 0; y < c.h; ++y)
        for (int x = 0; x < c.w; ++x) {
            const double px = x + 0.5, py = y + 0.5;
            double d[3] = {dist(px, py, bx, by, cx, cy), dist(px, py, cx, cy, ax, ay), dist(px, py, ax, ay, bx, by)};
            for (double& k : d)
                k = -k / unit;
            if (d[0] < 0 || d[1] < 0 || d[2] < 0)
                continue;
            const int f = impossiblePiece(d, 3);
            if (f >= 0)
                c.plot(x, y, f + 1, tones[f], 0);
        }
    reduce(c, img, ox, oy, s, 1.0);
}

void drawSquare(Image& img, int ox, int oy, int size, const Shades& s)
{
    Canvas c(size, size);
    const double m = c.w * 0.02, S = c.w - 2 * m, unit = S * 0.14;
    const double tones[4] = {0.8, 0.5, 0.15, 0.5};
    for (int y = 0; y < c.h; ++y)
        for (int x = 0; x < c.w; ++x) {
            const double u = x + 0.5 - m, v = y + 0.5 - m;
            if (u < 0 || v < 0 || u > S || v > S)
                continue;
            // Distances to the top, right, bottom and left sides.
            const double d[4] = {v / unit, (S - u) / unit, (S - v) / unit, u / unit};
            const int f = impossiblePiece(d, 4);
            if (f >= 0)
                c.plot(x, y, f + 1, tones[f], 0);
        }
    reduce(c, img, ox, oy, s, 1.0);
}

// Block letters on a grid, one string per row, 'X' for a filled cell.
struct Letter { int width; std::array<const char*, 7> rows; };

const Letter& letter(char ch)
{
    static const Letter M{5, {"X...X", "XX.XX", "X.X.X", "X.X.X", "X...X", "X...X", "X...X"}};
    static const Letter o{4, {"....", "....", ".XX.", "X..X", "X..X", "X..X", ".XX."}};
    static const Letter r{4, {"....", "....", "X.XX", "XX..", "X...", "X...", "X..."}};
    static const Letter b{4, {"X...", "X...", "XXX.", "X..X", "X..X", "X..X", "XXX."}};
    static const Letter i{1, {"X", ".", "X", "X", "X", "X", "X"}};
    static const Letter x{5, {".....", ".....", "X...X", ".X.X.", "..X..", ".X.X.", "X...X"}};
    switch (ch) {
    case 'M': return M;
    case 'o': return o;
    case 'r': return r;
    case 'b': return b;
    case 'i': return i;
    default: return x;
    }
}

// The title: bevelled block letters in the game's own block colours, a solid yellow top
// fading into the yellow and olive dither, with a dark drop shadow.
void drawTitle(Image& img, const char* text, int x0, int y0, int cell)
{
    const int w = img.width, h = img.height;
    std::vector<uint8_t> ink(size_t(w * h), 0);
    int cx = x0;
    for (const char* p = text; *p; ++p) {
        const Letter& l = letter(*p);
        for (int gy = 0; gy < 7; ++gy)
            for (int gx = 0; gx < l.width; ++gx)
                if (l.rows[size_t(gy)][gx] == 'X')
                    for (int y = 0; y < cell; ++y)
                        for (int x = 0; x < cell; ++x) {
                            const int px = cx + gx * cell + x, py = y0 + gy * cell + y;
                            if (px >= 0 && py >= 0 && px < w && py < h)
                                ink[size_t(py * w + px)] = 1;
                        }
        cx += (l.width + 1) * cell;
    }
    auto in = [&](int x, int y) { return x >= 0 && y >= 0 && x < w && y < h && ink[size_t(y * w + x)]; };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (!in(x, y) && (in(x - 3, y - 3) || in(x - 2, y - 2)))
                img.at(x, y) = Grey;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (in(x, y)) {
                uint8_t c;
                if (!in(x - 1, y - 1) || !in(x - 1, y) || !in(x, y - 1))
                    c = White;
                else if (!in(x + 1, y + 1) || !in(x + 2, y + 2) || !in(x + 1, y) || !in(x, y + 1))
                    c = Olive;
                else if ((y - y0) % cell < cell / 2)
                    c = Yellow;
                else
                    c = (x + y) % 2 == 0 ? Yellow : Olive;
                img.at(x, y) = c;
            } else if (in(x - 1, y) || in(x + 1, y) || in(x, y - 1) || in(x, y + 1)) {
                img.at(x, y) = Black;
            }
        }
}

// 4x6 pixel characters for the version mark.
void drawSmallText(Image& img, int x0, int y0, const char* text, uint8_t c)
{
    for (const char* p = text; *p; ++p) {
        static const char* const V[6] = {"X..X", "X..X", "X..X", "X..X", ".XX.", ".XX."};
        static const char* const two[6] = {".XX.", "X..X", "..X.", ".X..", "X...", "XXXX"};
        static const char* const zero[6] = {".XX.", "X..X", "X..X", "X..X", "X..X", ".XX."};
        static const char* const dot[6] = {"....", "....", "....", "....", "....", ".X.."};
        const char* const* g = *p == 'V' ? V : *p == '2' ? two : *p == '0' ? zero : dot;
        const int width = *p == '.' ? 2 : 5;
        for (int y = 0; y < 6; ++y)
            for (int x = 0; x < 4; ++x)
                if (g[y][x] == 'X')
                    img.set(x0 + x, y0 + y, c);
        x0 += width + (*p == '.' ? 0 : 0);
    }
}

// A fixed sequence of pseudo-random numbers, the same on every machine.
struct Lcg {
    uint32_t s;
    uint32_t next() { s = s * 1103515245u + 12345u; return s >> 8; }
    int below(int n) { return int(next() % uint32_t(n)); }
};

// Background: black at the top to navy at the bottom by an ordered dither, with stars.
void darkSky(Image& img, uint32_t seed)
{
    static const int bayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
            const int level = y * 12 / img.height;  // 0..11 of 16: never fully navy
            img.at(x, y) = bayer[y % 4][x % 4] < level ? Navy : Black;
        }
    Lcg rnd{seed};
    for (int i = 0; i < img.width * img.height / 180; ++i) {
        const int x = rnd.below(img.width), y = rnd.below(img.height);
        img.at(x, y) = rnd.below(4) == 0 ? White : Grey;
    }
}

Image splash()
{
    Image img(200, 150, Black);
    darkSky(img, 20);
    drawTitle(img, "Morbix", 17, 14, 6);
    drawBand(img, 14, 76, 52, {Cyan, Teal, White});
    drawTriangle(img, 76, 74, 50, {Red, DarkRed, Yellow});
    drawSquare(img, 138, 78, 46, {Green, DarkGreen, White});
    drawSmallText(img, 164, 136, "V" MORBIX_VERSION, Silver);
    return img;
}

// The about-box logo, in 256 colours: the twisted band in soft gold on a deep blue.
Image logo()
{
    Image img(100, 75, 0);
    img.palette.clear();
    // 0..63 background blues, 64..191 gold from dark to light, 192..255 violet for the
    // band's other side.
    for (int i = 0; i < 64; ++i)
        img.palette.push_back({uint8_t(i / 3), uint8_t(i / 2 + 4), uint8_t(40 + i * 2)});
    for (int i = 0; i < 128; ++i) {
        const double t = i / 127.0;
        img.palette.push_back({uint8_t(60 + 195 * std::min(1.0, t * 1.2)), uint8_t(30 + 200 * t),
                               uint8_t(std::max(0.0, t - 0.7) * 600)});
    }
    for (int i = 0; i < 64; ++i) {
        const double t = i / 63.0;
        img.palette.push_back({uint8_t(50 + 170 * t), uint8_t(10 + 120 * t), uint8_t(80 + 170 * t)});
    }
    // Background: a vertical gradient with a soft glow behind the band.
    for (int y = 0; y < 75; ++y)
        for (int x = 0; x < 100; ++x) {
            const double dx = (x - 50) / 50.0, dy = (y - 37) / 37.0;
            const double glow = std::max(0.0, 1 - std::sqrt(dx * dx + dy * dy));
            const int level = std::clamp(int(10 + 20.0 * y / 75 + 33 * glow), 0, 63);
            img.at(x, y) = uint8_t(level);
        }
    // The band, supersampled: each pixel's colour is the mean of its samples, then the
    // nearest entry of its own ramp.
    const int S = 4, W = 100 * S, H = 75 * S;
    std::vector<double> depth(size_t(W * H), -1e9), shade(size_t(W * H), 0);
    std::vector<int> side(size_t(W * H), 0);
    const double size = 88.0 * S;
    twistedBand(size, 0.6, [&](double x, double y, double z, double lam, int s) {
        const int hx = int(x + (W - size) / 2), hy = int(y + (H - size) / 2 + 4 * S);
        if (hx < 0 || hy < 0 || hx >= W || hy >= H)
            return;
        const size_t k = size_t(hy * W + hx);
        if (z < depth[k])
            return;
        depth[k] = z;
        shade[k] = s == RimFace ? 0.1 : lam;
        side[k] = s == RimFace ? 1 : s;
    });
    for (int y = 0; y < 75; ++y)
        for (int x = 0; x < 100; ++x) {
            int n = 0, front = 0;
            double sum = 0;
            for (int sy = 0; sy < S; ++sy)
                for (int sx = 0; sx < S; ++sx) {
                    const size_t k = size_t((y * S + sy) * W + x * S + sx);
                    if (!side[k])
                        continue;
                    ++n;
                    front += side[k] == 1;
                    sum += shade[k];
                }
            if (n == 0)
                continue;
            const double t = 0.12 + 0.88 * sum / n;
            const double cover = double(n) / (S * S);
            uint8_t c = front * 2 >= n ? uint8_t(64 + std::lround(t * 127)) : uint8_t(192 + std::lround(t * 63));
            if (cover < 0.5) {
                // Soft edge: blend toward the background by taking a darker step of the ramp.
                c = front * 2 >= n ? uint8_t(64 + std::lround(t * 127 * cover)) : uint8_t(192 + std::lround(t * 63 * cover));
            }
            img.at(x, y) = c;
        }
    return img;
}

bool inStar(double px, double py, double cx, double cy, double r)
{
    // Five points: a point is inside when it is inside the polygon of ten corners.
    double xs[10], ys[10];
    for (int i = 0; i < 10; ++i) {
        const double a = -Pi / 2 + i * Pi / 5, rr = i % 2 ? r * 0.42 : r;
        xs[i] = cx + rr * std::cos(a);
        ys[i] = cy + rr * std::sin(a);
    }
    bool in = false;
    for (int i = 0, j = 9; i < 10; j = i++)
        if ((ys[i] > py) != (ys[j] > py) && px < (xs[j] - xs[i]) * (py - ys[i]) / (ys[j] - ys[i]) + xs[i])
            in = !in;
    return in;
}

// The high-score dialog's picture: a golden cup in a laurel wreath under stars.
Image highscoreDecoration()
{
    Image img(100, 75, Black);
    darkSky(img, 77);
    const int S = 4, W = 100 * S, H = 75 * S;
    std::vector<uint8_t> hi(size_t(W * H), 255);  // 255: background
    auto put = [&](int x, int y, uint8_t c) { if (x >= 0 && y >= 0 && x < W && y < H) hi[size_t(y * W + x)] = c; };
    // Metal shading across a round body: s in -1..1 from its left to its right edge.
    auto gold = [](double s, int x, int y) -> uint8_t {
        const double t = 1 - std::abs(s + 0.35);
        if (t > 0.85) return White;
        if (t > 0.55) return Yellow;
        if (t > 0.3) return ((x / S + y / S) % 2 == 0) ? Yellow : Olive;
        return Olive;
    };
    const double cx = 50 * S;
    // Leaves in pairs along two arcs from under the cup up its sides.
    struct Leaf { double x, y, ax, ay, cx, cy; bool dark; };
    std::vector<Leaf> leaves;
    for (int sideSign = -1; sideSign <= 1; sideSign += 2)
        for (int k = 0; k < 7; ++k) {
            const double a = Pi * (0.9 - 0.085 * k), R = 30.0 * S, dir = a + Pi / 2;
            const double lx = cx + sideSign * R * std::sin(a) * 0.95, ly = 36 * S - R * std::cos(a);
            const double ax = std::sin(dir) * sideSign, ay = -std::cos(dir);
            const double ccx = std::cos(dir) * sideSign, ccy = std::sin(dir);
            for (int leaf = -1; leaf <= 1; leaf += 2)
                leaves.push_back({lx + leaf * 3.2 * S * ccx, ly + leaf * 3.2 * S * ccy, ax, ay, ccx, ccy, leaf > 0});
        }
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            const double fx = x + 0.5, fy = y + 0.5;
            // Laurel: leaves along two arcs round the cup.
            for (const Leaf& l : leaves) {
                const double ux = fx - l.x, uy = fy - l.y;
                const double along = ux * l.ax + uy * l.ay, acrs = ux * l.cx + uy * l.cy;
                const double e = acrs * acrs / (2.8 * S * 2.8 * S) + along * along / (1.3 * S * 1.3 * S);
                if (e < 1)
                    put(x, y, l.dark ? DarkGreen : Green);
            }
            // The cup's bowl: half an ellipse under its rim.
            const double top = 16 * S, bottom = 40 * S, rim = 16 * S;
            if (fy >= top && fy <= bottom) {
                const double q = (fy - top) / (bottom - top);
                const double hw = rim * std::sqrt(std::max(0.0, 1 - q * q));
                if (std::abs(fx - cx) <= hw && hw > 0)
                    put(x, y, gold((fx - cx) / hw, x, y));
            }
            // The rim's opening, seen slightly from above.
            {
                const double ex = (fx - cx) / rim, ey = (fy - top) / (3.0 * S);
                if (ex * ex + ey * ey <= 1)
                    put(x, y, ex * ex + ey * ey > 0.55 ? Yellow : Olive);
            }
            // Handles: rings at both sides.
            for (int sgn = -1; sgn <= 1; sgn += 2) {
                const double hx = cx + sgn * 16.5 * S, hy = 24 * S;
                const double r = std::sqrt((fx - hx) * (fx - hx) + (fy - hy) * (fy - hy) * 1.4);
                if (r > 4.2 * S && r < 6.8 * S && (fx - hx) * sgn > -1.0 * S)
                    put(x, y, gold(sgn < 0 ? -0.1 : 0.5, x, y));
            }
            // Stem, knot and foot.
            if (fy > 39 * S && fy < 50 * S && std::abs(fx - cx) < 2.6 * S)
                put(x, y, gold((fx - cx) / (2.6 * S), x, y));
            {
                const double kx = (fx - cx) / (5.0 * S), ky = (fy - 44.5 * S) / (2.0 * S);
                if (kx * kx + ky * ky < 1)
                    put(x, y, gold(kx, x, y));
            }
            if (fy > 49.5 * S && fy < 53 * S && std::abs(fx - cx) < 11 * S)
                put(x, y, gold((fx - cx) / (11 * S), x, y));
            if (fy >= 53 * S && fy < 58 * S && std::abs(fx - cx) < 13 * S)
                put(x, y, fy < 54 * S ? Silver : (fy > 57 * S ? Grey : DarkRed));
            // Stars overhead.
            const double stars[4][3] = {{50, 7, 5.5}, {24, 11, 3.8}, {76, 11, 3.8}, {9, 33, 2.8}};
            for (const auto& st : stars)
                if (inStar(fx, fy, st[0] * S, st[1] * S, st[2] * S))
                    put(x, y, std::abs(fx - st[0] * S) < st[2] * S * 0.3 && std::abs(fy - st[1] * S) < st[2] * S * 0.3 ? White : Yellow);
            if (inStar(fx, fy, 91 * S, 33 * S, 2.8 * S))
                put(x, y, Yellow);
        }
    // Majority colour per pixel, background where most sub-pixels are empty.
    std::vector<uint8_t> low(size_t(100 * 75), 255);
    for (int y = 0; y < 75; ++y)
        for (int x = 0; x < 100; ++x) {
            int count[256] = {};
            for (int sy = 0; sy < S; ++sy)
                for (int sx = 0; sx < S; ++sx)
                    ++count[hi[size_t((y * S + sy) * W + x * S + sx)]];
            int best = 255;
            for (int c = 0; c < 255; ++c)
                if (count[c] > count[best] || (best == 255 && count[c] * 2 >= S * S && count[c] > 0 && count[c] >= count[best]))
                    best = c;
            if (count[255] * 2 > S * S)
                best = 255;
            low[size_t(y * 100 + x)] = uint8_t(best);
            if (best != 255)
                img.at(x, y) = uint8_t(best);
        }
    // Outline the drawing against the sky.
    for (int y = 0; y < 75; ++y)
        for (int x = 0; x < 100; ++x) {
            if (low[size_t(y * 100 + x)] != 255)
                continue;
            auto obj = [&](int nx, int ny) { return nx >= 0 && ny >= 0 && nx < 100 && ny < 75 && low[size_t(ny * 100 + nx)] != 255; };
            if (obj(x - 1, y) || obj(x + 1, y) || obj(x, y - 1) || obj(x, y + 1))
                img.at(x, y) = Black;
        }
    return img;
}

} // namespace

std::vector<Picture> scenePictures()
{
    std::vector<Picture> p;
    p.push_back({"splash.bmp", splash(), 4});
    p.push_back({"logo.bmp", logo(), 8});
    p.push_back({"hsdeco.bmp", highscoreDecoration(), 4});
    return p;
}

} // namespace smallart
