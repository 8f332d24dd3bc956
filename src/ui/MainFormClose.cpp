// The main window's end: the close and its question, the writes it makes, and the endings
// without a question (a signal, the session manager, a lost display), which keep what the
// close keeps, an open score included; the session manager's checkpoint writes the same.
#include "ui/MainForm.h"

#include "core/Scoring.h"
#include "data/WindowSettings.h"
#include "platform/HelpWindow.h"
#include "ui/EndGameDlg.h"
#include "ui/ErrorBox.h"
#include "ui/HighscoreDlg.h"
#include "ui/NoticeDlg.h"

#include <QCloseEvent>

void TMainForm::closeEvent(QCloseEvent* e)
{
    if (m_closing) {
        e->accept();
        return;
    }
    if (!FormCloseQuery()) {
        e->ignore();
        return;
    }
    m_closing = true;
    FormClose();
    e->accept();
}

bool TMainForm::FormCloseQuery()
{
    const TTicksOff ticksOff(*this);
    return m_dialogs.created() && m_dialogs.endGame().ShowModal() == mrOk;
}

void TMainForm::FormClose()
{
    m_board->shutDown();
    StopTicks();
    m_help->Quit();
    SaveSettings();
}

void TMainForm::SaveSettings()
{
    // A failed write leaves the file as it was; the program still ends.
    ReportSaveResult(m_env.errors, writeSettings());
}

TSettingsSaveResult TMainForm::writeSettings()
{
    THighscoreDlg* scores = m_dialogs.made().highscore;
    return SaveWindowSettings(m_env.settings, {.Left = x(), .Top = y(), .Options = session().Options()},
                              m_env.levels, scores ? &scores->store() : nullptr);
}

std::optional<int> TMainForm::CloseWithoutQuestion()
{
    if (m_closing)
        return std::nullopt;
    m_closing = true;
    enterOpenScore();
    m_board->shutDown();
    StopTicks();
    m_help->Quit();
    return ReportSaveResultOnStderr(writeSettings());
}

void TMainForm::Checkpoint()
{
    ReportSaveResultOnStderr(writeSettings());
}

void TMainForm::enterOpenScore()
{
    const TNoticeDlg* solved = m_dialogs.made().notices[size_t(TNotice::Solved)];
    if (solved && solved->isVisible() && session().State == gsSolved)
        m_dialogs.highscore().EnterOnEnding(Score(session().TimeLeft, session().TimeStart));
    else if (THighscoreDlg* scores = m_dialogs.made().highscore)
        scores->ConfirmOpenEntry();
}
