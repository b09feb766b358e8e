// The real X11 clipboard: another process (xclip) owns it, and what the window copies out
// reaches another process. Runs under xvfb-run on the xcb platform.
#include "app/form.h"
#include "converter/cleanup.h"
#include "converter/rows.h"
#include "window_test_helpers.h"

#include <QClipboard>
#include <QFile>
#include <QPlainTextEdit>
#include <QProcess>
#include <QSignalSpy>
#include <QTabWidget>

class X11ClipboardTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void pasteFromXclipAndCopyBackOut();
    void aFileGivenAtStartOpensInTheSongTab();

private:
    QByteArray copy;
};

void X11ClipboardTest::initTestCase() {
    QApplication::setApplicationName("varnholt");
    QCOMPARE(QGuiApplication::platformName(), QString("xcb"));
    QFile fixture(TICMATE_FIXTURES "/openmpt-xm-64.txt");
    QVERIFY(fixture.open(QIODevice::ReadOnly));
    copy = fixture.readAll();
    QVERIFY(copy.contains("\r\n"));
}

void X11ClipboardTest::pasteFromXclipAndCopyBackOut() {
    // xclip takes the clipboard and keeps serving it from the background.
    QProcess owner;
    owner.start("xclip", {"-selection", "clipboard", "-i"});
    QVERIFY(owner.waitForStarted());
    owner.write(copy);
    owner.closeWriteChannel();
    QVERIFY(owner.waitForFinished(5000));
    QTRY_COMPARE(QApplication::clipboard()->text(), QString::fromUtf8(copy));

    TForm1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    auto* srctxt = Find<QPlainTextEdit>(form, "srctxt");
    auto* destxt = Find<QPlainTextEdit>(form, "destxt");
    Find<QPushButton>(form, "pastbtn")->click();
    QCOMPARE(srctxt->toPlainText(), QString::fromUtf8(copy).replace("\r\n", "\n"));
    Find<QPushButton>(form, "parse")->click();
    Find<QPushButton>(form, "convert")->click();
    const std::string expected = ticmate::ConvertPattern(ticmate::CleanPattern(copy.toStdString()));
    QCOMPARE(expected.size(), std::size_t{386});
    QCOMPARE(destxt->toPlainText(), QString::fromStdString(expected));

    // Copied out of the box as a person would, then read by another process. The event loop
    // must run meanwhile: the window answers xclip's request for the text.
    destxt->setFocus();
    destxt->selectAll();
    destxt->copy();
    QProcess reader;
    QSignalSpy finished(&reader, &QProcess::finished);
    reader.start("xclip", {"-selection", "clipboard", "-o"});
    QVERIFY(finished.wait(5000));
    QCOMPARE(reader.exitCode(), 0);
    QCOMPARE(QString::fromUtf8(reader.readAllStandardOutput()), QString::fromStdString(expected));
}

// As main() starts the window for "ticmate FILE", on a real X server.
void X11ClipboardTest::aFileGivenAtStartOpensInTheSongTab() {
    TForm1 form;
    form.show();
    form.openArguments({"ticmate", TICMATE_FIXTURES "/demo-4.xm"});
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    auto* tabs = Find<QTabWidget>(form, "PageControl1");
    QTRY_COMPARE(tabs->currentWidget()->objectName(), QString("TabSheet3"));
    QVERIFY(Find<QPlainTextEdit>(form, "cartmusic")->toPlainText().startsWith("-- <PATTERNS>"));
    QVERIFY(Find<QPlainTextEdit>(form, "cartmusic")->isVisible());

    TForm1 plain;
    plain.show();
    plain.openArguments({"ticmate"});
    QVERIFY(QTest::qWaitForWindowExposed(&plain));
    QTest::qWait(50);
    QCOMPARE(Find<QTabWidget>(plain, "PageControl1")->currentWidget()->objectName(),
             QString("TabSheet1"));
}

QTEST_MAIN(X11ClipboardTest)
#include "tst_x11_clipboard.moc"
