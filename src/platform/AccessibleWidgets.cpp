// The accessible interfaces of the label and the gauge.
#include "platform/AccessibleWidgets.h"

#include "platform/Gauge.h"
#include "platform/Label.h"

#include <QAccessibleWidget>
#include <QFontMetrics>

namespace {

// A label is static text: its caption is its name and its text.
class TLabelAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit TLabelAccessible(TLabel* label) : QAccessibleWidget(label, QAccessible::StaticText) {}

    void* interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return caption();
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.readOnly = true;
        return s;
    }

    // QAccessibleTextInterface: the caption, read only, with no selection and no cursor.
    void selection(int, int* start, int* end) const override { *start = *end = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QString text(int start, int end) const override { return caption().mid(start, end - start); }
    int characterCount() const override { return int(caption().size()); }
    QRect characterRect(int offset) const override
    {
        // One line is enough for where a reader shows the character.
        const QFontMetrics fm(widget()->font());
        const QString t = caption();
        if (offset < 0 || offset >= t.size())
            return {};
        const QPoint at = widget()->mapToGlobal(QPoint(fm.horizontalAdvance(t.left(offset)), 0));
        return {at, QSize(fm.horizontalAdvance(t.at(offset)), fm.height())};
    }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int offset, int* start, int* end) const override
    {
        *start = *end = offset;
        return {};
    }

private:
    QString caption() const { return static_cast<const TLabel*>(widget())->caption(); }
};

// The gauge is a progress bar that says its value in the words of its window, as its
// description. It offers no value to set: what the bar shows is the game's to say, and a
// value would bring the bridge's increase and decrease actions, which could do nothing.
class TGaugeAccessible : public QAccessibleWidget {
public:
    explicit TGaugeAccessible(TGauge* gauge) : QAccessibleWidget(gauge, QAccessible::ProgressBar) {}

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Description || t == QAccessible::Value)
            return static_cast<const TGauge*>(widget())->spokenValue();
        return QAccessibleWidget::text(t);
    }
};

QAccessibleInterface* widgetFactory(const QString&, QObject* object)
{
    if (auto* label = qobject_cast<TLabel*>(object))
        return new TLabelAccessible(label);
    if (auto* gauge = qobject_cast<TGauge*>(object))
        return new TGaugeAccessible(gauge);
    return nullptr;
}

} // namespace

void installWidgetAccessibility()
{
    static const bool installed = [] {
        QAccessible::installFactory(widgetFactory);
        return true;
    }();
    (void)installed;
}
