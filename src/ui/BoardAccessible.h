// What a screen reader learns of the main window and how it plays: the board area as a table
// of cells, the palette as six choices, and what each move changes, announced once it is over.
// All of it is read from the board presenter, which knows nothing of it.
#pragma once

#include <QObject>
#include <QStringList>

class QAccessibleInterface;
class QString;
class TBoardPresenter;

// The interfaces of the board area's paint box and of the window it lies in; nullptr for
// any other object. The board's interface, once made, brings its announcer along.
QAccessibleInterface* boardAccessibleFactory(const QString& className, QObject* object);

// Tells a screen reader what changed on the board area, once the request that changed it
// is over: the cells whose names changed, the palette's choice, the cell under the cursor.
// A whole move, its revert pass included, is one batch. A child of the presenter it hears.
class TBoardAnnouncer : public QObject {
public:
    explicit TBoardAnnouncer(TBoardPresenter& board);

    // A request or a cursor step may have changed what a reader hears; it is said after.
    void changed();

protected:
    // The window's focus back (a notice closed): the cursor's cell takes it again.
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void announce();

    TBoardPresenter& m_board;
    bool m_pending = false;
    bool m_started = false;
    QStringList m_names;
    int m_kind = 0;
    int m_focus = -1;
};
