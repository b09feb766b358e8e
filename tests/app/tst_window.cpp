// The window as it first shows, its boxes, the clean-up flow and the error box.
#include "app/errorbox.h"
#include "app/form.h"
#include "window_test_helpers.h"

#include <QAccessible>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QFontDatabase>
#include <QGroupBox>
#include <QLabel>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QToolButton>

// Each test gets a fresh TForm1 that is deleted in cleanup(). Most tests check the window without
// showing it.
class WindowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QApplication::setApplicationName("varnholt"); }
    // A new form per test, so the enabled states and texts left by one test cannot reach the next.
    void init() { form = new TForm1; }
    void cleanup() {
        BoxCloser::closeLeftovers();
        delete form;
    }

    void firstShow();
    void everyControlHasItsName_data();
    void everyControlHasItsName();
    void layoutFontsAndColours();
    void tabKeyOrder();
    void lowerCaseBoxes_data();
    void lowerCaseBoxes();
    void otherBoxesKeepCase();
    void pasteAtTheCaretAndOverASelection();
    void pasteWithoutTextChangesNothing();
    void parseCleansAndDisablesItself();
    void parseLinesDoNotDependOnWrapping();
    void parseKeepsNonAscii();
    void clearEmptiesTheTabAndEnablesParse();
    void errorBoxText_data();
    void errorBoxText();
    void errorInAHandlerShowsTheBoxAndTheWindowWorksOn();

private:
    TForm1* form = nullptr;
};

void WindowTest::firstShow() {
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form));
    // Checks the start state of the converter tab, then of the tools tab.
    QCOMPARE(form->windowTitle(), QString("OPENMP Tracker Pattern To Tic-80 Tracker Pattern"));
    auto* tabs = Find<QTabWidget>(*form, "PageControl1");
    QCOMPARE(tabs->currentWidget(), Find<QWidget>(*form, "TabSheet1"));
    QCOMPARE(tabs->tabText(0), QString("Tic-80 Pattern Converter"));
    QCOMPARE(tabs->tabText(1), QString("Misc Tic-80 Tools"));
    QCOMPARE(Find<QLabel>(*form, "verstxt")->text(), QString("V 0.1.4"));
    for (const char* name : {"srctxt", "destxt", "luatxt"})
        QVERIFY2(Find<QPlainTextEdit>(*form, name)->toPlainText().isEmpty(), name);
    QCOMPARE(Find<QLineEdit>(*form, "Edit1")->text(), QString("-- 000:"));
    QCOMPARE(Find<UpDown>(*form, "UpDown1")->position(), 0);
    QVERIFY(!Find<QPushButton>(*form, "Button1")->isEnabled());
    QVERIFY(!Find<QPlainTextEdit>(*form, "luatxt")->isEnabled());
    QVERIFY(Find<QPushButton>(*form, "parse")->isEnabled());

    for (const char* name : {"rndedit", "luaedit", "paledit"})
        QVERIFY2(Find<QLineEdit>(*form, name)->text().isEmpty(), name);
    auto* combo = Find<QComboBox>(*form, "ComboBox1");
    QCOMPARE(combo->currentText(), QString("Select Palette"));
    QCOMPARE(combo->currentIndex(), -1);
    // The preset list has 23 entries, from DB16 at index 0 to index 22. The box shows placeholder
    // text and has no selection.
    QCOMPARE(combo->count(), 23);
    QCOMPARE(combo->itemText(0), QString("DB16"));
    QCOMPARE(combo->itemText(22), QString("8 BIT RAINBOW"));
    QCOMPARE(combo->maxVisibleItems(), 8);
    // c0 starts black and c1 to c15 start white, which later tests rely on to show that nothing
    // was painted.
    QCOMPARE(Find<Swatch>(*form, "c0")->fill(), QColor(Qt::black));
    for (int k = 1; k <= 15; ++k)
        QCOMPARE(Find<Swatch>(*form, qPrintable(QString("c%1").arg(k)))->fill(), QColor(Qt::white));
    auto* timer = Find<QTimer>(*form, "Timer1");
    QVERIFY(!timer->isActive());
    // A 40 ms period, which the tools-tab tests use for their timing.
    QCOMPARE(timer->interval(), 40);
    QVERIFY(Find<QPushButton>(*form, "rndcpybtn")->isHidden());
    QVERIFY(Find<QLabel>(*form, "Label2")->isHidden());

    QVERIFY(!form->windowIcon().availableSizes().isEmpty());
    // The icon must carry a 256 by 256 size among its sizes.
    QVERIFY(form->windowIcon().availableSizes().contains(QSize(256, 256)));

    // Fixed size, a close button and no minimise or maximise.
    QCOMPARE(form->minimumSize(), form->maximumSize());
    QVERIFY(form->windowFlags() & Qt::WindowCloseButtonHint);
    QVERIFY(!(form->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
}

void WindowTest::everyControlHasItsName_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("accessibleName");
    // Each control's object name paired with the accessible name it must expose.
    const std::pair<const char*, const char*> controls[] = {
        {"verstxt", "V 0.1.4"},
        {"title", "QUILLMERE "},
        {"pastbtn", "Paste"},
        {"srctxt", "Source pattern"},
        {"srclear", "Clear all"},
        {"parse", "Parse"},
        {"ttrackinfo", "Tic-80 Pattern Data"},
        {"destxt", "Tracker pattern text"},
        {"desclear", "Clear tracker pattern text"},
        {"convert", "Convert"},
        {"UpDown1", "Pattern number"},
        {"Edit1", "Pattern label"},
        {"luainfo", "Lua Cart Pattern Data"},
        {"luatxt", "Cart pattern line"},
        {"Button1", "Convert To Lua"},
        {"Label1", "Lua Wave"},
        {"rndedit", "Wave text"},
        {"luaedit", "Wave line"},
        {"BitBtn1", "Start"},
        {"rndbtn", "Stop"},
        {"rndcpybtn", "Copy"},
        {"paledit", "Palette text"},
        {"Button2", "Generate"},
        {"ComboBox1", "Preset palette"},
        {"c0", "Colour 0"},
        {"c15", "Colour 15"},
    };
    for (const auto& [name, accessible] : controls)
        QTest::newRow(name) << QString(name) << QString(accessible);
    // Containers are only checked by object name; an empty accessible name skips the accessibility
    // check.
    for (const char* container : {"Form1", "PageControl1", "TabSheet1", "TabSheet2", "GroupBox1",
                                  "GroupBox2", "GroupBox3", "Panel1", "Label2"})
        QTest::newRow(container) << QString(container) << QString();
}

void WindowTest::everyControlHasItsName() {
    QFETCH(QString, name);
    QFETCH(QString, accessibleName);
    // Form1 is the form itself, not a child, so findChild would not find it.
    QWidget* widget = name == "Form1" ? form : form->findChild<QWidget*>(name);
    QVERIFY2(widget, qPrintable(name));
    QCOMPARE(widget->objectName(), name);
    if (auto* combo = qobject_cast<QComboBox*>(widget)) {
        // On Linux Qt names a combo box by its text, so its field carries the name as well.
        QCOMPARE(combo->accessibleName(), accessibleName);
        widget = combo->lineEdit();
    }
    if (!accessibleName.isEmpty()) {
        // The name is read through the accessibility interface, as a screen reader would see it,
        // and not just from the widget property.
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
        QVERIFY(accessible);
        QCOMPARE(accessible->text(QAccessible::Name), accessibleName);
    }
}

void WindowTest::layoutFontsAndColours() {
    // 120 ppi design pixels at 96/120.
    QCOMPARE(form->size(), QSize(923, 619));
    QCOMPARE(Find<QWidget>(*form, "srctxt")->geometry(), QRect(6, 58, 149, 487));
    QCOMPARE(Find<QWidget>(*form, "destxt")->geometry(), QRect(173, 90, 711, 129));
    // Neighbouring swatches share one column of outline.
    for (int k = 0; k < 15; ++k) {
        const QRect left = Find<QWidget>(*form, qPrintable(QString("c%1").arg(k)))->geometry();
        const QRect right = Find<QWidget>(*form, qPrintable(QString("c%1").arg(k + 1)))->geometry();
        // QRect::right() is left + width - 1, so equality means each swatch overlaps its neighbour
        // by one pixel.
        QCOMPARE(left.right(), right.left());
    }
    const auto font = [this](const char* name) { return Find<QWidget>(*form, name)->font(); };
    QCOMPARE(form->font().pointSize(), 8);
    QVERIFY(!form->font().bold());
    QCOMPARE(font("pastbtn").pointSize(), 8);
    QVERIFY(font("pastbtn").bold());
    QCOMPARE(font("srctxt").pointSize(), 10);
    QVERIFY(font("srctxt").bold());
    QCOMPARE(font("title").pointSize(), 19);
    QCOMPARE(font("paledit").pointSize(), 10);
    QVERIFY(!font("paledit").bold());
    // MS Sans Serif where installed, else the closest installed family.
    const QStringList families = font("srctxt").families();
    QVERIFY(!families.isEmpty());
    // The font family must be the first choice when it is installed, and the named fallback
    // otherwise.
    QCOMPARE(families.front(), QFontDatabase::hasFamily("MS Sans Serif")
                                   ? QString("MS Sans Serif")
                                   : QString("Liberation Sans"));

    const auto background = [this](const char* name) {
        QWidget* widget = Find<QWidget>(*form, name);
        // A widget that does not fill its own background yields an invalid QColor, so it counts as
        // showing its parent.
        return widget->autoFillBackground() ? widget->palette().color(QPalette::Window) : QColor();
    };
    QCOMPARE(background("title"), QColor(166, 202, 240));
    QCOMPARE(background("luainfo"), QColor(166, 202, 240));
    QCOMPARE(background("GroupBox2"), QColor(160, 160, 164));
    QCOMPARE(background("GroupBox3"), QColor(160, 160, 164));
    // The colour itself is not fixed here, only that GroupBox1 paints its own background.
    QVERIFY(background("GroupBox1").isValid());
    QVERIFY(!background("Label1").isValid()); // shows its parent's background
}

void WindowTest::tabKeyOrder() {
    const QStringList expected = {"desclear", "srctxt", "destxt",  "srclear", "parse",
                                  "Button1",  "luatxt", "pastbtn", "Edit1",   "UpDown1"};
    QStringList chain;
    QWidget* widget = Find<QWidget>(*form, "desclear");
    // Walks at most 200 steps of the focus chain and records each expected name the first time it
    // appears, so a loop that never reaches every name still ends.
    for (int i = 0; i < 200 && chain.size() < expected.size();
         ++i, widget = widget->nextInFocusChain())
        if (expected.contains(widget->objectName()) && !chain.contains(widget->objectName()))
            chain << widget->objectName();
    QCOMPARE(chain, expected);
    // Convert is reached by clicking only, which keeps it out of the tab order.
    QCOMPARE(Find<QWidget>(*form, "convert")->focusPolicy(), Qt::ClickFocus);
}

void WindowTest::lowerCaseBoxes_data() {
    QTest::addColumn<QString>("name");
    for (const char* name : {"rndedit", "luaedit", "paledit"})
        QTest::newRow(name) << QString(name);
}

void WindowTest::lowerCaseBoxes() {
    QFETCH(QString, name);
    auto* box = Find<QLineEdit>(*form, qPrintable(name));
    // Even text set from code is lower-cased, including non-ASCII letters such as É.
    box->setText("ABC Déf");
    QCOMPARE(box->text(), QString("abc déf"));

    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form));
    Find<QTabWidget>(*form, "PageControl1")->setCurrentIndex(1);
    box->clear();
    box->setFocus();
    QTest::keyClicks(box, "AbC");
    QCOMPARE(box->text(), QString("abc"));
    // Lower-casing while typing keeps the caret at the end, after the 3 characters.
    QCOMPARE(box->cursorPosition(), 3);
    QApplication::clipboard()->setText("XyZ");
    box->paste();
    // Pasted text is lower-cased too and goes in at the caret.
    QCOMPARE(box->text(), QString("abcxyz"));
}

void WindowTest::otherBoxesKeepCase() {
    Find<QLineEdit>(*form, "Edit1")->setText("AbC");
    // Boxes outside the tools tab keep their case.
    QCOMPARE(Find<QLineEdit>(*form, "Edit1")->text(), QString("AbC"));
    Find<QPlainTextEdit>(*form, "srctxt")->setPlainText("C-5\r\nAbC");
    // The CRLF pair is read back as a single newline.
    QCOMPARE(Find<QPlainTextEdit>(*form, "srctxt")->toPlainText(), QString("C-5\nAbC"));
}

void WindowTest::pasteAtTheCaretAndOverASelection() {
    auto* srctxt = Find<QPlainTextEdit>(*form, "srctxt");
    srctxt->setPlainText("hello world");
    QTextCursor cursor = srctxt->textCursor();
    cursor.setPosition(5);
    srctxt->setTextCursor(cursor);
    QApplication::clipboard()->setText("XX");
    Find<QPushButton>(*form, "pastbtn")->click();
    // The caret sits at 5, after "hello", so "XX" goes in there.
    QCOMPARE(srctxt->toPlainText(), QString("helloXX world"));

    cursor.setPosition(0);
    cursor.setPosition(5, QTextCursor::KeepAnchor);
    srctxt->setTextCursor(cursor);
    Find<QPushButton>(*form, "pastbtn")->click();
    // Positions 0 to 5 of "helloXX world" select "hello", which the paste replaces: "XX" + "XX
    // world" gives "XXXX world".
    QCOMPARE(srctxt->toPlainText(), QString("XXXX world"));
}

void WindowTest::pasteWithoutTextChangesNothing() {
    auto* srctxt = Find<QPlainTextEdit>(*form, "srctxt");
    srctxt->setPlainText("keep");
    auto* data = new QMimeData;
    // The clipboard holds only image data, with no text.
    data->setData("image/png", QByteArray("\x89PNG", 4));
    QApplication::clipboard()->setMimeData(data);
    Find<QPushButton>(*form, "pastbtn")->click();
    QCOMPARE(srctxt->toPlainText(), QString("keep"));
}

void WindowTest::parseCleansAndDisablesItself() {
    QFile fixture(TICMATE_FIXTURES "/openmpt-xm-64.txt");
    QVERIFY(fixture.open(QIODevice::ReadOnly));
    QApplication::clipboard()->setText(QString::fromUtf8(fixture.readAll()));
    auto* srctxt = Find<QPlainTextEdit>(*form, "srctxt");
    auto* parse = Find<QPushButton>(*form, "parse");
    Find<QPushButton>(*form, "pastbtn")->click();
    parse->click();
    // Parse keeps one row per line.
    const QStringList lines = srctxt->toPlainText().split('\n');
    QCOMPARE(lines.size(), 65); // 64 rows and the empty line after the final break
    QCOMPARE(lines.front(), QString("C-501v64C40"));
    // The second row is all dots.
    QCOMPARE(lines.at(1), QString("..........."));
    QVERIFY(lines.back().isEmpty());
    QVERIFY(!parse->isEnabled());

    parse->click(); // disabled: nothing happens
    QCOMPARE(srctxt->toPlainText().split('\n').size(), 65);
}

void WindowTest::parseLinesDoNotDependOnWrapping() {
    // A row far wider than the box wraps on screen but stays one line.
    const QString row = QString("C-501v64C40").repeated(40);
    auto* srctxt = Find<QPlainTextEdit>(*form, "srctxt");
    // The header line is dropped and each row's leading '|' is stripped. The CRLF breaks become
    // single newlines in the result.
    srctxt->setPlainText("header\r\n|" + row + "\r\n|D-501......");
    Find<QPushButton>(*form, "parse")->click();
    QCOMPARE(srctxt->toPlainText(), row + "\nD-501......");
}

void WindowTest::parseKeepsNonAscii() {
    auto* srctxt = Find<QPlainTextEdit>(*form, "srctxt");
    srctxt->setPlainText(QString::fromUtf8("header\n| a\u00a0b é ♫ |"));
    Find<QPushButton>(*form, "parse")->click();
    // toRawText is used because toPlainText would turn the non-breaking space into a plain space.
    // The test expects the spaces and '|' removed and the non-ASCII characters kept.
    QCOMPARE(srctxt->document()->toRawText(), QString::fromUtf8("a\u00a0bé♫"));
}

void WindowTest::clearEmptiesTheTabAndEnablesParse() {
    auto* srctxt = Find<QPlainTextEdit>(*form, "srctxt");
    auto* destxt = Find<QPlainTextEdit>(*form, "destxt");
    auto* luatxt = Find<QPlainTextEdit>(*form, "luatxt");
    srctxt->setPlainText("x\ny");
    destxt->setPlainText("50");
    luatxt->setPlainText("-- 005:");
    Find<QLineEdit>(*form, "Edit1")->setText("-- 005:");
    // Parse disables itself, so this click sets up the state that Clear must undo.
    Find<QPushButton>(*form, "parse")->click();
    Find<QPushButton>(*form, "srclear")->click();
    QVERIFY(srctxt->toPlainText().isEmpty());
    QVERIFY(destxt->toPlainText().isEmpty());
    QVERIFY(luatxt->toPlainText().isEmpty());
    QVERIFY(Find<QPushButton>(*form, "parse")->isEnabled());
    // Clear leaves the pattern label alone, but disables Convert To Lua again.
    QCOMPARE(Find<QLineEdit>(*form, "Edit1")->text(), QString("-- 005:"));
    QVERIFY(!Find<QPushButton>(*form, "Button1")->isEnabled());
}

void WindowTest::errorBoxText_data() {
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");
    QTest::newRow("letter") << "abc"
                            << "abc.";
    QTest::newRow("full stop") << "abc."
                               << "abc.";
    QTest::newRow("below full stop") << "abc!"
                                     << "abc!";
    QTest::newRow("hyphen") << "abc-"
                            << "abc-";
    QTest::newRow("slash") << "abc/"
                           << "abc/.";
    QTest::newRow("non-ascii") << QString::fromUtf8("entière") << QString::fromUtf8("entière.");
    QTest::newRow("empty") << ""
                           << "";
}

void WindowTest::errorBoxText() {
    QFETCH(QString, message);
    QFETCH(QString, shown);
    QCOMPARE(ErrorBoxText(message), shown);
}

void WindowTest::errorInAHandlerShowsTheBoxAndTheWindowWorksOn() {
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form));
    auto* paledit = Find<QLineEdit>(*form, "paledit");
    // 6 + 14 * 6 + 4 = 94 characters.
    const QString ninetyFour = QString("000000") + QString("123456").repeated(14) + "abcd";
    BoxCloser closer;
    // The palette box holds 94 characters: c1..c14 paint, then the empty blue pair fails.
    RunGuarded(form, [&] {
        paledit->setText(ninetyFour);
        form->PaintSwatches();
    });
    QCOMPARE(closer.seen().size(), 1);
    const BoxCloser::Seen box = closer.seen().front();
    QCOMPARE(box.title, QString("varnholt"));
    QCOMPARE(box.text, QString::fromUtf8("'$' n'est pas une valeur entière correcte."));
    QCOMPARE(box.icon, QMessageBox::Critical);
    // The box has exactly one button.
    QCOMPARE(box.buttons, 1);
    QCOMPARE(paledit->text(), ninetyFour); // what the handler wrote stays
    // The 14th group, 123456, is read as red 0x12, green 0x34 and blue 0x56.
    QCOMPARE(Find<Swatch>(*form, "c14")->fill(), QColor(0x12, 0x34, 0x56));
    // c15 keeps its start white, so painting stopped at the failing group.
    QCOMPARE(Find<Swatch>(*form, "c15")->fill(), QColor(Qt::white));

    // The window works on.
    Find<QPushButton>(*form, "convert")->click();
    QCOMPARE(Find<QPlainTextEdit>(*form, "destxt")->toPlainText(), QString("00"));
    // Convert produces output after the earlier error, and no second box appears.
    QCOMPARE(closer.seen().size(), 1);
}

QTEST_MAIN(WindowTest)
#include "tst_window.moc"
