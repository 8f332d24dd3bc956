// The dialogs for a screen reader. Every name comes from the texts the dialogs already show,
// or is translated here.
#include "ui/DialogAccessible.h"

#include "platform/Label.h"
#include "platform/PaintBox.h"
#include "ui/AccessibleItems.h"
#include "ui/EditDlg.h"
#include "ui/HighscoreDlg.h"
#include "ui/MainKeys.h"
#include "ui/NoticeDlg.h"
#include "ui/OptionDlg.h"

#include <QAccessibleWidget>
#include <QCoreApplication>

namespace {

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
            return notice->text();
        return QAccessibleWidget::text(t);
    }
};

// The high-score dialog: its controls, and the ten rows of rank, name and score as a table
// in place of the thirty labels that show them.
class TScoreTableOwner : public TItemOwner {
public:
    explicit TScoreTableOwner(THighscoreDlg* dialog) : m_dialog(dialog) {}

    static constexpr int Columns = THighscoreDlg::TableColumns;
    static constexpr int Count = HighScoreRows * Columns;
    TLabel* label(int i) const { return m_dialog->tableLabel(i / Columns, i % Columns); }
    bool isTableLabel(const QObject* o) const
    {
        for (int i = 0; i < Count; ++i)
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
                new TItemGroup(self, QAccessible::Table, widget()->windowTitle(), self->m_owner,
                               TScoreTableOwner::Count, TScoreTableOwner::Columns,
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
    explicit TLevelListAccessible(TOptionDlg& options)
        : TItemWidget(&options.levelList(), QAccessible::List, LevelCount), m_options(options) {}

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
        s.selected = m_options.SelectedLevel == i + 1;
        return s;
    }
    QRect itemRect(int i) const override { return globalRect(widget(), TOptionDlg::thumbnailOrigin(i + 1), 29); }
    QStringList itemActions(int) const override { return {QAccessibleActionInterface::pressAction()}; }
    void doItemAction(int i, const QString&) override
    {
        TOptionDlg* options = &m_options;
        later(widget(), [options, i] {
            const QPoint at = TOptionDlg::thumbnailOrigin(i + 1) + QPoint(14, 14);
            options->FormMouseDown(Qt::LeftButton, at.x(), at.y());
        });
    }

private:
    TOptionDlg& m_options;
};

// The editor's grid: a table of 8 x 8 checkable cells, checked where the pattern is on;
// toggling one does what a click on it does.
class TEditorGridAccessible : public TItemWidget {
public:
    explicit TEditorGridAccessible(TEditDlg& editor)
        : TItemWidget(&editor.grid(), QAccessible::Table, FieldSize * FieldSize, FieldSize), m_editor(editor) {}

    QAccessible::Role itemRole(int) const override { return QAccessible::CheckBox; }
    QString itemName(int i) const override { return cellPlace(i % FieldSize + 1, i / FieldSize + 1); }
    QAccessible::State itemState(int i) const override
    {
        const int c = i % FieldSize + 1;
        const int r = i / FieldSize + 1;
        QAccessible::State s;
        s.checkable = true;
        s.checked = m_editor.EditPattern(c, r) != 0;
        s.focusable = true;
        s.focused = m_editor.cursorShown() && m_editor.cursorCell() == QPoint(c, r);
        return s;
    }
    QRect itemRect(int i) const override { return globalRect(widget(), origin(i), TEditDlg::CellSize); }
    QStringList itemActions(int) const override { return {QAccessibleActionInterface::toggleAction()}; }
    void doItemAction(int i, const QString&) override
    {
        TEditDlg* editor = &m_editor;
        const QPoint at = origin(i) + QPoint(TEditDlg::CellSize / 2, TEditDlg::CellSize / 2);
        later(widget(), [editor, at] { editor->FormMouseDown(Qt::LeftButton, at.x(), at.y()); });
    }

private:
    static QPoint origin(int i)
    {
        return {TEditDlg::GridOrigin + TEditDlg::CellPitch * (i % FieldSize),
                TEditDlg::GridOrigin + TEditDlg::CellPitch * (i / FieldSize)};
    }
    TEditDlg& m_editor;
};

// The options' frame moved from one level to another.
void announceLevelChoice(TPaintBox* list, int from, int to)
{
    TItemChildren* items = itemsOf(list);
    if (!items)
        return;
    QAccessible::State selected;
    selected.selected = true;
    if (from >= 1 && from <= LevelCount)
        items->stateChanged(from - 1, selected);
    if (to >= 1 && to <= LevelCount) {
        items->stateChanged(to - 1, selected);
        QAccessibleEvent event(items->child(to - 1), QAccessible::Selection);
        QAccessible::updateAccessibility(&event);
    }
}

// The editor's cell (c, r) changed, or took the cursor.
void announceEditorCell(TPaintBox* grid, int c, int r, bool focused)
{
    TItemChildren* items = itemsOf(grid);
    if (!items)
        return;
    const int i = (r - 1) * FieldSize + (c - 1);
    if (focused) {
        items->focused(i);
        return;
    }
    QAccessible::State checked;
    checked.checked = true;
    items->stateChanged(i, checked);
}

} // namespace

QAccessibleInterface* dialogAccessibleFactory(const QString&, QObject* object)
{
    if (auto* box = qobject_cast<TPaintBox*>(object)) {
        // Each dialog draws its items on one paint box, and says when they change.
        if (auto* options = qobject_cast<TOptionDlg*>(box->parent())) {
            QObject::connect(options, &TOptionDlg::levelFramed, box,
                             [box](int from, int to) { announceLevelChoice(box, from, to); });
            return new TLevelListAccessible(*options);
        }
        if (auto* editor = qobject_cast<TEditDlg*>(box->parent())) {
            QObject::connect(editor, &TEditDlg::cellToggled, box,
                             [box](int c, int r) { announceEditorCell(box, c, r, false); });
            QObject::connect(editor, &TEditDlg::cursorShownAt, box,
                             [box](int c, int r) { announceEditorCell(box, c, r, true); });
            return new TEditorGridAccessible(*editor);
        }
        return nullptr;
    }
    if (auto* notice = qobject_cast<TNoticeDlg*>(object))
        return new TNoticeAccessible(notice);
    if (auto* highscore = qobject_cast<THighscoreDlg*>(object))
        return new THighscoreAccessible(highscore);
    return nullptr;
}
