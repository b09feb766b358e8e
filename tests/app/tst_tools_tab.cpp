// The wave generator, the palette swatches, "Generate" and the preset combo box, in the window.
#include "app/form.h"
#include "tools/palette.h"
#include "tools/presets.h"
#include "tools/wave.h"
#include "window_test_helpers.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTabWidget>

// Each test gets a fresh TForm1 from init() and loses it in cleanup(), with its widgets looked up
// once by object name.
class ToolsTabTest : public QObject {
    Q_OBJECT

private slots:
    // The application name is set before any form exists; the window tests check that error boxes
    // are titled with it.
    void initTestCase() { QApplication::setApplicationName("varnholt"); }
    void init();
    void cleanup() {
        // Leftover boxes are closed before the form is deleted, so none outlives its window.
        BoxCloser::closeLeftovers();
        delete form;
    }

    void tickWritesWaveAndLine();
    void startTwiceStopOnce();
    void stopBeforeStartDoesNothing();
    void secondStartKeepsThePeriod();
    void ticksReplaceTypedTextUntilStop();
    void realTicksArrive();
    void generatePaintsItsPalette();
    void everyPresetPaintsWithoutError();
    void presetColours();
    void selectionWithoutEntryReportsAndPaintsNothing();
    void typingCompletesAsAPick();
    void backspaceIsAnEditNotAPick();
    void fieldCheckLooksAtTheHighlightOnly();
    void typingIntoThePaletteRepaintsNothing();

private:
    // Reads the fill of swatch c<k>, for k from 0 to 15.
    QColor fill(int k) const {
        return Find<Swatch>(*form, qPrintable(QString("c%1").arg(k)))->fill();
    }
    QList<QColor> fills() const {
        QList<QColor> colours;
        for (int k = 0; k <= 15; ++k)
            colours << fill(k);
        return colours;
    }
    // The swatches c1..c15 agree with a palette text, and c0 stays black.
    void verifySwatchesShow(const QString& text) {
        const auto result = ticmate::SwatchColours(text.toStdString());
        QVERIFY(!result.failedText);
        QCOMPARE(fill(0), QColor(Qt::black));
        for (int k = 1; k <= 15; ++k) {
            // SwatchColours covers c1..c15 only, so swatch k reads entry k - 1.
            const ticmate::ColourValue value = result.colours[static_cast<std::size_t>(k - 1)];
            QCOMPARE(fill(k),
                     QColor(static_cast<int>(value & 0xff), static_cast<int>(value >> 8 & 0xff),
                            static_cast<int>(value >> 16)));
        }
    }
    // Keyboard tests need the window exposed and the tools tab (index 1) current, so the boxes can
    // take focus.
    void showToolsTab() {
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form));
        Find<QTabWidget>(*form, "PageControl1")->setCurrentIndex(1);
    }
    void pick(int index) {
        // setCurrentIndex alone does not emit activated, so the signal is emitted by hand to act
        // like a user's pick.
        combo->setCurrentIndex(index);
        emit combo->activated(index);
    }

    TForm1* form = nullptr;
    QLineEdit* rndedit = nullptr;
    QLineEdit* luaedit = nullptr;
    QLineEdit* paledit = nullptr;
    QComboBox* combo = nullptr;
    QTimer* timer = nullptr;
};

void ToolsTabTest::init() {
    form = new TForm1;
    // Seed 42 makes ticks and Generate repeatable, so results can be compared with WaveText(42)
    // and RandomPaletteText(42).
    form->setSeedSource([] { return 42; });
    rndedit = Find<QLineEdit>(*form, "rndedit");
    luaedit = Find<QLineEdit>(*form, "luaedit");
    paledit = Find<QLineEdit>(*form, "paledit");
    combo = Find<QComboBox>(*form, "ComboBox1");
    timer = Find<QTimer>(*form, "Timer1");
}

void ToolsTabTest::tickWritesWaveAndLine() {
    // Calls the tick handler directly, without running the timer.
    form->Timer1Timer();
    const QString wave = QString::fromStdString(ticmate::WaveText(42)).toLower();
    QCOMPARE(rndedit->text(), wave);
    QCOMPARE(luaedit->text(), "-- 000:" + wave);
    // 7 characters of "-- 000:" plus 32 wave digits gives 39.
    QCOMPARE(luaedit->text().size(), 39);
}

void ToolsTabTest::startTwiceStopOnce() {
    Find<QPushButton>(*form, "BitBtn1")->click();
    QVERIFY(timer->isActive());
    // A second Start leaves the timer running, and a single Stop is enough to halt it.
    Find<QPushButton>(*form, "BitBtn1")->click();
    Find<QPushButton>(*form, "rndbtn")->click();
    QVERIFY(!timer->isActive());
}

void ToolsTabTest::stopBeforeStartDoesNothing() {
    Find<QPushButton>(*form, "rndbtn")->click();
    QVERIFY(!timer->isActive());
    // Stopping a timer that never ran writes nothing to either box.
    QVERIFY(rndedit->text().isEmpty());
    QVERIFY(luaedit->text().isEmpty());
}

void ToolsTabTest::secondStartKeepsThePeriod() {
    Find<QPushButton>(*form, "BitBtn1")->click();
    // No events run during this wait, so no tick can reset the period; a restart would.
    QElapsedTimer elapsed;
    elapsed.start();
    while (elapsed.elapsed() < 25) {
    }
    Find<QPushButton>(*form, "BitBtn1")->click();
    // The interval is 40 ms (checked in the window test). After a 25 ms wait, about 15 ms remain
    // if the timer kept its period; a restart would leave about 40 ms, above the limit of 20.
    QVERIFY2(timer->remainingTime() <= 20, qPrintable(QString::number(timer->remainingTime())));
}

void ToolsTabTest::ticksReplaceTypedTextUntilStop() {
    showToolsTab();
    Find<QPushButton>(*form, "BitBtn1")->click();
    rndedit->setFocus();
    QTest::keyClicks(rndedit, "typed");
    // A tick overwrites whatever was typed with a full 32-digit wave.
    form->Timer1Timer();
    QCOMPARE(rndedit->text().size(), 32);
    QVERIFY(!rndedit->text().contains("typed"));

    Find<QPushButton>(*form, "rndbtn")->click();
    // The boxes are set after Stop, so any later tick would overwrite them.
    rndedit->setText("kept");
    luaedit->setText("kept too");
    QTest::qWait(120); // three periods: a running timer would have ticked
    QCOMPARE(rndedit->text(), QString("kept"));
    QCOMPARE(luaedit->text(), QString("kept too"));
}

void ToolsTabTest::realTicksArrive() {
    // ClockSeed replaces the fixed seed, so each real tick gets a new seed.
    form->setSeedSource(ticmate::ClockSeed);
    QSignalSpy ticks(timer, &QTimer::timeout);
    Find<QPushButton>(*form, "BitBtn1")->click();
    // Waits up to one second for the first real timeout, delivered through the event loop.
    QVERIFY(ticks.wait(1000));
    const QString first = rndedit->text();
    QCOMPARE(first.size(), 32);
    QVERIFY(QRegularExpression("^[0-9a-f]{32}$").match(first).hasMatch());
    QCOMPARE(luaedit->text(), "-- 000:" + first);
    QVERIFY(ticks.wait(1000));
    QVERIFY(rndedit->text() != first); // reseeded from a clock that moved on
}

void ToolsTabTest::generatePaintsItsPalette() {
    // Generate must replace this text and not append to it.
    paledit->setText("typed text");
    BoxCloser closer;
    Find<QPushButton>(*form, "Button2")->click();
    QVERIFY(closer.seen().isEmpty());
    const QString text = paledit->text();
    // 16 colours of 6 hex digits each is 96 characters, and the first colour is 000000.
    QCOMPARE(text.size(), 96);
    QVERIFY(text.startsWith("000000"));
    QVERIFY(QRegularExpression("^[0-9a-f]{96}$").match(text).hasMatch());
    QCOMPARE(text, QString::fromStdString(ticmate::RandomPaletteText(42)).toLower());
    verifySwatchesShow(text);

    // A different seed must give a different palette, which must still paint correctly.
    form->setSeedSource([] { return 43; });
    Find<QPushButton>(*form, "Button2")->click();
    QVERIFY(paledit->text() != text);
    verifySwatchesShow(paledit->text());
}

void ToolsTabTest::everyPresetPaintsWithoutError() {
    BoxCloser closer;
    // Covers all 23 entries of the combo box.
    for (int i = 0; i < 23; ++i) {
        pick(i);
        // Each preset's palette text is read as its first 96 characters.
        const QString expected =
            QString::fromUtf8(ticmate::kPresets[static_cast<std::size_t>(i)].paletteText.data(), 96)
                .toLower();
        QCOMPARE(paledit->text(), expected);
        QCOMPARE(combo->currentText(), combo->itemText(i));
        verifySwatchesShow(expected);
    }
    QVERIFY(closer.seen().isEmpty());
}

void ToolsTabTest::presetColours() {
    pick(0);
    QCOMPARE(fill(1), QColor(0x44, 0x24, 0x34));
    QCOMPARE(fill(15), QColor(0xde, 0xee, 0xd6));
    // Checked again after a preset has been picked.
    QCOMPARE(fill(0), QColor(Qt::black)); // group 0 says 140c1c
    pick(19);
    QCOMPARE(fill(2), QColor(0x3e, 0xb8, 0x49));
    QVERIFY(paledit->text().contains("3eb849"));
    pick(21);
    // Picking entry 21 must leave swatches c11 to c15 white.
    for (int k = 11; k <= 15; ++k)
        QCOMPARE(fill(k), QColor(Qt::white));
}

void ToolsTabTest::selectionWithoutEntryReportsAndPaintsNothing() {
    pick(0);
    const QList<QColor> before = fills();
    // Index -1 means no entry is selected, while the form still receives the selected signal.
    combo->setCurrentIndex(-1);
    BoxCloser closer;
    emit qobject_cast<PickComboBox*>(combo)->selected();
    // The palette box shows this text, and the swatches keep what preset 0 painted.
    QCOMPARE(paledit->text(), QString("no listed palette"));
    QCOMPARE(closer.seen().size(), 1);
    QCOMPARE(closer.seen().front().text,
             QString::fromUtf8("'$pa' n'est pas une valeur entière correcte."));
    QCOMPARE(fills(), before);
}

void ToolsTabTest::typingCompletesAsAPick() {
    showToolsTab();
    combo->lineEdit()->setFocus();
    combo->lineEdit()->selectAll();
    QTest::keyClick(combo->lineEdit(), Qt::Key_D);
    QCOMPARE(combo->currentText(), QString("DB16"));
    // Completion fills in the rest of the name and highlights the part the user did not type.
    QCOMPARE(combo->lineEdit()->selectedText(), QString("B16"));
    QCOMPARE(combo->currentIndex(), 0);
    // A completion counts as a pick: the preset's text and colours load at once. This text is
    // compared without lower-casing.
    QCOMPARE(paledit->text(), QString::fromUtf8(ticmate::kPresets[0].paletteText.data(), 96));
    QCOMPARE(fill(1), QColor(0x44, 0x24, 0x34));

    combo->lineEdit()->selectAll();
    // The characters are typed one at a time; case is ignored and the first match in list order
    // wins.
    QTest::keyClicks(combo->lineEdit(), "zx p"); // case ignored, first match in list order
    QCOMPARE(combo->currentText(), QString("ZX PULSAR"));
    // Index 15 is the first entry, in list order, that matches "zx p".
    QCOMPARE(combo->currentIndex(), 15);
}

void ToolsTabTest::backspaceIsAnEditNotAPick() {
    showToolsTab();
    combo->lineEdit()->setFocus();
    combo->lineEdit()->selectAll();
    QTest::keyClick(combo->lineEdit(), Qt::Key_C);
    QCOMPARE(combo->currentText(), QString("C-64"));
    paledit->setText("marker");
    // Backspace removes only the highlighted completion, and it is not a pick, so the marker
    // stays.
    QTest::keyClick(combo->lineEdit(), Qt::Key_Backspace); // removes the completed part
    QCOMPARE(combo->currentText(), QString("C"));
    QCOMPARE(paledit->text(), QString("marker"));
    QTest::keyClick(combo->lineEdit(), Qt::Key_Q); // "Cq" matches nothing
    QCOMPARE(combo->currentText(), QString("Cq"));
    QCOMPARE(paledit->text(), QString("marker"));
}

void ToolsTabTest::fieldCheckLooksAtTheHighlightOnly() {
    pick(3);
    const QList<QColor> before = fills();
    QLineEdit* field = combo->lineEdit();

    field->setText("xDB16x");
    // The highlight covers "DB16", without the x on each side; ComboBox1Change is expected to act
    // on that part only.
    field->setSelection(1, 4);
    form->ComboBox1Change();
    QCOMPARE(paledit->text(), QString("000111222"));
    // The swatches keep the colours that pick(3) painted.
    QCOMPARE(fills(), before);

    paledit->setText("unchanged");
    field->setText("db16");
    // A lower-case highlight and an upper-case name with no highlight must both leave the palette
    // box unchanged.
    field->selectAll();
    form->ComboBox1Change();
    field->setText("DB16");
    field->deselect();
    form->ComboBox1Change();
    QCOMPARE(paledit->text(), QString("unchanged"));
}

void ToolsTabTest::typingIntoThePaletteRepaintsNothing() {
    showToolsTab();
    const QList<QColor> before = fills();
    paledit->setFocus();
    QTest::keyClicks(paledit, QString::fromUtf8(ticmate::kPresets[1].paletteText.data(), 96));
    // The palette text is typed in full, all 96 characters, yet nothing is repainted.
    QCOMPARE(paledit->text().size(), 96);
    QCOMPARE(fills(), before);
}

QTEST_MAIN(ToolsTabTest)
#include "tst_tools_tab.moc"
