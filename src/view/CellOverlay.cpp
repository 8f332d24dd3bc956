// The frames over the board area, painted on their own layer.
#include "view/CellOverlay.h"

#include <QEvent>
#include <QPainter>
#include <QPaintEvent>

namespace {

// Keeps a set of framed squares by slot and paints them on a transparent sibling of the covered
// widget. Changing a slot only updates the map and requests repaints; paintEvent later asks
// framePixel for the colour of each pixel. An event filter on the covered widget keeps both
// geometries equal.
constexpr int DashLength = 4;

} // namespace

// Sharing the parent of over puts both widgets in the same coordinates, so its geometry can be
// taken unchanged. It also means over must already have a parent.
TCellOverlay::TCellOverlay(QWidget* over) : QWidget(over->parentWidget())
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(over->geometry());
    // Stays on the other widget when it moves or changes its size.
    over->installEventFilter(this);
    raise();
}

bool TCellOverlay::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() == QEvent::Move || e->type() == QEvent::Resize)
        setGeometry(static_cast<QWidget*>(watched)->geometry());
    return QWidget::eventFilter(watched, e);
}

void TCellOverlay::setFrame(int slot, const QRect& square, const TFrameStyle& style)
{
    const QRect old = frame(slot);
    m_frames[slot] = {square, style};
    // The old square needs its own repaint only when the frame moves; otherwise its dashes would
    // stay behind.
    if (old != square && !old.isNull())
        update(old);
    update(square);
}

void TCellOverlay::clearFrame(int slot)
{
    const QRect old = frame(slot);
    m_frames.erase(slot);
    if (!old.isNull())
        update(old);
}

QRect TCellOverlay::frame(int slot) const
{
    const auto it = m_frames.find(slot);
    return it == m_frames.end() ? QRect() : it->second.square;
}

QColor TCellOverlay::framePixel(const QSize& square, const TFrameStyle& style, int x, int y)
{
    const int w = square.width();
    const int h = square.height();
    const int t = style.thickness;
    if (x < 0 || y < 0 || x >= w || y >= h)
        return {};
    const bool horizontal = y < t || y >= h - t;
    const bool vertical = x < t || x >= w - t;
    if (!horizontal && !vertical)
        return {};
    // Counted along the edge, so that the dashes meet in the corners the same way on all sides.
    const int along = horizontal ? x : y;
    // On a 40 pixel side, pixels 0 to 3 take the first colour and 36 to 39, the tenth dash, the
    // second.
    return (along / DashLength) % 2 == 0 ? style.first : style.second;
}

void TCellOverlay::paintEvent(QPaintEvent* e)
{
    QPainter p(this);
    // The map runs in ascending slot order, so where squares overlap the higher slot is painted on
    // top.
    for (const auto& [slot, f] : m_frames) {
        if (!e->rect().intersects(f.square))
            continue;
        for (int y = 0; y < f.square.height(); ++y)
            for (int x = 0; x < f.square.width(); ++x) {
                const QColor c = framePixel(f.square.size(), f.style, x, y);
                if (c.isValid())
                    p.fillRect(f.square.x() + x, f.square.y() + y, 1, 1, c);
            }
    }
}
