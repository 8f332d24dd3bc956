#include "platform/Label.h"
#include "platform/Buttons.h"
#include "platform/Fonts.h"

// The small widgets: word breaking of labels and the glyphs' transparent colour.

#include <QFontMetrics>
#include <gtest/gtest.h>

namespace {

// The width of text in the label's font, so that the cases need no pixel figures of a font.
int advance(const TLabel& label, const QString& text)
{
    return QFontMetrics(label.font()).horizontalAdvance(text);
}

TEST(LabelWordBreak, BreaksAtBlanksAndDropsThemThere)
{
    TLabel label;
    label.setFont(dialogFont(11, true));
    label.setWordWrap(true);
    struct Case {
        const char* text;
        const char* fits;  // the part that must just fit one line
        std::vector<const char*> lines;
    };
    const Case cases[] = {
        // Leading blanks stay on the first line, the blanks at a break go, trailing ones stay.
        {"  aaa bbb   ccc ", "  aaa bbb", {"  aaa bbb", "ccc "}},
        {"aaa bbb ccc", "aaa bbb", {"aaa bbb", "ccc"}},
        // A word longer than the line stands alone on its own line.
        {"x Wortungetuemlang y", "x", {"x", "Wortungetuemlang", "y"}},
        {"", "", {""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Wide enough for the fitting part, one pixel short of the next word.
        label.resize(std::max(1, advance(label, QString::fromUtf8(c.fits))), 40);
        label.setCaption(QString::fromUtf8(c.text));
        QStringList expected;
        for (const char* line : c.lines)
            expected << QString::fromUtf8(line);
        EXPECT_EQ(label.lines(), expected);
    }
}

TEST(LabelWordBreak, WrongMoveTextFallsIntoTwoLinesInItsBox)
{
    TLabel label;
    label.setFont(dialogFont(11, true));
    label.setWordWrap(true);
    label.resize(125, 25);
    label.setCaption(QStringLiteral("   Falscher Zug !      25 Strafsekunden. "));
    EXPECT_EQ(label.lines(), (QStringList{QStringLiteral("   Falscher Zug !"), QStringLiteral("25 Strafsekunden. ")}));
}

TEST(Glyph, LowerLeftColourIsTransparentAndTheDisabledLookIsDerived)
{
    QImage picture(4, 3, QImage::Format_RGB32);
    picture.fill(qRgb(128, 128, 0));             // olive ground
    picture.setPixel(1, 1, qRgb(0, 0, 0));       // one black stroke
    picture.setPixel(2, 0, qRgb(255, 255, 0));   // one light pixel
    const TGlyph glyph = TGlyph::fromPicture(picture);
    const QImage normal = glyph.normal.toImage().convertToFormat(QImage::Format_ARGB32);
    EXPECT_EQ(qAlpha(normal.pixel(0, 2)), 0);
    EXPECT_EQ(qAlpha(normal.pixel(3, 0)), 0);
    EXPECT_EQ(normal.pixel(1, 1), qRgb(0, 0, 0));
    EXPECT_EQ(normal.pixel(2, 0), qRgb(255, 255, 0));
    // Disabled: the dark stroke turns grey with a white copy one pixel down and right;
    // light pixels vanish.
    const QImage disabled = glyph.disabled.toImage().convertToFormat(QImage::Format_ARGB32);
    EXPECT_EQ(disabled.pixel(1, 1), qRgb(128, 128, 128));
    EXPECT_EQ(disabled.pixel(2, 2), qRgb(255, 255, 255));
    EXPECT_EQ(qAlpha(disabled.pixel(2, 0)), 0);

    // With two frames the second is the disabled look as drawn.
    QImage twoFrames(8, 3, QImage::Format_RGB32);
    twoFrames.fill(qRgb(128, 128, 0));
    twoFrames.setPixel(5, 1, qRgb(0, 0, 255));
    const TGlyph framed = TGlyph::fromPicture(twoFrames, 2);
    EXPECT_EQ(framed.size(), QSize(4, 3));
    EXPECT_EQ(framed.disabled.toImage().convertToFormat(QImage::Format_ARGB32).pixel(1, 1), qRgb(0, 0, 255));
}

} // namespace
