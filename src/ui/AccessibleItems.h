// The parts a widget draws itself (board cells, palette choices, thumbnails, table rows),
// each given to a screen reader as an accessible object of its own.
#pragma once

#include <QAccessible>
#include <QAccessibleInterface>
#include <QAccessibleWidget>
#include <QApplication>
#include <QMetaObject>
#include <QRect>
#include <QStringList>
#include <QWidget>

#include <vector>

// What a widget says of the items it draws: their names, states and places, and what a
// reader's action on one does.
class TItemOwner {
public:
    virtual ~TItemOwner() = default;
    virtual QAccessible::Role itemRole(int i) const = 0;
    virtual QString itemName(int i) const = 0;
    virtual QAccessible::State itemState(int i) const = 0;
    // In screen pixels; empty when the item is not on the screen.
    virtual QRect itemRect(int i) const = 0;
    // The actions an item takes (Qt's names, such as pressAction()); none by default.
    virtual QStringList itemActions(int) const { return {}; }
    virtual void doItemAction(int, const QString&) {}
};

// The items of one owner as accessible children of parent, made at their first use and
// kept in Qt's cache until the owner goes. With columns > 0 they are the cells of a table
// of that many columns, and parent must be the table.
class TItemChildren {
public:
    TItemChildren(QAccessibleInterface* parent, TItemOwner& owner, int count, int columns = 0);
    ~TItemChildren();
    TItemChildren(const TItemChildren&) = delete;
    TItemChildren& operator=(const TItemChildren&) = delete;

    int count() const { return int(m_ids.size()); }
    QAccessibleInterface* child(int i) const;
    int indexOf(const QAccessibleInterface* child) const;
    // Tells a reader that item i changed: its name, or one of its states.
    void nameChanged(int i) const;
    void stateChanged(int i, QAccessible::State changed) const;
    void focused(int i) const;

private:
    QAccessibleInterface* m_parent;
    TItemOwner& m_owner;
    int m_columns;
    mutable std::vector<QAccessible::Id> m_ids;
};

// A table of items, row by row: the table side of the board, the editor's grid and the
// high-score table. headers name the columns.
class TItemTable : public QAccessibleTableInterface {
public:
    TItemTable(TItemChildren& cells, int rows, int columns, QStringList headers = {})
        : m_cells(cells), m_rows(rows), m_columns(columns), m_headers(std::move(headers)) {}

    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int row, int column) const override;
    int selectedCellCount() const override { return 0; }
    QList<QAccessibleInterface*> selectedCells() const override { return {}; }
    QString columnDescription(int column) const override { return m_headers.value(column); }
    QString rowDescription(int) const override { return {}; }
    int columnCount() const override { return m_columns; }
    int rowCount() const override { return m_rows; }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent*) override {}

private:
    TItemChildren& m_cells;
    int m_rows;
    int m_columns;
    QStringList m_headers;
};

// A group that is no widget of its own (the palette, the high-score table): a child of a
// widget's interface, holding items. The table interface is offered when columns > 0.
class TItemGroup : public QAccessibleInterface {
public:
    TItemGroup(QAccessibleInterface* parent, QAccessible::Role role, QString name, TItemOwner& owner, int count,
               int columns = 0, QStringList headers = {});

    TItemChildren& items() { return m_items; }

    bool isValid() const override { return m_parent->isValid(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return m_parent->window(); }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessibleInterface* parent() const override { return m_parent; }
    QAccessibleInterface* child(int index) const override { return m_items.child(index); }
    int childCount() const override { return m_items.count(); }
    int indexOfChild(const QAccessibleInterface* child) const override { return m_items.indexOf(child); }
    QString text(QAccessible::Text t) const override { return t == QAccessible::Name ? m_name : QString(); }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override;
    QAccessible::Role role() const override { return m_role; }
    QAccessible::State state() const override { return {}; }
    void* interface_cast(QAccessible::InterfaceType t) override;

private:
    QAccessibleInterface* m_parent;
    QAccessible::Role m_role;
    QString m_name;
    TItemChildren m_items;
    TItemTable m_table;
    bool m_isTable;
};

// A widget's interface whose children are items it draws itself; with columns > 0 they are
// the cells of a table.
class TItemWidget : public QAccessibleWidget, public TItemOwner {
public:
    TItemWidget(QWidget* w, QAccessible::Role role, int count, int columns = 0);

    TItemChildren& items() { return m_items; }

    int childCount() const override { return m_items.count(); }
    QAccessibleInterface* child(int index) const override { return m_items.child(index); }
    int indexOfChild(const QAccessibleInterface* child) const override { return m_items.indexOf(child); }
    QAccessibleInterface* childAt(int x, int y) const override;
    void* interface_cast(QAccessible::InterfaceType t) override;

private:
    TItemChildren m_items;
    TItemTable m_table;
    bool m_isTable;
};

// The items of w, when its interface is a TItemWidget (made now, if it was not yet).
TItemChildren* itemsOf(QWidget* w);

// A square of size pixels at origin in w, in screen pixels.
QRect globalRect(const QWidget* w, QPoint origin, int size);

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
