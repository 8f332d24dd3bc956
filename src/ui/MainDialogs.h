// The main window's dialogs, each made when it is first needed and kept for the rest of the
// run, so that it comes back as it was left; the splash is made at the start, since its time
// runs from then.
#pragma once

#include "core/GameView.h"

#include <QImage>

#include <array>

struct TEntryScrambler;
struct TLevelCollection;
class QWidget;
class TEditDlg;
class TEndGameDlg;
class TErrorReporter;
class TGiveUpDlg;
class THighscoreDlg;
class TInfoDialog;
class TNoLineDlg;
class TNoticeDlg;
class TOptionDlg;
class TSettingsFile;
class TSplash;

// The dialogs made so far.
struct TDialogs {
    TEndGameDlg* endGame = nullptr;
    TInfoDialog* info = nullptr;
    TSplash* splash = nullptr;
    // The game's notices, by their number.
    std::array<TNoticeDlg*, NoticeCount> notices{};
    TGiveUpDlg* giveUp = nullptr;
    TNoLineDlg* noLine = nullptr;
    TOptionDlg* options = nullptr;
    THighscoreDlg* highscore = nullptr;
    TEditDlg* edit = nullptr;
};

class TMainDialogs {
public:
    // Each dialog is made with parent as its parent and the program's icon; the options edit
    // levels, the high scores live in settings, errors are told to errors. All must outlive
    // the dialogs.
    TMainDialogs(QWidget& parent, const QImage& icon, TLevelCollection& levels, TSettingsFile& settings,
                 TErrorReporter& errors);

    // Makes the splash and readies the other dialogs, which the scrambler's table serves.
    void create(const TEntryScrambler& scrambler);
    bool created() const { return m_scrambler != nullptr; }
    const TDialogs& made() const { return m_made; }

    TEndGameDlg& endGame();
    TInfoDialog& info();
    // The notice the game raises: TFaultDlg, TGameOverDlg, TDoneDlg.
    TNoticeDlg& notice(TNotice which);
    TGiveUpDlg& giveUp();
    TNoLineDlg& noLine();
    // The options dialog, and with it the level editor it shows.
    TOptionDlg& options();
    THighscoreDlg& highscore();

private:
    QWidget& m_parent;
    QImage m_icon;
    TLevelCollection& m_levels;
    TSettingsFile& m_settings;
    TErrorReporter& m_errors;
    const TEntryScrambler* m_scrambler = nullptr;
    TDialogs m_made;
};
