// The options dialog driven through its real window: thumbnails, frames, focus, the editor.
#include "ui/EditDlg.h"
#include "ui/OptionDlg.h"

#include <QCheckBox>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "ModalSteps.h"

#include <functional>
#include <vector>

namespace {

// Opens the options dialog modally, works it with clicks and keys, and judges it by the pixels of
// its surface, its focus and the choices it leaves behind. The helpers find frames, dots and click
// positions through thumbnailOrigin, so they follow the dialog's own layout. Tests set choice
// before ShowModal and read it afterwards; in between, changes live in the dialog until OK.
// Pattern edits take another path: the editor's OK writes them to the shared level collection at
// once, whatever then becomes of the options dialog. Each block of steps ends by closing the
// dialog, which lets ShowModal return.
const QRgb Black = qRgb(0, 0, 0);
const QRgb Face = qRgb(192, 192, 192);


// The levels whose frame is drawn, read from the left edge of every frame.
std::vector<int> framedLevels(const TOptionDlg& dlg)
{
    // The probe sits halfway down the left edge, at 14 of 0..28. The first dot column starts 3
    // pixels to the right of the origin, so a black pixel here comes from a frame and not from a
    // pattern.
    std::vector<int> result;
    for (int k = 1; k <= 100; ++k) {
        const QPoint o = TOptionDlg::thumbnailOrigin(k);
        if (dlg.surface().pixel(o.x(), o.y() + 14) == Black)
            result.push_back(k);
    }
    return result;
}

bool dotShown(const TOptionDlg& dlg, int k, int c, int r)
{
    // Dots lie 3 pixels apart and are 2 wide: column 1 covers offsets 3 and 4, column 8 covers 24
    // and 25. All of them stay clear of the frame at 0 and 28.
    const QPoint o = TOptionDlg::thumbnailOrigin(k);
    const int x = o.x() + 3 * c, y = o.y() + 3 * r;
    const QRgb p = dlg.surface().pixel(x, y);
    // The return value rests on the top left pixel alone, so this check catches dots that are
    // partly drawn or partly erased.
    EXPECT_TRUE(dlg.surface().pixel(x + 1, y) == p && dlg.surface().pixel(x, y + 1) == p
                && dlg.surface().pixel(x + 1, y + 1) == p)
        << "dot " << c << "," << r << " of level " << k << " is not a 2x2 block";
    return p == Black;
}

void clickThumbnailArea(TOptionDlg& dlg, QPoint at, Qt::MouseButton button = Qt::LeftButton)
{
    QTest::mouseClick(dlg.box, button, {}, at);
}

void clickLevel(TOptionDlg& dlg, int k)
{
    // Ten pixels in from the corner is well inside the 30 pixel square. Level 26 has its origin at
    // (174, 84), so the press lands at (184, 94).
    clickThumbnailArea(dlg, TOptionDlg::thumbnailOrigin(k) + QPoint(10, 10));
}

// Members are built in the order declared: levels must come before dlg, which is handed it, and
// dlg before choice, which refers into it. Every test gets a fresh set.
class OptionDialog : public testing::Test {
protected:
    // The constructor body runs after all members are built, so the dialog receives the address of
    // a finished editor.
    OptionDialog() { dlg.setEditor(&editor); }

    TLevelCollection levels;
    TOptionDlg dlg{levels};
    TGameOptions& choice = dlg.choice;
    TEditDlg editor;
};

TEST_F(OptionDialog, OpensWithTheGivenChoicesEvenAfterACancelledChange)
{
    choice.LevelNo = 37;
    choice.SoundOn = false;
    choice.TimedMode = true;
    whenShown(dlg, [&] {
        EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Morbix V2.0"));
        EXPECT_EQ(framedLevels(dlg), std::vector<int>{37});
        EXPECT_FALSE(dlg.sndBox->isChecked());
        EXPECT_TRUE(dlg.timebox->isChecked());
        clickLevel(dlg, 5);
        QTest::mouseClick(dlg.sndBox, Qt::LeftButton);
        QTest::mouseClick(dlg.timebox, Qt::LeftButton);
        // Shows that the change did reach the screen, so the unchanged choice further down is due
        // to the cancelling and not to clicks that missed.
        EXPECT_EQ(framedLevels(dlg), std::vector<int>{5});
        QTest::keyClick(dlg.focusWidget(), Qt::Key_Escape);
    });
    EXPECT_EQ(dlg.ShowModal(), 2);
    EXPECT_EQ(choice.LevelNo, 37);
    EXPECT_FALSE(choice.SoundOn);
    EXPECT_TRUE(choice.TimedMode);

    // The second opening must load from choice again; the level 5 and the switched boxes left over
    // from the cancelled round must be gone.
    whenShown(dlg, [&] {
        EXPECT_EQ(framedLevels(dlg), std::vector<int>{37});
        EXPECT_FALSE(dlg.sndBox->isChecked());
        EXPECT_TRUE(dlg.timebox->isChecked());
        dlg.close();
    });
    EXPECT_EQ(dlg.ShowModal(), 2);
}

TEST_F(OptionDialog, OkStoresLevelSoundAndTimedMode)
{
    // Each starting value differs from the one expected at the end, so a field that OK fails to
    // store shows up.
    choice.LevelNo = 1;
    choice.SoundOn = false;
    choice.TimedMode = true;
    whenShown(dlg, [&] {
        clickLevel(dlg, 58);
        QTest::mouseClick(dlg.sndBox, Qt::LeftButton);
        QTest::mouseClick(dlg.timebox, Qt::LeftButton);
        QTest::mouseClick(dlg.OKBtn, Qt::LeftButton);
    });
    EXPECT_EQ(dlg.ShowModal(), 1);
    EXPECT_EQ(choice.LevelNo, 58);
    EXPECT_TRUE(choice.SoundOn);
    EXPECT_FALSE(choice.TimedMode);
}

TEST_F(OptionDialog, APressSelectsTheThumbnailWhoseSquareHoldsIt)
{
    struct Case {
        int x, y;
        Qt::MouseButton button;
        int selected;
    };
    // The thumbnails form a 10 by 10 grid from (24, 24) with a pitch of 30, so 24..323 is inside
    // on both axes. For (174, 84) the column is (174 - 24) / 30 = 5 and the row (84 - 24) / 30 =
    // 2, giving level 2 * 10 + 5 + 1 = 26. Where 50 is expected, the press fell outside and the
    // starting selection must remain.
    const Case cases[] = {
        {23, 24, Qt::LeftButton, 50},   {24, 23, Qt::LeftButton, 50},
        {24, 24, Qt::LeftButton, 1},    {53, 53, Qt::LeftButton, 1}, // the gap beside the frame
        {54, 24, Qt::LeftButton, 2},    {24, 54, Qt::LeftButton, 11},
        {323, 323, Qt::LeftButton, 100}, {324, 323, Qt::LeftButton, 50},
        {323, 324, Qt::LeftButton, 50}, {200, 335, Qt::LeftButton, 50},
        {174, 84, Qt::RightButton, 26}, {174, 84, Qt::MiddleButton, 26},
    };
    choice.LevelNo = 50;
    whenShown(dlg, [&] {
        for (const Case& k : cases) {
            // Puts back the starting level for each case. The repaint is needed as well: otherwise
            // the frame of the previous case would still be on the surface when framedLevels reads
            // it.
            dlg.SelectedLevel = 50;
            dlg.FormPaint();
            clickThumbnailArea(dlg, QPoint(k.x, k.y), k.button);
            EXPECT_EQ(dlg.SelectedLevel, k.selected) << k.x << "," << k.y;
            EXPECT_EQ(framedLevels(dlg), std::vector<int>{k.selected}) << k.x << "," << k.y;
        }
        // Pressing the framed thumbnail again keeps it framed.
        clickLevel(dlg, 26);
        EXPECT_EQ(framedLevels(dlg), std::vector<int>{26});
        dlg.reject();
    });
    dlg.ShowModal();
}

TEST_F(OptionDialog, FrameIsAOnePixelOutlineOf29Pixels)
{
    choice.LevelNo = 12;
    whenShown(dlg, [&] {
        // A reference and not a copy, since the loop after clickLevel has to see the repainted
        // pixels.
        const QImage& s = dlg.surface();
        const QPoint o = TOptionDlg::thumbnailOrigin(12);
        // Level 12 is column 1, row 1 of the grid: 24 + 30 = 54 both ways. The pixel checks below
        // mean nothing if this differs, hence the ASSERT.
        ASSERT_EQ(o, QPoint(54, 54));
        for (int i = 0; i <= 28; ++i) {
            EXPECT_EQ(s.pixel(o.x() + i, o.y()), Black) << i;
            EXPECT_EQ(s.pixel(o.x() + i, o.y() + 28), Black) << i;
            EXPECT_EQ(s.pixel(o.x(), o.y() + i), Black) << i;
            EXPECT_EQ(s.pixel(o.x() + 28, o.y() + i), Black) << i;
        }
        // Offset 29 is the single free pixel between this frame and the next thumbnail, which
        // begins at 30.
        EXPECT_EQ(s.pixel(o.x() + 29, o.y()), Face);
        EXPECT_EQ(s.pixel(o.x(), o.y() + 29), Face);
        EXPECT_EQ(s.pixel(o.x() + 1, o.y() + 1), Face);
        // Moving the frame erases the old one completely.
        clickLevel(dlg, 13);
        for (int i = 0; i <= 28; ++i) {
            EXPECT_EQ(s.pixel(o.x() + i, o.y()), Face) << i;
            EXPECT_EQ(s.pixel(o.x() + 28, o.y() + i), Face) << i;
        }
        dlg.reject();
    });
    dlg.ShowModal();
}

TEST_F(OptionDialog, ThumbnailsShowThePatterns)
{
    // Besides two corners, the pattern has a cell off the diagonal: (3, 5) would appear at (5, 3)
    // if columns and rows were swapped.
    levels.Pattern(12)(1, 1) = 1;
    levels.Pattern(12)(8, 8) = 1;
    levels.Pattern(12)(3, 5) = 1;
    // A full pattern between the empty levels 13 and 15 shows any dot that spills into a
    // neighbour.
    levels.Pattern(14).Cells.fill(1);
    levels.Pattern(99)(8, 1) = 1;
    choice.LevelNo = 13; // an empty pattern, framed
    whenShown(dlg, [&] {
        for (int c = 1; c <= 8; ++c)
            for (int r = 1; r <= 8; ++r) {
                EXPECT_EQ(dotShown(dlg, 12, c, r), levels.Pattern(12).IsOn(c, r)) << c << "," << r;
                EXPECT_FALSE(dotShown(dlg, 13, c, r));
                EXPECT_FALSE(dotShown(dlg, 15, c, r));
                EXPECT_TRUE(dotShown(dlg, 14, c, r));
                EXPECT_EQ(dotShown(dlg, 99, c, r), c == 8 && r == 1);
            }
        dlg.reject();
    });
    dlg.ShowModal();

    // The next opening draws the patterns as they are then.
    levels.Pattern(14) = TLevelPattern{};
    whenShown(dlg, [&] {
        for (int c = 1; c <= 8; ++c)
            for (int r = 1; r <= 8; ++r)
                EXPECT_FALSE(dotShown(dlg, 14, c, r));
        dlg.reject();
    });
    dlg.ShowModal();
}

// Three openings, each left from another control: every one opens with the focus on the
// thumbnails, where Enter takes the framed level as OK does; a click keeps the focus.
TEST_F(OptionDialog, EachOpeningPutsTheFocusOnTheThumbnailsWhereEnterIsOK)
{
    choice.LevelNo = 4;
    std::vector<const QWidget*> firstFocus;
    whenShown(dlg, [&] {
        // Has to be recorded before the steps move the focus. The three values are compared
        // together at the end.
        firstFocus.push_back(dlg.focusWidget());
        // The tab order from Abbruch on.
        dlg.CancelBtn->setFocus();
        // Five Tabs lead from CancelBtn round to CancelBtn again, so the thumbnails are not a stop
        // in this circle.
        const QWidget* order[] = {dlg.OKBtn, dlg.sndBox, dlg.timebox, dlg.EditBtn, dlg.CancelBtn};
        for (const QWidget* next : order) {
            // The key goes to whichever widget has the focus now, since each Tab has moved it on.
            QTest::keyClick(dlg.focusWidget(), Qt::Key_Tab);
            EXPECT_EQ(dlg.focusWidget(), next) << next->objectName().toStdString();
        }
        dlg.timebox->setFocus();
        QTest::keyClick(dlg.focusWidget(), Qt::Key_Escape);
    });
    EXPECT_EQ(dlg.ShowModal(), 2);

    whenShown(dlg, [&] {
        firstFocus.push_back(dlg.focusWidget());
        QTest::mouseClick(dlg.CancelBtn, Qt::LeftButton);
    });
    EXPECT_EQ(dlg.ShowModal(), 2);
    EXPECT_EQ(choice.LevelNo, 4);

    whenShown(dlg, [&] {
        firstFocus.push_back(dlg.focusWidget());
        clickLevel(dlg, 9);
        EXPECT_EQ(dlg.focusWidget(), dlg.box) << "a click leaves the focus where it is";
        QTest::keyClick(dlg.focusWidget(), Qt::Key_Return);
    });
    EXPECT_EQ(dlg.ShowModal(), 1);
    EXPECT_EQ(choice.LevelNo, 9);
    EXPECT_EQ(firstFocus, (std::vector<const QWidget*>{dlg.box, dlg.box, dlg.box}));

    // On a check box Enter means OK, too.
    whenShown(dlg, [&] {
        dlg.sndBox->setFocus();
        QTest::keyClick(dlg.focusWidget(), Qt::Key_Return);
    });
    EXPECT_EQ(dlg.ShowModal(), 1);
}

TEST_F(OptionDialog, AConfirmedEditStaysAfterAbbruchAndAnEditorAbbruchChangesNothing)
{
    choice.LevelNo = 3;
    levels.Pattern(3)(8, 1) = 1;
    // A copy by value, because the pattern in the collection is what the editor might change.
    const TLevelPattern before = levels.Pattern(3);

    // Abbruch in the editor: neither the pattern nor its thumbnail change.
    whenShown(dlg, [&] {
        const QImage shown = dlg.surface().copy();
        // The editor's steps must be armed before the click on EditBtn: that click runs the
        // editor's modal loop and comes back after the editor has closed.
        whenShown(editor, [&] {
            EXPECT_EQ(editor.EditPattern.Cells, before.Cells);
            QTest::mouseClick(editor.PaintBox1, Qt::LeftButton, {}, QPoint(50, 70));
            // The press at (50, 70) hits column 2, row 3. It changes the editor's own working
            // pattern, while the level's pattern is checked to be untouched after Abbruch.
            EXPECT_EQ(editor.EditPattern(2, 3), 1);
            QTest::mouseClick(editor.CancelBtn, Qt::LeftButton);
        });
        QTest::mouseClick(dlg.EditBtn, Qt::LeftButton);
        EXPECT_EQ(levels.Pattern(3).Cells, before.Cells);
        EXPECT_EQ(dlg.surface(), shown);
        QTest::mouseClick(dlg.CancelBtn, Qt::LeftButton);
    });
    EXPECT_EQ(dlg.ShowModal(), 2);

    // OK in the editor: the pattern changes at once and stays after Abbruch.
    whenShown(dlg, [&] {
        whenShown(editor, [&] {
            QTest::mouseClick(editor.PaintBox1, Qt::LeftButton, {}, QPoint(50, 70));
            QTest::mouseClick(editor.OKBtn, Qt::LeftButton);
        });
        QTest::mouseClick(dlg.EditBtn, Qt::LeftButton);
        EXPECT_EQ(levels.Pattern(3)(2, 3), 1);
        // The cell set before the edit must survive it: OK hands back the whole pattern with the
        // new cell added.
        EXPECT_EQ(levels.Pattern(3)(8, 1), 1);
        EXPECT_TRUE(dotShown(dlg, 3, 2, 3));
        QTest::mouseClick(dlg.CancelBtn, Qt::LeftButton);
    });
    EXPECT_EQ(dlg.ShowModal(), 2);
    EXPECT_EQ(levels.Pattern(3)(2, 3), 1);

    // Another opening draws the thumbnails afresh, so the dot now comes from the stored pattern
    // and not from a leftover picture.
    whenShown(dlg, [&] {
        EXPECT_TRUE(dotShown(dlg, 3, 2, 3));
        dlg.reject();
    });
    dlg.ShowModal();
}

TEST_F(OptionDialog, TheEditorEditsTheLevelClickedLast)
{
    choice.LevelNo = 1;
    whenShown(dlg, [&] {
        // The selection is now 77 while choice.LevelNo is still 1. Editing must follow the
        // selection, which the two pattern checks at the end tell apart.
        clickLevel(dlg, 77);
        whenShown(editor, [&] {
            QTest::mouseClick(editor.PaintBox1, Qt::LeftButton, {}, QPoint(20, 20));
            QTest::keyClick(editor.focusWidget(), Qt::Key_Return);
        });
        QTest::mouseClick(dlg.EditBtn, Qt::LeftButton);
        EXPECT_TRUE(dotShown(dlg, 77, 1, 1));
        dlg.reject();
    });
    dlg.ShowModal();
    EXPECT_EQ(levels.Pattern(77)(1, 1), 1);
    EXPECT_EQ(levels.Pattern(1)(1, 1), 0);
}

TEST_F(OptionDialog, ALevelOutsideTheRangeFramesNothingAndEditDoesNothing)
{
    // One step beyond each end of 1..100, and a negative number.
    for (const int16_t level : {int16_t(0), int16_t(101), int16_t(-3)}) {
        choice.LevelNo = level;
        const TLevelCollection saved = levels;
        // A marker that a pattern loaded into the editor would overwrite, so it shows an edit that
        // began even if no window appeared.
        editor.EditPattern.Cells.fill(7);
        whenShown(dlg, [&] {
            EXPECT_TRUE(framedLevels(dlg).empty()) << level;
            bool editorShown = false;
            // Queued before the click: should the editor open after all, this fires inside its
            // loop, records the fact and closes it, so the test fails instead of hanging.
            QTimer::singleShot(0, &editor, [&] {
                if (editor.isVisible()) {
                    editorShown = true;
                    editor.reject();
                }
            });
            QTest::mouseClick(dlg.EditBtn, Qt::LeftButton);
            // With no editor loop to run it, the queued check fires here, while the local flag it
            // writes to still exists.
            QCoreApplication::processEvents();
            EXPECT_FALSE(editorShown) << level;
            EXPECT_EQ(editor.EditPattern.Cells[0], 7) << level;
            for (int k = 1; k <= 100; ++k)
                EXPECT_EQ(levels.Pattern(k).Cells, saved.Pattern(k).Cells) << level << " pattern " << k;
            // A click frames a thumbnail as usual, and OK takes it.
            clickLevel(dlg, 7);
            EXPECT_EQ(framedLevels(dlg), std::vector<int>{7});
            QTest::mouseClick(dlg.OKBtn, Qt::LeftButton);
        });
        EXPECT_EQ(dlg.ShowModal(), 1);
        EXPECT_EQ(choice.LevelNo, 7);
    }
}

} // namespace
