// Runs a placing on a real screen and grabs the whole screen halfway through, while no event
// is processed, so a script can check that the frames reach the screen.
// Usage: animation_probe <output folder>. Writes screen.png (the grab), frame.png (what the
// paint box held then), final.png, and prints the paint box's screen position.
#include "BenchBoard.h"

#include "platform/TickCounter.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>

#include <cstdio>
#include <cstdlib>
#include <functional>

namespace {

// The real counter, with a look at the world at one chosen wait.
class ProbeTicks final : public TTickSource {
public:
    std::function<void(int)> onSleep;
    uint32_t GetTickCount() override { return systemTicks().GetTickCount(); }
    void sleepFor(uint32_t ms) override
    {
        if (onSleep)
            onSleep(m_sleeps++);
        systemTicks().sleepFor(ms);
    }

private:
    int m_sleeps = 0;
};

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: animation_probe <output folder>\n");
        return 2;
    }
    const QString out = QFile::decodeName(argv[1]);

    QWidget window; // outlives the board, whose paint box it holds
    BenchBoard board;
    board.box.setParent(&window);
    window.setFixedSize(board.box.size());
    window.show();
    window.raise();
    window.activateWindow();
    // Let the window manager place and map the window before the animation starts.
    QElapsedTimer settle;
    settle.start();
    while (settle.elapsed() < 1000)
        QApplication::processEvents(QEventLoop::AllEvents, 50);

    TSeededRandom random(1);
    const TDissolveOrder order = BuildDissolveOrder(random);
    ProbeTicks ticks;
    TCellAnimations animations(board.drawing, order, ticks);
    board.session.Board(4, 4) = 2;
    board.drawing.DrawCell(4, 4);
    board.session.Board(4, 4) = 7;

    const QPoint at = board.box.mapToGlobal(QPoint(0, 0));
    bool grabbed = false;
    ticks.onSleep = [&](int wait) {
        if (wait != 4)
            return;
        board.box.surface().save(out + "/frame.png");
        const QByteArray command = "import -window root " + QFile::encodeName(out) + "/screen.png";
        grabbed = std::system(command.constData()) == 0;
    };
    animations.AnimatePlace(4, 4);
    board.box.surface().save(out + "/final.png");
    std::printf("%d %d\n", at.x(), at.y());
    return grabbed ? 0 : 1;
}
