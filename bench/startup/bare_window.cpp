// The yardstick of the start-up benchmark: a Qt window of the game's size and nothing else.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.setFixedSize(480, 433);
    window.show();
    return app.exec();
}
