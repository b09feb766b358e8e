// Times Paste, Parse and Convert in the real window on pastes of growing size:
//   window_large_paste [MEGABYTES...]   (default 1 2 5 10)
// and how long the window then takes to answer an event.
#include "app/form.h"

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

#include <cstdio>

namespace {

QString Paste(int megabytes) {
    const QString row = "|C-501v64C40\r\n";
    QString text = "ModPlug Tracker  XM\r\n";
    const qsizetype rows = static_cast<qsizetype>(megabytes) * 1'000'000 / row.size();
    text.reserve(rows * row.size() + 32);
    for (qsizetype i = 0; i < rows; ++i)
        text += row;
    return text;
}

double Milliseconds(const std::function<void()>& step) {
    QElapsedTimer timer;
    timer.start();
    step();
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("varnholt");
    QList<int> sizes;
    for (int i = 1; i < argc; ++i)
        sizes << QString(argv[i]).toInt();
    if (sizes.isEmpty())
        sizes = {1, 2, 5, 10};

    for (const int megabytes : sizes) {
        TForm1 form;
        form.show();
        QApplication::processEvents();
        QApplication::clipboard()->setText(Paste(megabytes));
        const auto click = [&form](const char* name) {
            return Milliseconds([&] {
                form.findChild<QPushButton*>(name)->click();
                QApplication::processEvents(); // the repaint belongs to the step
            });
        };
        const double paste = click("pastbtn");
        const double parse = click("parse");
        const double convert = click("convert");
        // Responsive: a zero-length timer posted now runs within this many milliseconds.
        QElapsedTimer answer;
        answer.start();
        double answered = -1;
        QTimer::singleShot(0, [&] { answered = static_cast<double>(answer.nsecsElapsed()) / 1e6; });
        while (answered < 0)
            QApplication::processEvents();
        std::printf("%2d MB: paste %8.1f ms  parse %8.1f ms  convert %8.1f ms  (%.1f ms/MB in "
                    "all)  next event after %.2f ms  destxt %lld chars\n",
                    megabytes, paste, parse, convert, (paste + parse + convert) / megabytes,
                    answered,
                    static_cast<long long>(
                        form.findChild<QPlainTextEdit*>("destxt")->toPlainText().size()));
    }
    return 0;
}
