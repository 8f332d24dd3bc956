// Driving modal windows from a test: steps run once the window's modal loop is running.
#pragma once

#include <QDialog>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

// Runs steps once the dialog's modal loop is running; a dialog they leave open fails the
// test and is closed, so nothing hangs.
inline void whenShown(QDialog& dlg, std::function<void()> steps)
{
    QTimer::singleShot(0, &dlg, [&dlg, steps] {
        steps();
        if (dlg.isVisible()) {
            ADD_FAILURE() << "dialog left open";
            dlg.done(0);
        }
    });
}
