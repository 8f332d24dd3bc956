// The level editor driven through its real window: cell pictures, toggles, results.
#include "ui/EditDlg.h"

#include <QTest>
#include <QTimer>
#include <QWindow>
#include <gtest/gtest.h>

#include "ModalSteps.h"

#include <functional>

namespace {


// Every pixel different, and the two frames told apart by their blue.
QImage syntheticCellPicture()
{
    QImage img(36, 18, QImage::Format_RGB32);
    for (int y = 0; y < 18; ++y)
        for (int x = 0; x < 36; ++x)
            img.setPixel(x, y, qRgb(x * 7, y * 13, x < 18 ? 40 : 200));
    return img;
}

// True when the 18 x 18 block of cell (c, r) on the surface is the picture's frame.
bool cellShowsFrame(const TEditDlg& dlg, int c, int r, int frameX)
{
    const int dx = 18 + 24 * (c - 1), dy = 18 + 24 * (r - 1);
    for (int y = 0; y < 18; ++y)
        for (int x = 0; x < 18; ++x)
            if (dlg.surface().pixel(dx + x, dy + y) != dlg.cellPicture().pixel(frameX + x, y))
                return false;
    return true;
}

class EditDialog : public testing::Test {
protected:
    void SetUp() override
    {
        dlg.setCellPicture(syntheticCellPicture());
        dlg.EditPattern = TLevelPattern{};
    }
    TEditDlg dlg;
};

TEST_F(EditDialog, PaintsEveryCellAsAnUnchangedBlockOfTheCellPicture)
{
    dlg.EditPattern(1, 1) = 1;
    dlg.EditPattern(8, 3) = 1;
    dlg.EditPattern(4, 8) = 1;
    whenShown(dlg, [&] {
        EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Morbix V2.0"));
        for (int c = 1; c <= 8; ++c)
            for (int r = 1; r <= 8; ++r)
                EXPECT_TRUE(cellShowsFrame(dlg, c, r, dlg.EditPattern(c, r) ? 0 : 18)) << c << "," << r;
        // The gaps between the cells keep the background.
        EXPECT_EQ(dlg.surface().pixel(36, 36), qRgb(192, 192, 192));
        EXPECT_EQ(dlg.surface().pixel(40, 20), qRgb(192, 192, 192));
        dlg.reject();
    });
    dlg.ShowModal();
}

TEST_F(EditDialog, PressesToggleTheCellWhoseSquareHoldsThemAndNothingOutside)
{
    struct Case {
        int x, y;
        Qt::MouseButton button;
        int c, r; // 0: nothing toggles
    };
    const Case cases[] = {
        {18, 18, Qt::LeftButton, 1, 1},
        {41, 41, Qt::LeftButton, 1, 1},   // the gap right of and below the cell
        {36, 20, Qt::LeftButton, 1, 1},
        {42, 18, Qt::LeftButton, 2, 1},
        {18, 42, Qt::LeftButton, 1, 2},
        {209, 209, Qt::LeftButton, 8, 8},
        {100, 100, Qt::RightButton, 4, 4},
        {120, 60, Qt::MiddleButton, 5, 2},
        {17, 100, Qt::LeftButton, 0, 0},
        {100, 17, Qt::LeftButton, 0, 0},
        {210, 100, Qt::LeftButton, 0, 0},
        {100, 210, Qt::LeftButton, 0, 0},
        {100, 256, Qt::LeftButton, 0, 0}, // on the form below the paint box
    };
    whenShown(dlg, [&] {
        for (const Case& k : cases) {
            dlg.EditPattern = TLevelPattern{};
            dlg.FormPaint();
            QWidget* target = k.y < dlg.PaintBox1->height() ? static_cast<QWidget*>(dlg.PaintBox1) : &dlg;
            QTest::mouseClick(target, k.button, {}, target->mapFrom(&dlg, QPoint(k.x, k.y)));
            for (int c = 1; c <= 8; ++c)
                for (int r = 1; r <= 8; ++r) {
                    const bool hit = c == k.c && r == k.r;
                    EXPECT_EQ(dlg.EditPattern(c, r), hit ? 1 : 0) << k.x << "," << k.y << " cell " << c << "," << r;
                    EXPECT_TRUE(cellShowsFrame(dlg, c, r, hit ? 0 : 18)) << k.x << "," << k.y;
                }
        }
        // A second press turns the cell back.
        QTest::mouseClick(dlg.PaintBox1, Qt::LeftButton, {}, QPoint(209, 209));
        QTest::mouseClick(dlg.PaintBox1, Qt::LeftButton, {}, QPoint(209, 209));
        EXPECT_EQ(dlg.EditPattern(8, 8), 0);
        dlg.reject();
    });
    dlg.ShowModal();
}

TEST_F(EditDialog, DoubleClickTogglesTwice)
{
    whenShown(dlg, [&] {
        QWindow* window = dlg.windowHandle();
        ASSERT_NE(window, nullptr);
        // Through the window system, as a real double click arrives: press, release, then
        // the second press as a double-click event, release.
        QTest::mouseDClick(window, Qt::LeftButton, {}, QPoint(30, 30));
        EXPECT_EQ(dlg.EditPattern(1, 1), 0);
        EXPECT_TRUE(cellShowsFrame(dlg, 1, 1, 18));
        QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(60, 30));
        EXPECT_EQ(dlg.EditPattern(2, 1), 1);
        dlg.reject();
    });
    dlg.ShowModal();
}

TEST_F(EditDialog, ResultsAndFocus)
{
    // First opening: the focus is on OK, so Enter confirms.
    whenShown(dlg, [&] {
        EXPECT_EQ(dlg.focusWidget(), dlg.OKBtn);
        QTest::keyClick(dlg.focusWidget(), Qt::Key_Return);
    });
    EXPECT_EQ(dlg.ShowModal(), 1);

    whenShown(dlg, [&] { QTest::keyClick(dlg.focusWidget(), Qt::Key_Escape); });
    EXPECT_EQ(dlg.ShowModal(), 2);

    // The button focused at the last close keeps the focus.
    whenShown(dlg, [&] {
        dlg.CancelBtn->setFocus();
        QTest::mouseClick(dlg.CancelBtn, Qt::LeftButton);
    });
    EXPECT_EQ(dlg.ShowModal(), 2);
    whenShown(dlg, [&] {
        EXPECT_EQ(dlg.focusWidget(), dlg.CancelBtn);
        QTest::keyClick(dlg.focusWidget(), Qt::Key_Return);
    });
    EXPECT_EQ(dlg.ShowModal(), 2);

    whenShown(dlg, [&] { dlg.close(); });
    EXPECT_EQ(dlg.ShowModal(), 2);
}

TEST(EditDialogPicture, MissingArtworkStillDrawsTwoDifferentCells)
{
    TEditDlg dlg;
    dlg.setCellPicture(QImage());
    ASSERT_EQ(dlg.cellPicture().size(), QSize(36, 18));
    EXPECT_NE(dlg.cellPicture().copy(0, 0, 18, 18), dlg.cellPicture().copy(18, 0, 18, 18));
}

} // namespace
