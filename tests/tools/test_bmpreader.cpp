// The direct BMP reader against Qt's own on every picture we ship, and on damaged files.
#include "art/BmpPixels.h"
#include "art/BmpReader.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <cstring>

namespace {

// Holds the two BMP decoders to what Qt reads from the same shipped files, then feeds them damaged
// input that must give an empty result. One decoder yields a QImage with its palette, the other
// bare 32-bit pixels that are compared row by row. A file that can't be opened comes back as an
// empty array, which the decoders must refuse like any other damaged input.
QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

TEST(BmpReader, EveryShippedPictureReadsAsQtReadsIt)
{
    const QDir dir(QStringLiteral(MORBIX_SOURCE_DIR "/assets/pictures"));
    const QStringList names = dir.entryList({QStringLiteral("*.bmp")});
    // A wrong folder would give an empty list, and the loop below would then pass without checking
    // anything.
    ASSERT_GT(names.size(), 20);
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        const QString path = dir.filePath(name);
        const QImage ours = decodeIndexedBmp(fileBytes(path));
        const QImage qt(path);
        ASSERT_FALSE(ours.isNull());
        EXPECT_EQ(ours.format(), qt.format());
        EXPECT_EQ(ours.colorTable(), qt.colorTable());
        // QImage's equality looks at size, format and contents but not at the resolution, so that
        // is compared by itself.
        EXPECT_EQ(ours.dotsPerMeterX(), qt.dotsPerMeterX());
        EXPECT_EQ(ours, qt);
        EXPECT_EQ(readPicture(path), qt);
    }
}

TEST(BmpReader, DamagedOrForeignFilesAreNotDecoded)
{
    const QByteArray good = fileBytes(QStringLiteral(MORBIX_SOURCE_DIR "/assets/pictures/icon.bmp"));
    // Without this an unreadable icon would make the cut cases pass for the wrong reason.
    ASSERT_FALSE(good.isEmpty());
    auto patched = [&](int offset, char value) {
        // The copy shares its data with good until the write detaches it, so each case starts from
        // the undamaged file.
        QByteArray b = good;
        b[offset] = value;
        return b;
    };
    // Each case breaks one thing in the header or the length. Offset 10 holds the start of the
    // pixels, 28 the bits per pixel, 30 the compression and 46 the colour count. A 1 in byte 47,
    // the second byte of that count, makes it at least 256.
    const struct {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        {"empty", QByteArray()},
        {"cut in the pixels", good.left(good.size() - 1)},
        {"cut in the palette", good.left(60)},
        {"no BM", patched(0, 'X')},
        {"RLE compressed", patched(30, 2)},
        {"24 bits", patched(28, 24)},
        {"pixel offset inside the palette", patched(10, 20)},
        {"colour count above the depth", patched(47, 1)},
    };
    for (const auto& c : cases)
        EXPECT_TRUE(decodeIndexedBmp(c.bytes).isNull()) << c.what;
}

TEST(BmpReader, OtherFormatsStillLoadThroughQt)
{
    // The process id keeps test runs going on at the same time from sharing one file.
    const QString png = QDir::temp().filePath(QStringLiteral("morbix-bmpreader-%1.png").arg(QCoreApplication::applicationPid()));
    QImage red(3, 2, QImage::Format_RGB32);
    red.fill(qRgb(255, 0, 0));
    ASSERT_TRUE(red.save(png, "PNG"));
    // The PNG may load in another format, and images of different formats never compare equal,
    // hence the conversion.
    EXPECT_EQ(readPicture(png).convertToFormat(QImage::Format_RGB32), red);
    QFile::remove(png);
    EXPECT_TRUE(readPicture(QStringLiteral("/nonexistent/picture.bmp")).isNull());
}

// The start decodes the board's pictures on a thread that may not touch Qt: its standard-library
// decoder must give the very pixels Qt's reader and RGB32 conversion give.
TEST(BmpReader, StandardLibraryDecodeGivesQtsRgbPixels)
{
    const QDir dir(QStringLiteral(MORBIX_SOURCE_DIR "/assets/pictures"));
    for (const QString& name : dir.entryList({QStringLiteral("*.bmp")})) {
        SCOPED_TRACE(name.toStdString());
        const QByteArray bytes = fileBytes(dir.filePath(name));
        const TRgbPixels rgb = decodeBmpRgb(reinterpret_cast<const unsigned char*>(bytes.constData()), size_t(bytes.size()));
        const QImage qt = QImage(dir.filePath(name)).convertToFormat(QImage::Format_RGB32);
        // The sizes must agree before the rows are compared, since the row offsets and lengths
        // below are computed from them.
        ASSERT_EQ(rgb.width, qt.width());
        ASSERT_EQ(rgb.height, qt.height());
        // Our rows lie width pixels apart without padding. All four bytes of a pixel are compared,
        // so the unused top byte must match Qt's as well.
        for (int y = 0; y < qt.height(); ++y)
            ASSERT_EQ(0, std::memcmp(rgb.pixels.data() + size_t(y) * size_t(rgb.width), qt.constScanLine(y), size_t(qt.width()) * 4))
                << "row " << y;
    }
    EXPECT_TRUE(decodeBmpRgb(nullptr, 0).pixels.empty());
    const QByteArray icon = fileBytes(QStringLiteral(MORBIX_SOURCE_DIR "/assets/pictures/icon.bmp"));
    // A single missing byte at the end must give no pixels at all, not a partly filled picture.
    EXPECT_TRUE(decodeBmpRgb(reinterpret_cast<const unsigned char*>(icon.constData()), size_t(icon.size() - 1)).pixels.empty());
}
