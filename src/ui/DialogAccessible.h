// What a screen reader learns of the dialogs: the notices as alerts, the high-score table,
// the options' level list and the editor's grid; and the changes of the last two, announced.
// All of it is read through the dialogs' accessors and heard through their signals.
#pragma once

class QAccessibleInterface;
class QObject;
class QString;

// The interfaces of the dialogs and of the paint boxes they draw their items on; nullptr
// for any other object.
QAccessibleInterface* dialogAccessibleFactory(const QString& className, QObject* object);
