// The accessible interfaces of the label and the gauge.
#include "platform/AccessibleWidgets.h"

#include "platform/Gauge.h"
#include "platform/Label.h"

#include <QAccessibleWidget>
#include <QFontMetrics>
#include <QLineEdit>

namespace {

// A label is static text: its caption is its name and its text.
class TLabelAccessible : public TPlainTextAccessible {
public:
    explicit TLabelAccessible(TLabel* label) : TPlainTextAccessible(label, QAccessible::StaticText) {}

    QString text(QAccessible::Text t) const override
    {
        // A name set on the widget itself wins; the caption only fills in when there is none.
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

private:
    // The static cast holds because the constructor accepts nothing but a TLabel.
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

// A line edit's text as Qt's own interface gives it, but for the runs of attributes: Qt gives
// each character a run of no length, and a reader that reads by runs drops the last one
// ("Zoë" read "Zo"). Here the text is one run without attributes.
class TLineEditAccessible : public TPlainTextAccessible, public QAccessibleEditableTextInterface {
public:
    explicit TLineEditAccessible(QLineEdit* edit) : TPlainTextAccessible(edit, QAccessible::EditableText) {}

    void* interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::EditableTextInterface)
            return static_cast<QAccessibleEditableTextInterface*>(this);
        return TPlainTextAccessible::interface_cast(t);
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return edit()->text();
        return QAccessibleWidget::text(t);
    }
    void setText(QAccessible::Text t, const QString& text) override
    {
        if (t == QAccessible::Value && !edit()->isReadOnly())
            replace(0, characterCount(), text);
    }
    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.editable = !edit()->isReadOnly();
        s.readOnly = edit()->isReadOnly();
        s.selectableText = true;
        return s;
    }

    // QAccessibleTextInterface
    void selection(int, int* start, int* end) const override
    {
        *start = edit()->hasSelectedText() ? edit()->selectionStart() : 0;
        *end = edit()->hasSelectedText() ? edit()->selectionEnd() : 0;
    }
    int selectionCount() const override { return edit()->hasSelectedText() ? 1 : 0; }
    void addSelection(int start, int end) override { setSelection(0, start, end); }
    void removeSelection(int) override { edit()->deselect(); }
    void setSelection(int, int start, int end) override { edit()->setSelection(start, end - start); }
    int cursorPosition() const override { return edit()->cursorPosition(); }
    void setCursorPosition(int position) override { edit()->setCursorPosition(position); }
    QString text(int start, int end) const override { return edit()->text().mid(start, end - start); }
    int characterCount() const override { return int(edit()->text().size()); }
    QRect characterRect(int offset) const override
    {
        const QString t = edit()->text();
        if (offset < 0 || offset >= t.size())
            return {};
        const QFontMetrics fm(edit()->font());
        const QRect inner = edit()->contentsRect().marginsRemoved(edit()->textMargins());
        const QPoint at(inner.x() + fm.horizontalAdvance(t.left(offset)), inner.y());
        return {edit()->mapToGlobal(at), QSize(fm.horizontalAdvance(t.at(offset)), fm.height())};
    }
    int offsetAtPoint(const QPoint& point) const override { return edit()->cursorPositionAt(edit()->mapFromGlobal(point)); }
    void scrollToSubstring(int start, int) override { edit()->setCursorPosition(start); }
    // QAccessibleEditableTextInterface: as typing does, through the field's validator.
    void deleteText(int start, int end) override { replace(start, end, QString()); }
    void insertText(int offset, const QString& text) override { replace(offset, offset, text); }
    void replaceText(int start, int end, const QString& text) override { replace(start, end, text); }

private:
    QLineEdit* edit() const { return static_cast<QLineEdit*>(widget()); }
    void replace(int start, int end, const QString& text)
    {
        if (edit()->isReadOnly())
            return;
        edit()->setSelection(start, end - start);
        if (text.isEmpty())
            edit()->del();
        else
            edit()->insert(text);
    }
};

QAccessibleInterface* widgetFactory(const QString& className, QObject* object)
{
    if (className == QLatin1String("QLineEdit"))
        if (auto* edit = qobject_cast<QLineEdit*>(object))
            return new TLineEditAccessible(edit);
    if (auto* label = qobject_cast<TLabel*>(object))
        return new TLabelAccessible(label);
    if (auto* gauge = qobject_cast<TGauge*>(object))
        return new TGaugeAccessible(gauge);
    return nullptr;
}

} // namespace

void installWidgetAccessibility()
{
    // The initialiser of a local static runs once, on the first call, even if several threads
    // arrive together; later calls find it done.
    static const bool installed = [] {
        QAccessible::installFactory(widgetFactory);
        return true;
    }();
    (void)installed;
}
