// The time bar: a horizontal gauge from 0 to a maximum, a red bar on black, no text.
#pragma once

#include <QWidget>

#include <cstdint>
#include <functional>

class TGauge : public QWidget {
    Q_OBJECT
public:
    explicit TGauge(QWidget* parent = nullptr);

    int32_t minValue() const { return m_minValue; }
    int32_t maxValue() const { return m_maxValue; }
    int32_t progress() const { return m_progress; }
    // Leaves the progress as it is, even where it now lies above the maximum.
    void setMaxValue(int32_t value);
    // A value outside minValue..maxValue is ignored and the previous progress kept.
    void setProgress(int32_t value);

    // Whole percent of the bar that is filled: 100 * progress div maximum, 0 when the
    // maximum is not above 0.
    int32_t percentDone() const;
    // The filled part of the bar, in pixels of the inner width (inside the border).
    QRect barRect() const;

    // The tenth of the range the progress lies in, 0..10, or -1 at zero: a screen reader
    // hears the value each time this changes, not at every step.
    int announcedStep() const;

    // What a screen reader says of the value: by default "progress / maximum"; the window
    // that shows the gauge words it in its own units.
    void setSpokenValue(std::function<QString(int32_t progress, int32_t maximum)> words);
    QString spokenValue() const;

signals:
    // The progress entered another tenth of the range, or reached zero.
    void stepReached();

protected:
    void paintEvent(QPaintEvent*) override;

private:
    void announce();

    int32_t m_minValue = 0;
    int32_t m_maxValue = 100;
    int32_t m_progress = 0;
    int m_announcedStep = -1;
    std::function<QString(int32_t, int32_t)> m_spokenValue;
};
