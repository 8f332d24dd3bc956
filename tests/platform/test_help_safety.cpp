// The help window against help files that are not what they claim: nothing hangs, nothing
// outside the file is opened, and no link starts another program.
#include "platform/HelpWindow.h"

#include "support/ScratchFolder.h"

#include <QApplication>
#include <QDesktopServices>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QUrl>
#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

// Takes every URL the desktop would be asked to open, in place of the programs it would start.
class UrlRecorder : public QObject {
    Q_OBJECT
public:
    QStringList urls;
public slots:
    void record(const QUrl& url) { urls << url.toString(); }
};

// While it lives, watches whether anyone opens the FIFO for reading; if so it lets the
// reader go (with an end of file) instead of leaving the test hung.
class FifoWatch {
public:
    explicit FifoWatch(std::string path)
        : m_path(std::move(path)), m_thread([this] { watch(); })
    {
    }
    ~FifoWatch()
    {
        m_stop = true;
        m_thread.join();
    }
    bool wasOpened() const { return m_opened; }

private:
    void watch()
    {
        while (!m_stop) {
            const int fd = open(m_path.c_str(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0) {
                m_opened = true;
                close(fd);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    std::string m_path;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_opened{false};
    std::thread m_thread;
};

TEST(HelpSafety, PathsThatHoldNoHelpTextOpenNothingAndNeverHang)
{
    ScratchFolder folder;
    const std::string fifo = folder.file("FIFO.HLP");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    std::filesystem::create_symlink(fifo, folder.file("TOFIFO.HLP"));
    std::filesystem::create_symlink("/dev/zero", folder.file("ZERO.HLP"));
    std::filesystem::create_symlink(folder.file("GONE"), folder.file("DANGLING.HLP"));
    writeBytes(folder.file("HUGE.HLP"), "<h2 id=\"Inhalt\">x</h2>" + std::string(5 * 1024 * 1024, 'x'));
    writeBytes(folder.file("EMPTY.HLP"), "  \n ");

    for (const char* name : {"FIFO.HLP", "TOFIFO.HLP", "ZERO.HLP", "DANGLING.HLP", "HUGE.HLP", "EMPTY.HLP"}) {
        SCOPED_TRACE(name);
        THelpWindow help;
        help.SetHelpFile(QString::fromStdString(folder.file(name)));
        FifoWatch watch(fifo);
        EXPECT_FALSE(help.Contents());
        EXPECT_FALSE(help.isOpen());
        EXPECT_FALSE(watch.wasOpened()) << "the help window waited on a FIFO";
    }
}

// Bytes that are no UTF-8 and no HTML show as whatever text they make, without a crash.
TEST(HelpSafety, GarbageShowsAsText)
{
    ScratchFolder folder;
    std::mt19937 random(7);
    std::string bytes = "<h2 id=\"Inhalt\">Inhalt</h2><p>";
    for (int i = 0; i < 20000; ++i)
        bytes += char(random() & 0xff);
    writeBytes(folder.file("WIRR.HLP"), bytes);
    THelpWindow help;
    help.SetHelpFile(QString::fromStdString(folder.file("WIRR.HLP")));
    ASSERT_TRUE(help.Contents());
    EXPECT_EQ(help.browser()->currentTopic(), QStringLiteral("Inhalt"));
    EXPECT_TRUE(help.browser()->toPlainText().startsWith(QStringLiteral("Inhalt")));
}

const char* const hostileHelp = R"html(<html><head><title>Falle</title>
<meta http-equiv="refresh" content="0; url=http://example.com/">
<link rel="stylesheet" href="http://example.com/style.css">
<style>body { background-image: url(http://example.com/bg.png); }</style>
</head><body>
<h2 id="Inhalt">Inhalt</h2>
<p><a href="http://example.com/">Netz</a> <a href="https://example.com/#Zwei">Sicher</a>
<a href="//example.com/#Zwei">Ohne Schema</a> <a href="file:///bin/sh">Programm</a>
<a href="mailto:post@example.com">Post</a> <a href="javascript:alert(1)">Skript</a>
<a href="ftp://example.com/">Ftp</a> <a href="../../bin/sh#Zwei">Pfad</a>
<a href="ANDERE.HLP#Zwei">Andere</a> <a href="?frage#Zwei">Frage</a>
<a href="#Zwei">Zur Zwei</a> <img src="http://example.com/pic.png"></p>
<h2 id="Zwei">Zwei</h2><p><a href="#Inhalt">Zurück</a></p>
</body></html>
)html";

// Every link of a hostile help file, clicked as the player would: only the in-file jumps do
// anything, and nothing is handed to the desktop to open.
TEST(HelpSafety, HostileLinksStartNothing)
{
    UrlRecorder recorder;
    struct Handlers {
        QStringList schemes = {"http", "https", "file", "mailto", "ftp", "javascript", "data"};
        explicit Handlers(UrlRecorder& r)
        {
            for (const QString& scheme : schemes)
                QDesktopServices::setUrlHandler(scheme, &r, "record");
        }
        ~Handlers()
        {
            for (const QString& scheme : schemes)
                QDesktopServices::unsetUrlHandler(scheme);
        }
    } handlers(recorder);

    ScratchFolder folder;
    writeBytes(folder.file("FALLE.HLP"), hostileHelp);
    THelpWindow help;
    help.SetHelpFile(QString::fromStdString(folder.file("FALLE.HLP")));
    ASSERT_TRUE(help.Contents());
    THelpBrowser& browser = *help.browser();

    // The anchors of the contents topic, with a position inside each.
    std::vector<std::pair<QString, int>> anchors;
    for (QTextBlock block = browser.document()->begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            if (f.charFormat().isAnchor() && !f.charFormat().anchorHref().isEmpty())
                anchors.emplace_back(f.charFormat().anchorHref(), f.position() + 1);
        }
    ASSERT_EQ(anchors.size(), 11u);

    for (const auto& [href, position] : anchors) {
        SCOPED_TRACE(href.toStdString());
        ASSERT_TRUE(help.browser()->showTopic(QStringLiteral("Inhalt")));
        QTextCursor inside(browser.document());
        inside.setPosition(position);
        QTest::mouseClick(browser.viewport(), Qt::LeftButton, {}, browser.cursorRect(inside).center());
        QApplication::processEvents();
        // A jump with a query and no path stays inside the file, so it may move.
        const bool jump = href == QStringLiteral("#Zwei") || href == QStringLiteral("?frage#Zwei");
        EXPECT_EQ(browser.currentTopic().toStdString(), jump ? "Zwei" : "Inhalt");
    }
    EXPECT_EQ(recorder.urls, QStringList());
    int windows = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        windows += w->isVisible();
    EXPECT_EQ(windows, 1);
}

} // namespace

#include "test_help_safety.moc"
