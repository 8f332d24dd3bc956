// The main window for a screen reader: the board's cells, named by the texts the game already
// says of them, and the palette's six kinds.
#include "ui/BoardAccessible.h"

#include "platform/PaintBox.h"
#include "ui/AccessibleItems.h"
#include "ui/BoardPresenter.h"
#include "ui/MainKeys.h"
#include "view/BoardDrawing.h"

#include <QAccessibleWidget>
#include <QCoreApplication>

#include <utility>

namespace {

// The presenter drawing on box, its child; nullptr when box is no board area.
TBoardPresenter* presenterOn(QObject* box)
{
    return qobject_cast<TPaintBox*>(box) ? box->findChild<TBoardPresenter*>(QString(), Qt::FindDirectChildrenOnly)
                                         : nullptr;
}

// The presenter whose board area lies in window; nullptr when it holds none.
TBoardPresenter* presenterIn(QObject* window)
{
    auto* w = qobject_cast<QWidget*>(window);
    if (!w || !w->isWindow())
        return nullptr;
    TBoardPresenter* board = w->findChild<TBoardPresenter*>();
    return board && board->box().window() == w ? board : nullptr;
}

QPoint cellCentre(int c, int r) { return cellOrigin(c, r) + QPoint(CellSize / 2, CellSize / 2); }

// The board: a table of 8 x 8 cells, row by row, named as the cursor's cell is described;
// the cursor's cell has the focus, and pressing a cell plays it as a click does.
class TBoardAccessible : public TItemWidget {
public:
    explicit TBoardAccessible(TBoardPresenter& board)
        : TItemWidget(&board.box(), QAccessible::Table, FieldSize * FieldSize, FieldSize), m_board(board) {}

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.focusable = true;
        return s;
    }

    static int indexOf(int c, int r) { return (r - 1) * FieldSize + (c - 1); }

    QAccessible::Role itemRole(int) const override { return QAccessible::Cell; }
    // What cell i holds, led by what the board has just told there.
    QString itemName(int i) const override
    {
        return i == m_toldAt && !m_told.isEmpty() ? m_told + QStringLiteral(". ") + cellName(i) : cellName(i);
    }
    QString cellName(int i) const
    {
        const int c = i % FieldSize + 1;
        const int r = i / FieldSize + 1;
        const TGameSession& s = m_board.session();
        // While paused the objects are hidden from every eye.
        if (s.State == gsPaused)
            return cellPlace(c, r);
        return cellDescription(c, r, s.Board(c, r));
    }
    QAccessible::State itemState(int i) const override
    {
        QAccessible::State s;
        s.focusable = true;
        s.focused = m_board.cursorShown() && indexOf(m_board.cursorCell().x(), m_board.cursorCell().y()) == i;
        s.invisible = !widget()->isVisible();
        return s;
    }
    QRect itemRect(int i) const override
    {
        return globalRect(widget(), cellOrigin(i % FieldSize + 1, i / FieldSize + 1), CellSize);
    }
    QStringList itemActions(int) const override { return {QAccessibleActionInterface::pressAction()}; }
    void doItemAction(int i, const QString&) override
    {
        TBoardPresenter* board = &m_board;
        later(widget(), [board, i] { board->press(cellCentre(i % FieldSize + 1, i / FieldSize + 1)); });
    }

    // What the board tells at cell i, where the reader is (-1: nothing): it leads the cell's
    // name until the next change, and the cell becomes an object new to the reader, which
    // takes the focus and is heard in full. A reader hears no change of what it is on: Orca
    // skips a focused cell's new name, and Qt's bridge hands it no text with a new
    // description.
    void tell(int i, const QString& text)
    {
        m_toldAt = i;
        m_told = text;
        if (i >= 0) {
            items().renew(i);
            items().focused(i);
        }
    }

private:
    TBoardPresenter& m_board;
    int m_toldAt = -1;
    QString m_told;
};

// The palette: six choices beside the board, the chosen kind checked; pressing one chooses
// it as a click on its icon does.
class TPaletteOwner : public TItemOwner {
public:
    explicit TPaletteOwner(TBoardPresenter& board) : m_board(board) {}

    QAccessible::Role itemRole(int) const override { return QAccessible::RadioButton; }
    QString itemName(int i) const override { return kindName(TObjectKind(i + 1)); }
    QAccessible::State itemState(int i) const override
    {
        QAccessible::State s;
        s.checkable = true;
        s.checked = m_board.session().SelectedKind == i + 1;
        s.invisible = !m_board.box().isVisible();
        return s;
    }
    QRect itemRect(int i) const override { return globalRect(&m_board.box(), paletteOrigin(i + 1), CellSize); }
    QStringList itemActions(int) const override { return {QAccessibleActionInterface::pressAction()}; }
    void doItemAction(int i, const QString&) override
    {
        TBoardPresenter* board = &m_board;
        later(&board->box(), [board, i] { board->press(paletteOrigin(i + 1) + QPoint(CellSize / 2, CellSize / 2)); });
    }

private:
    TBoardPresenter& m_board;
};

// The main window: its controls, and the palette after them.
class TMainFormAccessible : public QAccessibleWidget {
    Q_DECLARE_TR_FUNCTIONS(TMainFormAccessible)
public:
    TMainFormAccessible(QWidget* window, TBoardPresenter& board)
        : QAccessibleWidget(window, QAccessible::Window), m_owner(board) {}
    ~TMainFormAccessible() override
    {
        if (m_palette)
            QAccessible::deleteAccessibleInterface(m_palette);
    }

    TItemGroup& palette() const
    {
        if (!m_palette) {
            auto* self = const_cast<TMainFormAccessible*>(this);
            m_palette = QAccessible::registerAccessibleInterface(
                new TItemGroup(self, QAccessible::Grouping, tr("Figuren"), self->m_owner, KindCount));
        }
        return *static_cast<TItemGroup*>(QAccessible::accessibleInterface(m_palette));
    }

    int childCount() const override { return QAccessibleWidget::childCount() + 1; }
    QAccessibleInterface* child(int index) const override
    {
        const int widgets = QAccessibleWidget::childCount();
        return index == widgets ? &palette() : QAccessibleWidget::child(index);
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        if (child == &palette())
            return QAccessibleWidget::childCount();
        return QAccessibleWidget::indexOfChild(child);
    }

private:
    TPaletteOwner m_owner;
    mutable QAccessible::Id m_palette = 0;
};

} // namespace

QAccessibleInterface* boardAccessibleFactory(const QString&, QObject* object)
{
    if (TBoardPresenter* board = presenterOn(object)) {
        // The announcer goes with the presenter: it hears every change the board area shows.
        auto* announcer = new TBoardAnnouncer(*board);
        QObject::connect(board, &TBoardPresenter::shownChanged, announcer, &TBoardAnnouncer::changed);
        QObject::connect(board, &TBoardPresenter::tellWanted, announcer, &TBoardAnnouncer::tell);
        return new TBoardAccessible(*board);
    }
    if (TBoardPresenter* board = presenterIn(object))
        return new TMainFormAccessible(static_cast<QWidget*>(object), *board);
    return nullptr;
}

// ---- Announcements ----

TBoardAnnouncer::TBoardAnnouncer(TBoardPresenter& board) : QObject(&board), m_board(board)
{
    board.box().window()->installEventFilter(this);
    // What the board shows now is learnt at once, so that the next move is heard in full.
    changed();
}

bool TBoardAnnouncer::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() == QEvent::FocusIn && m_started) {
        m_focus = -1;
        m_heardAt = -1;
        changed();
    }
    return QObject::eventFilter(watched, e);
}

void TBoardAnnouncer::tell(const QString& text)
{
    if (text.isEmpty() || !QAccessible::isActive())
        return;
    m_toTell << text;
    changed();
}

void TBoardAnnouncer::changed()
{
    // Nobody listens: the 64 names go uncompared, and the next reader starts afresh.
    if (!QAccessible::isActive()) {
        m_started = false;
        return;
    }
    if (m_pending)
        return;
    m_pending = true;
    // After the request, and after the whole move it belongs to: animations and the revert
    // pass give the event loop no turn, so one batch follows each move.
    QMetaObject::invokeMethod(this, &TBoardAnnouncer::announce, Qt::QueuedConnection);
}

void TBoardAnnouncer::announce()
{
    m_pending = false;
    auto* board = dynamic_cast<TBoardAccessible*>(QAccessible::queryAccessibleInterface(&m_board.box()));
    if (!board)
        return;
    QStringList names;
    for (int i = 0; i < FieldSize * FieldSize; ++i)
        names << board->cellName(i);
    const int kind = m_board.session().SelectedKind;
    const QPoint cursor = m_board.cursorCell();
    const int focus = m_board.cursorShown() ? TBoardAccessible::indexOf(cursor.x(), cursor.y()) : -1;
    // The first look only learns what there is: nobody has heard anything yet.
    if (!m_started) {
        m_started = true;
        m_names = names;
        m_kind = kind;
        m_focus = -1;
    }
    // What is told now: what was asked to be told (the kind chosen, the hint, the clock);
    // and the cell under the cursor is heard again when a move changed it. The last told is
    // forgotten.
    const QStringList told = std::exchange(m_toTell, {});
    const bool played = focus >= 0 && focus == m_focus && names[focus] != m_names[focus];
    board->tell(-1, QString());
    for (int i = 0; i < int(names.size()); ++i)
        if (names[i] != m_names[i])
            board->items().nameChanged(i);
    m_names = names;
    if (kind != m_kind) {
        QWidget* window = m_board.box().window();
        auto* form = dynamic_cast<TMainFormAccessible*>(QAccessible::queryAccessibleInterface(window));
        QAccessible::State checked;
        checked.checked = true;
        if (form) {
            if (IsObjectKind(m_kind))
                form->palette().items().stateChanged(m_kind - 1, checked);
            if (IsObjectKind(kind))
                form->palette().items().stateChanged(kind - 1, checked);
        }
        m_kind = kind;
    }
    if (focus != m_focus) {
        m_focus = focus;
        if (focus >= 0) {
            board->items().focused(focus);
            m_heardAt = focus;
        }
    }
    // Told where the player is: the cell the reader last heard, or else the cursor's; never
    // while a notice lies over the window, whose reader must stay with it.
    if ((!told.isEmpty() || played) && m_board.box().window()->isActiveWindow())
        board->tell(m_heardAt >= 0 ? m_heardAt : TBoardAccessible::indexOf(cursor.x(), cursor.y()),
                    told.join(QStringLiteral(". ")));
}
