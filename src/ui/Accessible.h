// What a screen reader learns of the game's windows and how it plays: the board as a table
// of cells, the palette as six choices, the notices as alerts, the high-score table, the
// options' level list and the editor's grid.
#pragma once

#include <QObject>
#include <QStringList>

#include <vector>

class TBoardPresenter;
class TEditDlg;
class TOptionDlg;
class TPaintBox;
class TScoreRows;

// Hands Qt's accessibility the interfaces of the game's windows. Called once at the start,
// before the first window is made (an interface asked for earlier is kept as it was made).
void installGameAccessibility();

// Tells a screen reader what changed on the board area, once the request that changed it
// is over: the cells whose names changed, the palette's choice, the cell under the cursor.
// A whole move, its revert pass included, is one batch.
class TBoardAnnouncer : public QObject {
public:
    TBoardAnnouncer(TBoardPresenter& board, TPaintBox& box);

    // A request or a cursor step may have changed what a reader hears; it is said after.
    void changed();
    // Something to say beside the changes (a hint, the clock): said with them, where the
    // player is.
    void tell(const QString& text);

protected:
    // The window's focus back (a notice closed): the cursor's cell takes it again.
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void announce();

    TBoardPresenter& m_board;
    TPaintBox& m_box;
    bool m_pending = false;
    bool m_started = false;
    QStringList m_names;
    int m_kind = 0;
    int m_focus = -1;
    // The cell the reader last heard the focus on: it stays there while the cursor hides.
    int m_heardAt = -1;
    QStringList m_toTell;
};

// The options' frame moved from one level to another; the editor's cell (c, r) changed or
// took the cursor.
void announceLevelChoice(TOptionDlg& options, int from, int to);
void announceEditorCell(TEditDlg& editor, int c, int r, bool focused);
// The high-score rows took the focus or moved to another row: the reader is on its first
// cell, and hears the row.
void announceScoreRow(TScoreRows& rows);
