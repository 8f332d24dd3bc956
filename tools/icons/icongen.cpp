// Writes the program icon at the desktop's sizes. 32 is the program's own picture with its
// background cut away; 16, 22 and 24 are pixel maps drawn for their size; 48 and up are the
// same block and cube drawn smoothly, since a whole-pixel upscale of 32 would blur or block.
#include <QDir>
#include <QGuiApplication>
#include <QImage>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// The picture stands on a plain background meant to blend with a grey window; on a desktop
// it would show as a box. The background is the lower-left pixel's colour wherever it
// reaches the edge, so the same colour inside the picture stays.
QImage withClearBackground(QImage icon)
{
    const QRgb key = icon.pixel(0, icon.height() - 1);
    std::vector<QPoint> todo;
    for (int x = 0; x < icon.width(); ++x)
        todo.insert(todo.end(), {QPoint(x, 0), QPoint(x, icon.height() - 1)});
    for (int y = 0; y < icon.height(); ++y)
        todo.insert(todo.end(), {QPoint(0, y), QPoint(icon.width() - 1, y)});
    while (!todo.empty()) {
        const QPoint p = todo.back();
        todo.pop_back();
        if (!icon.rect().contains(p) || icon.pixel(p) != key)
            continue;
        icon.setPixel(p, qRgba(0, 0, 0, 0));
        todo.insert(todo.end(), {p + QPoint(1, 0), p - QPoint(1, 0), p + QPoint(0, 1), p - QPoint(0, 1)});
    }
    return icon;
}

// The small sizes, one character a pixel: the 16-colour letters of the game's pictures,
// '#' and '%' the yellow/olive and magenta/purple dithers, '-' the shadow, '.' clear.
QRgb mapPixel(char c, int x, int y)
{
    const bool even = (x + y) % 2 == 0;
    switch (c) {
    case 'k': return qRgb(0, 0, 0);
    case 'W': return qRgb(255, 255, 255);
    case 'Y': return qRgb(255, 255, 0);
    case 'o': return qRgb(128, 128, 0);
    case 'M': return qRgb(255, 0, 255);
    case 'p': return qRgb(128, 0, 128);
    case 'd': return qRgb(128, 128, 128);
    case '#': return even ? qRgb(255, 255, 0) : qRgb(128, 128, 0);
    case '%': return even ? qRgb(255, 0, 255) : qRgb(128, 0, 128);
    case '-': return qRgba(0, 0, 0, 110);
    default: return qRgba(0, 0, 0, 0);
    }
}

QImage fromMap(const std::vector<const char*>& rows)
{
    const int size = int(rows.size());
    QImage img(size, size, QImage::Format_ARGB32);
    for (int y = 0; y < size; ++y) {
        if (int(std::strlen(rows[size_t(y)])) != size) {
            std::fprintf(stderr, "icon map of %d rows: row %d has another length\n", size, y);
            std::exit(1);
        }
        for (int x = 0; x < size; ++x)
            img.setPixel(x, y, mapPixel(rows[size_t(y)][x], x, y));
    }
    return img;
}

const std::vector<const char*> Icon16 = {
    "..kkkkkkkkkkk...",
    ".kWWWWWWWWWYok..",
    "kWYYYYYYYYYYok..",
    "kYYYYYYYYYYYok-.",
    "kYYkkkkkk#Y#ok-.",
    "kYkWMMMMkk#Yok-.",
    "kYkkkkkkMk##ok-.",
    "kYk%%%%kpk#Yok-.",
    "kYk%%%%kpk##ok-.",
    "kYk%%%%kpk#Yok-.",
    "kYk%%%%kk##ok--.",
    "kYkkkkkk###ok--.",
    "kY#dddd#o#ok--..",
    "kkkkkkkkkkk---..",
    ".------------...",
    "................",
};

const std::vector<const char*> Icon22 = {
    "...kkkkkkkkkkkkkkk....",
    "..kWWWWWWWWWWWWWYok...",
    ".kWYYYYYYYYYYYYYYok...",
    "kWYYYYYYYYYYYYYYYok-..",
    "kYYYYYYYYYYYYYYYYok-..",
    "kYYYYYYYYYYYYYYYYok-..",
    "kYYYYkkkkkkkk#Y#Yok-..",
    "kYYYkWMMMMMMkk#Y#ok-..",
    "kYYkWMMMMMMkpk#Y#ok-..",
    "kYYkkkkkkkkppk#Y#ok-..",
    "kYYk%%%%%%kppk#Y#ok-..",
    "kYYk%%%%%%kppk#Y#ok-..",
    "kYYk%%%%%%kppk#Y#ok-..",
    "kYYk%%%%%%kppk#Y#ok-..",
    "kYYk%%%%%%kpk#Y#Yok-..",
    "kYYk%%%%%%kk#Y#Y#ok-..",
    "kYYkkkkkkkk#Y#Y#ok--..",
    "kYYdddddddd#Y#Y#ok-...",
    "kY#Y#Y#Y#Y#Y#Y#ok--...",
    "kkkkkkkkkkkkkkkk---...",
    ".---------------.-....",
    "......................",
};

// 24 is 22 with its own proportions: one more row and column of face around the cube.
const std::vector<const char*> Icon24 = {
    "...kkkkkkkkkkkkkkkkk....",
    "..kWWWWWWWWWWWWWWWWYok..",
    ".kWYYYYYYYYYYYYYYYYYok..",
    "kWYYYYYYYYYYYYYYYYYYok-.",
    "kYYYYYYYYYYYYYYYYYYYok-.",
    "kYYYYYYYYYYYYYYYYYYYok-.",
    "kYYYYYYkkkkkkkkk#Y#Yok-.",
    "kYYYYYkWMMMMMMMkk#Y#ok-.",
    "kYYYYkWMMMMMMMkpk#Y#ok-.",
    "kYYYkkkkkkkkkkppk#Y#ok-.",
    "kYYYk%%%%%%%kpppk#Y#ok-.",
    "kYYYk%%%%%%%kpppk#Y#ok-.",
    "kYYYk%%%%%%%kpppk#Y#ok-.",
    "kYYYk%%%%%%%kpppk#Y#ok-.",
    "kYYYk%%%%%%%kpppk#Y#ok-.",
    "kYYYk%%%%%%%kppk#Y#Yok-.",
    "kYYYk%%%%%%%kpk#Y#Y#ok-.",
    "kYYYk%%%%%%%kk#Y#Y#ok--.",
    "kYYYkkkkkkkkk#Y#Y#ok--..",
    "kYYYddddddddd#Y#Y#ok-...",
    "kYY#Y#Y#Y#Y#Y#Y#Yok--...",
    "kkkkkkkkkkkkkkkkkk---...",
    ".-----------------.-....",
    "........................",
};

// The large sizes: the block and cube of the 32 picture, in its units (the block spans
// 0..29), drawn by coverage of 8 x 8 samples a pixel, with shading in place of the dithers.
struct Rgba {
    double r, g, b, a;
};

Rgba mix(Rgba x, Rgba y, double t)
{
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
}

constexpr Rgba Clear{0, 0, 0, 0}, Black{0, 0, 0, 1}, White{255, 255, 255, 1}, Yellow{255, 255, 0, 1},
    Olive{128, 128, 0, 1}, Magenta{255, 0, 255, 1}, Purple{128, 0, 128, 1}, Shadow{0, 0, 0, 0.43};

struct Point {
    double x, y;
};

// Distance from p to the edges of a convex polygon given clockwise on screen; negative outside.
double inside(const std::vector<Point>& poly, Point p)
{
    double d = 1e9;
    for (size_t i = 0; i < poly.size(); ++i) {
        const Point a = poly[i], b = poly[(i + 1) % poly.size()];
        const double ex = b.x - a.x, ey = b.y - a.y, len = std::hypot(ex, ey);
        d = std::min(d, (ex * (p.y - a.y) - ey * (p.x - a.x)) / len);
    }
    return d;
}

double segmentDistance(Point a, Point b, Point p)
{
    const double ex = b.x - a.x, ey = b.y - a.y;
    const double t = std::clamp(((p.x - a.x) * ex + (p.y - a.y) * ey) / (ex * ex + ey * ey), 0.0, 1.0);
    return std::hypot(p.x - a.x - t * ex, p.y - a.y - t * ey);
}

// The shapes in units of the 32 picture, their straight edges moved onto whole pixels of
// the size drawn so that they stay crisp.
struct Geometry {
    double B, Cut, FX0, FX1, FY0, FY1, Depth;
    std::vector<Point> Block, Top, Side, Cube;

    explicit Geometry(int size)
    {
        const double px = size / 32.0;
        auto snap = [&](double v) { return std::round(v * px) / px; };
        B = snap(29);
        Cut = 5.5;
        // The cube sunk into the face: its front square, and top and right side going up to the right.
        FX0 = snap(7), FX1 = snap(19), FY0 = snap(13), FY1 = snap(25), Depth = snap(4);
        Block = {{Cut, 0}, {B, 0}, {B, B - Cut}, {B - Cut, B}, {0, B}, {0, Cut}};
        Top = {{FX0 + Depth, FY0 - Depth}, {FX1 + Depth, FY0 - Depth}, {FX1, FY0}, {FX0, FY0}};
        Side = {{FX1, FY0}, {FX1 + Depth, FY0 - Depth}, {FX1 + Depth, FY1 - Depth}, {FX1, FY1}};
        Cube = {{FX0, FY0}, {FX0 + Depth, FY0 - Depth}, {FX1 + Depth, FY0 - Depth},
                {FX1 + Depth, FY1 - Depth}, {FX1, FY1}, {FX0, FY1}};
    }
};

// The colour at p, in units of the 32 picture; line is the width of an outline there.
Rgba sample(const Geometry& g, Point p, double line)
{
    const auto& [B, Cut, FX0, FX1, FY0, FY1, Depth, Block, Top, Side, Cube] = g;
    const double inBlock = inside(Block, p);
    if (inBlock < 0) {
        const double shadowed = inside(Block, {p.x - 2, p.y - 2});
        return shadowed >= 0 ? Shadow : Clear;
    }
    if (inBlock < line)
        return Black;
    if (inside(Cube, p) >= 0) {
        if (inside(Cube, p) < line || segmentDistance({FX0, FY0}, {FX1, FY0}, p) < line / 2
            || segmentDistance({FX1, FY0}, {FX1, FY1}, p) < line / 2)
            return Black;
        if (inside(Top, p) >= 0)
            return p.y < FY0 - Depth + line + 0.8 ? White : mix(Magenta, White, 0.25);
        if (inside(Side, p) >= 0)
            return mix(Purple, Magenta, 0.15 * (FY1 - p.y) / (FY1 - FY0));
        // The front, lit from the top left as the dither's mean shows it at 32.
        const double t = ((p.x - FX0) + (p.y - FY0)) / ((FX1 - FX0) + (FY1 - FY0));
        return mix(mix(Magenta, Purple, 0.25), mix(Magenta, Purple, 0.6), t);
    }
    // The seam where the cube is set in, left of and under its front.
    if ((p.x >= FX0 - 1 && p.x < FX0 && p.y >= FY0 - 1 && p.y < FY1 + 1)
        || (p.y >= FY1 && p.y < FY1 + 1 && p.x >= FX0 - 1 && p.x < FX1 + 1))
        return mix(Olive, Black, 0.35);
    // The block's bevel: shaded right side, cut corner and bottom, lit top and left, a glint.
    const double right = std::min(B - p.x, (2 * B - Cut - p.x - p.y) / std::sqrt(2.0));
    if (right < line + 2)
        return Olive;
    if (B - p.y < line + 1)
        return mix(Olive, Yellow, 0.2);
    if (p.y < line + 2 || (p.x + p.y - Cut) / std::sqrt(2.0) < line + 1.2)
        return mix(White, Yellow, std::clamp((p.y - line) / 2.0, 0.0, 0.6));
    if (p.y < 7 || p.x < line + 2)
        return Yellow;
    const double t = std::clamp(((p.x - 3) + (p.y - 7)) / 44.0, 0.0, 1.0);
    return mix(mix(Yellow, Olive, 0.12), mix(Yellow, Olive, 0.42), t);
}

QImage drawn(int size)
{
    constexpr int N = 8;
    const double unit = 32.0 / size;
    // Outlines about one 32-pixel at 48 and 64, thinner in proportion above.
    const double line = std::max(1.0, std::round(size / 48.0)) * unit;
    const Geometry g(size);
    QImage img(size, size, QImage::Format_ARGB32);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            Rgba sum{0, 0, 0, 0};
            for (int j = 0; j < N; ++j)
                for (int i = 0; i < N; ++i) {
                    const Rgba c = sample(g, {(x + (i + 0.5) / N) * unit, (y + (j + 0.5) / N) * unit}, line);
                    sum = {sum.r + c.r * c.a, sum.g + c.g * c.a, sum.b + c.b * c.a, sum.a + c.a};
                }
            const double a = sum.a / (N * N);
            auto channel = [&](double v) { return int(std::lround(sum.a > 0 ? v / sum.a : 0)); };
            img.setPixel(x, y, qRgba(channel(sum.r), channel(sum.g), channel(sum.b), int(std::lround(a * 255))));
        }
    return img;
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s icon.bmp output-folder\n", argv[0]);
        return 2;
    }
    const QImage picture = QImage(QString::fromLocal8Bit(argv[1])).convertToFormat(QImage::Format_ARGB32);
    if (picture.isNull() || picture.size() != QSize(32, 32)) {
        std::fprintf(stderr, "cannot read a 32 x 32 picture from %s\n", argv[1]);
        return 1;
    }
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        QImage out;
        if (size == 16)
            out = fromMap(Icon16);
        else if (size == 22)
            out = fromMap(Icon22);
        else if (size == 24)
            out = fromMap(Icon24);
        else if (size == 32)
            out = withClearBackground(picture);
        else
            out = drawn(size);
        const QString dir = QString::fromLocal8Bit(argv[2]) + QStringLiteral("/%1").arg(size);
        QDir().mkpath(dir);
        if (!out.save(dir + QStringLiteral("/morbix.png"))) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(dir));
            return 1;
        }
    }
    return 0;
}
