// The baselines for start-up and memory: the least a Qt Widgets program does to show one empty
// window of ticmate's size; with --label it also draws one line of text, which costs the font
// set-up that any window with text pays.
#include <QApplication>
#include <QLabel>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle("bare Qt window");
    window.setFixedSize(923, 619);
    if (QApplication::arguments().contains("--label"))
        new QLabel("Tic-80 Pattern Converter", &window);
    window.show();
    return QApplication::exec();
}
