// The help window: opening a file at its contents, topic jumps, links kept inside the file, quit.
#include "platform/HelpWindow.h"

#include "support/ScratchFolder.h"

#include <QApplication>
#include <QFile>
#include <QRegularExpression>
#include <QTest>
#include <QTextDocument>
#include <gtest/gtest.h>

namespace {

// Three topics, two headed by h2 and one by h1, each with a sentence found nowhere else, so a test
// can tell from the plain text which topic is shown. The first topic also holds two links and a
// picture that point outside the file.
const char* const sampleHelp = R"(<!DOCTYPE html>
<html><head><meta charset="utf-8"><title>Probehilfe Ä</title>
<style>h2 { color: navy; }</style></head>
<body>
<h2 id="Inhalt">Inhalt</h2>
<p>Erster Text. <a href="#Zwei">Zur Zwei</a> <a href="http://example.com/">Netz</a>
<a href="file:///etc/hostname">Datei</a> <img src="file:///etc/hostname"></p>
<h2 id="Zwei">Zweites Thema</h2>
<p>Zweiter Text. <a href="#Inhalt">Zurück</a></p>
<h1 id="Drei">Drittes Thema</h1>
<p>Dritter Text.</p>
</body></html>
)";

// Counts over all top-level widgets of the application instead of asking THelpWindow, so a window
// that was replaced but left on screen would be counted too.
int visibleHelpWindows()
{
    int n = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<THelpBrowser*>(w) && w->isVisible())
            ++n;
    return n;
}

// Clicks the link whose text is shown, as the player would.
void clickLink(THelpBrowser& browser, const QString& text)
{
    // The search starts at the top of the document and selects the first match; a null cursor
    // means the text is not in what is shown now.
    const QTextCursor found = browser.document()->find(text);
    // In a helper, a failed ASSERT leaves only the helper; the calling test goes on.
    ASSERT_FALSE(found.isNull()) << text.toStdString();
    QTextCursor inside(browser.document());
    // One character past the start, so that the point clicked lies within the link and not on its
    // left edge.
    inside.setPosition(found.selectionStart() + 1);
    const QPoint at = browser.cursorRect(inside).center();
    // cursorRect gives viewport coordinates, so the click has to go to the viewport and not to the
    // browser itself.
    QTest::mouseClick(browser.viewport(), Qt::LeftButton, {}, at);
}

class Help : public testing::Test {
protected:
    // Only writes the file and sets its path; each test calls Contents itself, so it can also
    // start without a window.
    void SetUp() override
    {
        writeBytes(folder.file("PROBE.HLP"), sampleHelp);
        help.SetHelpFile(QString::fromStdString(folder.file("PROBE.HLP")));
    }
    // Declared before the help window and so destroyed after it: the folder outlives the window
    // that reads from it.
    ScratchFolder folder;
    THelpWindow help;
};

TEST_F(Help, ContentsOfAFileThatCantBeOpenedIsFalseAndOpensNothing)
{
    // A name with no file, a folder, and an empty path; each takes the place of the path given in
    // SetUp.
    for (const std::string& path : {folder.file("FEHLT.HLP"), folder.path(), std::string()}) {
        SCOPED_TRACE(path);
        help.SetHelpFile(QString::fromStdString(path));
        EXPECT_FALSE(help.Contents());
        EXPECT_EQ(help.browser(), nullptr);
        EXPECT_EQ(visibleHelpWindows(), 0);
        help.JumpId(QStringLiteral("Inhalt")); // no window: nothing happens
        EXPECT_EQ(visibleHelpWindows(), 0);
    }
}

TEST_F(Help, ContentsOpensTheFileAtItsFirstTopic)
{
    ASSERT_TRUE(help.Contents());
    ASSERT_TRUE(help.isOpen());
    EXPECT_EQ(visibleHelpWindows(), 1);
    EXPECT_EQ(help.browser()->windowTitle(), QStringLiteral("Probehilfe Ä"));
    // The ids come in the order of the file, whatever the level of the heading.
    EXPECT_EQ(help.browser()->topicIds(), (QStringList{"Inhalt", "Zwei", "Drei"}));
    EXPECT_EQ(help.browser()->currentTopic(), QStringLiteral("Inhalt"));
    const QString text = help.browser()->toPlainText();
    EXPECT_TRUE(text.contains(QStringLiteral("Erster Text.")));
    EXPECT_FALSE(text.contains(QStringLiteral("Zweiter Text.")));
}

TEST_F(Help, AJumpShowsJustThatTopicAndAnUnknownOneChangesNothing)
{
    ASSERT_TRUE(help.Contents());
    help.JumpId(QStringLiteral("Drei"));
    EXPECT_EQ(help.browser()->currentTopic(), QStringLiteral("Drei"));
    EXPECT_TRUE(help.browser()->toPlainText().contains(QStringLiteral("Dritter Text.")));
    EXPECT_FALSE(help.browser()->toPlainText().contains(QStringLiteral("Erster Text.")));
    help.JumpId(QStringLiteral("Vier"));
    EXPECT_EQ(help.browser()->currentTopic(), QStringLiteral("Drei"));
}

TEST_F(Help, LinksMoveBetweenTopicsAndNeverLeaveTheFile)
{
    ASSERT_TRUE(help.Contents());
    THelpBrowser& browser = *help.browser();
    clickLink(browser, QStringLiteral("Netz"));
    clickLink(browser, QStringLiteral("Datei"));
    EXPECT_EQ(browser.currentTopic(), QStringLiteral("Inhalt"));
    EXPECT_EQ(visibleHelpWindows(), 1);

    // The order matters: "Zurück" stands only in the second topic, so the next click finds it only
    // after this jump.
    clickLink(browser, QStringLiteral("Zur Zwei"));
    EXPECT_EQ(browser.currentTopic(), QStringLiteral("Zwei"));
    clickLink(browser, QStringLiteral("Zurück"));
    EXPECT_EQ(browser.currentTopic(), QStringLiteral("Inhalt"));

    // Links that name anything besides a topic of this file are ignored.
    for (const char* url : {"https://example.com/#Zwei", "file:///etc/hostname#Zwei", "ANDERE.HLP#Zwei",
                            "mailto:post@example.com", "#Fehlt"}) {
        SCOPED_TRACE(url);
        // These addresses are not in the sample, so the signal is sent by hand. The first three
        // end in the id of a real topic: a handler that looked only at the part after "#" would
        // jump to Zwei.
        emit browser.anchorClicked(QUrl(QString::fromLatin1(url)));
        EXPECT_EQ(browser.currentTopic(), QStringLiteral("Inhalt"));
    }
    // Nothing from outside the file is ever loaded, not even a picture.
    EXPECT_FALSE(browser.loadResource(QTextDocument::ImageResource, QUrl("file:///etc/hostname")).isValid());
    // An invalid QVariant means that nothing was loaded; a page is refused just as a picture is.
    EXPECT_FALSE(browser.loadResource(QTextDocument::HtmlResource, QUrl("http://example.com/")).isValid());
}

TEST_F(Help, QuitClosesTheOpenWindowAndIsHarmlessWithoutOne)
{
    help.Quit();
    ASSERT_TRUE(help.Contents());
    help.Quit();
    EXPECT_FALSE(help.isOpen());
    EXPECT_EQ(visibleHelpWindows(), 0);
    // Opening again after a quit works; a second Contents replaces the window.
    ASSERT_TRUE(help.Contents());
    // No Quit in between: were the first window left open, the count below would be 2.
    ASSERT_TRUE(help.Contents());
    EXPECT_EQ(visibleHelpWindows(), 1);
}

// The game's own help files, German and English: their topics exist, both languages have the
// same ones, and every link inside them leads somewhere.
TEST(HelpFiles, HoldTheTopicsTheGameJumpsToAndNoBrokenLinks)
{
    struct File {
        const char* name;
        // The id the test jumps to and then expects as the current topic.
        const char* topic;
        const char* german; // the file whose topics it must have, or none
    };
    const File files[] = {{"MORBIX.HLP", "Das_Spiel", nullptr}, {"TOLLWERK.HLP", "Inhalt", nullptr},
                          {"MORBIX_EN.HLP", "Das_Spiel", "MORBIX.HLP"}, {"TOLLWERK_EN.HLP", "Inhalt", "TOLLWERK.HLP"}};
    for (const File& f : files) {
        SCOPED_TRACE(f.name);
        const QString path = QStringLiteral(MORBIX_SOURCE_DIR "/assets/help/") + QString::fromLatin1(f.name);
        THelpWindow help;
        help.SetHelpFile(path);
        ASSERT_TRUE(help.Contents());
        help.JumpId(QString::fromLatin1(f.topic));
        EXPECT_EQ(help.browser()->currentTopic(), QString::fromLatin1(f.topic));

        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // The links are taken from the raw file, because the browser's text holds just the topic
        // shown.
        const QString text = QString::fromUtf8(file.readAll());
        const QStringList ids = help.browser()->topicIds();
        // Capture 1 is what stands between the double quotes: href="#Zwei" gives "#Zwei", and
        // without its first character that is the id looked up below.
        static const QRegularExpression href(QStringLiteral("href\\s*=\\s*\"([^\"]*)\""));
        for (auto it = href.globalMatch(text); it.hasNext();) {
            const QString target = it.next().captured(1);
            ASSERT_TRUE(target.startsWith('#')) << target.toStdString();
            EXPECT_TRUE(ids.contains(target.mid(1))) << target.toStdString();
        }
        EXPECT_FALSE(text.contains(QStringLiteral("src="), Qt::CaseInsensitive));
        if (f.german) {
            THelpWindow german;
            german.SetHelpFile(QStringLiteral(MORBIX_SOURCE_DIR "/assets/help/") + QString::fromLatin1(f.german));
            ASSERT_TRUE(german.Contents());
            // Comparing the lists also compares their order, so a translation must keep its topics
            // in the German sequence.
            EXPECT_EQ(ids, german.browser()->topicIds());
        }
    }
}

// The about box sends the player to the help for the licence: both rule files hold LICENSE's
// text word for word, in a topic of their own.
TEST(HelpFiles, HoldTheLicenceWordForWord)
{
    // Reduces HTML and plain text to the same form: tags go, quotes are decoded, and each run of
    // blanks and line breaks becomes one space. Nothing takes the place of a tag, so two words
    // with just a tag between them would run together.
    const auto words = [](QString text) {
        text.remove(QRegularExpression(QStringLiteral("<[^>]*>")));
        text.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
        return text.simplified();
    };
    QFile licence(QStringLiteral(MORBIX_SOURCE_DIR "/LICENSE"));
    ASSERT_TRUE(licence.open(QIODevice::ReadOnly));
    QString expected = words(QString::fromUtf8(licence.readAll()));
    ASSERT_TRUE(expected.startsWith(QStringLiteral("MIT License ")));
    // "MIT License " is 3 + 1 + 7 + 1 = 12 characters; without this title the help topic is free
    // to have a heading of its own.
    expected.remove(0, 12);
    for (const char* name : {"MORBIX.HLP", "MORBIX_EN.HLP"}) {
        SCOPED_TRACE(name);
        const QString path = QStringLiteral(MORBIX_SOURCE_DIR "/assets/help/") + QString::fromLatin1(name);
        THelpWindow help;
        help.SetHelpFile(path);
        ASSERT_TRUE(help.Contents());
        EXPECT_TRUE(help.browser()->topicIds().contains(QStringLiteral("Lizenz")));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(file.readAll());
        // Runs from the id to the end of the file. The cut falls inside the heading's tag, so its
        // remainder stays as text in front, which a search by contains tolerates.
        const QString topic = text.mid(text.indexOf(QStringLiteral("id=\"Lizenz\"")));
        EXPECT_TRUE(words(topic).contains(expected));
    }
}

} // namespace
