// The main window's toolbar: its buttons, made from one table, and the clock between them.
#pragma once

#include "platform/Frames.h"
#include "ui/MainKeys.h"

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

class TGauge;
class TLabel;
class TSpeedButton;

class TToolbar : public TPanel {
    Q_OBJECT
public:
    explicit TToolbar(QWidget* parent);

    // The command of each button pressed.
    std::function<void(TMainCommand)> onCommand;

    // The button of command; every command but the board's and the pause key's own has one.
    TSpeedButton& button(TMainCommand command) const;

    // The clock: the bar's range, then the time left as bar and number.
    void SetClockRange(int16_t n);
    void ShowClock(int16_t n);
    // Timed mode shows the clock and lets the pause button be pressed.
    void showTimed(bool on);
    TGauge& clock() const { return *Gtime; }
    TLabel& clockText() const { return *ttext; }

private:
    std::vector<std::pair<TMainCommand, TSpeedButton*>> m_buttons;
    TGauge* Gtime = nullptr;
    TLabel* ttext = nullptr;
};
