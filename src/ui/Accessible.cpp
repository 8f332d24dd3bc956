// The two faces a screen reader meets, handed to Qt's accessibility.
#include "ui/Accessible.h"

#include "ui/BoardAccessible.h"
#include "ui/DialogAccessible.h"

#include <QAccessible>

void installGameAccessibility()
{
    static const bool installed = [] {
        QAccessible::installFactory(boardAccessibleFactory);
        QAccessible::installFactory(dialogAccessibleFactory);
        return true;
    }();
    (void)installed;
}
