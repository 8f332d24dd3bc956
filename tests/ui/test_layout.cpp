// Every window's layout checked for what can go wrong: a control outside the client area,
// two controls on top of each other that are not meant to be, a text cut off in its box.
#include "data/Scrambler.h"
#include "data/SettingsFile.h"
#include "platform/Buttons.h"
#include "platform/Frames.h"
#include "platform/Gauge.h"
#include "platform/Label.h"
#include "platform/PaintBox.h"
#include "support/FakeTicks.h"
#include "support/RecordingErrors.h"
#include "support/RecordingSound.h"
#include "support/ScratchFolder.h"
#include "ui/EndGameDlg.h"
#include "ui/GameOverDlg.h"
#include "ui/GiveUpDlg.h"
#include "ui/HighscoreDlg.h"
#include "ui/InfoDialog.h"
#include "ui/EditDlg.h"
#include "ui/MainForm.h"
#include "ui/NoLineDlg.h"
#include "ui/OptionDlg.h"
#include "ui/DoneDlg.h"
#include "ui/Splash.h"
#include "ui/Toolbar.h"
#include "ui/FaultDlg.h"
#include "view/CellOverlay.h"

#include <QApplication>
#include <QCheckBox>
#include <QIcon>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

QString nameOf(const QWidget* w)
{
    const QString label = [w] {
        if (const auto* l = qobject_cast<const TLabel*>(w))
            return l->caption();
        if (const auto* b = qobject_cast<const QAbstractButton*>(w))
            return b->text().isEmpty() ? b->toolTip() : b->text();
        return QString();
    }();
    return QString::fromLatin1(w->metaObject()->className()) + QLatin1Char(' ') + w->objectName()
           + (label.isEmpty() ? QString() : QStringLiteral(" \"") + label + QLatin1Char('"'));
}

// Controls meant to lie on top of one another, as pairs of the two.
using Overlaps = std::set<std::pair<const QWidget*, const QWidget*>>;

struct Window {
    std::string name;
    QWidget* widget;
    Overlaps meant;
};

bool isFrameOnly(const QWidget* w)
{
    return qobject_cast<const TBevel*>(w) || dynamic_cast<const TCellOverlay*>(w);
}

// Checks every control of parent, and the controls inside them, against its client area,
// its siblings and its text.
void checkControls(const QWidget& parent, const Overlaps& meant)
{
    const QList<QWidget*> controls = parent.findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    for (const QWidget* w : controls) {
        if (!w->isVisibleTo(&parent) || w->isWindow())
            continue;
        SCOPED_TRACE(nameOf(w).toStdString());
        EXPECT_TRUE(parent.rect().contains(w->geometry()))
            << "outside " << nameOf(&parent).toStdString() << ": " << w->geometry().x() << ","
            << w->geometry().y() << " " << w->width() << "x" << w->height();

        for (const QWidget* other : controls) {
            // A bevel is drawn round other controls, and a cell overlay lies over the area whose
            // cells it marks; either may cover anything.
            if (other <= w || !other->isVisibleTo(&parent) || other->isWindow() || isFrameOnly(w)
                || isFrameOnly(other))
                continue;
            const QRect shared = w->geometry().intersected(other->geometry());
            if (shared.isEmpty())
                continue;
            // Toolbar buttons side by side share their edge pixel, as the old toolbar drew them.
            if (qobject_cast<const TSpeedButton*>(w) && qobject_cast<const TSpeedButton*>(other)
                && shared.width() == 1)
                continue;
            EXPECT_TRUE(meant.count({w, other}) || meant.count({other, w}))
                << "overlaps " << nameOf(other).toStdString();
        }

        const QFontMetrics fm(w->font());
        if (const auto* label = qobject_cast<const TLabel*>(w)) {
            const QStringList lines = label->lines();
            EXPECT_LE(int(lines.size()) * fm.height(), label->height()) << lines.join('|').toStdString();
            for (const QString& line : lines)
                EXPECT_LE(fm.horizontalAdvance(line), label->width()) << line.toStdString();
        } else if (const auto* button = qobject_cast<const TBitBtn*>(w)) {
            // Glyph and caption stay off the outline and the raised edge on either side, with
            // air between: two pixels of each; at least a pixel parts glyph and caption.
            const int glyph = button->glyphSize().width();
            EXPECT_LE(glyph + (glyph ? 1 : 0) + fm.horizontalAdvance(button->text()), button->width() - 8)
                << button->text().toStdString();
        } else if (const auto* box = qobject_cast<const QCheckBox*>(w)) {
            EXPECT_LE(box->sizeHint().width(), box->width());
            EXPECT_LE(fm.height(), box->height());
        }
        checkControls(*w, meant);
    }
}

class WindowLayout : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home.isValid());
        const QImage icon(32, 32, QImage::Format_RGB32);
        settings = std::make_unique<TSettingsFile>(scratch.file("kestrum.ini"));
        main = std::make_unique<TMainForm>(TMainFormEnv{.dataDir = scratch.path() + "/",
                                                        .settings = *settings,
                                                        .levels = levels,
                                                        .random = random,
                                                        .sound = sound,
                                                        .ticks = ticks,
                                                        .errors = errors});
        // The pause notice too, over the board.
        main->ShowPauseNotice(true);
        notices.push_back(std::make_unique<TFaultDlg>(nullptr, icon));
        notices.push_back(std::make_unique<TGameOverDlg>(nullptr, icon));
        notices.push_back(std::make_unique<TDoneDlg>(nullptr, icon));
        notices.push_back(std::make_unique<TGiveUpDlg>(nullptr, icon));
        notices.push_back(std::make_unique<TEndGameDlg>(nullptr, icon));
        notices.push_back(std::make_unique<TNoLineDlg>(nullptr, icon));
        auto notFound = std::make_unique<TNoLineDlg>(nullptr, icon);
        notFound->setProven(false);
        notices.push_back(std::move(notFound));
        // Full shares and ten digits of free memory.
        info = std::make_unique<TInfoDialog>(nullptr, icon, [] {
            return TSystemFigures{100, 100, 100, 4294967296ull};
        });
        highscore = std::make_unique<THighscoreDlg>(QIcon(), *settings, scrambler, errors);
        options = std::make_unique<TOptionDlg>(levels);
        editor = std::make_unique<TEditDlg>();
        splash = std::make_unique<TSplash>();
    }

    std::vector<Window> windows()
    {
        std::vector<Window> all = {
            {"main window", main.get(),
             {{&main->toolbar().clockText(), &main->toolbar().clock()}, {&main->pauseNotice(), &main->boardBox()}}},
            // The version line's top touches the foot of the name's taller box.
            {"about box", info.get(), {{info->progname, info->version}}},
            {"high scores", highscore.get(), {}},
            {"options", options.get(), {}},
            {"editor", editor.get(), {}},
            {"splash", splash.get(), {}},
        };
        for (const auto& notice : notices)
            all.push_back({"notice " + notice->Label1->caption().toStdString(), notice.get(), {}});
        return all;
    }

    QTemporaryDir home;
    ScratchFolder scratch;
    TLevelCollection levels;
    TSeededRandom random{1};
    RecordingErrors errors;
    RecordingSound sound;
    FakeTicks ticks;
    TEntryScrambler scrambler = InitScrambler("", HighScoreKey);
    std::unique_ptr<TSettingsFile> settings;
    std::unique_ptr<TMainForm> main;
    std::vector<std::unique_ptr<TNoticeDlg>> notices;
    std::unique_ptr<TInfoDialog> info;
    std::unique_ptr<THighscoreDlg> highscore;
    std::unique_ptr<TOptionDlg> options;
    std::unique_ptr<TEditDlg> editor;
    std::unique_ptr<TSplash> splash;
};

TEST_F(WindowLayout, EveryControlFitsItsWindowAndItsTextFitsIt)
{
    for (const Window& window : windows()) {
        SCOPED_TRACE(window.name);
        // Shown, so that the texts a showing fills in are there, and every control is placed.
        window.widget->show();
        QCoreApplication::processEvents();
        checkControls(*window.widget, window.meant);
        window.widget->hide();
    }
}

} // namespace
