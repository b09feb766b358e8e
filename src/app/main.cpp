/*
 * Starts the Qt application, shows the main window, then passes it the command line so a given
 * module opens.
 */
#include "app/form.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("varnholt");
    QApplication::setDesktopFileName("io.github.ticmate.ticmate"); // the task bar's icon and name
    TForm1 Form1;
    Form1.show();
    Form1.openArguments(QApplication::arguments());
    return QApplication::exec();
}
