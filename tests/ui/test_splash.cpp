// The title window: borderless, closed by its first tick or a left click, deaf when hidden.
#include "ui/Splash.h"

#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Closes the splash if its own ways of closing fail, so a broken splash fails instead of hanging.
void closeIfStillOpenAfter(TSplash& splash, int ms)
{
    QTimer::singleShot(ms, &splash, [&splash] {
        if (splash.isVisible()) {
            ADD_FAILURE() << "splash still open";
            splash.done(0);
        }
    });
}

TEST(Splash, IsABorderlessPictureWithATimerRunningFromCreation)
{
    TSplash splash;
    EXPECT_TRUE(splash.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(splash.size(), QSize(200, 150));
    EXPECT_EQ(splash.Timer1->interval(), 3000);
    EXPECT_TRUE(splash.Timer1->isActive());
    EXPECT_FALSE(splash.Timer1->isSingleShot());
}

TEST(Splash, ClosesAtItsFirstTick)
{
    TSplash splash;
    splash.Timer1->start(30);
    closeIfStillOpenAfter(splash, 5000);
    EXPECT_EQ(splash.ShowModal(), 2);
}

TEST(Splash, ShownAfterItsIntervalHasPassedClosesAtTheFirstTick)
{
    TSplash splash;
    splash.Timer1->start(50);
    // The program is busy past the interval before the splash is shown.
    QTest::qSleep(120);
    EXPECT_EQ(splash.Timer1->remainingTime(), 0);
    closeIfStillOpenAfter(splash, 5000);
    EXPECT_EQ(splash.ShowModal(), 2);
}

TEST(Splash, ALeftClickClosesItAndLaterTicksDoNothing)
{
    TSplash splash;
    QSignalSpy finished(&splash, &QDialog::finished);
    QTimer::singleShot(0, &splash, [&] {
        // A right click is not a click here.
        QTest::mouseClick(splash.Image1, Qt::RightButton, {}, QPoint(100, 75));
        EXPECT_TRUE(splash.isVisible());
        QTest::mouseClick(splash.Image1, Qt::LeftButton, {}, QPoint(100, 75));
    });
    closeIfStillOpenAfter(splash, 5000);
    EXPECT_EQ(splash.ShowModal(), 2);
    EXPECT_EQ(finished.count(), 1);

    // The timer goes on ticking for the rest of the run; the hidden window ignores it.
    splash.Timer1->start(10);
    QTest::qWait(60);
    EXPECT_TRUE(splash.Timer1->isActive());
    EXPECT_FALSE(splash.isVisible());
    EXPECT_EQ(finished.count(), 1);
}

TEST(Splash, EnterSpaceAndEscCloseItAsTheClickDoes)
{
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space, Qt::Key_Escape}) {
        SCOPED_TRACE(int(key));
        TSplash splash;
        QTimer::singleShot(0, &splash, [&] {
            // Another key leaves it up.
            QTest::keyClick(&splash, Qt::Key_A);
            EXPECT_TRUE(splash.isVisible());
            QTest::keyClick(&splash, key);
        });
        closeIfStillOpenAfter(splash, 2000);
        EXPECT_EQ(splash.ShowModal(), 2);
    }
}

} // namespace
