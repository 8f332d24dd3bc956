// The high-score dialog: shows the ten best results and takes the name for a new one.
#pragma once

#include "data/HighScoreStore.h"
#include "platform/Buttons.h"
#include "platform/Frames.h"
#include "platform/Label.h"
#include "platform/ModalDialog.h"

#include <QTimer>

#include <array>
#include <cstdint>

class QCheckBox;
class QIcon;
class QLabel;
class QLineEdit;
struct TEntryScrambler;
class TErrorReporter;
class TSettingsFile;

class THighscoreDlg : public TModalDialog {
    Q_OBJECT
public:
    // Loads the table at once from settings (errors go to reporter). icon is the main
    // window's, shown beside the check box. settings, scrambler and reporter must outlive
    // the dialog.
    THighscoreDlg(const QIcon& icon, TSettingsFile& settings, const TEntryScrambler& scrambler,
                  TErrorReporter& reporter, QWidget* parent = nullptr);

    // Mode 0 shows the table and ignores Score; a positive Mode enters Score as a new
    // result, and shows nothing at all when it does not make the table.
    void ShowModal(int32_t Score, int16_t Mode);

    void okClick();

    // The run ends without OK. With the name entry open, its result is confirmed under the
    // name as typed so far (the last name used when the field is empty); the close's writes
    // then take it with them (store()). Nothing else is open: nothing to do.
    void ConfirmOpenEntry();
    // The run ends while the solved notice is open: the score is entered under the last name
    // used, for the close's writes to take with them.
    void EnterOnEnding(int32_t score);
    THighScoreStore& store() { return m_store; }

    const THighScoreTable& table() const { return m_store.Table(); }
    int16_t pendingRank() const { return int16_t(m_store.PendingRow()); }

    // The table's label in row 0..HighScoreRows - 1 and column 0..2 (rank, name, score);
    // nullptr outside the table.
    enum TableColumn { RankColumn, NameColumn, ScoreColumn, TableColumns };
    TLabel* tableLabel(int row, int column) const;

    TBevel* Bevel4 = nullptr;
    TBevel* Bevel1 = nullptr;
    QLabel* Image1 = nullptr;
    TBevel* Bevel2 = nullptr;
    TBevel* Bevel3 = nullptr;
    QLabel* Image2 = nullptr;
    QCheckBox* ClearBox = nullptr;
    TBitBtn* OKBtn = nullptr;
    QLineEdit* Edit1 = nullptr;
    // Beside the edit box for a few seconds: the character it has just refused.
    QLabel* RefusedNote = nullptr;
    static constexpr int RefusedNoteMs = 4000;

private:
    void Create(const QIcon& icon);
    void showTable();
    // Tells, beside the edit box and to a screen reader, which character the table cannot keep.
    void tellRefused(const QString& character);
    void hideRefusedNote();

    TErrorReporter& m_reporter;
    THighScoreStore m_store;
    QTimer m_noteTimer;
    // The thirty labels that show the table, row by row.
    std::array<std::array<TLabel*, TableColumns>, HighScoreRows> m_table{};
};
