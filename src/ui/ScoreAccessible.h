// The high-score dialog for a screen reader: its controls, the ten rows of rank, name and
// score as a table in place of the thirty labels that show them, and the name field, whose
// refusals are heard where the player types.
#pragma once

class QAccessibleInterface;
class QObject;

// The interfaces of the high-score dialog and of its rows; nullptr for any other object.
QAccessibleInterface* scoreAccessibleFactory(QObject* object);
