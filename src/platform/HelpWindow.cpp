// Stands in for the old help program: a window that shows one topic of a help file at a time.
#include "platform/HelpWindow.h"

#include "platform/AccessibleWidgets.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QKeyEvent>
#include <QFileInfo>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextLayout>

#include <algorithm>

namespace {

// Help files are a few kilobytes; anything this large is not one of ours.
const qint64 maxHelpFileSize = 4 * 1024 * 1024;

// Returns what lies between the first match of open and the next close after it. If close is
// missing, the rest of the text is taken, so an unfinished file can still be shown; found tells
// only whether open matched.
QString between(const QString& text, const QRegularExpression& open, const QString& close, bool& found)
{
    const QRegularExpressionMatch m = open.match(text);
    found = m.hasMatch();
    if (!found)
        return QString();
    const qsizetype start = m.capturedEnd();
    qsizetype end = text.indexOf(close, start, Qt::CaseInsensitive);
    if (end < 0)
        end = text.size();
    return text.mid(start, end - start);
}

// The head is kept as raw HTML for use with each topic, while the title is plain text.
struct ParsedHelp {
    QString head;
    QString title;
    std::vector<THelpBrowser::Topic> topics;
};

// Fails only when there is no body text to show; head and title may be filled in by then, so out
// is of use only on true.
bool parseHelp(const QString& text, ParsedHelp& out)
{
    bool found = false;
    out.head = between(text, QRegularExpression(QStringLiteral("<head\\b[^>]*>"),
                                                QRegularExpression::CaseInsensitiveOption),
                       QStringLiteral("</head>"), found);
    out.title = between(out.head, QRegularExpression(QStringLiteral("<title\\b[^>]*>"),
                                                     QRegularExpression::CaseInsensitiveOption),
                        QStringLiteral("</title>"), found);
    // Going through an HTML fragment resolves entities and drops tags: "Rules &amp; hints" becomes
    // "Rules & hints".
    out.title = QTextDocumentFragment::fromHtml(out.title).toPlainText().trimmed();
    QString body = between(text, QRegularExpression(QStringLiteral("<body\\b[^>]*>"),
                                                    QRegularExpression::CaseInsensitiveOption),
                           QStringLiteral("</body>"), found);
    // A file without a body tag is taken whole as the body.
    if (!found)
        body = text;
    if (body.trimmed().isEmpty())
        return false;

    // Matches an h1 or h2 start tag with a quoted id and captures the id in its own case. A
    // heading without an id starts no topic and stays inside the one before it.
    static const QRegularExpression heading(
        QStringLiteral("<h[12]\\b[^>]*\\bid\\s*=\\s*[\"']([^\"']+)[\"']"),
        QRegularExpression::CaseInsensitiveOption);
    std::vector<std::pair<qsizetype, QString>> starts;
    for (auto it = heading.globalMatch(body); it.hasNext();) {
        const auto m = it.next();
        starts.emplace_back(m.capturedStart(), m.captured(1));
    }
    // A body without such headings becomes a single topic, so it can still be shown.
    if (starts.empty()) {
        out.topics.push_back({QString(), body});
        return true;
    }
    for (size_t i = 0; i < starts.size(); ++i) {
        // Whatever stands before the first heading belongs to the contents topic.
        const qsizetype from = i == 0 ? 0 : starts[i].first;
        // Each topic runs up to the next heading, the last one to the end. Headings at 40 and 300
        // in a body of 900 characters give the topics 0 to 300 and 300 to 900.
        const qsizetype to = i + 1 < starts.size() ? starts[i + 1].first : body.size();
        out.topics.push_back({starts[i].second, body.mid(from, to - from)});
    }
    return true;
}

// A help window is a document to a screen reader, named by its title, whose text it reads
// line by line as the cursor moves.
class THelpAccessible : public TPlainTextAccessible {
public:
    explicit THelpAccessible(THelpBrowser* browser) : TPlainTextAccessible(browser, QAccessible::Document) {}

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return browser()->windowTitle();
        return QAccessibleWidget::text(t);
    }
    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.readOnly = true;
        s.multiLine = true;
        s.focusable = true;
        return s;
    }

    // QAccessibleTextInterface: the topic's text and the browser's cursor.
    void selection(int, int* start, int* end) const override
    {
        // Without a selection both ends are the cursor's position, an empty range.
        const QTextCursor c = browser()->textCursor();
        *start = c.selectionStart();
        *end = c.selectionEnd();
    }
    int selectionCount() const override { return browser()->textCursor().hasSelection() ? 1 : 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return browser()->textCursor().position(); }
    void setCursorPosition(int position) override
    {
        // textCursor() returns a copy, so the move counts only once setTextCursor hands it back.
        // The clamp allows characterCount() itself, the position behind the last character. Moving
        // without keeping the anchor also drops a selection.
        QTextCursor c = browser()->textCursor();
        c.setPosition(std::clamp(position, 0, characterCount()));
        browser()->setTextCursor(c);
    }
    QString text(int start, int end) const override { return plain().mid(start, end - start); }
    int characterCount() const override { return int(plain().size()); }
    QRect characterRect(int offset) const override
    {
        // A cursor of its own on the document, so that asking for a rectangle doesn't move the
        // reader's place.
        QTextCursor c(browser()->document());
        c.setPosition(std::clamp(offset, 0, characterCount()));
        // This is the caret's rectangle at the offset, in viewport coordinates, which is why the
        // viewport and not the browser maps it to the screen.
        const QRect r = browser()->cursorRect(c);
        return {browser()->viewport()->mapToGlobal(r.topLeft()), r.size()};
    }
    int offsetAtPoint(const QPoint& point) const override
    {
        return browser()->cursorForPosition(browser()->viewport()->mapFromGlobal(point)).position();
    }
    void scrollToSubstring(int start, int) override { setCursorPosition(start); }
    // A line is a line as the window shows it, with the line break that ends its paragraph.
    QString textAtOffset(int offset, QAccessible::TextBoundaryType type, int* start, int* end) const override
    {
        if (type != QAccessible::LineBoundary)
            return QAccessibleTextInterface::textAtOffset(offset, type, start, end);
        const QTextBlock block = browser()->document()->findBlock(std::clamp(offset, 0, characterCount()));
        const QTextLayout* layout = block.layout();
        // The layout counts from the start of its block. For a block at 100 with lines of 40 and
        // 25 characters, offset 150 becomes 50 and falls in the second line: start 140, end 165,
        // and 166 with the paragraph's break.
        const QTextLine line = layout ? layout->lineForTextPosition(offset - block.position()) : QTextLine();
        if (!line.isValid()) {
            *start = *end = offset;
            return {};
        }
        *start = block.position() + line.textStart();
        *end = *start + line.textLength();
        // Only the last line of a paragraph takes the break, and only if another block follows, as
        // the text has no break behind its last paragraph.
        if (line.lineNumber() == layout->lineCount() - 1 && block.next().isValid())
            ++*end;
        return text(*start, *end);
    }

private:
    THelpBrowser* browser() const { return static_cast<THelpBrowser*>(widget()); }
    // One character for each position of the document: a paragraph's end is a line break.
    QString plain() const { return browser()->document()->toPlainText(); }
};

// The class name is ignored, since the cast recognises the browser and classes derived from it.
// Null leaves any other object to the other factories and to Qt.
QAccessibleInterface* helpFactory(const QString&, QObject* object)
{
    if (auto* browser = qobject_cast<THelpBrowser*>(object))
        return new THelpAccessible(browser);
    return nullptr;
}

} // namespace

void installHelpAccessibility()
{
    // A local static is initialised once, so the factory is installed a single time though both
    // the window and the browser call this.
    static const bool installed = [] {
        QAccessible::installFactory(helpFactory);
        return true;
    }();
    (void)installed;
}

// ---- THelpBrowser ----

THelpBrowser::THelpBrowser(QString head, std::vector<Topic> topics)
    : m_head(std::move(head)), m_topics(std::move(topics))
{
    // An open help window doesn't keep the application running once its other windows are closed.
    setAttribute(Qt::WA_QuitOnClose, false);
    // The browser follows no link by itself; it only emits anchorClicked, and linkClicked decides.
    setOpenLinks(false);
    setOpenExternalLinks(false);
    resize(560, 600);
    document()->setDocumentMargin(12);
    connect(this, &QTextBrowser::anchorClicked, this, &THelpBrowser::linkClicked);
    installHelpAccessibility();
    // With a screen reader on, the arrows move a cursor through the text, so that it reads
    // the line they reach; without one they scroll, as they always did.
    if (QAccessible::isActive())
        setTextInteractionFlags(textInteractionFlags() | Qt::TextSelectableByKeyboard);
    // Uses the member, because the parameter has been moved from.
    if (!m_topics.empty())
        showTopic(m_topics.front().id);
}

QStringList THelpBrowser::topicIds() const
{
    QStringList ids;
    for (const Topic& t : m_topics)
        ids << t.id;
    return ids;
}

// Ids are compared exactly, case included, and the first of two equal ones wins. An unknown id
// returns false and leaves the page as it was. The history is the caller's business.
bool THelpBrowser::showTopic(const QString& id)
{
    for (const Topic& t : m_topics) {
        if (t.id != id)
            continue;
        m_current = id;
        // Each topic is set as a document of its own with the file's whole head, so that styles
        // defined there apply to every topic.
        setHtml(QStringLiteral("<html><head>") + m_head + QStringLiteral("</head><body>") + t.html
                + QStringLiteral("</body></html>"));
        verticalScrollBar()->setValue(0);
        return true;
    }
    return false;
}

void THelpBrowser::linkClicked(const QUrl& url)
{
    // Only a jump inside the file: no other scheme, host or path, so a help text can't
    // open a web page, another file or a program.
    if (url.scheme().isEmpty() && url.host().isEmpty() && url.path().isEmpty() && url.hasFragment()) {
        // Kept before showTopic overwrites m_current. Only a change of topic is recorded: a link
        // to an unknown topic or to the one on show adds nothing to go back to.
        const QString from = m_current;
        if (showTopic(url.fragment()) && from != m_current)
            m_history << from;
    }
}

// The entry is taken off before it is shown and showTopic records nothing, so there is no way
// forward again. Returns false once the history is empty.
bool THelpBrowser::back()
{
    while (!m_history.isEmpty())
        if (showTopic(m_history.takeLast()))
            return true;
    return false;
}

void THelpBrowser::keyPressEvent(QKeyEvent* e)
{
    // Keys on the number pad carry a modifier of their own, which would make the exact comparisons
    // below fail.
    const Qt::KeyboardModifiers mods = e->modifiers() & ~Qt::KeypadModifier;
    if ((e->key() == Qt::Key_Escape && mods == Qt::NoModifier) || (e->key() == Qt::Key_W && mods == Qt::ControlModifier)) {
        close();
        return;
    }
    // Handled before the base class, whose own history follows sources and knows nothing of topics
    // set as HTML. The key is used up even when there is nothing to go back to.
    if ((e->key() == Qt::Key_Left && mods == Qt::AltModifier) || (e->key() == Qt::Key_Backspace && mods == Qt::NoModifier)
        || e->key() == Qt::Key_Back) {
        back();
        return;
    }
    QTextBrowser::keyPressEvent(e);
}

QVariant THelpBrowser::loadResource(int, const QUrl&)
{
    // Pictures, style sheets and frames would come from outside the file: refuse them all.
    return QVariant();
}

// ---- THelpWindow ----

THelpWindow::THelpWindow(QWidget* host) : m_host(host)
{
    installHelpAccessibility();
}
THelpWindow::~THelpWindow() = default;

// Destroys the browser with its history; the path stays, so Contents() can open the file again.
void THelpWindow::Quit()
{
    m_browser.reset();
}

// Only remembers the path. The file is read in Contents(), and a browser already open keeps what
// it shows.
void THelpWindow::SetHelpFile(const QString& path)
{
    m_path = path;
}

// Reads the file afresh on each call. Every failure returns before m_browser is replaced, so a
// help window already open stays as it was.
bool THelpWindow::Contents()
{
    const QFileInfo info(m_path);
    if (m_path.isEmpty() || !info.isFile() || info.size() > maxHelpFileSize)
        return false;
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    // readAll gives back what it got even when reading breaks off, so the error is checked before
    // the text is used.
    if (file.error() != QFileDevice::NoError)
        return false;
    ParsedHelp help;
    if (!parseHelp(QString::fromUtf8(bytes), help))
        return false;

    // The old browser goes only after the new one is built, and its history with it. The new one
    // starts at the first topic.
    m_browser = std::make_unique<THelpBrowser>(help.head, std::move(help.topics));
    m_browser->setWindowTitle(help.title.isEmpty() ? info.fileName() : help.title);
    // Placed before it is shown, so that it doesn't appear elsewhere first and then jump.
    place(*m_browser);
    m_browser->show();
    m_browser->activateWindow();
    return true;
}

void THelpWindow::place(THelpBrowser& browser) const
{
    const bool hosted = m_host && m_host->isVisible();
    // Null when the host's centre lies on no screen; the primary screen then serves, and without
    // any screen the browser keeps its size and place.
    const QScreen* screen = hosted ? QGuiApplication::screenAt(m_host->frameGeometry().center()) : nullptr;
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    // The frame is not known before the first showing: the host's stands in for it.
    const QSize frame = hosted ? m_host->frameGeometry().size() - m_host->size() : QSize(0, 0);
    // Leaves room for the frame: in an area of 1280 x 560 with a frame of 10 x 40, a browser of
    // 560 x 600 becomes 560 x 520.
    browser.resize(browser.size().boundedTo(area.size() - frame));
    const QSize outer = browser.size() + frame;
    QPoint at = hosted ? QPoint(m_host->frameGeometry().right() + 1, m_host->frameGeometry().top())
                       : area.topLeft() + QPoint(area.width() - outer.width(), area.height() - outer.height()) / 2;
    // Pulled back inside the screen, over the host if need be. With an area from 0 to 1919, a host
    // ending at 1599 and an outer width of 570, x goes from 1600 to 1350. The outer max lets the
    // left edge win.
    at.setX(std::max(area.left(), std::min(at.x(), area.right() + 1 - outer.width())));
    at.setY(std::max(area.top(), std::min(at.y(), area.bottom() + 1 - outer.height())));
    browser.move(at);
}

// Does nothing until Contents() has made a browser. The jump isn't recorded, so back() doesn't
// return to the topic left here.
void THelpWindow::JumpId(const QString& topic)
{
    if (m_browser)
        m_browser->showTopic(topic);
}

// Still owned by this window: the pointer is null before the first successful Contents() and after
// Quit(), and one kept from earlier dangles after either call replaces or destroys the browser.
THelpBrowser* THelpWindow::browser() const
{
    return m_browser.get();
}

// Closing only hides the browser, so one can exist without being open.
bool THelpWindow::isOpen() const
{
    return m_browser && m_browser->isVisible();
}
