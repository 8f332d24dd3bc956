// What a screen reader learns of the dialogs: the notices as alerts named by their text, the
// about box read as one text, the high-score rows and name field (ui/ScoreAccessible), the
// options with their level list, and the editor's grid; and the changes of the rows, the
// list, the grid and the name field, announced.
// All of it is read through the dialogs' accessors and heard through their signals.
#pragma once

class QAccessibleInterface;
class QObject;
class QString;

// The interfaces of the dialogs and of the paint boxes they draw their items on; nullptr
// for any other object.
QAccessibleInterface* dialogAccessibleFactory(const QString& className, QObject* object);
