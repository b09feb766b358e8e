// The window and ticmate-cli give the same text for the same input.
#include "app/errorbox.h"
#include "app/form.h"
#include "window_test_helpers.h"

#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QPlainTextEdit>
#include <QProcess>
#include <QToolButton>

// Runs the same input through the window and the ticmate-cli binary and compares the texts, so
// every test here needs the CLI built at TICMATE_CLI.
class CliAgreementTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QApplication::setApplicationName("varnholt"); }
    void cleanup() { BoxCloser::closeLeftovers(); }

    void patterns_data();
    void patterns();
    void presets();
    void wave();
    void swatchesAndTheirError();

private:
    // The CLI's standard output, less its final line feed.
    static QString cli(const QStringList& arguments, const QByteArray& input = {},
                       QString* error = nullptr) {
        // Input is written and the channel closed before waiting, so a CLI that reads standard
        // input sees its end. No finish within 10 s aborts the whole test run.
        QProcess process;
        process.start(TICMATE_CLI, arguments);
        process.write(input);
        process.closeWriteChannel();
        if (!process.waitForFinished(10000))
            qFatal("ticmate-cli did not finish");
        if (error)
            *error = QString::fromUtf8(process.readAllStandardError()).trimmed();
        QString out = QString::fromUtf8(process.readAllStandardOutput());
        // Only one trailing LF is dropped, so a reply "a\nb\n" becomes "a\nb", which then splits
        // into exactly two lines.
        if (out.endsWith('\n'))
            out.chop(1);
        return out;
    }
};

void CliAgreementTest::patterns_data() {
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<int>("number");
    QTest::newRow("xm, pattern 5") << "openmpt-xm-64.txt" << 5;
    QTest::newRow("it, pattern 61") << "openmpt-it-8.txt" << 61;
}

void CliAgreementTest::patterns() {
    QFETCH(QString, fixture);
    QFETCH(int, number);
    QFile file(TICMATE_FIXTURES "/" + fixture);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray copy = file.readAll();

    TForm1 form;
    QApplication::clipboard()->setText(QString::fromUtf8(copy));
    for (const char* name : {"pastbtn", "parse", "convert"})
        Find<QPushButton>(form, name)->click();
    // Each up click steps the pattern label by one, so pattern 5 takes five clicks and matches the
    // number handed to --cart.
    for (int i = 0; i < number; ++i)
        Find<UpDown>(form, "UpDown1")->upButton()->click();
    Find<QPushButton>(form, "Button1")->click();

    const QString tracker = Find<QPlainTextEdit>(form, "destxt")->toPlainText();
    QVERIFY(tracker.size() > 2);
    QCOMPARE(cli({"pattern"}, copy), tracker);
    QCOMPARE(cli({"pattern", "--cart", QString::number(number)}, copy),
             Find<QPlainTextEdit>(form, "luatxt")->toPlainText());
}

void CliAgreementTest::presets() {
    TForm1 form;
    auto* combo = Find<QComboBox>(form, "ComboBox1");
    // Names come one per line, so the combo must list the same presets in the same order.
    const QStringList names = cli({"palette", "list"}).split('\n');
    QCOMPARE(names.size(), combo->count());
    for (int i = 0; i < combo->count(); ++i) {
        QCOMPARE(names.at(i), combo->itemText(i));
        combo->setCurrentIndex(i);
        // The activated signal is emitted by hand, as a user's pick would raise it; setting the
        // index alone is not treated as a pick.
        emit combo->activated(i);
        QCOMPARE(cli({"palette", "preset", names.at(i)}), Find<QLineEdit>(form, "paledit")->text());
    }
}

void CliAgreementTest::wave() {
    TForm1 form;
    // A fixed seed makes the window's draw repeatable, so the CLI given --seed 1234 must print the
    // same wave text and cart line, one per line.
    form.setSeedSource([] { return 1234; });
    form.Timer1Timer();
    QCOMPARE(cli({"wave", "--seed", "1234"}), Find<QLineEdit>(form, "rndedit")->text() + "\n" +
                                                  Find<QLineEdit>(form, "luaedit")->text());
    form.Button2Click();
    QCOMPARE(cli({"palette", "random", "--seed", "1234"}),
             Find<QLineEdit>(form, "paledit")->text());
}

void CliAgreementTest::swatchesAndTheirError() {
    TForm1 form;
    // 6 + 9 × 6 + 2 = 62 digits, not the 96 of a palette text; painting it is expected to raise
    // exactly one box.
    const QString text = "000000" + QString("C0FFEE").repeated(9) + "12";
    Find<QLineEdit>(form, "paledit")->setText(text);
    BoxCloser closer;
    RunGuarded(&form, [&] { form.PaintSwatches(); });
    QCOMPARE(closer.seen().size(), 1);

    QString error;
    // The CLI gets the same text and must list nine colours, one per line, matching swatches c1 to
    // c9, and its standard error must equal the box's text.
    const QStringList colours = cli({"palette", "swatches", text}, {}, &error).split('\n');
    QCOMPARE(colours.size(), 9);
    for (int k = 1; k <= 9; ++k)
        QCOMPARE(colours.at(k - 1),
                 Find<Swatch>(form, qPrintable(QString("c%1").arg(k)))->fill().name());
    QCOMPARE(error, closer.seen().front().text);
}

QTEST_MAIN(CliAgreementTest)
#include "tst_cli_agreement.moc"
