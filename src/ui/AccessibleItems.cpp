// Accessible objects for the parts a widget draws itself.
#include "ui/AccessibleItems.h"

#include <QAccessibleActionInterface>

namespace {

// Turns numbered items drawn by a widget into accessible objects that hold no state of their own:
// each keeps an index and asks the TItemOwner afresh for name, place, state and actions.
// TItemChildren holds one id per index, and its child() makes the object behind an id, so lookups,
// events and table cells all go through it. TItemGroup and TItemWidget put such a list below a
// parent and add a table view of the same items when there are columns. The parent and the owner
// are borrowed, so both must outlive the items.
class TItemAccessible : public QAccessibleInterface,
                        public QAccessibleActionInterface,
                        public QAccessibleTableCellInterface {
public:
    TItemAccessible(QAccessibleInterface* parent, TItemOwner& owner, int index, int columns)
        : m_parent(parent), m_owner(owner), m_index(index), m_columns(columns) {}

    bool isValid() const override { return m_parent->isValid(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return m_parent->window(); }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override { return m_parent; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text t) const override { return t == QAccessible::Name ? m_owner.itemName(m_index) : QString(); }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override { return m_owner.itemRect(m_index); }
    QAccessible::Role role() const override { return m_owner.itemRole(m_index); }
    QAccessible::State state() const override { return m_owner.itemState(m_index); }

    void* interface_cast(QAccessible::InterfaceType t) override
    {
        // Asked anew at each call, so an item offers the action interface only while its owner
        // lists an action for it.
        if (t == QAccessible::ActionInterface && !m_owner.itemActions(m_index).isEmpty())
            return static_cast<QAccessibleActionInterface*>(this);
        if (t == QAccessible::TableCellInterface && m_columns > 0)
            return static_cast<QAccessibleTableCellInterface*>(this);
        return nullptr;
    }

    // QAccessibleActionInterface
    QStringList actionNames() const override { return m_owner.itemActions(m_index); }
    void doAction(const QString& name) override
    {
        // A name the owner does not list for this item is dropped here and never reaches
        // doItemAction.
        if (m_owner.itemActions(m_index).contains(name))
            m_owner.doItemAction(m_index, name);
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

    // QAccessibleTableCellInterface
    int columnExtent() const override { return 1; }
    QList<QAccessibleInterface*> columnHeaderCells() const override { return {}; }
    // Items count row by row: with 8 columns, index 10 is column 2 (10 % 8) of row 1 (10 / 8). The
    // test for columns also keeps a plain list, with 0 columns, from dividing by zero.
    int columnIndex() const override { return m_columns > 0 ? m_index % m_columns : 0; }
    int rowExtent() const override { return 1; }
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    int rowIndex() const override { return m_columns > 0 ? m_index / m_columns : 0; }
    bool isSelected() const override { return state().selected; }
    QAccessibleInterface* table() const override { return m_parent; }

private:
    QAccessibleInterface* m_parent;
    TItemOwner& m_owner;
    int m_index;
    int m_columns;
};

} // namespace

// An id of 0 marks an item not yet made. count must not be negative, as it is turned into an
// unsigned size.
TItemChildren::TItemChildren(QAccessibleInterface* parent, TItemOwner& owner, int count, int columns)
    : m_parent(parent), m_owner(owner), m_columns(columns), m_ids(size_t(count), 0)
{
}

TItemChildren::~TItemChildren()
{
    // Qt's cache owns the registered objects, so they are deleted through their ids; slots still 0
    // have nothing to delete.
    for (QAccessible::Id id : m_ids)
        if (id)
            QAccessible::deleteAccessibleInterface(id);
}

QAccessibleInterface* TItemChildren::child(int i) const
{
    if (i < 0 || i >= count())
        return nullptr;
    // A reference into the vector, so that the new id lands in its slot and the next call finds
    // the same object.
    QAccessible::Id& id = m_ids[size_t(i)];
    if (!id)
        id = QAccessible::registerAccessibleInterface(new TItemAccessible(m_parent, m_owner, i, m_columns));
    return QAccessible::accessibleInterface(id);
}

int TItemChildren::indexOf(const QAccessibleInterface* child) const
{
    if (!child)
        return -1;
    // Compares only with items already made: one without an id cannot be the object asked about,
    // and a search creates nothing.
    for (int i = 0; i < count(); ++i)
        if (m_ids[size_t(i)] && QAccessible::accessibleInterface(m_ids[size_t(i)]) == child)
            return i;
    return -1;
}

void TItemChildren::nameChanged(int i) const
{
    // An index out of range gives nullptr and sends no event; an item not yet made is made now,
    // since the event needs an object.
    if (QAccessibleInterface* item = child(i)) {
        QAccessibleEvent changed(item, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&changed);
    }
}

// The flags in changed say which states differ, not their new values: a choice that loses its
// check is also reported with checked set. The reader takes the present value from state().
void TItemChildren::stateChanged(int i, QAccessible::State changed) const
{
    if (QAccessibleInterface* item = child(i)) {
        QAccessibleStateChangeEvent event(item, changed);
        QAccessible::updateAccessibility(&event);
    }
}

void TItemChildren::focused(int i) const
{
    if (QAccessibleInterface* item = child(i)) {
        QAccessibleEvent focus(item, QAccessible::Focus);
        QAccessible::updateAccessibility(&focus);
    }
}

QAccessibleInterface* TItemTable::cellAt(int row, int column) const
{
    // The column needs its own check: in a table 8 wide, row 0, column 8 would otherwise give
    // index 8, the first cell of row 1.
    if (row < 0 || row >= m_rows || column < 0 || column >= m_columns)
        return nullptr;
    return m_cells.child(row * m_columns + column);
}

// Rows are whole ones only: 64 items in 8 columns make 8 rows, while 10 in 4 would make 2 and
// leave the last two out of cellAt's reach.
TItemGroup::TItemGroup(QAccessibleInterface* parent, QAccessible::Role role, QString name, TItemOwner& owner,
                       int count, int columns, QStringList headers)
    : m_parent(parent),
      m_role(role),
      m_name(std::move(name)),
      m_items(this, owner, count, columns),
      m_table(m_items, columns > 0 ? count / columns : 0, columns, std::move(headers)),
      m_isTable(columns > 0)
{
}

QAccessibleInterface* TItemGroup::childAt(int x, int y) const
{
    // x and y are screen pixels, like the rectangles of the items; where items overlap, the lowest
    // index wins.
    for (int i = 0; i < m_items.count(); ++i)
        if (QAccessibleInterface* item = m_items.child(i); item && item->rect().contains(x, y))
            return item;
    return nullptr;
}

QRect TItemGroup::rect() const
{
    // Starts as a null rectangle, which adds nothing to a union, so a group without items stays
    // empty.
    QRect all;
    for (int i = 0; i < m_items.count(); ++i)
        all |= m_items.child(i)->rect();
    return all;
}

void* TItemGroup::interface_cast(QAccessible::InterfaceType t)
{
    if (t == QAccessible::TableInterface && m_isTable)
        return static_cast<QAccessibleTableInterface*>(&m_table);
    return nullptr;
}

// Handing out *this as owner this early works because the list only stores the reference; no item
// is made, and no virtual method called, before the first child() call.
TItemWidget::TItemWidget(QWidget* w, QAccessible::Role role, int count, int columns)
    : QAccessibleWidget(w, role), m_items(this, *this, count, columns),
      m_table(m_items, columns > 0 ? count / columns : 0, columns), m_isTable(columns > 0)
{
}

QAccessibleInterface* TItemWidget::childAt(int x, int y) const
{
    for (int i = 0; i < m_items.count(); ++i)
        if (QAccessibleInterface* item = m_items.child(i); item->rect().contains(x, y))
            return item;
    return nullptr;
}

void* TItemWidget::interface_cast(QAccessible::InterfaceType t)
{
    if (t == QAccessible::TableInterface && m_isTable)
        return static_cast<QAccessibleTableInterface*>(&m_table);
    // Other interfaces are left to the base class, so the widget keeps those it has anyway.
    return QAccessibleWidget::interface_cast(t);
}

TItemChildren* itemsOf(QWidget* w)
{
    // The cast also turns a null interface into nullptr, so one test covers both cases. The result
    // belongs to the interface and is valid only as long as it.
    auto* items = dynamic_cast<TItemWidget*>(QAccessible::queryAccessibleInterface(w));
    return items ? &items->items() : nullptr;
}

QRect globalRect(const QWidget* w, QPoint origin, int size)
{
    return {w->mapToGlobal(origin), QSize(size, size)};
}
