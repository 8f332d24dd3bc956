// What a screen reader learns of our own widgets: a label's text, the gauge's value.
#pragma once

#include <QAccessibleWidget>

// A widget whose text a reader reads as plain text: the text interface, its text in one run
// without attributes. Qt's own gives each character a run of no length, and a reader that
// reads by runs drops the last one ("Zoë" read "Zo").
class TPlainTextAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    using QAccessibleWidget::QAccessibleWidget;

    void* interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }
    QString attributes(int, int* start, int* end) const override
    {
        *start = 0;
        *end = characterCount();
        return {};
    }
};

// Hands Qt's accessibility the interfaces of TLabel (static text with its caption), TGauge
// (a progress bar that says its value in words) and the line edits (their text read whole).
// Safe to call more than once; the widgets call it as they are made.
void installWidgetAccessibility();
