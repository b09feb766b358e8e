#include "app/errorbox.h"
#include "app/form.h"

#include <QApplication>
#include <QTimer>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("varnholt");
    QApplication::setDesktopFileName("io.github.ticmate.ticmate"); // the task bar's icon and name
    TForm1 Form1;
    Form1.show();
    // "ticmate FILE" (a file manager's "Open With") opens the song once the window shows, so a
    // file that is no module gets its error box over the window.
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() > 1)
        QTimer::singleShot(0, &Form1, [&Form1, file = arguments.at(1)] {
            RunGuarded(&Form1, [&Form1, &file] { Form1.openSong(file); });
        });
    return QApplication::exec();
}
