// Measures each cell animation: CPU used over wall time, and wall time over its waits.
#include "BenchBoard.h"

#include "platform/TickCounter.h"

#include <QApplication>

#include <chrono>
#include <cstdio>
#include <functional>
#include <sys/resource.h>

namespace {

// Plays three animations on one cell of a shown board and prints the average cost of a run. main
// builds the board and the animations on the system's tick source, then hands measure one closure
// per animation; measure times the runs with a steady clock and with the process's user and system
// time. The closures share one board, so each resets cell (4, 4) before it animates.
double cpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) { return double(t.tv_sec) + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// waits is the pause time of one run in seconds: 5.2 s over 10 place runs gives 5.2 / 10 / 0.5 =
// 1.04, or 4 % beyond the waiting.
void measure(const char* name, int runs, double waits, const std::function<void()>& run)
{
    double cpu = 0, wall = 0;
    for (int i = 0; i < runs; ++i) {
        const double cpuBefore = cpuSeconds();
        const auto wallBefore = std::chrono::steady_clock::now();
        run();
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - wallBefore).count();
        cpu += cpuSeconds() - cpuBefore;
    }
    std::printf("%-8s runs %2d  wall %7.1f ms  cpu %6.2f ms  cpu/wall %5.2f %%  wall/waits %.3f\n",
                name, runs, 1000 * wall / runs, 1000 * cpu / runs, 100 * cpu / wall,
                wall / runs / waits);
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    BenchBoard board;
    board.box.show();
    QApplication::processEvents();

    TSeededRandom random(1);
    const TDissolveOrder order = BuildDissolveOrder(random);
    TCellAnimations animations(board.drawing, order, systemTicks());
    const int runs = argc > 1 ? std::atoi(argv[1]) : 10;
    std::printf("platform %s, %d runs each\n", qPrintable(QApplication::platformName()), runs);

    // DrawCell paints the old code, then the new one is set without a redraw, which leaves the
    // change to the animation. This set-up lies inside the timed closure and counts towards the
    // run.
    measure("place", runs, 0.5, [&] {
        board.session.Board(4, 4) = 2;
        board.drawing.DrawCell(4, 4);
        board.session.Board(4, 4) = 7;
        animations.AnimatePlace(4, 4);
    });
    measure("dissolve", runs, 0.2, [&] {
        board.session.Board(4, 4) = 2;
        board.drawing.DrawCell(4, 4);
        board.session.Board(4, 4) = 0;
        animations.AnimateDissolve(4, 4);
    });
    measure("revert", runs, 0.5, [&] {
        board.session.Board(4, 4) = 7;
        board.drawing.DrawCell(4, 4);
        board.session.Board(4, 4) = 1;
        animations.AnimateRevert(4, 4);
    });
    return 0;
}
