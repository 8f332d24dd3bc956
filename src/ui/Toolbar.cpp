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

// One button: its picture (and how many glyphs it holds), its place, its caption (the tool
// tip, and its name for a screen reader) and the command it gives.
struct TToolButton {
    const char* picture;
    int numGlyphs;
    int margin;
    int x;
    int width;
    const char* caption;
    TMainCommand command;
};

constexpr TToolButton Buttons[] = {
    {"btn_new", 2, 3, 4, 25, QT_TRANSLATE_NOOP("TToolbar", "Neu beginnen"), TMainCommand::NewGame},
    {"btn_restart", 1, -1, 28, 25, QT_TRANSLATE_NOOP("TToolbar", "Spiel wiederholen"), TMainCommand::Restart},
    {"btn_pause", 1, -1, 52, 25, QT_TRANSLATE_NOOP("TToolbar", "Spiel anhalten"), TMainCommand::Pause},
    {"btn_options", 1, -1, 76, 25, QT_TRANSLATE_NOOP("TToolbar", "Einstellungen"), TMainCommand::Options},
    {"btn_exit", 1, 2, 100, 25, QT_TRANSLATE_NOOP("TToolbar", "Spiel beenden"), TMainCommand::Quit},
    {"btn_highscore", 1, -1, 132, 25, QT_TRANSLATE_NOOP("TToolbar", "Bestenliste"), TMainCommand::HighScores},
    {"btn_rules", 1, 2, 398, 25, QT_TRANSLATE_NOOP("TToolbar", "Spielregeln"), TMainCommand::Rules},
    {"btn_info", 1, 2, 422, 25, QT_TRANSLATE_NOOP("TToolbar", "Info"), TMainCommand::Info},
    {"btn_tollwerk", 1, -1, 446, 29, QT_TRANSLATE_NOOP("TToolbar", "Tollwerk"), TMainCommand::Catalogue},
};

} // namespace

TToolbar::TToolbar(QWidget* parent) : TPanel(parent)
{
    setGeometry(0, 0, 480, 33);

    for (const TToolButton& b : Buttons) {
        auto* button = new TSpeedButton(this);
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

    m_clock = new TGauge(this);
    m_clock->setGeometry(168, 8, 221, 17);
    // As the rules name the clock.
    m_clock->setAccessibleName(QCoreApplication::translate("TToolbar", "Uhr"));
    m_clockText = new TLabel(this);
    m_clockText->setGeometry(248, 10, 65, 13);
    m_clockText->setFont(dialogFont(11));
    m_clockText->setTextColor(Qt::white);
    m_clockText->setAlignment(Qt::AlignHCenter);
    m_clockText->setCaption(QStringLiteral("0"));
    m_clockText->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Its number is read as its text; the bar says when it is worth hearing.
    m_clockText->setAccessibleName(QCoreApplication::translate("TToolbar", "Uhr"));
}

TSpeedButton& TToolbar::button(TMainCommand command) const
{
    for (const auto& [c, button] : m_buttons)
        if (c == command)
            return *button;
    throw std::logic_error("no toolbar button for this command");
}

void TToolbar::SetClockRange(int16_t n) { ::SetClockRange(*m_clock, n); }
void TToolbar::ShowClock(int16_t n) { ::ShowClock(*m_clock, *m_clockText, n); }

void TToolbar::showTimed(bool on)
{
    button(TMainCommand::Pause).setEnabled(on);
    m_clock->setVisible(on);
    m_clockText->setVisible(on);
}
