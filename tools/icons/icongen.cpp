// Writes the program icon at the desktop's sizes: scaled by whole pixels with no smoothing,
// centred on a transparent square where the size is no whole multiple of the picture.
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// The picture stands on a plain background meant to blend with a grey window; on a desktop
// it would show as a box. The background is the lower-left pixel's colour wherever it
// reaches the edge, so the same colour inside the picture stays.
QImage withClearBackground(QImage icon)
{
    const QRgb key = icon.pixel(0, icon.height() - 1);
    std::vector<QPoint> todo;
    for (int x = 0; x < icon.width(); ++x)
        todo.insert(todo.end(), {QPoint(x, 0), QPoint(x, icon.height() - 1)});
    for (int y = 0; y < icon.height(); ++y)
        todo.insert(todo.end(), {QPoint(0, y), QPoint(icon.width() - 1, y)});
    while (!todo.empty()) {
        const QPoint p = todo.back();
        todo.pop_back();
        if (!icon.rect().contains(p) || icon.pixel(p) != key)
            continue;
        icon.setPixel(p, qRgba(0, 0, 0, 0));
        todo.insert(todo.end(), {p + QPoint(1, 0), p - QPoint(1, 0), p + QPoint(0, 1), p - QPoint(0, 1)});
    }
    return icon;
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s icon.bmp output-folder\n", argv[0]);
        return 2;
    }
    const QImage picture = QImage(QString::fromLocal8Bit(argv[1])).convertToFormat(QImage::Format_ARGB32);
    if (picture.isNull()) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 1;
    }
    const QImage icon = withClearBackground(picture);
    for (int size : {32, 48, 64, 128, 256}) {
        const int factor = std::max(1, size / std::max(icon.width(), icon.height()));
        const QImage scaled = icon.scaled(icon.size() * factor, Qt::IgnoreAspectRatio, Qt::FastTransformation);
        QImage out(size, size, QImage::Format_ARGB32);
        out.fill(Qt::transparent);
        QPainter p(&out);
        p.drawImage((size - scaled.width()) / 2, (size - scaled.height()) / 2, scaled);
        p.end();
        const QString dir = QString::fromLocal8Bit(argv[2]) + QStringLiteral("/%1").arg(size);
        QDir().mkpath(dir);
        if (!out.save(dir + QStringLiteral("/morbix.png"))) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(dir));
            return 1;
        }
    }
    return 0;
}
