// Measures how long the board area takes to reach a device at a desktop scale: the whole area
// (an exposure, a new game) and one cell (an animation frame).
// Usage: bench_paint <scale> [repaints]
#include "BenchBoard.h"

#include <QApplication>
#include <QImage>

#include <chrono>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench_paint <scale> [repaints]\n");
        return 2;
    }
    const double scale = std::atof(argv[1]);
    const int repaints = argc > 2 ? std::atoi(argv[2]) : 200;
    BenchBoard board;
    QImage device(QSize(qRound(480 * scale), qRound(400 * scale)), QImage::Format_RGB32);
    device.setDevicePixelRatio(scale);

    const auto measure = [&](const char* name, const QRect& rect) {
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < repaints; ++i)
            board.box.render(&device, rect.topLeft(), QRegion(rect));
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        std::printf("scale %.2f  %-5s %4d repaints  %7.3f ms each\n", scale, name, repaints, ms / repaints);
    };
    measure("board", QRect(0, 0, 480, 400));
    measure("cell", QRect(196, 196, 40, 40));
    return 0;
}
