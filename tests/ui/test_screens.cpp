// Dialogs open centred on the screen that holds the main window. Run with two screens only
// (tests/CMakeLists.txt gives the offscreen platform two), hence disabled in the plain run.
#include "platform/HelpWindow.h"
#include "platform/ModalResult.h"
#include "ui/InfoDialog.h"
#include "ui/FaultDlg.h"

#include <QGuiApplication>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// A main window is placed on each of two screens in turn and windows are opened as its children,
// to see that they land on that same screen. Dialogs must be centred in the screen's available
// area; the help must lie wholly inside it and scroll. Both tests assert their surroundings first,
// the number of screens and for the second the scale factor, because the results would mean
// nothing without them. The DISABLED_ prefix makes GoogleTest skip them unless disabled tests are
// asked for.
TEST(DISABLED_TwoScreens, EachDialogOpensCentredOnTheScreenOfTheMainWindow)
{
    const QList<QScreen*> screens = QGuiApplication::screens();
    ASSERT_EQ(screens.size(), 2) << "run with QT_QPA_PLATFORM=offscreen:configfile=two_screens.json";
    for (QScreen* screen : screens) {
        SCOPED_TRACE(screen->name().toStdString());
        QWidget main;
        main.resize(480, 433);
        main.move(screen->geometry().topLeft() + QPoint(40, 30));
        main.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
        // If the window system had put the main window elsewhere, the dialogs' positions would be
        // measured against the wrong screen.
        ASSERT_EQ(QGuiApplication::screenAt(main.frameGeometry().center()), screen);

        TFaultDlg notice(&main, QImage());
        TInfoDialog about(&main, QImage());
        for (TModalDialog* dlg : std::initializer_list<TModalDialog*>{&notice, &about}) {
            QRect shownAt;
            // The position has to be read while the dialog is up. The timer is queued beforehand,
            // fires in ShowModal's loop, stores the frame and ends the dialog.
            QTimer::singleShot(0, dlg, [&] {
                shownAt = dlg->frameGeometry();
                dlg->done(mrOk);
            });
            dlg->ShowModal();
            // manhattanLength adds the two distances, so an offset of (1, -1) gives 2 and passes
            // while (2, 1) gives 3 and fails. The slack covers centres rounded to whole pixels.
            const QPoint off = shownAt.center() - screen->availableGeometry().center();
            EXPECT_LE(off.manhattanLength(), 2) << dlg->metaObject()->className() << " at " << shownAt.x() << ","
                                                << shownAt.y();
        }
    }
}

// At twice the size (QT_SCALE_FACTOR=2) the help's 560 x 600 is taller than either screen's
// area: it opens within the area of the main window's screen, shrunk, and scrolls.
TEST(DISABLED_ScaledScreens, TheHelpFitsTheScreenOfTheMainWindowAndScrolls)
{
    const QList<QScreen*> screens = QGuiApplication::screens();
    ASSERT_EQ(screens.size(), 2) << "run with QT_QPA_PLATFORM=offscreen:configfile=two_screens.json";
    ASSERT_EQ(qgetenv("QT_SCALE_FACTOR"), "2");
    for (QScreen* screen : screens) {
        SCOPED_TRACE(screen->name().toStdString());
        const QRect area = screen->availableGeometry();
        ASSERT_LT(area.height(), 600) << "a screen the help would not fit unshrunk";
        QWidget main;
        main.resize(480, 300);
        main.move(area.topLeft() + QPoint(10, 10));
        main.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
        ASSERT_EQ(QGuiApplication::screenAt(main.frameGeometry().center()), screen);

        for (const char* file : {"MORBIX.HLP", "MORBIX_EN.HLP"}) {
            THelpWindow help(&main);
            help.SetHelpFile(QStringLiteral(MORBIX_SOURCE_DIR "/assets/help/") + QLatin1String(file));
            // The browser is dereferenced further down, so a help file that does not open has to
            // end the test here.
            ASSERT_TRUE(help.Contents());
            // The rules, the longest topic.
            help.JumpId(QStringLiteral("Das_Spiel"));
            THelpBrowser& browser = *help.browser();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&browser));
            // frameGeometry includes the title bar and borders, so the shrinking must leave room
            // for them too.
            EXPECT_TRUE(area.contains(browser.frameGeometry()))
                << file << " at " << browser.frameGeometry().x() << "," << browser.frameGeometry().y() << " "
                << browser.frameGeometry().width() << "x" << browser.frameGeometry().height();
            // The scroll range may follow only once the text has been laid out, so it is polled
            // for up to two seconds. A maximum of 0 would mean nothing to scroll.
            EXPECT_TRUE(QTest::qWaitFor([&] { return browser.verticalScrollBar()->maximum() > 0; }, 2000))
                << "what does not fit scrolls";
        }
    }
}

} // namespace
