// The time bar's rules and its drawing.
#include "platform/Gauge.h"

#include "platform/AccessibleWidgets.h"

#include <QAccessible>
#include <QColor>
#include <QPainter>

#include <algorithm>

namespace {

// A red bar on black.
const QColor ForeColor(255, 0, 0);
const QColor BackColor(0, 0, 0);

} // namespace

TGauge::TGauge(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    installWidgetAccessibility();
}

void TGauge::setMaxValue(int32_t value)
{
    if (value == m_maxValue)
        return;
    m_maxValue = value;
    update();
    announce();
}

void TGauge::setProgress(int32_t value)
{
    if (value < m_minValue || value > m_maxValue || value == m_progress)
        return;
    m_progress = value;
    update();
    announce();
}

int TGauge::announcedStep() const
{
    // Zero stands apart from the lowest tenth: reaching it is news of its own.
    if (m_progress <= 0 || m_maxValue <= 0)
        return -1;
    return int(int64_t(10) * m_progress / m_maxValue);
}

void TGauge::announce()
{
    const int step = announcedStep();
    if (step == m_announcedStep)
        return;
    m_announcedStep = step;
    QAccessibleEvent changed(this, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&changed);
    emit stepReached();
}

void TGauge::setSpokenValue(std::function<QString(int32_t, int32_t)> words)
{
    m_spokenValue = std::move(words);
}

QString TGauge::spokenValue() const
{
    if (m_spokenValue)
        return m_spokenValue(m_progress, m_maxValue);
    return QStringLiteral("%1 / %2").arg(m_progress).arg(m_maxValue);
}

int32_t TGauge::percentDone() const
{
    if (m_maxValue <= 0)
        return 0;
    // 64 bits for the product: 100 * progress would overflow 32 bits for large values.
    const int64_t percent = int64_t(100) * m_progress / m_maxValue;
    return int32_t(std::clamp<int64_t>(percent, 0, 100));
}

QRect TGauge::barRect() const
{
    const QRect inner = rect().adjusted(1, 1, -1, -1);
    if (inner.isEmpty())
        return {};
    const int width = int(int64_t(inner.width()) * percentDone() / 100);
    if (width == 0)
        return {};
    return QRect(inner.x(), inner.y(), width, inner.height());
}

void TGauge::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // Single-line border, then the black face and the red bar inside it.
    painter.fillRect(rect(), Qt::black);
    const QRect inner = rect().adjusted(1, 1, -1, -1);
    if (inner.isEmpty())
        return;
    painter.fillRect(inner, BackColor);
    const QRect bar = barRect();
    if (!bar.isEmpty())
        painter.fillRect(bar, ForeColor);
}
