// Saves a picture of each tab of the real window: screenshot DIR [--demo FIXTURE [MODULE]]
// With --demo the window is first used as a person would (a pattern converted, a preset
// picked, one wave drawn, a module opened as if dropped), so the pictures show the tool at work.
#include "app/form.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("varnholt");
    const QStringList args = QApplication::arguments();
    if (args.size() < 2) {
        qCritical("usage: screenshot DIR [--demo] [FIXTURE]");
        return 2;
    }
    const QDir dir(args.at(1));
    const bool demo = args.contains("--demo");

    TForm1 form;
    form.show();
    if (!QTest::qWaitForWindowExposed(&form))
        return 1;
    auto* tabs = form.findChild<QTabWidget*>("PageControl1");
    if (demo && args.size() > 3) {
        QFile fixture(args.at(3));
        if (!fixture.open(QIODevice::ReadOnly))
            return 1;
        QApplication::clipboard()->setText(QString::fromUtf8(fixture.readAll()));
        for (const char* name : {"pastbtn", "parse", "convert"})
            form.findChild<QPushButton*>(name)->click();
        form.Button1Click();
    }
    QTest::qWait(100);
    if (!form.grab().save(dir.filePath("converter-tab.png")))
        return 1;
    tabs->setCurrentIndex(1);
    if (demo) {
        auto* combo = form.findChild<QComboBox*>("ComboBox1");
        combo->setCurrentIndex(0);
        emit combo->activated(0);
        form.Timer1Timer();
    }
    QTest::qWait(100);
    if (!form.grab().save(dir.filePath("tools-tab.png")))
        return 1;
    QTemporaryDir carts;
    if (demo && args.size() > 4) {
        form.openSong(args.at(4));
        // As a user saves the song as a cart: the tab then says where it went.
        form.setFileDialog([&](TForm1::FileChoice) { return carts.filePath("demo.tic"); });
        form.savecartClick();
    } else
        tabs->setCurrentIndex(2);
    QTest::qWait(100);
    return form.grab().save(dir.filePath("song-tab.png")) ? 0 : 1;
}
