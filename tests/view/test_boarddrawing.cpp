// Cells, palette icons, the whole board area and the time display, checked pixel by pixel.
#include "ViewFixture.h"
#include "platform/Label.h"

#include "platform/Gauge.h"


#include <fstream>
#include <functional>
#include <map>
#include <string>

namespace {

using BoardDrawing = ViewTest;

TEST_F(BoardDrawing, DrawCellShowsBackgroundAndMaskAndSpriteForEveryCode)
{
    // Code 0 is the empty cell, 1..12 are the objects. Code 5, for example, goes to column 1 + 5 %
    // 8 = 6 and row 1 + 15 % 8 = 8. Codes 0 and 8 both land on (1, 1), so an object is also drawn
    // where an empty cell was drawn before.
    for (int code = 0; code <= 12; ++code) {
        // Spread the codes over the board, so the cell positions are checked as well.
        const int c = 1 + code % 8, r = 1 + (code * 3) % 8;
        SCOPED_TRACE(testing::Message() << "code " << code << " at " << c << "," << r);
        const QImage before = box.surface().copy();
        session.Board(c, r) = TCellCode(code);
        drawing.DrawCell(c, r);
        EXPECT_EQ(shownCell(c, r), expectedCell(c, r, code));
        // Nothing else changes.
        QImage outside = box.surface().copy(), outsideBefore = before.copy();
        // Blanks the drawn cell in both copies, so that comparing the whole images tests just the
        // pixels around it.
        for (int v = 0; v < 40; ++v)
            for (int u = 0; u < 40; ++u) {
                outside.setPixel(cellStart(c) + u, cellStart(r) + v, 0);
                outsideBefore.setPixel(cellStart(c) + u, cellStart(r) + v, 0);
            }
        EXPECT_EQ(outside, outsideBefore);
    }
}

TEST_F(BoardDrawing, LastColumnEndsAt367LeavingBackgroundTo399)
{
    session.Board(8, 8) = 3;
    drawing.RepaintBoard();
    EXPECT_EQ(shownCell(8, 8), expectedCell(8, 8, 3));
    for (int x = 368; x < 400; ++x)
        ASSERT_EQ(box.surface().pixel(x, 340), pics.back.pixel(x, 340)) << x;
}

TEST_F(BoardDrawing, PausedCellsShowOnlyTheBackground)
{
    session.State = gsPaused;
    // The first and last code of each group of six, which take their masks from different columns
    // of the sheet.
    for (int code : {1, 6, 7, 12}) {
        session.Board(4, 5) = TCellCode(code);
        drawing.DrawCell(4, 5);
        EXPECT_EQ(shownCell(4, 5), expectedCell(4, 5, 0)) << code;
    }
}

// The whole area as RepaintBoard should leave it.
QImage expectedArea(const TGameSession& session, const TBoardPictures& pics,
                    const std::function<QImage(int, int, int)>& cell)
{
    QImage area(480, 400, QImage::Format_RGB32);
    area.fill(synthetic::Black);
    for (int y = 0; y < 400; ++y)
        for (int x = 0; x < 400; ++x)
            area.setPixel(x, y, pics.back.pixel(x, y));
    // Index 0 is unused. The two icons of a pair are 44 apart, and the pairs begin 132 apart: 26,
    // 158, 290.
    const int iconY[7] = {0, 26, 70, 158, 202, 290, 334};
    for (int k = 1; k <= 6; ++k) {
        // Each sheet row holds two kinds, first in their normal and then in their selected look.
        // Kind 5 when selected comes from x = 160 + 0 + 80 = 240 and y = 40 * 2 = 80.
        const int fromX = 160 + 40 * ((k - 1) % 2) + (k == session.SelectedKind ? 80 : 0);
        const int fromY = 40 * ((k - 1) / 2);
        for (int v = 0; v < 40; ++v)
            for (int u = 0; u < 40; ++u)
                area.setPixel(420 + u, iconY[k] + v, pics.tiles.pixel(fromX + u, fromY + v));
    }
    // Pausing hides the objects but not the palette, so the icons above are laid down in either
    // state.
    if (session.State != gsPaused)
        for (int c = 1; c <= 8; ++c)
            for (int r = 1; r <= 8; ++r) {
                const QImage image = cell(c, r, session.Board(c, r));
                for (int v = 0; v < 40; ++v)
                    for (int u = 0; u < 40; ++u)
                        area.setPixel(cellStart(c) + u, cellStart(r) + v, image.pixel(u, v));
            }
    return area;
}

TEST_F(BoardDrawing, RepaintBoardDrawsBackgroundIconsAndObjectsUnlessPaused)
{
    // The formula spreads all codes 0..12 over the board, empty cells among them: (2, 4) gives 26
    // % 13 = 0 and (1, 1) gives 10.
    for (int c = 1; c <= 8; ++c)
        for (int r = 1; r <= 8; ++r)
            session.Board(c, r) = TCellCode((c * 7 + r * 3) % 13);
    session.SelectedKind = 5;
    const auto cell = [this](int c, int r, int code) { return expectedCell(c, r, code); };
    for (TGameState state : {gsPlaying, gsPaused}) {
        SCOPED_TRACE(int(state));
        session.State = state;
        // Whatever was shown before, the strip beside the picture included, is painted over.
        QImage garbage(480, 400, QImage::Format_RGB32);
        garbage.fill(0xFF00FF00u);
        bitBlt(box, 0, 0, 480, 400, garbage, 0, 0, SRCCOPY);
        drawing.RepaintBoard();
        EXPECT_EQ(box.surface(), expectedArea(session, pics, cell));
    }
}

TEST_F(BoardDrawing, PaletteIconsShowTheSelectedLookOnlyForTheSelectedKind)
{
    const int iconY[7] = {0, 26, 70, 158, 202, 290, 334};
    const auto icon = [&](int k) { return box.surface().copy(420, iconY[k], 40, 40); };
    const auto look = [&](int k, bool selected) {
        return pics.tiles.copy(160 + 40 * ((k - 1) % 2) + (selected ? 80 : 0),
                               40 * ((k - 1) / 2), 40, 40);
    };
    session.SelectedKind = 1;
    drawing.RepaintBoard();
    EXPECT_EQ(icon(1), look(1, true));

    // Choosing kind 4 redraws the old icon, then the new one; the others stay as they were.
    QImage marker(40, 40, QImage::Format_RGB32);
    // A colour the synthetic sheet does not use. Covering the four uninvolved icons with it
    // reveals any that get redrawn.
    marker.fill(0xFF123456u);
    for (int k : {2, 3, 5, 6})
        bitBlt(box, 420, iconY[k], 40, 40, marker, 0, 0, SRCCOPY);
    // The selection must change before both calls, since each icon picks its look by comparing its
    // kind with SelectedKind at that moment.
    session.SelectedKind = 4;
    drawing.DrawPaletteIcon(1);
    drawing.DrawPaletteIcon(4);
    EXPECT_EQ(icon(1), look(1, false));
    EXPECT_EQ(icon(4), look(4, true));
    for (int k : {2, 3, 5, 6})
        EXPECT_EQ(icon(k), marker) << k;

    // Choosing it again draws the same selected look twice: nothing changes.
    const QImage before = box.surface().copy();
    drawing.DrawPaletteIcon(4);
    drawing.DrawPaletteIcon(4);
    EXPECT_EQ(box.surface(), before);
}

TEST_F(BoardDrawing, NothingIsDrawnWithoutCellBuffer)
{
    // Gives DrawCell an object to show, so a surface that stays black is due to the missing buffer
    // and not to an empty cell.
    session.Board(1, 1) = 7;
    drawing.freeCellBuffer();
    EXPECT_FALSE(drawing.hasCellBuffer());
    drawing.RepaintBoard();
    drawing.DrawCell(1, 1);
    drawing.DrawPaletteIcon(1);
    QImage black(480, 400, QImage::Format_RGB32);
    black.fill(synthetic::Black);
    EXPECT_EQ(box.surface(), black);

    // Drawing must work again once the buffer is back, with the board contents kept meanwhile.
    drawing.createCellBuffer();
    drawing.DrawCell(1, 1);
    EXPECT_EQ(shownCell(1, 1), expectedCell(1, 1, 7));
}

TEST(ClockDisplay, RangeThenProgressAndCaption)
{
    TGauge Gtime;
    TLabel ttext;
    // With range set, n goes to SetClockRange, otherwise to ShowClock. The other two fields are
    // the bar and the text expected after the step.
    struct Step {
        bool range;
        int16_t n;
        int32_t progress;
        const char* caption;
    };
    // The steps build on each other, as both widgets live through the whole table. The progress of
    // 339 after -25 and 32767 is what the step before them left.
    const Step steps[] = {
        {true, 0, 0, ""},    // a board whose start value is 0
        {false, 0, 0, "0"},  // shows an empty bar and "0"
        {true, 340, 0, "0"}, // a new range leaves the progress
        {false, 340, 340, "340"},
        {false, 339, 339, "339"},
        {false, -25, 339, "-25"}, // below the range: the bar stays, the text follows
        {false, 32767, 339, "32767"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.n);
        if (s.range)
            SetClockRange(Gtime, s.n);
        else
            ShowClock(Gtime, ttext, s.n);
        EXPECT_EQ(Gtime.progress(), s.progress);
        EXPECT_EQ(ttext.caption(), QString::fromUtf8(s.caption));
    }
    // The values outside the range have not stretched it.
    EXPECT_EQ(Gtime.maxValue(), 340);
    // With a maximum of 0 there is nothing to divide by, and the percentage must still come out as
    // 0.
    SetClockRange(Gtime, 0);
    EXPECT_EQ(Gtime.percentDone(), 0);
}

// The scripts press and read pixels by the numbers the build wrote from BoardGeometry.h: each
// must arrive as it stands there, and the cells and the palette must lie inside the area.
TEST(BoardGeometry, TheScriptsReadTheNumbersOfTheHeader)
{
    std::ifstream file(MORBIX_BINARY_DIR "/generated/geometry.sh");
    ASSERT_TRUE(file) << "no generated/geometry.sh in the build";
    // Collects the name=number lines, skipping comments and lines without "=". The first character
    // is read after "=" was found, so an empty line is not indexed.
    std::map<std::string, int> written;
    for (std::string line; std::getline(file, line);)
        if (const auto eq = line.find('='); eq != std::string::npos && line[0] != '#')
            written[line.substr(0, eq)] = std::stoi(line.substr(eq + 1));
    const std::map<std::string, int> header = {
        {"CellSize", CellSize},
        {"CellPitch", CellPitch},
        {"FieldShift", FieldShift},
        {"HitShift", HitShift},
        {"PaletteX", PaletteX},
        {"PaletteTop", PaletteTop},
        {"BoardPictureSize", BoardPictureSize},
        {"BoardAreaWidth", BoardAreaWidth},
        {"BoardAreaHeight", BoardAreaHeight},
        {"ToolbarHeight", ToolbarHeight},
    };
    // Comparing whole maps fails on a missing or an extra name as well as on a wrong number, so a
    // constant added to the generated file has to be added to this table too.
    EXPECT_EQ(written, header);

    // This corner is one past the last pixel of the last cell, so being equal to the picture size
    // would still fit.
    const QPoint lastCell = cellOrigin(FieldSize, FieldSize) + QPoint(CellSize, CellSize);
    EXPECT_LE(lastCell.x(), BoardPictureSize);
    EXPECT_LE(lastCell.y(), BoardPictureSize);
    EXPECT_LE(PaletteX + CellSize, BoardAreaWidth);
    EXPECT_LE(paletteOrigin(KindCount).y() + CellSize, BoardAreaHeight);
    // Goes there and back: the middle of the first cell, computed from cellOrigin, must be
    // recognised by cellAt as that same cell.
    EXPECT_EQ(cellAt(cellOrigin(1, 1).x() + CellSize / 2, cellOrigin(1, 1).y() + CellSize / 2), QPoint(1, 1));
}

} // namespace
