// Checks the small pictures: formats, the pixels the windows rely on, and that the
// generator reproduces the committed files.
#include "GeneratedFiles.h"

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace {

// Parses the stored bitmaps byte by byte and holds them against one table of expected sizes,
// depths and transparent colours. That table also gives the set of file names the generator must
// write into a temporary folder, where each result is compared with the committed file. Bmp does
// the decoding: its constructor fills the header fields and palette, and at() depends on them to
// find a pixel. Each test builds its own Bmp objects, so the tests share only constants and can
// run in any order.
const std::string PictureDir = std::string(MORBIX_SOURCE_DIR) + "/assets/pictures/";

// An indexed BMP as the files store it, read without Qt so the exact indices are seen.
struct Bmp {
    int width = 0, height = 0, bits = 0;
    std::vector<uint32_t> palette;  // 0xRRGGBB
    std::vector<uint8_t> bytes;
    size_t pixelOffset = 0;

    // The 54 bytes are the 14-byte file header and the 40-byte info header. A shorter file, or one
    // without the BM mark, leaves the fields at zero, so the first size assertion fails before a
    // pixel is read.
    explicit Bmp(const std::string& path) : bytes(readBytes(path))
    {
        if (bytes.size() < 54 || bytes[0] != 'B' || bytes[1] != 'M')
            return;
        pixelOffset = le(bytes, 10, 4);
        width = int(le(bytes, 18, 4));
        height = int(le(bytes, 22, 4));
        bits = int(le(bytes, 28, 2));
        const uint32_t used = le(bytes, 46, 4);
        // A stored colour count of 0 means the full palette for the depth: 16 entries at 4 bits,
        // 256 at 8 bits.
        const size_t entries = used ? used : (size_t(1) << bits);
        for (size_t i = 0; i < entries; ++i) {
            const size_t at = 54 + 4 * i;
            // Entries lie in the file as blue, green, red and a spare byte, so 00 80 80 00 becomes
            // 0x808000, the olive at index 3.
            palette.push_back(uint32_t(bytes[at + 2]) << 16 | uint32_t(bytes[at + 1]) << 8 | bytes[at]);
        }
    }
    // Palette index at (x, y), y counted from the top.
    int at(int x, int y) const
    {
        // Rows are padded to a multiple of four bytes. A 17-pixel row at 4 bits has 68 bits; (68 +
        // 31) / 32 gives 3 words, so 12 bytes.
        const size_t row = ((size_t(width) * size_t(bits) + 31) / 32) * 4;
        // The bottom row is stored first: y = height - 1 starts right at pixelOffset, and y = 0 is
        // the last row in the file.
        const size_t start = pixelOffset + row * size_t(height - 1 - y);
        if (bits == 8)
            return bytes.at(start + size_t(x));
        // At 4 bits two pixels share a byte, the left one in the high half. For x = 5 this takes
        // byte 2 and its low half.
        const uint8_t b = bytes.at(start + size_t(x / 2));
        return x % 2 == 0 ? b >> 4 : b & 0x0F;
    }
};

// The order counts as much as the colours, since the pixel checks compare indices into this list.
const std::vector<uint32_t> StandardPalette = {
    0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
    0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF,
};
enum { Black = 0, Olive = 3, Grey = 8, Cyan = 14, White = 15 };

struct PictureCase {
    const char* name;
    int width, height, bits;
    int transparent;  // palette index of the lower-left pixel, or -1 where none is given
};

// A new picture needs a row here, or the comparison with the generator's output fails on the extra
// name.
const PictureCase Pictures[] = {
    {"icon.bmp", 32, 32, 4, -1},
    {"btn_new.bmp", 32, 16, 4, Olive},
    {"btn_restart.bmp", 16, 16, 4, Olive},
    {"btn_pause.bmp", 16, 16, 4, Olive},
    {"btn_options.bmp", 16, 16, 4, Olive},
    {"btn_exit.bmp", 16, 16, 4, Olive},
    {"btn_highscore.bmp", 16, 16, 4, Olive},
    {"btn_rules.bmp", 16, 16, 4, Olive},
    {"btn_info.bmp", 16, 16, 4, Olive},
    {"btn_tollwerk.bmp", 20, 16, 4, Olive},
    {"glyph_sad.bmp", 17, 17, 4, Cyan},
    {"glyph_smile.bmp", 17, 17, 4, Cyan},
    {"glyph_bomb.bmp", 18, 18, 4, Cyan},
    {"glyph_door.bmp", 18, 18, 4, Olive},
    {"glyph_ok.bmp", 18, 18, 4, Olive},
    {"glyph_cancel.bmp", 18, 18, 4, Olive},
    {"glyph_edit.bmp", 32, 16, 4, Olive},
    {"glyph_podium.bmp", 18, 18, 4, Olive},
    {"cell.bmp", 36, 18, 4, -1},
    {"splash.bmp", 200, 150, 4, -1},
    {"logo.bmp", 100, 75, 8, -1},
    {"hsdeco.bmp", 100, 75, 4, -1},
    {"contact.bmp", 32, 32, 4, -1},
};

TEST(SmallPictures, HaveTheirSizeDepthPaletteAndTransparentCorner)
{
    for (const PictureCase& p : Pictures) {
        SCOPED_TRACE(p.name);
        const Bmp bmp(PictureDir + p.name);
        // These assertions leave the whole test at the first mismatch, because the pixel loops
        // below take their bounds from the table and would otherwise index a picture of another
        // size.
        ASSERT_EQ(bmp.width, p.width);
        ASSERT_EQ(bmp.height, p.height);  // positive: bottom-up rows
        ASSERT_EQ(bmp.bits, p.bits);
        // The file must end exactly with its last row. For cell.bmp a row takes 20 bytes, so 18
        // rows make 360 bytes after the pixel offset.
        ASSERT_EQ(bmp.bytes.size(), bmp.pixelOffset + ((size_t(p.width) * size_t(p.bits) + 31) / 32) * 4 * size_t(p.height));
        if (p.bits == 4) {
            EXPECT_EQ(bmp.palette, StandardPalette);
        } else {
            // The logo's own 256 colours, with gradients: many distinct colours in use.
            ASSERT_EQ(bmp.palette.size(), 256u);
            std::set<uint32_t> used;
            for (int y = 0; y < p.height; ++y)
                for (int x = 0; x < p.width; ++x)
                    used.insert(bmp.palette[size_t(bmp.at(x, y))]);
            EXPECT_GT(used.size(), 40u);
        }
        if (p.transparent >= 0) {
            // With y counted from the top, p.height - 1 is the bottom row, so this is the first
            // pixel stored.
            EXPECT_EQ(bmp.at(0, p.height - 1), p.transparent);
            // The transparent colour is the background: it covers a good part of the picture.
            int background = 0;
            for (int y = 0; y < p.height; ++y)
                for (int x = 0; x < p.width; ++x)
                    background += bmp.at(x, y) == p.transparent;
            // The division drops the remainder: a 16 by 16 picture has 256 / 6 = 42, so at least
            // 43 background pixels are needed.
            EXPECT_GT(background, p.width * p.height / 6);
        }
        // The same picture is compiled into the program under :/art/.
        const QImage res(QStringLiteral(":/art/") + QString::fromLatin1(p.name));
        // A picture absent from the resources loads as a null image of width 0 and fails here.
        EXPECT_EQ(res.width(), p.width);
        EXPECT_EQ(res.height(), p.height);
    }
}

TEST(SmallPictures, GlyphsWithTransparencyDoNotUseTheirTransparentColourInside)
{
    // A pixel of the transparent colour inside the art would show the button face through it;
    // check a few solid insides.
    const Bmp door(PictureDir + "glyph_door.bmp");
    // Column 9 runs down the middle of the 18-pixel picture; the two outermost rows at top and
    // bottom are left out, as they may be background.
    for (int y = 2; y < 16; ++y)
        EXPECT_NE(door.at(9, y), Olive) << "row " << y;
    const Bmp smile(PictureDir + "glyph_smile.bmp");
    for (int y = 1; y < 16; ++y)
        EXPECT_NE(smile.at(8, y), Cyan) << "row " << y;
}

TEST(SmallPictures, DisabledFramesAreGreyAndWhiteOnOlive)
{
    // Both pictures are 32 by 16 and hold two frames side by side: the normal one in columns 0 to
    // 15, the disabled one in 16 to 31.
    for (const char* name : {"btn_new.bmp", "glyph_edit.bmp"}) {
        SCOPED_TRACE(name);
        const Bmp bmp(PictureDir + name);
        int grey = 0, normalInk = 0;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                const int c = bmp.at(16 + x, y);
                EXPECT_TRUE(c == Olive || c == Grey || c == White) << x << "," << y << " is " << c;
                grey += c == Grey;
                normalInk += bmp.at(x, y) == Black;
            }
        // A right frame that is olive throughout would pass the colour check above, so both frames
        // must also show a minimum of drawn pixels.
        EXPECT_GT(grey, 10);
        EXPECT_GT(normalInk, 10);
    }
}

TEST(Generators, ReproduceTheCommittedPicturesByteForByte)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::set<std::string> written = runGenerator(MORBIX_SMALLART_EXE, dir);
    std::set<std::string> expected;
    for (const PictureCase& p : Pictures)
        expected.insert(p.name);
    // Comparing whole sets catches a missing file as well as an extra one.
    EXPECT_EQ(written, expected);
    for (const std::string& name : written)
        EXPECT_EQ(readBytes(dir.path().toStdString() + "/" + name), readBytes(PictureDir + name)) << name;
}

TEST(Generators, FailLoudlyWhenTheFolderCannotBeWritten)
{
    for (const char* exe : {MORBIX_SMALLART_EXE, MORBIX_SOUNDGEN_EXE}) {
        QProcess p;
        p.start(QString::fromUtf8(exe), {QStringLiteral("/nonexistent/folder")});
        // The exit code means something only once the process has ended, so a generator that
        // cannot start or runs past 60 seconds stops the test here.
        ASSERT_TRUE(p.waitForFinished(60000));
        EXPECT_NE(p.exitCode(), 0) << exe;
    }
}

} // namespace
