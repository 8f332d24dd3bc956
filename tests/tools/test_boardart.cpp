// Checks of the board pictures: file format, palette, mask rules, derived sheet images, reproducibility.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QColor>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

namespace {

// Checks the board pictures in three ways: the committed files byte by byte, the built-in
// resources pixel by pixel, and a fresh generator run against the committed files. Pixel checks on
// the sheet go through cellPixel, which sees it as ten columns and three rows of 40x40 images and
// sets the alpha byte so that colours equal the opaque constants. The plain sprites in columns 0
// and 1 and their mask in column 8 are tested for shape. The other columns are recomputed from
// these and must match exactly.
const QString PicturesDir = QStringLiteral(MORBIX_SOURCE_DIR "/assets/pictures/");

constexpr QRgb Black = 0xFF000000, Silver = 0xFFC0C0C0, Grey = 0xFF808080, White = 0xFFFFFFFF;

// A file that can't be opened reads as empty, so callers check the size before they trust a
// comparison.
QByteArray readFile(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

// Builds the number from its highest byte down: 90 01 00 00 in hex gives 0x190, which is 400. The
// cast to uint8_t matters because a plain char of 0x90 may be negative and would fill the upper
// bits with ones. The caller must make sure that the bytes exist.
uint32_t le(const QByteArray& b, int at, int bytes)
{
    uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i)
        v = (v << 8) | uint8_t(b[at + i]);
    return v;
}

QImage sheet()
{
    // Decoded once on first use, since the tests ask for single pixels many thousands of times;
    // the returned QImage shares the data instead of copying it.
    static const QImage img = QImage(QStringLiteral(":/art/tiles.bmp")).convertToFormat(QImage::Format_RGB32);
    return img;
}

// The 40x40 image at sheet column col (0..9) and row (0..2), as colours.
QRgb cellPixel(int col, int row, int x, int y) { return sheet().pixel(col * 40 + x, row * 40 + y) | 0xFF000000; }

struct PictureCase {
    const char* file;
    int width, height;
};

class PictureFile : public testing::TestWithParam<PictureCase> {};

TEST_P(PictureFile, IsUncompressedFourBitWithTheStandardPaletteInOrder)
{
    const PictureCase c = GetParam();
    const QByteArray b = readFile(PicturesDir + c.file);
    // File header, info header and sixteen palette entries of four bytes make 118 bytes. This has
    // to stop the test, because the reads below index straight into them.
    ASSERT_GE(b.size(), 14 + 40 + 64) << c.file;
    EXPECT_EQ(b.left(2), QByteArray("BM"));
    EXPECT_EQ(le(b, 2, 4), uint32_t(b.size()));
    EXPECT_EQ(int(le(b, 18, 4)), c.width);
    EXPECT_EQ(int(le(b, 22, 4)), c.height);  // positive: bottom-up rows
    EXPECT_EQ(le(b, 26, 2), 1u);
    EXPECT_EQ(le(b, 28, 2), 4u);
    EXPECT_EQ(le(b, 30, 4), 0u);  // no compression
    // BMP rows are padded to a multiple of four bytes. 400 pixels of 4 bits are 1600 bits, so 200
    // bytes, and tiles.bmp must be 118 + 200 * 120 = 24118 bytes long.
    const int rowBytes = ((c.width * 4 + 31) / 32) * 4;
    EXPECT_EQ(le(b, 10, 4), uint32_t(14 + 40 + 64));
    EXPECT_EQ(b.size(), 14 + 40 + 64 + rowBytes * c.height);
    // Black, dark red, dark green, olive, navy, purple, teal, silver,
    // grey, red, green, yellow, blue, magenta, cyan, white.
    const std::array<QRgb, 16> palette{0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
                                       0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};
    for (int i = 0; i < 16; ++i) {
        const int at = 54 + 4 * i;  // stored blue, green, red, reserved
        // Put together without an alpha byte, as in the table above; the reserved byte is not
        // looked at.
        const QRgb stored = (le(b, at + 2, 1) << 16) | (le(b, at + 1, 1) << 8) | le(b, at, 1);
        EXPECT_EQ(stored, palette[size_t(i)]) << c.file << " palette index " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(BoardPictures, PictureFile,
                         testing::Values(PictureCase{"back.bmp", 400, 400}, PictureCase{"tiles.bmp", 400, 120}));

TEST(BoardPictures, ResourcesLoadAtTheirSizes)
{
    // A resource that fails to load is a null image of size 0x0, so the size check catches that
    // too.
    EXPECT_EQ(QImage(QStringLiteral(":/art/back.bmp")).size(), QSize(400, 400));
    EXPECT_EQ(sheet().size(), QSize(400, 120));
}

TEST(BoardPictures, BackgroundIsSilverLinesOnBlackOnly)
{
    const QImage back = QImage(QStringLiteral(":/art/back.bmp")).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(back.isNull());
    int silver = 0;
    for (int y = 0; y < back.height(); ++y)
        for (int x = 0; x < back.width(); ++x) {
            const QRgb p = back.pixel(x, y) | 0xFF000000;
            ASSERT_TRUE(p == Black || p == Silver) << x << "," << y;
            silver += p == Silver;
        }
    // A drawing, neither empty nor a flood: black must show around and between the lines.
    EXPECT_GT(silver, 400 * 400 / 10);
    // Together the two limits ask for more than 16000 and fewer than 96000 silver pixels out of
    // 160000.
    EXPECT_LT(silver, 400 * 400 * 6 / 10);
    for (int i = 0; i < 400; ++i)  // the very border is black space
        EXPECT_EQ(back.pixel(i, 0) | 0xFF000000, Black) << i;
}

TEST(SpriteSheet, MasksHoldOnlyPureBlackAndWhite)
{
    for (int row = 0; row < 3; ++row)
        for (int col : {8, 9})
            for (int y = 0; y < 40; ++y)
                for (int x = 0; x < 40; ++x) {
                    const QRgb p = cellPixel(col, row, x, y);
                    ASSERT_TRUE(p == Black || p == White) << "col " << col << " row " << row << " at " << x << "," << y;
                }
}

// Every cell code's sprite and mask, as the board draws them.
TEST(SpriteSheet, SpriteIsBlackWhereverItsMaskIsWhite)
{
    // Codes 1 to 6 use sprite columns 0 and 1 with mask column 8, codes 7 to 12 columns 2 and 3
    // with mask column 9; two neighbouring codes share a mask. Code 8 has l = 7, which gives
    // sprite column 3, mask column 9 and row 0.
    for (int code = 1; code <= 12; ++code) {
        const int l = code - 1;
        const int spriteCol = (code <= 6 ? 0 : 2) + l % 2;
        const int maskCol = 8 + l / 6;
        const int row = (l / 2) % 3;
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 40; ++x)
                if (cellPixel(maskCol, row, x, y) == White)
                    ASSERT_EQ(cellPixel(spriteCol, row, x, y), Black) << "code " << code << " at " << x << "," << y;
    }
}

TEST(SpriteSheet, PlainObjectsUseTheirKindsTwoColoursCentredWithAMargin)
{
    struct Kind {
        QRgb bright, dark;
    };
    const std::array<Kind, 6> kinds{{{0xFFFF0000, 0xFF800000}, {0xFF0000FF, 0xFF000080}, {0xFF00FF00, 0xFF008000},
                                     {0xFFFF00FF, 0xFF800080}, {0xFFFFFF00, 0xFF808000}, {0xFF00FFFF, 0xFF008080}}};
    for (int kind = 1; kind <= 6; ++kind) {
        // Kinds lie two to a row: kind 5 is in row 2, column 0.
        const int row = (kind - 1) / 2, col = (kind - 1) % 2;
        // The bounding box starts inside out, so the first coloured pixel sets all four sides.
        int bright = 0, dark = 0, x0 = 40, x1 = -1, y0 = 40, y1 = -1;
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 40; ++x) {
                const QRgb p = cellPixel(col, row, x, y);
                if (p == Black)
                    continue;
                ASSERT_TRUE(p == kinds[size_t(kind - 1)].bright || p == kinds[size_t(kind - 1)].dark)
                    << "kind " << kind << " at " << x << "," << y;
                bright += p == kinds[size_t(kind - 1)].bright;
                dark += p == kinds[size_t(kind - 1)].dark;
                x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
            }
        EXPECT_GT(bright, 40) << "kind " << kind;
        EXPECT_GT(dark, 40) << "kind " << kind;
        // Only the longer side has to reach 30 to 35 pixels, so an object may be narrow or flat.
        const int span = std::max(x1 - x0 + 1, y1 - y0 + 1);
        EXPECT_GE(span, 30) << "kind " << kind;
        EXPECT_LE(span, 35) << "kind " << kind;
        EXPECT_GE(std::min({x0, y0, 39 - x1, 39 - y1}), 2) << "kind " << kind;
        // A box centred in 40 pixels has x0 + x1 = 39, as with 3 and 36. The tolerance of 2 lets
        // it sit one pixel off: 4 and 37 add up to 41.
        EXPECT_LE(std::abs((x0 + x1) - 39), 2) << "kind " << kind;
        EXPECT_LE(std::abs((y0 + y1) - 39), 2) << "kind " << kind;
    }
}

// Bounds the mask from both sides: it must cover at least the object grown by one pixel, and may
// reach at most one pixel further. A flood fill then proves that the middle is still open.
TEST(SpriteSheet, PlainMaskIsTheObjectGrownByOnePixelWithItsHoleWhite)
{
    for (int row = 0; row < 3; ++row) {
        // Places outside the image count as not black, so an object pixel on the very edge would
        // fail the 3x3 test.
        auto maskBlack = [&](int x, int y) {
            return x >= 0 && y >= 0 && x < 40 && y < 40 && cellPixel(8, row, x, y) == Black;
        };
        // The two kinds of a row share one mask, so a pixel counts when either of them is coloured
        // there.
        auto coloured = [&](int x, int y) {
            return x >= 0 && y >= 0 && x < 40 && y < 40 &&
                   (cellPixel(0, row, x, y) != Black || cellPixel(1, row, x, y) != Black);
        };
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 40; ++x) {
                // The inner offsets add to the outer ones, so nearColour covers the 5x5 square
                // around the pixel while allMaskBlack covers only the 3x3 one.
                bool nearColour = false, allMaskBlack = true;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        allMaskBlack = allMaskBlack && maskBlack(x + dx, y + dy);
                        for (int ey = -1; ey <= 1; ++ey)
                            for (int ex = -1; ex <= 1; ++ex)
                                nearColour = nearColour || coloured(x + dx + ex, y + dy + ey);
                    }
                if (coloured(x, y))  // grown by one: the whole 3x3 around an object pixel is black
                    ASSERT_TRUE(allMaskBlack) << "row " << row << " at " << x << "," << y;
                if (maskBlack(x, y))  // and not much more than that
                    ASSERT_TRUE(nearColour) << "row " << row << " at " << x << "," << y;
            }
        // The hole through the object: white that the border's white cannot reach.
        std::vector<uint8_t> seen(1600, 0);
        // Floods the white from the top left corner. It steps to the four direct neighbours only,
        // so it can't slip diagonally through a thin black outline.
        std::vector<std::pair<int, int>> todo{{0, 0}};
        seen[0] = 1;
        while (!todo.empty()) {
            // Taken by value, because pop_back destroys the element right after.
            const auto [x, y] = todo.back();
            todo.pop_back();
            const int nx[4] = {1, -1, 0, 0}, ny[4] = {0, 0, 1, -1};
            for (int i = 0; i < 4; ++i) {
                const int ax = x + nx[i], ay = y + ny[i];
                if (ax < 0 || ay < 0 || ax >= 40 || ay >= 40 || seen[size_t(ay * 40 + ax)] || maskBlack(ax, ay))
                    continue;
                // Marked when pushed, not when taken out, so no pixel is queued twice.
                seen[size_t(ay * 40 + ax)] = 1;
                todo.push_back({ax, ay});
            }
        }
        int hole = 0;
        // White pixels the flood did not reach are enclosed by black. The limit of 9 asks for
        // about a 3x3 opening.
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 40; ++x)
                hole += !maskBlack(x, y) && !seen[size_t(y * 40 + x)];
        EXPECT_GE(hole, 9) << "row " << row;
    }
}

// A two pixel bevel along the top and left, cut on the slant at its ends: row 0 is light up to x =
// 38, row 1 up to x = 37.
bool lightEdge(int x, int y) { return (y <= 1 && x <= 38 - y) || (x <= 1 && y <= 38 - x); }
// The light edge wins where both conditions hold: (38, 0) is light, (39, 0) and (38, 1) are dark.
bool darkEdge(int x, int y) { return !lightEdge(x, y) && (x >= 38 || y >= 38); }

struct DerivedCase {
    const char* name;
    int column;  // of the odd kind; the even kind's is next to it, and -1 for the placed mask
    // Gives the expected colour of one pixel. kindCol is 0 or 1 and also names the plain sprite's
    // column in the same row.
    std::function<QRgb(int row, int kindCol, int x, int y)> rule;
};

class DerivedImage : public testing::TestWithParam<DerivedCase> {};

TEST_P(DerivedImage, FollowsItsRuleEverywhere)
{
    const DerivedCase& c = GetParam();
    // The placed mask in column 9 is one image for both kinds of a row, so there k stays 0; the
    // other cases also check the column next to theirs.
    for (int row = 0; row < 3; ++row)
        for (int k = 0; k < (c.column == 9 ? 1 : 2); ++k)
            for (int y = 0; y < 40; ++y)
                for (int x = 0; x < 40; ++x)
                    ASSERT_EQ(cellPixel(c.column + k, row, x, y), c.rule(row, k, x, y))
                        << c.name << " row " << row << " kind column " << k << " at " << x << "," << y;
}

INSTANTIATE_TEST_SUITE_P(
    SpriteSheet, DerivedImage,
    testing::Values(
        DerivedCase{"placed", 2,
                    [](int row, int k, int x, int y) {
                        if (lightEdge(x, y))
                            return Silver;
                        if (darkEdge(x, y))
                            return Grey;
                        // Inside the bevel every second pixel is grey, like a chessboard: (2, 2)
                        // is grey, while (2, 3) shows the plain sprite.
                        return (x + y) % 2 == 0 ? Grey : cellPixel(k, row, x, y);
                    }},
        DerivedCase{"placed mask", 9,
                    [](int row, int, int x, int y) {
                        if (lightEdge(x, y) || darkEdge(x, y))
                            return Black;
                        // White is left only on the odd squares, where the placed sprite shows the
                        // plain one, and only if the plain mask is white there. The grey squares
                        // and the bevel are therefore black in this mask.
                        return (x + y) % 2 == 1 && cellPixel(8, row, x, y) == White ? White : Black;
                    }},
        DerivedCase{"palette normal", 4,
                    [](int row, int k, int x, int y) {
                        if (lightEdge(x, y))
                            return White;
                        if (darkEdge(x, y))
                            return Grey;
                        // The mask decides, not the sprite's colour: black pixels of the sprite
                        // under a black mask stay black as its outline, and the rest turns silver.
                        return cellPixel(8, row, x, y) == Black ? cellPixel(k, row, x, y) : Silver;
                    }},
        DerivedCase{"palette selected", 6,
                    [](int row, int k, int x, int y) {
                        // A three pixel strip along the top and left is a chessboard of black and
                        // grey; there is no strip on the right or bottom.
                        if (x < 3 || y < 3)
                            return (x + y) % 2 == 0 ? Black : Grey;
                        // The picture moves two pixels right and down, so (10, 10) shows the plain
                        // pixel (8, 8). The strip has already taken x and y below 3, which keeps
                        // the shifted coordinates at 1 or more.
                        return cellPixel(8, row, x - 2, y - 2) == Black ? cellPixel(k, row, x - 2, y - 2) : Grey;
                    }}),
    [](const testing::TestParamInfo<DerivedCase>& info) {
        // GoogleTest allows no blanks in the name of a parameterized case, so "palette normal"
        // becomes "palette_normal".
        std::string n = info.param.name;
        for (char& ch : n)
            if (ch == ' ')
                ch = '_';
        return n;
    });

TEST(BoardArtGenerator, WritesTheCommittedPicturesByteForByte)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QProcess gen;
    gen.start(QStringLiteral(MORBIX_BOARDART_EXE), {dir.path()});
    // Up to two minutes. The exit status and code mean something only once the process has ended.
    ASSERT_TRUE(gen.waitForFinished(120000));
    ASSERT_EQ(gen.exitStatus(), QProcess::NormalExit);
    ASSERT_EQ(gen.exitCode(), 0) << gen.readAllStandardError().toStdString();
    for (const char* name : {"back.bmp", "tiles.bmp"}) {
        const QByteArray made = readFile(dir.filePath(QString::fromLatin1(name)));
        // Two files that both fail to open would read as empty and compare equal.
        ASSERT_FALSE(made.isEmpty()) << name;
        EXPECT_TRUE(made == readFile(PicturesDir + name)) << name << " differs from the committed file";
    }
}

TEST(BoardArtGenerator, FailsWithoutAWritableFolder)
{
    QProcess gen;
    gen.start(QStringLiteral(MORBIX_BOARDART_EXE), {QStringLiteral("/nonexistent/folder")});
    // This also fails when the program can't be started, so a missing generator is not taken for
    // the expected refusal.
    ASSERT_TRUE(gen.waitForFinished(120000));
    EXPECT_NE(gen.exitCode(), 0);
}

} // namespace
