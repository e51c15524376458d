// The floors of the start-up measure: a Qt Widgets program that shows one empty window of the main
// window's size and title and nothing else; with --text, the same window with one line of text, which
// makes Qt load the system's fonts as any window with text does.
#include <QApplication>
#include <QLabel>
#include <QWidget>

#include <cstring>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Pesavia"));
    window.resize(529, 319);
    if (argc > 1 && std::strcmp(argv[1], "--text") == 0)
        (new QLabel(QStringLiteral("Appareil"), &window))->move(12, 12);
    window.show();
    return QApplication::exec();
}
