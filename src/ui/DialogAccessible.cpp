// The dialogs for a screen reader. Every name comes from the texts the dialogs already show,
// or is translated here.
#include "ui/DialogAccessible.h"

#include "platform/Label.h"
#include "platform/PaintBox.h"
#include "ui/AccessibleItems.h"
#include "ui/EditDlg.h"
#include "ui/InfoDialog.h"
#include "ui/MainKeys.h"
#include "ui/NoticeDlg.h"
#include "ui/OptionDlg.h"
#include "ui/ScoreAccessible.h"

#include <QAccessibleWidget>
#include <QCoreApplication>

#include <algorithm>
#include <utility>

namespace {

// A notice is an alert named by its text, which its label and description repeat: a reader
// says it once, and not under the window's title, which every notice shares.
class TNoticeAccessible : public QAccessibleWidget {
public:
    explicit TNoticeAccessible(TNoticeDlg* notice) : QAccessibleWidget(notice, QAccessible::AlertMessage) {}

    QString text(QAccessible::Text t) const override
    {
        const auto* notice = static_cast<const TNoticeDlg*>(widget());
        if (t == QAccessible::Name || t == QAccessible::Description)
            return notice->text().simplified();
        return QAccessibleWidget::text(t);
    }
};

// A dialog whose labels a reader hears as one text, in their reading order, as the dialog's
// description: the about box, whose figures and address are too short for a reader to take
// for text of their own.
class TReadAsOneAccessible : public QAccessibleWidget {
public:
    explicit TReadAsOneAccessible(QWidget* dialog) : QAccessibleWidget(dialog, QAccessible::Dialog) {}

    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Description ? labelsRead() : QAccessibleWidget::text(t);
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
    // The labels of one row joined by spaces, the rows as sentences.
    QString labelsRead() const
    {
        QString read;
        int row = -1;
        for (const TLabel* l : labels()) {
            if (!read.isEmpty()) {
                const bool ended = read.endsWith(QLatin1Char('.')) || read.endsWith(QLatin1Char(':'));
                read += l->y() == row || ended ? QStringLiteral(" ") : QStringLiteral(". ");
            }
            read += l->caption().simplified();
            row = l->y();
        }
        return read;
    }
    // The labels are read as the one text above; the other controls stay as children.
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
    explicit TLevelListAccessible(TOptionDlg& options)
        : TItemWidget(&options.levelList(), QAccessible::List, LevelCount), m_options(options) {}

    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name ? tr("Level") : TItemWidget::text(t);
    }

    QAccessible::Role itemRole(int) const override { return QAccessible::ListItem; }
    // A level by its number and its size, the objects its pattern sets up.
    QString itemName(int i) const override { return tr("Level %1: %2 Figuren").arg(i + 1).arg(m_options.objectCount(i + 1)); }
    QAccessible::State itemState(int i) const override
    {
        QAccessible::State s;
        s.selectable = true;
        s.selected = m_options.SelectedLevel == i + 1;
        s.focusable = true;
        s.focused = s.selected && widget()->hasFocus();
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
        // The thumbnails have the keyboard: the framed level takes the focus, and a reader
        // says it.
        if (list->hasFocus())
            items->focused(to - 1);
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
    if (QAccessibleInterface* scores = scoreAccessibleFactory(object))
        return scores;
    if (auto* about = qobject_cast<TInfoDialog*>(object))
        return new TReadAsOneAccessible(about);
    if (auto* options = qobject_cast<TOptionDlg*>(object))
        return new TOptionsAccessible(options);
    return nullptr;
}
