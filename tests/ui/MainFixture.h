// The main window made as the program start makes it, offscreen, with silent sound, instant
// animations and a settings file of its own, for the tests that drive it.
#pragma once

#include "data/Levels.h"
#include "data/Scrambler.h"
#include "platform/ModalDialog.h"
#include "platform/PaintBox.h"
#include "platform/SoundService.h"
#include "platform/TickCounter.h"
#include "support/FakeTicks.h"
#include "support/GameAccess.h"
#include "support/RecordingErrors.h"
#include "support/RecordingSound.h"
#include "support/ScratchFolder.h"
#include "ui/GameStart.h"
#include "ui/MainForm.h"
#include "ui/Splash.h"
#include "ui/Toolbar.h"

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace fs = std::filesystem;

// Answers the next modal window that opens with the given result, and remembers its class.
inline void answerNextModal(int result, std::vector<std::string>* seen = nullptr)
{
    QTimer::singleShot(0, [result, seen] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* dialog = qobject_cast<QDialog*>(modal)) {
            if (seen)
                seen->push_back(dialog->metaObject()->className());
            dialog->done(result);
        } else {
            answerNextModal(result, seen);
        }
    });
}

class MainFormTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        fs::create_directories(m_dir / "game");
        fs::create_directories(m_dir / "config");
        fs::copy_file(fs::path(MORBIX_GAME_DIR) / "morbix.dat", m_dir / "game" / "morbix.dat");
        // A modal window nobody answers would hang the test: close it, and fail. Only one
        // still open at the next look, 5 s on: a busy machine may be slow to answer, and a
        // look can fall within any window's short life.
        m_watchdog.setInterval(5000);
        QObject::connect(&m_watchdog, &QTimer::timeout, [this] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (dialog && dialog == m_lastModal) {
                ADD_FAILURE() << "unanswered modal window " << dialog->metaObject()->className();
                dialog->done(mrCancel);
            } else if (dialog) {
                m_lastModal = dialog;
                QObject::connect(dialog, &QDialog::finished, &m_watchdog, [this] { m_lastModal = nullptr; },
                                 Qt::SingleShotConnection);
            }
        });
        m_watchdog.start();
    }
    void TearDown() override
    {
        m_watchdog.stop();
        m_form.reset();
    }

    // Makes the main window and its dialogs as the program start does.
    bool start(bool timed = true)
    {
        if (!timed) {
            std::ofstream ini(settingsPath());
            ini << "[Morbix V2.0]\r\ntime=0\r\n";
        }
        InitHighScoreScrambler();
        // Each start with a settings file of its own, and the random source seeded once, as
        // the program start makes them.
        m_form.reset();
        m_settings = std::make_unique<TSettingsFile>(settingsPath().string());
        m_random.seed(4711);
        m_form = std::make_unique<TMainForm>(TMainFormEnv{.dataDir = (m_dir / "game").string() + "/",
                                                          .settings = *m_settings,
                                                          .levels = m_levels,
                                                          .random = m_random,
                                                          .sound = m_sound,
                                                          .ticks = m_ticks,
                                                          .errors = m_errors,
                                                          .solve = m_solve});
        const std::optional<TWindowSettings> stored =
            ReadGameStart(*m_settings, m_levels, (m_dir / "game").string() + "/", m_errors);
        if (!stored)
            return false;
        m_form->FormCreate(*stored);
        m_form->createDialogs(HighScoreScrambler());
        m_form->show();
        return true;
    }

    // The first activation, as the window system gives it: splash, title, clock.
    void activate()
    {
        m_form->dialogs().splash->Timer1->setInterval(1);
        m_form->activateWindow();
        ASSERT_TRUE(QTest::qWaitFor([this] { return m_form->ticking(); }, 20000));
        EXPECT_EQ(m_form->windowTitle(), "Morbix V2.0");
    }

    // The session as a test sets it up.
    TGameSession& position() { return GameTestAccess::session(m_form->game()); }

    // One object left, a 3 at (4, 4), and four clock points of four: kind 4 then a press on
    // (4, 4) solves the board.
    TGameSession& oneObjectLeft()
    {
        TGameSession& s = position();
        s.Board = TBoard{};
        s.Board(4, 4) = 3;
        s.TimeStart = 4;
        s.TimeLeft = 4;
        return s;
    }

    // The board: kind 1 everywhere, kind 2 selected, so any cell hit dissolves at once.
    void fillBoardWithKind1()
    {
        TGameSession& s = position();
        for (int c = 1; c <= 8; ++c)
            for (int r = 1; r <= 8; ++r)
                s.Board(c, r) = 1;
        s.SelectedKind = 2;
        s.State = gsPlaying;
    }

    // The one cell that changed to empty, as "c,r", or "" when none did.
    std::string emptiedCell() const
    {
        std::string hit;
        for (int c = 1; c <= 8; ++c)
            for (int r = 1; r <= 8; ++r)
                if (m_form->session().Board(c, r) == 0)
                    hit += std::to_string(c) + "," + std::to_string(r);
        return hit;
    }

    void press(int x, int y, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mousePress(&m_form->boardBox(), button, Qt::NoModifier, QPoint(x, y));
        QTest::mouseRelease(&m_form->boardBox(), button, Qt::NoModifier, QPoint(x, y));
    }

    fs::path settingsPath() const { return m_dir / "config" / "kestrum.ini"; }

    ScratchFolder m_scratch; // the data folder game/ and the settings folder config/
    fs::path m_dir{m_scratch.path()};
    std::unique_ptr<TSettingsFile> m_settings;
    TLevelCollection m_levels;
    TSeededRandom m_random;
    FakeTicks m_ticks;
    RecordingSound m_sound;
    RecordingErrors m_errors;
    TSolveFunction m_solve; // empty: the game's solver
    std::unique_ptr<TMainForm> m_form;
    QTimer m_watchdog;
    QPointer<QDialog> m_lastModal; // the modal window open at the watchdog's last look
};
