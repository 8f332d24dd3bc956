// Stands in for the old help program: a window that shows one topic of a help file at a time.
#pragma once

#include <QString>
#include <QStringList>
#include <QTextBrowser>

#include <memory>
#include <vector>

// The browser the help topics are shown in. It follows links to topics of its own file
// only; it loads nothing from outside the file and never starts another program.
class THelpBrowser : public QTextBrowser {
    Q_OBJECT
public:
    struct Topic {
        QString id;
        QString html;
    };
    THelpBrowser(QString head, std::vector<Topic> topics);

    // Shows the topic with that id; false (and nothing changed) when there is none.
    bool showTopic(const QString& id);
    QString currentTopic() const { return m_current; }
    QStringList topicIds() const;

    QVariant loadResource(int type, const QUrl& name) override;

    // Back to the topic before the last jump by a link; false when there is none.
    bool back();

protected:
    // Esc and Ctrl+W close the window, Alt+Left and Backspace go back.
    void keyPressEvent(QKeyEvent* e) override;

private:
    void linkClicked(const QUrl& url);

    QString m_head;
    std::vector<Topic> m_topics;
    QString m_current;
    // The topics left by a link, the last one last.
    QStringList m_history;
};

// The help commands the main window gives: quit, choose the file, open it at its
// contents, jump to a topic.
//
// A help file is one HTML file in UTF-8. Every element with an id in an <h1> or <h2>
// heading begins a topic that runs to the next such heading; the first topic is the
// contents. Links of the form href="#id" move between topics.
class THelpWindow {
public:
    // host: the window the help is opened from; the help opens beside it, on its screen.
    explicit THelpWindow(QWidget* host = nullptr);
    ~THelpWindow();
    THelpWindow(const THelpWindow&) = delete;
    THelpWindow& operator=(const THelpWindow&) = delete;

    // Closes any help window the program has open.
    void Quit();
    void SetHelpFile(const QString& path);
    // Opens the file's window at its contents; false, with nothing opened, when the file
    // can't be read or holds no help text.
    bool Contents();
    // Shows the topic in the open window; nothing happens without one or without the topic.
    void JumpId(const QString& topic);

    // The open window, or null.
    THelpBrowser* browser() const;
    bool isOpen() const;

private:
    // Within the available area of the host's screen at any scale, beside the host where
    // there is room; a smaller window scrolls.
    void place(THelpBrowser& browser) const;

    QWidget* m_host = nullptr;
    QString m_path;
    std::unique_ptr<THelpBrowser> m_browser;
};
