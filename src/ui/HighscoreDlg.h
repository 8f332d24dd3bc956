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

// The ten rows as one stop of the tab order while a screen reader is on: Up and Down go
// from row to row, and the reader hears each. It draws nothing and takes no click; without
// a reader it takes no focus, and the dialog's keys are as they always were.
class TScoreRows : public QWidget {
    Q_OBJECT
public:
    explicit TScoreRows(QWidget* parent);
    // The row the reader is on, 0..9.
    int row() const { return m_row; }
    void setRow(int row) { m_row = row; }

signals:
    // The rows took the focus, or the reader went to another row.
    void rowReached();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;

private:
    int m_row = 0;
};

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
    TScoreRows* Rows = nullptr;
    // Beside the edit box for a few seconds: the character it has just refused.
    QLabel* RefusedNote = nullptr;
    static constexpr int RefusedNoteMs = 4000;

signals:
    // A character was refused, and the name field's name now leads with why.
    void refusalTold();

private:
    void Create(const QIcon& icon);
    void showTable();
    // Tells, beside the edit box and to a screen reader, which character the table cannot keep.
    void tellRefused(const QString& character);
    void hideRefusedNote();

    TErrorReporter& m_reporter;
    THighScoreStore m_store;
    QTimer m_noteTimer;
    // What the name field is for, as a reader hears it.
    QString m_fieldName;
    // The thirty labels that show the table, row by row.
    std::array<std::array<TLabel*, TableColumns>, HighScoreRows> m_table{};
};
