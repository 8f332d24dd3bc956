// The about box: its layout, its result, and fresh system figures at every showing.
#include "platform/Label.h"
#include "ExpectedTexts.h"
#include "ui/InfoDialog.h"
#include "ui/Language.h"

#include <QRegularExpression>

#include <QFile>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <gtest/gtest.h>


namespace {

// Every call builds a new image of the same pixels. QImage compares by content, so a test can hand
// one call's result to the dialog and check the picture against another's.
QImage testIcon()
{
    QImage img(32, 32, QImage::Format_RGB32);
    img.fill(qRgb(200, 180, 20));
    return img;
}

// Searches the whole tree of children for an exact match and returns the first. A missing caption
// gives nullptr, so callers assert on the result before they use it.
TLabel* labelWithCaption(const QWidget& w, const QString& caption)
{
    for (TLabel* label : w.findChildren<TLabel*>())
        if (label->caption() == caption)
            return label;
    return nullptr;
}

TEST(InfoDialog, HasItsPicturesTextsAndButton)
{
    // The figures are all zero here because this test never shows the box.
    TInfoDialog dlg(nullptr, testIcon(), [] { return TSystemFigures{}; });
    EXPECT_EQ(dlg.size(), QSize(309, 384));
    EXPECT_EQ(dlg.windowTitle(), expected("Varnock - Info über ..."));
    EXPECT_EQ(dlg.Image4->picture(), testIcon());
    EXPECT_EQ(dlg.progname->caption(), QStringLiteral("Morbix "));
    EXPECT_TRUE(dlg.progname->font().bold());
    EXPECT_EQ(dlg.progname->font().pixelSize(), 19);
    EXPECT_EQ(dlg.version->caption(), QStringLiteral("Version 2.0"));
    EXPECT_EQ(dlg.OKBtn->text(), expected("OK"));
    EXPECT_TRUE(dlg.OKBtn->isDefault());

    // Each figure stands on the line of its caption.
    struct Row {
        TLabel* value;
        const char* caption;
    };
    const Row rows[] = {{dlg.sysres, "freie Systemressourcen"},
                        {dlg.gdires, "freie GDI-Ressourcen"},
                        {dlg.userres, "freie User-Ressourcen"},
                        {dlg.memres, "Byte freier Speicher"}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.caption);
        TLabel* caption = labelWithCaption(dlg, expected(row.caption));
        // An assertion rather than an expectation, since the next lines dereference the pointer.
        // It ends the whole test, and the trace above names the row that failed.
        ASSERT_NE(caption, nullptr);
        EXPECT_EQ(caption->y(), row.value->y());
        // right() is the last column inside the label, so a value at x 10 and 50 wide ends at 59
        // and a caption at 60 just passes.
        EXPECT_LT(row.value->geometry().right(), caption->x());
    }
}

// The box names who made the game, its licence and where the licence's text is, and the
// project's address: nothing of a studio, a postal address or a reserved right.
TEST(InfoDialog, NamesTheMakersTheLicenceAndTheProjectsAddress)
{
    TInfoDialog dlg(nullptr, testIcon(), [] { return TSystemFigures{}; });
    for (const char* text : {"Ein Spiel von", "den Morbix-Entwicklern", "Freie Software unter der MIT-Lizenz,",
                             "ihr Wortlaut steht in der Hilfe.", "Copyright © 2026 die Morbix-Entwickler",
                             "Fragen, Lob und neue Level bitte an:"}) {
        SCOPED_TRACE(text);
        TLabel* label = labelWithCaption(dlg, expected(text));
        ASSERT_NE(label, nullptr);
        // Measured in the label's own font, so a text too long for its label fails here instead of
        // being cut off on screen.
        EXPECT_LE(QFontMetrics(label->font()).horizontalAdvance(label->caption()), label->width());
    }

    QFile file(QStringLiteral(MORBIX_SOURCE_DIR "/dist/project-address"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
    QString address;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.startsWith(QStringLiteral("https://")))
            address = line;
    }
    ASSERT_FALSE(address.isEmpty());
    EXPECT_EQ(ProjectAddress(), address);
    EXPECT_EQ(dlg.address->caption(), address.mid(8));
    EXPECT_TRUE(dlg.address->font().bold());
    EXPECT_LE(QFontMetrics(dlg.address->font()).horizontalAdvance(dlg.address->caption()), dlg.address->width());

    // Only labels are searched: the window title does contain "Varnock". The match is
    // case-sensitive.
    for (TLabel* label : dlg.findChildren<TLabel*>())
        for (const char* gone : {"Varnock", "Rechte", "rights", "@"})
            EXPECT_FALSE(label->caption().contains(QLatin1String(gone))) << label->caption().toStdString();
}

TEST(InfoDialog, TakesFreshFiguresAtEveryShowingBeforeItIsSeen)
{
    int calls = 0;
    TInfoDialog dlg(nullptr, testIcon(), [&calls] {
        ++calls;
        // Each showing gets its own figures: the first 10, 11, 12 and 4294967301, the second 20,
        // 21, 22 and 8589934597. The memory figure exceeds 32 bits, so a truncated one would come
        // out as 5 both times.
        return TSystemFigures{calls * 10, calls * 10 + 1, calls * 10 + 2, 4294967296ull * calls + 5};
    });
    // Building the dialog must not ask for figures yet.
    EXPECT_EQ(calls, 0);
    for (int showing = 1; showing <= 2; ++showing) {
        QStringList seen;
        // Queued before ShowModal, which blocks until the box ends; the timer fires inside its
        // event loop and reads the captions as they stand on screen.
        QTimer::singleShot(0, &dlg, [&] {
            seen = {dlg.sysres->caption(), dlg.gdires->caption(), dlg.userres->caption(), dlg.memres->caption()};
            QTest::keyClick(dlg.windowHandle(), Qt::Key_Return);
        });
        EXPECT_EQ(dlg.ShowModal(), 1);
        EXPECT_EQ(calls, showing);
        const QString n = QString::number(showing);
        EXPECT_EQ(seen, (QStringList{n + "0%", n + "1%", n + "2%", TInfoDialog::freeMemoryText(4294967296ull * showing + 5)}));
    }
}

TEST(InfoDialog, AFreeMemoryFigureOfTwelveDigitsShowsWhole)
{
    TInfoDialog dlg(nullptr, testIcon(), [] { return TSystemFigures{50, 50, 50, 999999999999ull}; });
    QTimer::singleShot(0, &dlg, [&] { QTest::keyClick(dlg.windowHandle(), Qt::Key_Return); });
    dlg.ShowModal();
    // Asserted first, because the width check below means something only for the full twelve-digit
    // text.
    ASSERT_EQ(dlg.memres->caption(), TInfoDialog::freeMemoryText(999999999999ull));
    EXPECT_LE(QFontMetrics(dlg.memres->font()).horizontalAdvance(dlg.memres->caption()), dlg.memres->width());
    // Any widening for long figures has to go to the left, or the column would lose its alignment.
    EXPECT_EQ(dlg.memres->geometry().right(), dlg.sysres->geometry().right()) << "the figures keep their right edge";
}

// German writes the figure's digits ungrouped, as described; a translation groups them as
// the player's locale does.
TEST(InfoDialog, TheFreeMemoryFigureIsGroupedOutsideGermanOnly)
{
    const QString text = TInfoDialog::freeMemoryText(21757685760ull);
    if (CurrentLanguage() == GermanLanguage) {
        EXPECT_EQ(text, QStringLiteral("21757685760"));
        return;
    }
    // Four groups of the same digits, whatever the separator of the locale.
    const QStringList groups = text.split(QRegularExpression(QStringLiteral("[^0-9]+")));
    // An ungrouped figure would give one element, and a stray sign before or after the digits an
    // empty one; both fail.
    EXPECT_EQ(groups, (QStringList{"21", "757", "685", "760"})) << text.toStdString();
}

TEST(InfoDialog, OkClickAndCloseEndTheBox)
{
    // One dialog is shown twice, so the second showing also proves that the earlier result of 1
    // does not linger: closing the window gives 2.
    TInfoDialog dlg(nullptr, testIcon(), [] { return TSystemFigures{}; });
    QTimer::singleShot(0, &dlg, [&] { QTest::mouseClick(dlg.OKBtn, Qt::LeftButton); });
    EXPECT_EQ(dlg.ShowModal(), 1);
    QTimer::singleShot(0, &dlg, [&] { dlg.close(); });
    EXPECT_EQ(dlg.ShowModal(), 2);
}

} // namespace
