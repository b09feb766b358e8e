// The "Song Import" tab: a song opened, pasted or dropped, its choices, and what it writes,
// checked against ticmate-cli for the same song and choices.
#include "app/form.h"
#include "window_test_helpers.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDropEvent>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QProcess>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QUrl>

// Drives the Song Import tab through real clicks and checks each result byte for byte against
// ticmate-cli run on the same fixture with matching options.
class SongTabTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QApplication::setApplicationName("varnholt"); }
    void cleanup() { BoxCloser::closeLeftovers(); }

    void theWindowStartsAsBefore();
    void openingAModuleFillsTheTab();
    void pastingAnOrdersCopyFillsTheTab();
    void choicesGiveWhatTheCommandLineGives_data();
    void choicesGiveWhatTheCommandLineGives();
    void copyMusicPutsTheSectionsOnTheClipboard();
    void saveCartWritesWhatTheCommandLineWrites();
    void writeIntoCartChangesTheCartAsTheCommandLineDoes();
    void aFileThatIsNoModuleKeepsTheTab();
    void aModuleDroppedOnTheWindowOpensInTheTab();

private:
    // Returns standard output as raw bytes, final line feed kept, for byte comparison with
    // cartmusic. A non-zero exit or 20 s without finishing aborts the run, printing the CLI's
    // error text.
    static QByteArray cli(const QStringList& arguments) {
        QProcess process;
        process.start(TICMATE_CLI, arguments);
        process.closeWriteChannel();
        if (!process.waitForFinished(20000) || process.exitCode() != 0)
            qFatal("ticmate-cli failed: %s", process.readAllStandardError().constData());
        return process.readAllStandardOutput();
    }
    static QString fixture(const char* name) { return QString(TICMATE_FIXTURES) + "/" + name; }
    // A file that will not open reads as empty, so two missing files would compare equal; callers
    // that need content check for it.
    static QByteArray read(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // The stub returns path for whatever the dialog is asked for, then the open button's handler
    // runs as if the user had chosen that file.
    static void open(TForm1& form, const QString& path) {
        form.setFileDialog([path](TForm1::FileChoice) { return path; });
        form.openbtnClick();
    }
};

void SongTabTest::theWindowStartsAsBefore() {
    TForm1 form;
    auto* tabs = Find<QTabWidget>(form, "PageControl1");
    QCOMPARE(tabs->count(), 3);
    QCOMPARE(tabs->tabText(2), QString("Song Import"));
    QCOMPARE(tabs->currentWidget()->objectName(), QString("TabSheet1"));
    // Nothing of the third tab is made before it is first shown.
    QVERIFY(Find<QWidget>(form, "TabSheet3")->findChildren<QWidget*>().isEmpty());
    // Showing the third tab builds it; every listed control must then carry an accessible name,
    // and QVERIFY2 reports which one lacks it.
    tabs->setCurrentIndex(2);
    for (const char* name : {"openbtn", "songpaste", "channel1", "channel4", "tracknum", "sustain",
                             "cartmusic", "notcarried", "copymusic", "savecart", "writeinto"})
        QVERIFY2(!Find<QWidget>(form, name)->accessibleName().isEmpty(), name);
    QCOMPARE(Find<QWidget>(form, "openbtn")->accessibleName(), QString("Open module"));
    QCOMPARE(Find<QWidget>(form, "songpaste")->accessibleName(), QString("Paste OpenMPT copy"));
    QCOMPARE(Find<QWidget>(form, "channel3")->accessibleName(), QString("TIC-80 channel 3"));
}

void SongTabTest::openingAModuleFillsTheTab() {
    TForm1 form;
    BoxCloser boxes;
    open(form, fixture("demo-4.xm"));
    // A readable module raises no box and switches the window to the third tab.
    QVERIFY(boxes.seen().isEmpty());
    QCOMPARE(Find<QTabWidget>(form, "PageControl1")->currentWidget()->objectName(),
             QString("TabSheet3"));
    QCOMPARE(Find<QLabel>(form, "songformat")->text(), QString("Format: XM module"));
    QCOMPARE(Find<QLabel>(form, "songtitle")->text(), QString("Title: ticmate demo"));
    QCOMPARE(Find<QLabel>(form, "songchannels")->text(), QString("Channels: 4"));
    QCOMPARE(Find<QLabel>(form, "songorders")->text(), QString("Orders: 4 (4 to play)"));
    QCOMPARE(Find<QLabel>(form, "songtiming")->text(), QString("Speed 6, tempo 125"));
    auto* first = Find<QComboBox>(form, "channel1");
    QCOMPARE(first->count(), 5); // none, then the module's four
    QCOMPARE(first->itemText(0), QString("none"));
    QVERIFY(first->currentText().startsWith("1 ("));
    QVERIFY(Find<QComboBox>(form, "channel4")->currentText().startsWith("4 ("));
    // The speed box stays disabled for a module; a pasted copy enables it.
    QVERIFY(!Find<QSpinBox>(form, "songspeed")->isEnabled());
    QCOMPARE(Find<QPlainTextEdit>(form, "cartmusic")->toPlainText().toUtf8(),
             cli({"song", fixture("demo-4.xm")}));
    auto* list = Find<QListWidget>(form, "notcarried");
    // At least one entry is expected; checking showplaces changes its text from the first order to
    // a list of order and row.
    QVERIFY(list->count() >= 1);
    QVERIFY(list->item(0)->text().contains("(first at order 0"));
    Find<QCheckBox>(form, "showplaces")->setChecked(true);
    QVERIFY(list->item(0)->text().contains(": order 0, row "));
}

void SongTabTest::pastingAnOrdersCopyFillsTheTab() {
    TForm1 form;
    Find<QTabWidget>(form, "PageControl1")->setCurrentIndex(2);
    QGuiApplication::clipboard()->setText(
        QString::fromUtf8(read(fixture("openmpt-it-orders.txt"))));
    Find<QPushButton>(form, "songpaste")->click();
    QCOMPARE(Find<QLabel>(form, "songformat")->text(), QString("Format: IT copy from OpenMPT"));
    // The copy lists five orders of which two play, and its third TIC-80 channel defaults to none.
    QCOMPARE(Find<QLabel>(form, "songorders")->text(), QString("Orders: 5 (2 to play)"));
    QVERIFY(Find<QSpinBox>(form, "songspeed")->isEnabled());
    QCOMPARE(Find<QComboBox>(form, "channel3")->currentText(), QString("none"));
    QCOMPARE(Find<QPlainTextEdit>(form, "cartmusic")->toPlainText().toUtf8(),
             cli({"song", fixture("openmpt-it-orders.txt")}));
}

void SongTabTest::choicesGiveWhatTheCommandLineGives_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("value");
    QTest::addColumn<QStringList>("options");
    // Each row sets one control to a value and gives the CLI options meant to produce the same
    // music: combo index 0 is none, written "-" in --channels, and index 4 is the module's fourth
    // channel.
    QTest::newRow("channel 1 none") << "demo-4.xm"
                                    << "channel1" << 0 << QStringList{"--channels", "-,2,3,4"};
    QTest::newRow("channel 2 plays 4") << "demo-4.xm"
                                       << "channel2" << 4 << QStringList{"--channels", "1,4,3,4"};
    QTest::newRow("track 3") << "demo-4.xm"
                             << "tracknum" << 3 << QStringList{"--track", "3"};
    QTest::newRow("sustain") << "demo-4.xm"
                             << "sustain" << 1 << QStringList{"--sustain"};
    QTest::newRow("a copy's speed")
        << "openmpt-it-orders.txt"
        << "songspeed" << 3 << QStringList{"--speed", "3", "--tempo", "125"};
}

void SongTabTest::choicesGiveWhatTheCommandLineGives() {
    QFETCH(QString, file);
    QFETCH(QString, control);
    QFETCH(int, value);
    QFETCH(QStringList, options);
    TForm1 form;
    open(form, fixture(file.toUtf8().constData()));
    QWidget* widget = Find<QWidget>(form, control.toUtf8().constData());
    // The control's type decides how value is applied; a widget of none of these three types is
    // left as it was, and the comparison then checks the defaults.
    if (auto* pick = qobject_cast<QComboBox*>(widget))
        pick->setCurrentIndex(value);
    else if (auto* box = qobject_cast<QSpinBox*>(widget))
        box->setValue(value);
    else if (auto* check = qobject_cast<QCheckBox*>(widget))
        check->setChecked(value != 0);
    QCOMPARE(Find<QPlainTextEdit>(form, "cartmusic")->toPlainText().toUtf8(),
             cli(QStringList{"song", fixture(file.toUtf8().constData())} + options));
}

void SongTabTest::copyMusicPutsTheSectionsOnTheClipboard() {
    TForm1 form;
    open(form, fixture("demo-4.it"));
    // Clearing first means a stale clipboard from an earlier test cannot pass the comparison.
    QGuiApplication::clipboard()->clear();
    Find<QPushButton>(form, "copymusic")->click();
    QCOMPARE(QGuiApplication::clipboard()->text().toUtf8(), cli({"song", fixture("demo-4.it")}));
}

void SongTabTest::saveCartWritesWhatTheCommandLineWrites() {
    QTemporaryDir dir;
    // A fresh window per extension, and the same extension goes to both window and CLI, so each
    // output format is compared.
    for (const char* extension : {"tic", "lua"}) {
        TForm1 form;
        open(form, fixture("demo-4.xm"));
        const QString mine = dir.filePath(QString("window.") + extension);
        const QString theirs = dir.filePath(QString("cli.") + extension);
        // Only the SaveCart request gets a path; any other file dialog this click opens gets an
        // empty name.
        form.setFileDialog([&](TForm1::FileChoice choice) {
            return choice == TForm1::FileChoice::SaveCart ? mine : QString();
        });
        BoxCloser boxes;
        Find<QPushButton>(form, "savecart")->click();
        QVERIFY(boxes.seen().isEmpty());
        cli({"song", fixture("demo-4.xm"), "--cart", theirs});
        QCOMPARE(read(mine), read(theirs));
        // Guards against both files being missing, which read turns into two equal empty arrays.
        QVERIFY(!read(mine).isEmpty());
        QCOMPARE(Find<QLabel>(form, "songstatus")->text(), "Saved " + mine);
    }
}

void SongTabTest::writeIntoCartChangesTheCartAsTheCommandLineDoes() {
    QTemporaryDir dir;
    // A small cart with CR LF line ends and a sprite section, written identically to both paths so
    // window and CLI start from the same bytes.
    const QByteArray game =
        "-- title: game\r\nfunction TIC() cls(1) end\r\n\r\n-- <SPRITES>\r\n"
        "-- 001:1111111111111111111111111111111111111111111111111111111111111111"
        "\r\n-- </SPRITES>\r\n";
    const QString mine = dir.filePath("window.lua"), theirs = dir.filePath("cli.lua");
    for (const QString& path : {mine, theirs}) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(game);
    }
    TForm1 form;
    open(form, fixture("demo-4.xm"));
    // The tab's track 2 pairs with --track 2 below, and the CartToWriteInto request with --into.
    Find<QSpinBox>(form, "tracknum")->setValue(2);
    form.setFileDialog([&](TForm1::FileChoice choice) {
        return choice == TForm1::FileChoice::CartToWriteInto ? mine : QString();
    });
    Find<QPushButton>(form, "writeinto")->click();
    cli({"song", fixture("demo-4.xm"), "--track", "2", "--into", theirs});
    QCOMPARE(read(mine), read(theirs));
    // Writing into a cart keeps its old bytes beside it under the .bak name.
    QCOMPARE(read(mine + ".bak"), game);
    const QString status = Find<QLabel>(form, "songstatus")->text();
    // The status names the track, the cart and the pattern lines used, starting at 000, then ends
    // with where the old cart went.
    QVERIFY2(status.startsWith("wrote track 2 into " + mine + ": pattern lines 000-012"),
             qPrintable(status));
    QVERIFY(status.endsWith("the cart as it was is " + mine + ".bak"));
}

void SongTabTest::aFileThatIsNoModuleKeepsTheTab() {
    QTemporaryDir dir;
    const QString junk = dir.filePath("junk.xm");
    QFile file(junk);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Plain text saved under .xm, so the extension alone cannot make it a module.
    file.write("not a module at all");
    file.close();
    TForm1 form;
    open(form, fixture("demo-4.xm"));
    const QString before = Find<QPlainTextEdit>(form, "cartmusic")->toPlainText();
    BoxCloser boxes;
    form.setFileDialog([&](TForm1::FileChoice) { return junk; });
    Find<QPushButton>(form, "openbtn")->click();
    // QTRY_COMPARE waits, since the box may come after the click returns; its text starts with the
    // path and its title is the application name set in initTestCase.
    QTRY_COMPARE(boxes.seen().size(), 1);
    QVERIFY(boxes.seen()[0].text.startsWith(junk + ": not a module libopenmpt can read"));
    QCOMPARE(boxes.seen()[0].title, QString("varnholt"));
    // A failed open leaves the previously opened song's music and title in place.
    QCOMPARE(Find<QPlainTextEdit>(form, "cartmusic")->toPlainText(), before);
    QCOMPARE(Find<QLabel>(form, "songtitle")->text(), QString("Title: ticmate demo"));
}

void SongTabTest::aModuleDroppedOnTheWindowOpensInTheTab() {
    TForm1 form;
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(fixture("demo-4.it"))});
    // The enter event must be accepted before the drop is sent; the dragged file's URL is what the
    // window is offered.
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&form, &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&form, &drop);
    // Dropping opens the module as the open button does: the third tab shows and its music matches
    // the CLI's.
    QCOMPARE(Find<QTabWidget>(form, "PageControl1")->currentWidget()->objectName(),
             QString("TabSheet3"));
    QCOMPARE(Find<QPlainTextEdit>(form, "cartmusic")->toPlainText().toUtf8(),
             cli({"song", fixture("demo-4.it")}));
}

QTEST_MAIN(SongTabTest)
#include "tst_song_tab.moc"
