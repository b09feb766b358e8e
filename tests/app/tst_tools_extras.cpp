// The tools tab beside its generators: the wave view, palette files dropped and saved, and
// swatches that copy their colour.
#include "app/form.h"
#include "app/widgets.h"
#include "tools/palette_files.h"
#include "tools/presets.h"
#include "window_test_helpers.h"

#include <QClipboard>
#include <QDropEvent>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QTemporaryDir>
#include <QUrl>

#include <fstream>

// Each test builds its own TForm1 and drives the tools tab through real widgets: typed keys, sent
// drag-and-drop events, a triggered menu action and mouse clicks.
class ToolsExtrasTest : public QObject {
    Q_OBJECT
private slots:
    // Closes any message box a test left open, so a failing test cannot block the next one.
    void cleanup() { BoxCloser::closeLeftovers(); }

    void waveViewDrawsTheWaveText_data();
    void waveViewDrawsTheWaveText();
    void waveViewFollowsTheGenerator();
    void droppedPaletteFilesLoad_data();
    void droppedPaletteFilesLoad();
    void droppedTextLoads();
    void aBadPaletteFileShowsTheErrorAndChangesNothing();
    void savePaletteAsWritesTheFormatOfTheExtension_data();
    void savePaletteAsWritesTheFormatOfTheExtension();
    void savePaletteAsRefusesOtherNames();
    void aSwatchClickCopiesItsColour();
};

namespace {

// The level each column's line is drawn at, read off the picture: the row of the line's colour
// in the middle of each column, 15 at the top.
QList<int> DrawnLevels(WaveView* view) {
    // The image is the widget as painted, so these checks test the drawing and not just the stored
    // levels.
    const QImage image = view->grab().toImage();
    // This must be the exact colour WaveView paints its line in; the check uses exact equality, so
    // any other shade reads as "no line".
    const QColor line(115, 239, 247);
    QList<int> levels;
    for (int column = 0; column < 32; ++column) {
        // Samples the middle of each of 32 equal columns. With a 320-pixel-wide image, column 0 is
        // sampled at x = 0.5 * 320 / 32 = 5.
        const int x = static_cast<int>((column + 0.5) * image.width() / 32);
        int found = -1;
        for (int y = 0; y < image.height() && found < 0; ++y)
            if (image.pixelColor(x, y) == line)
                found = 15 - y * 16 / image.height();
        // A column with no line pixel records -1. The empty-wave case expects 32 of these.
        levels << found;
    }
    return levels;
}

// Sends a drag-enter and then a drop to the target, as a real drag would. The enter must be
// accepted, or the widget would not be offered the drop.
void Drop(QWidget* target, QMimeData* data) {
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &drop);
}

QString Preset(int index) {
    // Lower-cased because the form's palette box stores its text in lower case, so comparisons
    // against it need the same case.
    return QString::fromStdString(std::string(ticmate::PresetText(index))).toLower();
}

std::string ReadFile(const QString& path) {
    std::ifstream in(path.toStdString(), std::ios::binary);
    // Reads the whole file as raw bytes, so line endings are compared exactly as they were
    // written.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace

void ToolsExtrasTest::waveViewDrawsTheWaveText_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QList<int>>("levels");
    QList<int> triangle;
    for (int i = 0; i < 16; ++i)
        triangle << i;
    for (int i = 15; i >= 0; --i)
        triangle << i;
    // Rising 0..15 and then falling 15..0 gives 32 levels, one per hex digit.
    QTest::newRow("triangle") << "0123456789abcdeffedcba9876543210" << triangle;
    QList<int> square;
    for (int i = 0; i < 32; ++i)
        square << (i / 8 % 2 ? 15 : 0);
    QTest::newRow("typed in upper case") << "00000000FFFFFFFF00000000FFFFFFFF" << square;
    // Text that is too short or contains a non-hex character yields no levels at all, not a
    // partial wave.
    QTest::newRow("too short") << "0123" << QList<int>();
    QTest::newRow("not hex") << "0123456789abcdeffedcba987654321z" << QList<int>();
}

void ToolsExtrasTest::waveViewDrawsTheWaveText() {
    QFETCH(QString, typed);
    QFETCH(QList<int>, levels);
    TForm1 form;
    auto* view = Find<WaveView>(form, "waveview");
    auto* rndedit = Find<QLineEdit>(form, "rndedit");
    BoxCloser boxes;
    QTest::keyClicks(rndedit, typed);
    // Bad wave text must not raise an error box; the view just shows no wave.
    QVERIFY(boxes.seen().isEmpty());
    QCOMPARE(QList<int>(view->levels().begin(), view->levels().end()), levels);
    if (levels.isEmpty()) {
        QCOMPARE(DrawnLevels(view), QList<int>(32, -1)); // the grid only
        QCOMPARE(view->accessibleDescription(), QString("no wave"));
    } else {
        QCOMPARE(DrawnLevels(view), levels);
        // Only the first two levels are checked, as a prefix of the description.
        QVERIFY(view->accessibleDescription().startsWith("levels " + QString::number(levels[0]) +
                                                         " " + QString::number(levels[1]) + " "));
    }
    QCOMPARE(view->accessibleName(), QString("Wave shape"));
}

void ToolsExtrasTest::waveViewFollowsTheGenerator() {
    TForm1 form;
    // A fixed seed makes the tick's wave repeatable, although the test only compares the view with
    // the box's own text.
    form.setSeedSource([] { return std::uint64_t{42}; });
    auto* view = Find<WaveView>(form, "waveview");
    // One tick writes the wave text into rndedit, and the view must redraw to match it.
    form.Timer1Timer();
    const QString wave = Find<QLineEdit>(form, "rndedit")->text();
    QList<int> expected;
    for (const QChar digit : wave)
        expected << QString(digit).toInt(nullptr, 16);
    QCOMPARE(DrawnLevels(view), expected);
}

void ToolsExtrasTest::droppedPaletteFilesLoad_data() {
    QTest::addColumn<QString>("extension");
    QTest::addColumn<int>("format");
    // The format travels through the data table as an int and is cast back to the enum in the
    // test.
    QTest::newRow("hex") << "hex" << static_cast<int>(ticmate::PaletteFormat::Hex);
    QTest::newRow("gpl") << "gpl" << static_cast<int>(ticmate::PaletteFormat::Gpl);
    QTest::newRow("pal") << "pal" << static_cast<int>(ticmate::PaletteFormat::Pal);
}

void ToolsExtrasTest::droppedPaletteFilesLoad() {
    QFETCH(QString, extension);
    QFETCH(int, format);
    QTemporaryDir dir;
    const QString path = dir.filePath("pico8." + extension);
    const std::string contents = ticmate::FormatPalette(
        ticmate::PresetText(1), static_cast<ticmate::PaletteFormat>(format), "PICO-8");
    std::ofstream(path.toStdString(), std::ios::binary) << contents;

    TForm1 form;
    BoxCloser boxes;
    // The test keeps ownership of the mime data; delivering the events does not take it, so the
    // test deletes it at the end.
    auto* data = new QMimeData;
    data->setUrls({QUrl::fromLocalFile(path)});
    // GroupBox3 is the drop target for palette files and text.
    Drop(Find<QGroupBox>(form, "GroupBox3"), data);
    QVERIFY(boxes.seen().isEmpty());
    const QString paledit = Find<QLineEdit>(form, "paledit")->text();
    // The box must hold what ImportPalette makes of the file, and that must equal preset 1. This
    // checks format and import together.
    QCOMPARE(paledit, QString::fromStdString(ticmate::ImportPalette(contents)));
    QCOMPARE(paledit, Preset(1));
    QCOMPARE(Find<Swatch>(form, "c1")->fill(), QColor("#7e2553"));
    QCOMPARE(Find<Swatch>(form, "c15")->fill(), QColor("#fff1e8"));
    delete data;
}

void ToolsExtrasTest::droppedTextLoads() {
    TForm1 form;
    auto* data = new QMimeData;
    // Upper-case text is dropped to show that the stored palette is lower-cased.
    data->setText(Preset(0).toUpper());
    Drop(Find<QGroupBox>(form, "GroupBox3"), data);
    QCOMPARE(Find<QLineEdit>(form, "paledit")->text(), Preset(0));
    QCOMPARE(Find<Swatch>(form, "c1")->fill(), QColor("#442434"));
    delete data;
}

void ToolsExtrasTest::aBadPaletteFileShowsTheErrorAndChangesNothing() {
    TForm1 form;
    auto* paledit = Find<QLineEdit>(form, "paledit");
    paledit->setText("kept");
    BoxCloser boxes;
    auto* data = new QMimeData;
    // The fixture holds one colour too many, so the load must fail.
    data->setUrls({QUrl::fromLocalFile(TICMATE_FIXTURES "/seventeen.gpl")});
    Drop(Find<QGroupBox>(form, "GroupBox3"), data);
    QTRY_COMPARE(boxes.seen().size(), 1);
    QCOMPARE(boxes.seen()[0].text,
             QString("seventeen.gpl:21: the palette has 17 colours; a TIC-80 palette has 16."));
    QCOMPARE(boxes.seen()[0].icon, QMessageBox::Critical);
    QCOMPARE(paledit->text(), QString("kept"));
    // c1 keeps the white that every swatch but c0 shows at start, so the failed load painted
    // nothing.
    QCOMPARE(Find<Swatch>(form, "c1")->fill(), QColor(Qt::white));
    delete data;
}

void ToolsExtrasTest::savePaletteAsWritesTheFormatOfTheExtension_data() {
    // Reuses the load test's rows, so each format is both read and written.
    droppedPaletteFilesLoad_data();
}

void ToolsExtrasTest::savePaletteAsWritesTheFormatOfTheExtension() {
    QFETCH(QString, extension);
    QFETCH(int, format);
    QTemporaryDir dir;
    const QString path = dir.filePath("mine." + extension);
    TForm1 form;
    // Replaces the file dialog with a lambda that returns the path, so no real dialog opens.
    form.setSaveFileDialog([&](QWidget*) { return path; });
    Find<QLineEdit>(form, "paledit")->setText(Preset(19));
    QMenu* menu = form.makePaletteMenu();
    QAction* save = menu->findChild<QAction*>("savePaletteAs");
    QVERIFY(save);
    QCOMPARE(save->text(), QString("Save Palette As..."));
    BoxCloser boxes;
    save->trigger();
    QVERIFY(boxes.seen().isEmpty());
    // The saved bytes must match FormatPalette for the extension's format, with the file's base
    // name "mine" as the palette name.
    QCOMPARE(ReadFile(path),
             ticmate::FormatPalette(Preset(19).toStdString(),
                                    static_cast<ticmate::PaletteFormat>(format), "mine"));
    // Exactly one file appears, with no temporary or extra files left beside it.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"mine." + extension});
    delete menu;
}

void ToolsExtrasTest::savePaletteAsRefusesOtherNames() {
    QTemporaryDir dir;
    TForm1 form;
    // An extension other than hex, gpl or pal must be refused.
    form.setSaveFileDialog([&](QWidget*) { return dir.filePath("mine.png"); });
    Find<QLineEdit>(form, "paledit")->setText(Preset(0));
    BoxCloser boxes;
    QMenu* menu = form.makePaletteMenu();
    menu->findChild<QAction*>("savePaletteAs")->trigger();
    QTRY_COMPARE(boxes.seen().size(), 1);
    QCOMPARE(boxes.seen()[0].text, QString("mine.png: a palette file ends in .hex, .gpl or .pal."));
    // The refusal happens before anything is written.
    QVERIFY(QDir(dir.path()).entryList(QDir::Files).isEmpty());
    delete menu;
}

void ToolsExtrasTest::aSwatchClickCopiesItsColour() {
    TForm1 form;
    Find<QLineEdit>(form, "paledit")->setText(Preset(1));
    // Paints the swatches explicitly, so c3 reflects the text set just above.
    form.PaintSwatches();
    auto* c3 = Find<Swatch>(form, "c3");
    // The tooltip shows the same hex that a click copies.
    QCOMPARE(c3->toolTip(), QString("#5f574f"));
    QTest::mouseClick(c3, Qt::LeftButton);
    QCOMPARE(QGuiApplication::clipboard()->text(), QString("#5f574f"));
    // c0 is painted black, so it copies #000000.
    QTest::mouseClick(Find<Swatch>(form, "c0"), Qt::LeftButton);
    QCOMPARE(QGuiApplication::clipboard()->text(), QString("#000000"));
}

QTEST_MAIN(ToolsExtrasTest)
#include "tst_tools_extras.moc"
