// The game's windows for a screen reader. Every name comes from the texts the game already
// says (the cells' and kinds' descriptions) or is translated here.
#include "ui/Accessible.h"

#include "platform/Label.h"
#include "platform/PaintBox.h"
#include "ui/AccessibleItems.h"
#include "ui/BoardPresenter.h"
#include "ui/HighscoreDlg.h"
#include "ui/InfoDialog.h"
#include "ui/EditDlg.h"
#include "ui/MainKeys.h"
#include "ui/MainForm.h"
#include "ui/NoticeDlg.h"
#include "ui/OptionDlg.h"
#include "view/BoardDrawing.h"

#include <QAccessibleWidget>
#include <QApplication>
#include <QLineEdit>
#include <QCoreApplication>
#include <QMetaObject>

#include <algorithm>
#include <memory>
#include <utility>

namespace {

// A reader's action on what widget w shows runs after its call has been answered: a move may
// open a notice, whose modal loop must not hold the reader's call. It reaches only what a
// click could reach: nothing behind a modal window, nothing hidden.
template <class F>
void later(QWidget* w, F f)
{
    QMetaObject::invokeMethod(
        w,
        [w, f = std::move(f)] {
            const QWidget* modal = QApplication::activeModalWidget();
            if (w->isVisible() && (!modal || modal == w->window()))
                f();
        },
        Qt::QueuedConnection);
}

QRect globalRect(const QWidget* w, QPoint origin, int size)
{
    return {w->mapToGlobal(origin), QSize(size, size)};
}

// A widget's interface whose children are items it draws itself.
class TItemWidget : public QAccessibleWidget, public TItemOwner {
public:
    TItemWidget(QWidget* w, QAccessible::Role role, int count, int columns = 0, QStringList headers = {})
        : QAccessibleWidget(w, role), m_items(this, *this, count, columns),
          m_table(m_items, columns > 0 ? count / columns : 0, columns, std::move(headers)), m_isTable(columns > 0) {}

    TItemChildren& items() { return m_items; }

    int childCount() const override { return m_items.count(); }
    QAccessibleInterface* child(int index) const override { return m_items.child(index); }
    int indexOfChild(const QAccessibleInterface* child) const override { return m_items.indexOf(child); }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        for (int i = 0; i < m_items.count(); ++i)
            if (QAccessibleInterface* item = m_items.child(i); item->rect().contains(x, y))
                return item;
        return nullptr;
    }
    void* interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::TableInterface && m_isTable)
            return static_cast<QAccessibleTableInterface*>(&m_table);
        return QAccessibleWidget::interface_cast(t);
    }

private:
    TItemChildren m_items;
    TItemTable m_table;
    bool m_isTable;
};

// ---- The main window and its board area ----

TBoardPresenter& presenterOf(const QWidget* box)
{
    return static_cast<TMainForm*>(box->parentWidget())->board();
}

QPoint cellCentre(int c, int r) { return cellOrigin(c, r) + QPoint(CellSize / 2, CellSize / 2); }

// The board: a table of 8 x 8 cells, row by row, named as the cursor's cell is described;
// the cursor's cell has the focus, and pressing a cell plays it as a click does.
class TBoardAccessible : public TItemWidget {
public:
    explicit TBoardAccessible(TPaintBox* box) : TItemWidget(box, QAccessible::Table, FieldSize * FieldSize, FieldSize) {}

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
        const TGameSession& s = presenterOf(widget()).session();
        // While paused the objects are hidden from every eye.
        if (s.State == gsPaused)
            return cellPlace(c, r);
        return cellDescription(c, r, s.Board(c, r));
    }
    QAccessible::State itemState(int i) const override
    {
        const TBoardPresenter& board = presenterOf(widget());
        QAccessible::State s;
        s.focusable = true;
        s.focused = board.cursorShown() && indexOf(board.cursorCell().x(), board.cursorCell().y()) == i;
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
        QWidget* box = widget();
        later(box, [box, i] { presenterOf(box).press(cellCentre(i % FieldSize + 1, i / FieldSize + 1)); });
    }

    // What the board tells at cell i, where the reader is (-1: nothing): it leads the cell's
    // name until the next change, and the cell is an object new to the reader, which hears
    // its whole name when it takes the focus again.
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
    int m_toldAt = -1;
    QString m_told;
};

// The palette: six choices beside the board, the chosen kind checked; pressing one chooses
// it as a click on its icon does.
class TPaletteOwner : public TItemOwner {
public:
    explicit TPaletteOwner(TMainForm* form) : m_form(form) {}

    QAccessible::Role itemRole(int) const override { return QAccessible::RadioButton; }
    QString itemName(int i) const override { return kindName(TObjectKind(i + 1)); }
    QAccessible::State itemState(int i) const override
    {
        QAccessible::State s;
        s.checkable = true;
        s.checked = m_form->session().SelectedKind == i + 1;
        s.invisible = !m_form->box->isVisible();
        return s;
    }
    QRect itemRect(int i) const override { return globalRect(m_form->box, paletteOrigin(i + 1), CellSize); }
    QStringList itemActions(int) const override { return {QAccessibleActionInterface::pressAction()}; }
    void doItemAction(int i, const QString&) override
    {
        TMainForm* form = m_form;
        later(form->box, [form, i] {
            form->board().press(paletteOrigin(i + 1) + QPoint(CellSize / 2, CellSize / 2));
        });
    }

private:
    TMainForm* m_form;
};

// The main window: its controls, and the palette after them.
class TMainFormAccessible : public QAccessibleWidget {
    Q_DECLARE_TR_FUNCTIONS(TMainFormAccessible)
public:
    explicit TMainFormAccessible(TMainForm* form) : QAccessibleWidget(form, QAccessible::Window), m_owner(form) {}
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

TBoardAccessible* boardAccessible(TPaintBox& box)
{
    return dynamic_cast<TBoardAccessible*>(QAccessible::queryAccessibleInterface(&box));
}



// ---- The dialogs ----

// A notice is an alert: its title, and its text as its description and in its label.
class TNoticeAccessible : public QAccessibleWidget {
public:
    explicit TNoticeAccessible(TNoticeDlg* notice) : QAccessibleWidget(notice, QAccessible::AlertMessage) {}

    QString text(QAccessible::Text t) const override
    {
        // Named by its text, which its label and description repeat: a reader says it once,
        // and not under the window's title, which every notice shares.
        const auto* notice = static_cast<const TNoticeDlg*>(widget());
        if (t == QAccessible::Name || t == QAccessible::Description)
            return notice->Label1->caption().simplified();
        return QAccessibleWidget::text(t);
    }
};

// The high-score dialog: its controls, the rows in place of the thirty labels that show
// them.
class THighscoreAccessible : public QAccessibleWidget {
public:
    explicit THighscoreAccessible(THighscoreDlg* dialog) : QAccessibleWidget(dialog, QAccessible::Dialog) {}

    int childCount() const override { return int(children().size()); }
    QAccessibleInterface* child(int index) const override { return children().value(index); }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        return int(children().indexOf(const_cast<QAccessibleInterface*>(child)));
    }

private:
    QList<QAccessibleInterface*> children() const
    {
        QList<QAccessibleInterface*> result;
        for (int i = 0; i < QAccessibleWidget::childCount(); ++i)
            if (QAccessibleInterface* c = QAccessibleWidget::child(i); c && !qobject_cast<TLabel*>(c->object()))
                result << c;
        return result;
    }
};

// The rows: a table of ten rows of rank, name and score, read from the labels that show
// them (the name being typed from its field). While the rows have the focus, the first
// cell of the reader's row has it.
class TScoreRowsAccessible : public TItemWidget {
    Q_DECLARE_TR_FUNCTIONS(TScoreRowsAccessible)
public:
    explicit TScoreRowsAccessible(TScoreRows* rows)
        : TItemWidget(rows, QAccessible::Table, 30, 3, {tr("Platz"), tr("Name"), tr("Punkte")}) {}

    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name ? dialog()->windowTitle() : TItemWidget::text(t);
    }
    QAccessible::State state() const override
    {
        QAccessible::State s = TItemWidget::state();
        s.focusable = widget()->focusPolicy() != Qt::NoFocus;
        return s;
    }

    static constexpr const char* Columns[] = {"num", "pla", "sco"};
    TLabel* label(int i) const
    {
        return dialog()->findChild<TLabel*>(QLatin1String(Columns[i % 3]) + QString::number(i / 3),
                                            Qt::FindDirectChildrenOnly);
    }

    QAccessible::Role itemRole(int) const override { return QAccessible::Cell; }
    QString itemName(int i) const override
    {
        const QLineEdit* edit = dialog()->Edit1;
        const TLabel* l = label(i);
        if (i % 3 == 1 && edit->isVisible() && l && edit->geometry().top() == l->geometry().top())
            return edit->text();
        return l ? l->caption().trimmed() : QString();
    }
    QAccessible::State itemState(int i) const override
    {
        QAccessible::State s;
        s.readOnly = true;
        s.focusable = i % 3 == 0;
        s.focused = i == 3 * rows()->row() && widget()->hasFocus();
        return s;
    }
    QRect itemRect(int i) const override
    {
        const TLabel* l = label(i);
        return l ? QRect(l->mapToGlobal(QPoint(0, 0)), l->size()) : QRect();
    }

private:
    const TScoreRows* rows() const { return static_cast<const TScoreRows*>(widget()); }
    const THighscoreDlg* dialog() const { return static_cast<const THighscoreDlg*>(widget()->parentWidget()); }
};

// A dialog whose labels a reader hears as one text, in their reading order, as the dialog's
// description: the about box, whose figures and address are too short for a reader to take
// for text of their own.
class TReadAsOneAccessible : public QAccessibleWidget {
public:
    explicit TReadAsOneAccessible(QWidget* dialog) : QAccessibleWidget(dialog, QAccessible::Dialog) {}

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Description)
            return labelsRead();
        return QAccessibleWidget::text(t);
    }
    int childCount() const override { return int(children().size()); }
    QAccessibleInterface* child(int index) const override { return children().value(index); }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        return int(children().indexOf(const_cast<QAccessibleInterface*>(child)));
    }

private:
    QList<TLabel*> labels() const
    {
        QList<TLabel*> shown;
        for (TLabel* l : widget()->findChildren<TLabel*>(Qt::FindDirectChildrenOnly))
            if (l->isVisibleTo(widget()) && !l->caption().trimmed().isEmpty())
                shown << l;
        // Row by row, top to bottom, each row left to right.
        std::sort(shown.begin(), shown.end(), [](const TLabel* a, const TLabel* b) {
            return std::pair(a->y(), a->x()) < std::pair(b->y(), b->x());
        });
        return shown;
    }
    QString labelsRead() const
    {
        QString read;
        int row = -1;
        for (const TLabel* l : labels()) {
            const QString caption = l->caption().simplified();
            if (!read.isEmpty()) {
                const bool ended = read.endsWith(QLatin1Char('.')) || read.endsWith(QLatin1Char(':'));
                read += l->y() == row || ended ? QStringLiteral(" ") : QStringLiteral(". ");
            }
            read += caption;
            row = l->y();
        }
        return read;
    }
    // The labels are in the description; the other controls stay.
    QList<QAccessibleInterface*> children() const
    {
        QList<QAccessibleInterface*> result;
        for (int i = 0; i < QAccessibleWidget::childCount(); ++i)
            if (QAccessibleInterface* c = QAccessibleWidget::child(i); c && !qobject_cast<TLabel*>(c->object()))
                result << c;
        return result;
    }
};

// The options dialog, named for what it is for: its title is the program's.
class TOptionsAccessible : public QAccessibleWidget {
    Q_DECLARE_TR_FUNCTIONS(TOptionsAccessible)
public:
    explicit TOptionsAccessible(TOptionDlg* dialog) : QAccessibleWidget(dialog, QAccessible::Dialog) {}

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return tr("Einstellungen");
        if (t == QAccessible::Description)
            return tr("Wähle das Level mit den Pfeiltasten, dazu Geräusche und Spiel gegen die Zeit.");
        return QAccessibleWidget::text(t);
    }
};

// The options' thumbnails: a list of the 100 levels, the framed one selected; pressing one
// frames it as a click does.
class TLevelListAccessible : public TItemWidget {
    Q_DECLARE_TR_FUNCTIONS(TLevelListAccessible)
public:
    explicit TLevelListAccessible(TPaintBox* box) : TItemWidget(box, QAccessible::List, LevelCount) {}

    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name ? tr("Level") : TItemWidget::text(t);
    }

    QAccessible::Role itemRole(int) const override { return QAccessible::ListItem; }
    // A level by its number and its size, the objects its pattern sets up.
    QString itemName(int i) const override
    {
        return tr("Level %1: %2 Objekte").arg(i + 1).arg(dialog()->objectCount(i + 1));
    }
    QAccessible::State itemState(int i) const override
    {
        QAccessible::State s;
        s.selectable = true;
        s.selected = dialog()->SelectedLevel == i + 1;
        s.focusable = true;
        s.focused = s.selected && widget()->hasFocus();
        return s;
    }
    QRect itemRect(int i) const override { return globalRect(widget(), TOptionDlg::thumbnailOrigin(i + 1), 29); }
    QStringList itemActions(int) const override { return {QAccessibleActionInterface::pressAction()}; }
    void doItemAction(int i, const QString&) override
    {
        TOptionDlg* options = dialog();
        later(widget(), [options, i] {
            const QPoint at = TOptionDlg::thumbnailOrigin(i + 1) + QPoint(14, 14);
            options->FormMouseDown(Qt::LeftButton, at.x(), at.y());
        });
    }

private:
    TOptionDlg* dialog() const { return static_cast<TOptionDlg*>(widget()->parentWidget()); }
};

// The editor's grid: a table of 8 x 8 checkable cells, checked where the pattern is on;
// toggling one does what a click on it does.
class TEditorGridAccessible : public TItemWidget {
public:
    explicit TEditorGridAccessible(TPaintBox* box) : TItemWidget(box, QAccessible::Table, FieldSize * FieldSize, FieldSize) {}

    QAccessible::Role itemRole(int) const override { return QAccessible::CheckBox; }
    QString itemName(int i) const override { return cellPlace(i % FieldSize + 1, i / FieldSize + 1); }
    QAccessible::State itemState(int i) const override
    {
        const TEditDlg* editor = dialog();
        const int c = i % FieldSize + 1;
        const int r = i / FieldSize + 1;
        QAccessible::State s;
        s.checkable = true;
        s.checked = editor->EditPattern(c, r) != 0;
        s.focusable = true;
        s.focused = editor->cursorShown() && editor->cursorCell() == QPoint(c, r);
        return s;
    }
    QRect itemRect(int i) const override { return globalRect(widget(), origin(i), TEditDlg::CellSize); }
    QStringList itemActions(int) const override { return {QAccessibleActionInterface::toggleAction()}; }
    void doItemAction(int i, const QString&) override
    {
        TEditDlg* editor = dialog();
        const QPoint at = origin(i) + QPoint(TEditDlg::CellSize / 2, TEditDlg::CellSize / 2);
        later(widget(), [editor, at] { editor->FormMouseDown(Qt::LeftButton, at.x(), at.y()); });
    }

private:
    static QPoint origin(int i)
    {
        return {TEditDlg::GridOrigin + TEditDlg::CellPitch * (i % FieldSize),
                TEditDlg::GridOrigin + TEditDlg::CellPitch * (i / FieldSize)};
    }
    TEditDlg* dialog() const { return static_cast<TEditDlg*>(widget()->parentWidget()); }
};

QAccessibleInterface* gameFactory(const QString&, QObject* object)
{
    if (auto* form = qobject_cast<TMainForm*>(object))
        return new TMainFormAccessible(form);
    if (auto* box = qobject_cast<TPaintBox*>(object)) {
        // Each paint box is known by the window it lies in.
        QObject* window = box->parent();
        if (qobject_cast<TMainForm*>(window))
            return new TBoardAccessible(box);
        if (qobject_cast<TOptionDlg*>(window))
            return new TLevelListAccessible(box);
        if (qobject_cast<TEditDlg*>(window))
            return new TEditorGridAccessible(box);
        return nullptr;
    }
    if (auto* notice = qobject_cast<TNoticeDlg*>(object))
        return new TNoticeAccessible(notice);
    if (auto* about = qobject_cast<TInfoDialog*>(object))
        return new TReadAsOneAccessible(about);
    if (auto* options = qobject_cast<TOptionDlg*>(object))
        return new TOptionsAccessible(options);
    if (auto* highscore = qobject_cast<THighscoreDlg*>(object))
        return new THighscoreAccessible(highscore);
    if (auto* rows = qobject_cast<TScoreRows*>(object))
        return new TScoreRowsAccessible(rows);
    return nullptr;
}

TItemChildren* itemsOf(QWidget* w)
{
    auto* items = dynamic_cast<TItemWidget*>(QAccessible::queryAccessibleInterface(w));
    return items ? &items->items() : nullptr;
}

} // namespace

void installGameAccessibility()
{
    static const bool installed = [] {
        QAccessible::installFactory(gameFactory);
        return true;
    }();
    (void)installed;
}

// ---- Announcements ----

TBoardAnnouncer::TBoardAnnouncer(TBoardPresenter& board, TPaintBox& box) : m_board(board), m_box(box)
{
    box.window()->installEventFilter(this);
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
    TBoardAccessible* board = boardAccessible(m_box);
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
    // What is told now: the kind chosen, then what was asked to be told; and the cell under
    // the cursor is heard again when a move changed it. The last told is forgotten.
    QStringList told;
    if (kind != m_kind)
        told << choiceDescription(TObjectKind(kind));
    told << std::exchange(m_toTell, {});
    told.removeAll(QString());
    const bool played = focus >= 0 && focus == m_focus && names[focus] != m_names[focus];
    board->tell(-1, QString());
    for (int i = 0; i < int(names.size()); ++i)
        if (names[i] != m_names[i])
            board->items().nameChanged(i);
    m_names = names;
    if (kind != m_kind) {
        auto* form = dynamic_cast<TMainFormAccessible*>(QAccessible::queryAccessibleInterface(m_box.parentWidget()));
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
    // Told where the player is: the cell the reader last heard, or else the cursor's.
    if (!told.isEmpty() || played)
        board->tell(m_heardAt >= 0 ? m_heardAt : TBoardAccessible::indexOf(cursor.x(), cursor.y()),
                    told.join(QStringLiteral(". ")));
}

void announceLevelChoice(TOptionDlg& options, int from, int to)
{
    TItemChildren* list = itemsOf(options.box);
    if (!list)
        return;
    QAccessible::State selected;
    selected.selected = true;
    if (from >= 1 && from <= LevelCount)
        list->stateChanged(from - 1, selected);
    if (to >= 1 && to <= LevelCount) {
        list->stateChanged(to - 1, selected);
        QAccessibleEvent event(list->child(to - 1), QAccessible::Selection);
        QAccessible::updateAccessibility(&event);
        // The thumbnails have the keyboard: the framed level takes the focus, and a reader
        // says it.
        if (options.box->hasFocus())
            list->focused(to - 1);
    }
}

void announceEditorCell(TEditDlg& editor, int c, int r, bool focused)
{
    TItemChildren* grid = itemsOf(editor.PaintBox1);
    if (!grid)
        return;
    const int i = (r - 1) * FieldSize + (c - 1);
    if (focused) {
        grid->focused(i);
        return;
    }
    QAccessible::State checked;
    checked.checked = true;
    grid->stateChanged(i, checked);
}

void announceScoreRow(TScoreRows& rows)
{
    if (TItemChildren* cells = itemsOf(&rows))
        cells->focused(3 * rows.row());
}
