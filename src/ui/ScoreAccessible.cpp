// The high-score dialog for a screen reader, read through the dialog's accessors and heard
// through its signals.
#include "ui/ScoreAccessible.h"

#include "platform/Label.h"
#include "ui/AccessibleItems.h"
#include "ui/HighscoreDlg.h"

#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QLineEdit>

namespace {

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
    bool isTableLabel(const QObject* o) const
    {
        const auto* dialog = static_cast<const THighscoreDlg*>(widget());
        for (int row = 0; row < HighScoreRows; ++row)
            for (int column = 0; column < THighscoreDlg::TableColumns; ++column)
                if (dialog->tableLabel(row, column) == o)
                    return true;
        return false;
    }
    QList<QAccessibleInterface*> children() const
    {
        QList<QAccessibleInterface*> result;
        for (int i = 0; i < QAccessibleWidget::childCount(); ++i)
            if (QAccessibleInterface* c = QAccessibleWidget::child(i); c && !isTableLabel(c->object()))
                result << c;
        return result;
    }
};

// The rows: a table of ten rows of rank, name and score, read from the labels that show
// them (the name being typed from its field). While the rows have the focus, the first cell
// of the reader's row has it.
class TScoreRowsAccessible : public TItemWidget {
    Q_DECLARE_TR_FUNCTIONS(TScoreRowsAccessible)
public:
    static constexpr int Columns = THighscoreDlg::TableColumns;

    TScoreRowsAccessible(TScoreRows& rows, THighscoreDlg& dialog)
        : TItemWidget(&rows, QAccessible::Table, HighScoreRows * Columns, Columns,
                      {tr("Platz"), tr("Name"), tr("Punkte")}),
          m_rows(rows), m_dialog(dialog) {}

    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name ? m_dialog.windowTitle() : TItemWidget::text(t);
    }
    QAccessible::State state() const override
    {
        QAccessible::State s = TItemWidget::state();
        s.focusable = m_rows.focusPolicy() != Qt::NoFocus;
        return s;
    }

    QAccessible::Role itemRole(int) const override { return QAccessible::Cell; }
    QString itemName(int i) const override
    {
        const TLabel* l = m_dialog.tableLabel(i / Columns, i % Columns);
        const QLineEdit* edit = m_dialog.Edit1;
        if (i % Columns == THighscoreDlg::NameColumn && l && edit->isVisible()
            && edit->geometry().top() == l->geometry().top())
            return edit->text();
        return l ? l->caption().trimmed() : QString();
    }
    QAccessible::State itemState(int i) const override
    {
        QAccessible::State s;
        s.readOnly = true;
        s.focusable = i % Columns == 0;
        s.focused = i == Columns * m_rows.row() && m_rows.hasFocus();
        return s;
    }
    QRect itemRect(int i) const override
    {
        const TLabel* l = m_dialog.tableLabel(i / Columns, i % Columns);
        return l ? QRect(l->mapToGlobal(QPoint(0, 0)), l->size()) : QRect();
    }

private:
    TScoreRows& m_rows;
    THighscoreDlg& m_dialog;
};

} // namespace

QAccessibleInterface* scoreAccessibleFactory(QObject* object)
{
    if (auto* highscore = qobject_cast<THighscoreDlg*>(object)) {
        // A refusal is heard where the player types: a reader hears no change of the field it
        // is on, so the field becomes an object new to it, which takes the focus and is heard
        // in full, its name leading with the refusal.
        QObject::connect(highscore, &THighscoreDlg::refusalTold, highscore, [highscore] {
            QLineEdit* edit = highscore->Edit1;
            if (!edit->hasFocus())
                return;
            if (QAccessibleInterface* field = QAccessible::queryAccessibleInterface(edit))
                QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(field));
            QAccessibleEvent focus(edit, QAccessible::Focus);
            QAccessible::updateAccessibility(&focus);
        });
        return new THighscoreAccessible(highscore);
    }
    if (auto* rows = qobject_cast<TScoreRows*>(object)) {
        // The reader's row is heard as the rows take the focus and as it moves.
        QObject::connect(rows, &TScoreRows::rowReached, rows, [rows] {
            if (TItemChildren* cells = itemsOf(rows))
                cells->focused(TScoreRowsAccessible::Columns * rows->row());
        });
        return new TScoreRowsAccessible(*rows, *static_cast<THighscoreDlg*>(rows->parentWidget()));
    }
    return nullptr;
}
