// Convert, the pattern number and "Convert To Lua", in the window.
#include "app/form.h"
#include "window_test_helpers.h"

#include <QClipboard>
#include <QFile>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QToolButton>

// Drives the Converter tab's controls by object name and checks the text fields after each step.
class ConverterTabTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QApplication::setApplicationName("varnholt"); }
    void init();
    // Each test gets a fresh window from init, deleted here only after any leftover boxes are
    // closed.
    void cleanup() {
        BoxCloser::closeLeftovers();
        delete form;
    }

    void wholeFlowFromPasteToCartLine();
    void convertEnablesAndNeitherClearUndoes();
    void convertLeavesTheSourceAlone();
    void upDownAtItsEnds();
    void labelsReplaceTheCartLine();
    void typedLabelNeverReachesTheCartLine();
    void convertToLuaAppendsEachTime();

private:
    void click(const char* name) { Find<QPushButton>(*form, name)->click(); }
    void up() { upDown->upButton()->click(); }
    void down() { upDown->downButton()->click(); }

    // Pointers into form, looked up anew in init; they dangle once cleanup deletes the form.
    TForm1* form = nullptr;
    QPlainTextEdit* srctxt = nullptr;
    QPlainTextEdit* destxt = nullptr;
    QPlainTextEdit* luatxt = nullptr;
    QLineEdit* edit1 = nullptr;
    UpDown* upDown = nullptr;
};

void ConverterTabTest::init() {
    form = new TForm1;
    srctxt = Find<QPlainTextEdit>(*form, "srctxt");
    destxt = Find<QPlainTextEdit>(*form, "destxt");
    luatxt = Find<QPlainTextEdit>(*form, "luatxt");
    edit1 = Find<QLineEdit>(*form, "Edit1");
    upDown = Find<UpDown>(*form, "UpDown1");
}

void ConverterTabTest::wholeFlowFromPasteToCartLine() {
    QFile fixture(TICMATE_FIXTURES "/openmpt-xm-64.txt");
    QVERIFY(fixture.open(QIODevice::ReadOnly));
    QApplication::clipboard()->setText(QString::fromUtf8(fixture.readAll()));
    click("pastbtn");
    click("parse");
    click("convert");
    const QString tracker = destxt->toPlainText();
    // 386 characters: two leading ones plus the 384 that become the cart line's digits.
    QCOMPARE(tracker.size(), 386);
    QVERIFY(tracker.startsWith("04"));
    QVERIFY(tracker.startsWith("044b0018000000"));

    for (int i = 0; i < 7; ++i)
        up();
    QCOMPARE(edit1->text(), QString("-- 007:"));
    QCOMPARE(luatxt->toPlainText(), QString("-- 007:"));
    // Button1 appends destxt, less its first two characters, to the label: 7 + 384 = 391
    // characters.
    click("Button1");
    QCOMPARE(luatxt->toPlainText(), "-- 007:" + tracker.mid(2));
    QCOMPARE(luatxt->toPlainText().size(), 7 + 384);
}

void ConverterTabTest::convertEnablesAndNeitherClearUndoes() {
    auto* button1 = Find<QPushButton>(*form, "Button1");
    click("convert");
    // An empty source still converts to "00", and what convert enables stays enabled after both
    // clears.
    QCOMPARE(destxt->toPlainText(), QString("00"));
    QVERIFY(button1->isEnabled());
    QVERIFY(luatxt->isEnabled());
    click("desclear");
    QVERIFY(destxt->toPlainText().isEmpty());
    click("srclear");
    QVERIFY(button1->isEnabled());
    QVERIFY(luatxt->isEnabled());
}

void ConverterTabTest::convertLeavesTheSourceAlone() {
    const QString source = "C-501...C40\n...........\nE-602...C20\nG-5.....A06\nA#310...v08\n";
    srctxt->setPlainText(source);
    click("convert");
    QCOMPARE(destxt->toPlainText(), QString("504b001800000088002ab80008e400a4"));
    // Convert only reads srctxt, and anything typed over destxt does not survive the next convert.
    QCOMPARE(srctxt->toPlainText(), source);
    destxt->setPlainText("typed over");
    click("convert"); // starts afresh
    QCOMPARE(destxt->toPlainText(), QString("504b001800000088002ab80008e400a4"));
}

void ConverterTabTest::upDownAtItsEnds() {
    QSignalSpy steps(upDown, &UpDown::clicked);
    down(); // at 0: nothing moves, nothing is raised
    QCOMPARE(steps.count(), 0);
    QCOMPARE(upDown->position(), 0);
    QCOMPARE(edit1->text(), QString("-- 000:"));

    up();
    down();
    QCOMPARE(luatxt->toPlainText(), QString("-- 000:")); // the way to label pattern 0
    // Both real steps raised clicked, in the order pressed, each carrying its arrow.
    QCOMPARE(steps.count(), 2);
    QCOMPARE(steps.at(0).at(0).value<UpDown::Arrow>(), UpDown::Arrow::Up);
    QCOMPARE(steps.at(1).at(0).value<UpDown::Arrow>(), UpDown::Arrow::Down);

    // Seventy ups stop at 61, raising one clicked per real step only: 2 + 61 = 63 in all.
    for (int i = 0; i < 70; ++i)
        up();
    QCOMPARE(upDown->position(), 61);
    QCOMPARE(steps.count(), 2 + 61);
    QCOMPARE(edit1->text(), QString("-- 061:"));

    upDown->setPosition(9); // writing the position raises nothing
    QCOMPARE(steps.count(), 63);
    QCOMPARE(edit1->text(), QString("-- 061:"));
    // The label follows the position only on the next arrow click: from 9, up shows 010 and down
    // then 009.
    up();
    QCOMPARE(edit1->text(), QString("-- 010:"));
    down();
    QCOMPARE(edit1->text(), QString("-- 009:"));
}

void ConverterTabTest::labelsReplaceTheCartLine() {
    srctxt->setPlainText("C-501...C40");
    click("convert");
    click("Button1");
    QCOMPARE(luatxt->toPlainText(), QString("4b0018")); // no label picked yet
    up();
    click("Button1");
    // With a label picked, Button1 writes the label and the digits; a further up replaces the
    // whole cart line with the new label alone.
    QCOMPARE(luatxt->toPlainText(), QString("-- 001:4b0018"));
    up();
    QCOMPARE(luatxt->toPlainText(), QString("-- 002:"));
}

void ConverterTabTest::typedLabelNeverReachesTheCartLine() {
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form));
    edit1->setFocus();
    edit1->selectAll();
    // Typed text replaces the label, and the next up rewrites both fields from the position alone.
    QTest::keyClicks(edit1, "my pattern");
    up();
    QCOMPARE(edit1->text(), QString("-- 001:"));
    QCOMPARE(luatxt->toPlainText(), QString("-- 001:"));
}

void ConverterTabTest::convertToLuaAppendsEachTime() {
    srctxt->setPlainText("C-501...C40\nE-602...C20");
    click("convert");
    for (int i = 0; i < 5; ++i)
        up();
    click("Button1");
    click("Button1");
    // Two clicks append the same 12 digits twice behind a single label.
    QCOMPARE(luatxt->toPlainText(), QString("-- 005:4b001888002a4b001888002a"));

    destxt->setPlainText("20"); // two characters or fewer add nothing
    click("Button1");
    QCOMPARE(luatxt->toPlainText(), QString("-- 005:4b001888002a4b001888002a"));
}

QTEST_MAIN(ConverterTabTest)
#include "tst_converter_tab.moc"
