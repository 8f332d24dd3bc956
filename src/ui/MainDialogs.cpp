// The main window's dialogs, made at their first use.
#include "ui/MainDialogs.h"

#include "ui/DoneDlg.h"
#include "ui/EditDlg.h"
#include "ui/EndGameDlg.h"
#include "ui/FaultDlg.h"
#include "ui/GameOverDlg.h"
#include "ui/GiveUpDlg.h"
#include "ui/HighscoreDlg.h"
#include "ui/InfoDialog.h"
#include "ui/NoLineDlg.h"
#include "ui/OptionDlg.h"
#include "ui/Splash.h"

#include <QIcon>
#include <QPixmap>

namespace {

// Makes each dialog at its first request and hands back the same one afterwards. Most requests go
// through kept, which calls the maker only when the slot in m_made is empty; the slot is a
// reference, so the new pointer stays there. The splash is the exception: create makes it
// outright. create must also come before highscore, which needs the scrambler stored there.
template <class Dialog, class Make>
Dialog& kept(Dialog*& slot, Make make)
{
    if (!slot)
        slot = make();
    return *slot;
}

// The notices: each made with the main window as its parent and the program's icon.
template <class Dialog>
Dialog& keptNotice(Dialog*& slot, QWidget& parent, const QImage& icon)
{
    return kept(slot, [&] { return new Dialog(&parent, icon); });
}

} // namespace

TMainDialogs::TMainDialogs(QWidget& parent, const QImage& icon, TLevelCollection& levels, TSettingsFile& settings,
                           TErrorReporter& errors)
    : m_parent(parent), m_icon(icon), m_levels(levels), m_settings(settings), m_errors(errors)
{
}

void TMainDialogs::create(const TEntryScrambler& scrambler)
{
    // Only the address is kept, so the scrambler must live until the high scores are made; setting
    // it also turns created() true.
    m_scrambler = &scrambler;
    m_made.splash = new TSplash(&m_parent);
}

TEndGameDlg& TMainDialogs::endGame() { return keptNotice(m_made.endGame, m_parent, m_icon); }
TInfoDialog& TMainDialogs::info() { return keptNotice(m_made.info, m_parent, m_icon); }
TNoticeDlg& TMainDialogs::notice(TNotice which)
{
    // A reference into the array, so the assignment below fills the slot itself. The class depends
    // on the notice, which keptNotice, taking it from the slot's type, could not choose.
    TNoticeDlg*& slot = m_made.notices[size_t(which)];
    if (!slot) {
        switch (which) {
        case TNotice::WrongMove: slot = new TFaultDlg(&m_parent, m_icon); break;
        case TNotice::Lost: slot = new TGameOverDlg(&m_parent, m_icon); break;
        case TNotice::Solved: slot = new TDoneDlg(&m_parent, m_icon); break;
        }
    }
    return *slot;
}
TGiveUpDlg& TMainDialogs::giveUp() { return keptNotice(m_made.giveUp, m_parent, m_icon); }
TNoLineDlg& TMainDialogs::noLine() { return keptNotice(m_made.noLine, m_parent, m_icon); }

TOptionDlg& TMainDialogs::options()
{
    return kept(m_made.options, [this] {
        auto* options = new TOptionDlg(m_levels, &m_parent);
        // Only the options dialog shows the editor.
        m_made.edit = new TEditDlg(&m_parent);
        // Done inside the maker, so the editor is made once, together with the options dialog that
        // opens it.
        options->setEditor(m_made.edit);
        return options;
    });
}

THighscoreDlg& TMainDialogs::highscore()
{
    return kept(m_made.highscore, [this] {
        return new THighscoreDlg(QIcon(QPixmap::fromImage(m_icon)), m_settings, *m_scrambler, m_errors, &m_parent);
    });
}
