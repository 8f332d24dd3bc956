// Moving a cursor over a square grid of cells by the cursor keys.
#pragma once

#include <QPoint>
#include <Qt>

#include <algorithm>

// Where a cursor key takes the cursor from cell (c, r), 1-based, of a size x size grid: the
// arrows one cell, stopping at the edges; Home and End to the row's first and last cell,
// Page Up and Page Down to the top and bottom row. Other keys leave it where it is.
inline QPoint cursorStep(QPoint cell, int key, int size)
{
    int c = cell.x();
    int r = cell.y();
    switch (key) {
    case Qt::Key_Left: --c; break;
    case Qt::Key_Right: ++c; break;
    case Qt::Key_Up: --r; break;
    case Qt::Key_Down: ++r; break;
    case Qt::Key_Home: c = 1; break;
    case Qt::Key_End: c = size; break;
    case Qt::Key_PageUp: r = 1; break;
    case Qt::Key_PageDown: r = size; break;
    default: break;
    }
    return {std::clamp(c, 1, size), std::clamp(r, 1, size)};
}

inline bool isCursorKey(int key)
{
    switch (key) {
    case Qt::Key_Left: case Qt::Key_Right: case Qt::Key_Up: case Qt::Key_Down:
    case Qt::Key_Home: case Qt::Key_End: case Qt::Key_PageUp: case Qt::Key_PageDown:
        return true;
    default:
        return false;
    }
}
