// The notices driven through their real windows: layout, texts, results, Esc, focus.
#include "platform/Buttons.h"
#include "ExpectedTexts.h"
#include "platform/ModalDialog.h"
#include "ui/EndGameDlg.h"
#include "ui/GameOverDlg.h"
#include "ui/GiveUpDlg.h"
#include "ui/NoLineDlg.h"
#include "ui/DoneDlg.h"
#include "ui/FaultDlg.h"

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <gtest/gtest.h>

#include "ModalSteps.h"

#include <functional>
#include <memory>

namespace {

// Each test opens notice dialogs modally and works them from inside their own event loop with real
// keys and clicks, then compares the value ShowModal returns: 1 for OK, 2 for "Nein", Esc in a
// question or closing the window. Most of the tests walk the noticeCases table, whose factories
// build a fresh dialog around the picture made here. The steps go through showAndRun, which arms
// them before the blocking ShowModal call. Dialogs opened more than once within a test keep their
// state between openings, so the order of those openings matters.
QImage testIcon()
{
    QImage img(32, 32, QImage::Format_RGB32);
    // The largest index gives 31 * 8 = 248, so red and green fit a byte and no two pixels share a
    // colour. A shifted, mirrored or transposed picture therefore compares unequal.
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            img.setPixel(x, y, qRgb(x * 8, y * 8, 100));
    return img;
}

// Shows the dialog modally and runs the steps inside its loop. A dialog the steps leave
// open fails the test and is closed, so nothing hangs.
int showAndRun(TModalDialog& dlg, std::function<void()> steps)
{
    // The steps must be armed first, because ShowModal does not return until the dialog has
    // closed.
    whenShown(dlg, std::move(steps));
    return dlg.ShowModal();
}

// A key as the player types it: to the window, which hands it to its focus widget.
void typeKey(TModalDialog& dlg, Qt::Key key)
{
    // A widget has a windowHandle once its native window exists, so call this from steps that run
    // while the dialog is shown.
    QTest::keyClick(dlg.windowHandle(), key);
}

// One row per wording. The row holds a factory instead of a dialog, so every test starts with
// untouched focus and state. With broken set, the one-line and label size checks are skipped;
// question says that a CancelBtn must exist.
struct NoticeCase {
    const char* name;
    std::function<std::unique_ptr<TNoticeDlg>(const QImage&)> make;
    bool broken;
    const char* text; // German, as the table of expected texts has it
    const char* okCaption;
    bool question;
};

const NoticeCase noticeCases[] = {
    {"fault", [](const QImage& i) { return std::make_unique<TFaultDlg>(nullptr, i); }, true,
     "   Falscher Zug !      25 Strafsekunden. ", "OK", false},
    {"game over", [](const QImage& i) { return std::make_unique<TGameOverDlg>(nullptr, i); }, false,
     "Das Spiel ist leider aus!", "OK", false},
    {"done", [](const QImage& i) { return std::make_unique<TDoneDlg>(nullptr, i); }, true,
     "Hurra, geschafft!", "OK", false},
    {"give up", [](const QImage& i) { return std::make_unique<TGiveUpDlg>(nullptr, i); }, true,
     "Willst Du das Spiel wirklich aufgeben?", "Ja", true},
    {"end game", [](const QImage& i) { return std::make_unique<TEndGameDlg>(nullptr, i); }, true,
     "Willst Du das Spiel wirklich beenden?", "Ja", true},
    {"no line", [](const QImage& i) { return std::make_unique<TNoLineDlg>(nullptr, i); }, false,
     "Keine Lösung mehr möglich.", "OK", false},
    {"no line found", [](const QImage& i) {
         // The same class as the row before, switched to its other wording, which is too long for
         // one line and so is marked broken.
         auto dlg = std::make_unique<TNoLineDlg>(nullptr, i);
         dlg->setProven(false);
         return dlg;
     }, true, "Auf die Schnelle keine Lösung gefunden.", "OK", false},
};

TEST(Notices, HaveTheCommonShapeAndTheirOwnTextAndButtons)
{
    const QImage icon = testIcon();
    for (const NoticeCase& c : noticeCases) {
        SCOPED_TRACE(c.name);
        auto dlg = c.make(icon);
        EXPECT_EQ(dlg->size(), QSize(261, 103));
        EXPECT_EQ(dlg->windowTitle(), QStringLiteral("Morbix V2.0"));
        EXPECT_EQ(dlg->Image1->picture(), icon);
        EXPECT_TRUE(dlg->Label1->font().bold());

        const QString text = expected(c.text);
        EXPECT_EQ(dlg->Label1->caption(), text);
        const QFontMetrics fm(dlg->Label1->font());
        // For a broken text the caption above must still be the whole unbroken string; the exact
        // lines are checked for the wrong move notice in a test of its own.
        if (!c.broken) {
            // One line in a box sized to it.
            EXPECT_EQ(dlg->Label1->lines(), QStringList{text});
            EXPECT_EQ(dlg->Label1->size(), QSize(fm.horizontalAdvance(text), fm.height()));
        }

        EXPECT_EQ(dlg->OKBtn->text(), expected(c.okCaption));
        EXPECT_TRUE(dlg->OKBtn->isDefault());
        EXPECT_EQ(dlg->OKBtn->modalResult(), 1);
        if (c.question) {
            // An ASSERT, since the next lines dereference the button. A failure here leaves the
            // whole test, later rows included.
            ASSERT_NE(dlg->CancelBtn, nullptr);
            EXPECT_EQ(dlg->CancelBtn->text(), expected("Nein"));
            EXPECT_TRUE(dlg->CancelBtn->isCancel());
            EXPECT_EQ(dlg->CancelBtn->modalResult(), 2);
        } else {
            EXPECT_EQ(dlg->CancelBtn, nullptr);
        }
    }
}

TEST(Notices, WrongMoveTextKeepsAllItsSpacesOnTwoLines)
{
    TFaultDlg dlg(nullptr, testIcon());
    // The three leading spaces and the trailing one stay in their lines, while the run of spaces
    // where the text breaks belongs to neither line.
    EXPECT_EQ(dlg.Label1->lines(),
              (QStringList{expected("   Falscher Zug !"), expected("25 Strafsekunden. ")}));
}

TEST(Notices, TheIconIsACopyThatSurvivesTheOriginal)
{
    QImage icon = testIcon();
    TDoneDlg dlg(nullptr, icon);
    // QImage shares its pixels until one holder writes. This fill detaches the local icon, so a
    // dialog holding its own QImage keeps the old pixels, while one pointing at the caller's would
    // turn red.
    icon.fill(Qt::red);
    EXPECT_EQ(dlg.Image1->picture(), testIcon());
}

TEST(Notices, OkAndEnterAnswerOneAtTheFirstOpening)
{
    const QImage icon = testIcon();
    for (const NoticeCase& c : noticeCases) {
        SCOPED_TRACE(c.name);
        auto dlg = c.make(icon);
        // The focus is checked at the first opening, before any earlier closing can have moved it.
        // The click below reuses the same dialog for a second opening.
        EXPECT_EQ(showAndRun(*dlg, [&] {
                      EXPECT_EQ(dlg->focusWidget(), dlg->OKBtn);
                      typeKey(*dlg, Qt::Key_Return);
                  }),
                  1);
        EXPECT_EQ(showAndRun(*dlg, [&] { QTest::mouseClick(dlg->OKBtn, Qt::LeftButton); }), 1);
    }
}

TEST(Notices, ClosingByTheSystemMenuAnswersTwo)
{
    const QImage icon = testIcon();
    for (const NoticeCase& c : noticeCases) {
        SCOPED_TRACE(c.name);
        auto dlg = c.make(icon);
        // QWidget::close() sends the close event that the window system's own Close command leads
        // to.
        EXPECT_EQ(showAndRun(*dlg, [&] { dlg->close(); }), 2);
    }
}

TEST(Notices, EscInANoticeWithOnlyOkPressesOk)
{
    const QImage icon = testIcon();
    for (const NoticeCase& c : noticeCases) {
        SCOPED_TRACE(c.name);
        auto dlg = c.make(icon);
        // Questions give 2 on Esc instead and are covered by the next test.
        if (c.question)
            continue;
        EXPECT_EQ(showAndRun(*dlg, [&] { typeKey(*dlg, Qt::Key_Escape); }), mrOk);
    }
}

TEST(Notices, EscInAQuestionAnswersTwoWhereverTheFocusIs)
{
    TGiveUpDlg dlg(nullptr, testIcon());
    // The round with the focus on OKBtn matters most: Esc must give 2 there and not press the
    // focused button.
    for (TBitBtn* focus : {dlg.OKBtn, dlg.CancelBtn}) {
        EXPECT_EQ(showAndRun(dlg,
                             [&] {
                                 focus->setFocus();
                                 typeKey(dlg, Qt::Key_Escape);
                             }),
                  2);
    }
}

TEST(Notices, AQuestionRemembersTheFocusOfItsLastClosing)
{
    // One dialog serves all four openings, as the remembered focus lives in it. Each opening
    // depends on how the one before was left.
    TEndGameDlg dlg(nullptr, testIcon());
    EXPECT_EQ(showAndRun(dlg, [&] { QTest::mouseClick(dlg.CancelBtn, Qt::LeftButton); }), 2);
    // "Nein" clicked last time: it has the focus now, and Enter answers "Nein".
    EXPECT_EQ(showAndRun(dlg,
                         [&] {
                             EXPECT_EQ(dlg.focusWidget(), dlg.CancelBtn);
                             typeKey(dlg, Qt::Key_Return);
                         }),
              2);
    // Tabbing back to "Ja" and confirming keeps "Ja" for the next time.
    EXPECT_EQ(showAndRun(dlg,
                         [&] {
                             typeKey(dlg, Qt::Key_Tab);
                             EXPECT_EQ(dlg.focusWidget(), dlg.OKBtn);
                             typeKey(dlg, Qt::Key_Return);
                         }),
              1);
    // No focus is set here: Enter gives 1 because "Ja" was confirmed last time. Had the focus
    // stayed on "Nein", it would give 2, as in the second opening.
    EXPECT_EQ(showAndRun(dlg, [&] { typeKey(dlg, Qt::Key_Return); }), 1);
}

} // namespace
