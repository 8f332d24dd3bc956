// Dialogs open centred on the screen that holds the main window. Run with two screens only
// (tests/CMakeLists.txt gives the offscreen platform two), hence disabled in the plain run.
#include "platform/ModalResult.h"
#include "ui/InfoDialog.h"
#include "ui/FaultDlg.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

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
        ASSERT_EQ(QGuiApplication::screenAt(main.frameGeometry().center()), screen);

        TFaultDlg notice(&main, QImage());
        TInfoDialog about(&main, QImage());
        for (TModalDialog* dlg : std::initializer_list<TModalDialog*>{&notice, &about}) {
            QRect shownAt;
            QTimer::singleShot(0, dlg, [&] {
                shownAt = dlg->frameGeometry();
                dlg->done(mrOk);
            });
            dlg->ShowModal();
            const QPoint off = shownAt.center() - screen->availableGeometry().center();
            EXPECT_LE(off.manhattanLength(), 2) << dlg->metaObject()->className() << " at " << shownAt.x() << ","
                                                << shownAt.y();
        }
    }
}

} // namespace
