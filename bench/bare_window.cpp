// The floor of the start-up measure: a Qt Widgets program that shows one empty window, of the main window's
// size and title, and nothing else.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Pesavia"));
    window.resize(529, 319);
    window.show();
    return QApplication::exec();
}
