// The game's windows for a screen reader. Every name comes from the texts the game already
// says (the cells' and kinds' descriptions) or is translated here.
#include "ui/Accessible.h"

#include "platform/Label.h"
#include "platform/PaintBox.h"
#include "ui/AccessibleItems.h"
#include "ui/BoardPresenter.h"
#include "ui/HighscoreDlg.h"
#include "ui/EditDlg.h"
#include "ui/MainKeys.h"
#include "ui/MainForm.h"
#include "ui/NoticeDlg.h"
#include "ui/OptionDlg.h"
#include "view/BoardDrawing.h"

#include <QAccessibleWidget>
#include <QApplication>
#include <QCoreApplication>
#include <QMetaObject>

#include <memory>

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
    TItemWidget(QWidget* w, QAccessible::Role role, int count, int columns = 0)
        : QAccessibleWidget(w, role), m_items(this, *this, count, columns),
          m_table(m_items, columns > 0 ? count / columns : 0, columns), m_isTable(columns > 0) {}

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
    QString itemName(int i) const override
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
        const auto* notice = static_cast<const TNoticeDlg*>(widget());
        if (t == QAccessible::Name)
            return notice->windowTitle();
        if (t == QAccessible::Description)
            return notice->Label1->caption();
        return QAccessibleWidget::text(t);
    }
};

// The high-score dialog: its controls, and the ten rows of rank, name and score as a table
// in place of the thirty labels that show them.
class TScoreTableOwner : public TItemOwner {
public:
    explicit TScoreTableOwner(THighscoreDlg* dialog) : m_dialog(dialog) {}

    static constexpr const char* Columns[] = {"num", "pla", "sco"};
    TLabel* label(int i) const
    {
        return m_dialog->findChild<TLabel*>(QLatin1String(Columns[i % 3]) + QString::number(i / 3),
                                            Qt::FindDirectChildrenOnly);
    }
    bool isTableLabel(const QObject* o) const
    {
        for (int i = 0; i < 30; ++i)
            if (label(i) == o)
                return true;
        return false;
    }

    QAccessible::Role itemRole(int) const override { return QAccessible::Cell; }
    QString itemName(int i) const override
    {
        const TLabel* l = label(i);
        return l ? l->caption().trimmed() : QString();
    }
    QAccessible::State itemState(int) const override
    {
        QAccessible::State s;
        s.readOnly = true;
        return s;
    }
    QRect itemRect(int i) const override
    {
        const TLabel* l = label(i);
        return l ? QRect(l->mapToGlobal(QPoint(0, 0)), l->size()) : QRect();
    }

private:
    THighscoreDlg* m_dialog;
};

class THighscoreAccessible : public QAccessibleWidget {
    Q_DECLARE_TR_FUNCTIONS(THighscoreAccessible)
public:
    explicit THighscoreAccessible(THighscoreDlg* dialog) : QAccessibleWidget(dialog, QAccessible::Dialog), m_owner(dialog) {}
    ~THighscoreAccessible() override
    {
        if (m_table)
            QAccessible::deleteAccessibleInterface(m_table);
    }

    int childCount() const override { return int(children().size()); }
    QAccessibleInterface* child(int index) const override { return children().value(index); }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        return int(children().indexOf(const_cast<QAccessibleInterface*>(child)));
    }

private:
    QAccessibleInterface* table() const
    {
        if (!m_table) {
            auto* self = const_cast<THighscoreAccessible*>(this);
            m_table = QAccessible::registerAccessibleInterface(
                new TItemGroup(self, QAccessible::Table, widget()->windowTitle(), self->m_owner, 30, 3,
                               {tr("Platz"), tr("Name"), tr("Punkte")}));
        }
        return QAccessible::accessibleInterface(m_table);
    }
    QList<QAccessibleInterface*> children() const
    {
        QList<QAccessibleInterface*> result;
        for (int i = 0; i < QAccessibleWidget::childCount(); ++i)
            if (QAccessibleInterface* c = QAccessibleWidget::child(i); c && !m_owner.isTableLabel(c->object()))
                result << c;
        result << table();
        return result;
    }

    TScoreTableOwner m_owner;
    mutable QAccessible::Id m_table = 0;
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
    QString itemName(int i) const override { return tr("Level %1").arg(i + 1); }
    QAccessible::State itemState(int i) const override
    {
        QAccessible::State s;
        s.selectable = true;
        s.selected = dialog()->SelectedLevel == i + 1;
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
    if (auto* highscore = qobject_cast<THighscoreDlg*>(object))
        return new THighscoreAccessible(highscore);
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
        changed();
    }
    return QObject::eventFilter(watched, e);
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
        names << board->itemName(i);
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
        if (focus >= 0)
            board->items().focused(focus);
    }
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
