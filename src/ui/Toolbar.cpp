// The toolbar: nine buttons left to right, and the clock's bar with its number over it.
#include "ui/Toolbar.h"

#include "art/Art.h"
#include "platform/Buttons.h"
#include "platform/Fonts.h"
#include "platform/Gauge.h"
#include "platform/Label.h"
#include "view/BoardDrawing.h"

#include <QCoreApplication>

#include <stdexcept>

namespace {

// One button: its name, its picture (and how many glyphs it holds), its place, its caption
// (the tool tip, and its name for a screen reader) and the command it gives.
struct TToolButton {
    const char* name;
    const char* picture;
    int numGlyphs;
    int margin;
    int x;
    int width;
    const char* caption;
    TMainCommand command;
};

constexpr TToolButton Buttons[] = {
    {"NewBtn", "btn_new", 2, 3, 4, 25, QT_TRANSLATE_NOOP("TToolbar", "Neu beginnen"), TMainCommand::NewGame},
    {"RestartBtn", "btn_restart", 1, -1, 28, 25, QT_TRANSLATE_NOOP("TToolbar", "Spiel wiederholen"), TMainCommand::Restart},
    {"PauseBtn", "btn_pause", 1, -1, 52, 25, QT_TRANSLATE_NOOP("TToolbar", "Spiel anhalten"), TMainCommand::Pause},
    {"OptionBtn", "btn_options", 1, -1, 76, 25, QT_TRANSLATE_NOOP("TToolbar", "Einstellungen"), TMainCommand::Options},
    {"ExitBtn", "btn_exit", 1, 2, 100, 25, QT_TRANSLATE_NOOP("TToolbar", "Spiel beenden"), TMainCommand::Quit},
    {"HighScore_Button", "btn_highscore", 1, -1, 132, 25, QT_TRANSLATE_NOOP("TToolbar", "Bestenliste"), TMainCommand::HighScores},
    {"RulesBtn", "btn_rules", 1, 2, 398, 25, QT_TRANSLATE_NOOP("TToolbar", "Spielregeln"), TMainCommand::Rules},
    {"InfoBtn", "btn_info", 1, 2, 422, 25, QT_TRANSLATE_NOOP("TToolbar", "Info"), TMainCommand::Info},
    {"TollwerkBtn", "btn_tollwerk", 1, -1, 446, 29, QT_TRANSLATE_NOOP("TToolbar", "Tollwerk"), TMainCommand::Catalogue},
};

} // namespace

TToolbar::TToolbar(QWidget* parent) : TPanel(parent)
{
    setGeometry(0, 0, BoardAreaWidth, ToolbarHeight);

    for (const TToolButton& b : Buttons) {
        auto* button = new TSpeedButton(this);
        button->setObjectName(QLatin1String(b.name));
        button->setGeometry(b.x, 4, b.width, 25);
        button->setGlyph(artPicture(QString::fromLatin1(b.picture)), b.numGlyphs);
        button->setMargin(b.margin);
        const QString caption = QCoreApplication::translate("TToolbar", b.caption);
        button->setHint(caption);
        button->setAccessibleName(caption);
        button->onClick = [this, command = b.command] {
            if (onCommand)
                onCommand(command);
        };
        m_buttons.emplace_back(b.command, button);
    }

    Gtime = new TGauge(this);
    Gtime->setGeometry(168, 8, 221, 17);
    // As the rules name the clock.
    Gtime->setAccessibleName(QCoreApplication::translate("TToolbar", "Uhr"));
    ttext = new TLabel(this);
    ttext->setGeometry(248, 10, 65, 13);
    ttext->setFont(dialogFont(11));
    ttext->setTextColor(Qt::white);
    // The bar's end runs under the number as the clock falls: a black ring keeps every digit
    // readable on the red and on the black alike.
    ttext->setHalo(Qt::black);
    ttext->setAlignment(Qt::AlignHCenter);
    ttext->setCaption(QStringLiteral("0"));
    ttext->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Its number is read as its text; the bar says when it is worth hearing.
    ttext->setAccessibleName(QCoreApplication::translate("TToolbar", "Uhr"));
}

TSpeedButton& TToolbar::button(TMainCommand command) const
{
    for (const auto& [c, button] : m_buttons)
        if (c == command)
            return *button;
    throw std::logic_error("no toolbar button for this command");
}

void TToolbar::SetClockRange(int16_t n) { ::SetClockRange(*Gtime, n); }
void TToolbar::ShowClock(int16_t n) { ::ShowClock(*Gtime, *ttext, n); }

void TToolbar::showTimed(bool on)
{
    button(TMainCommand::Pause).setEnabled(on);
    Gtime->setVisible(on);
    ttext->setVisible(on);
}
