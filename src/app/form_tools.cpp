// Handlers of the "Misc Tic-80 Tools" tab.
#include "app/form.h"

#include "app/errorbox.h"
#include "app/textio.h"
#include "base/conversion_error.h"
#include "base/input_error.h"
#include "cart/safe_write.h"
#include "tools/palette.h"
#include "tools/palette_files.h"
#include "tools/presets.h"
#include "tools/wave.h"

#include <QClipboard>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMenu>
#include <QMimeData>
#include <QTimer>
#include <QUrl>

#include <stdexcept>

namespace {

// Writes a box and shows its text from the start, as a freshly written edit box does.
void Write(QLineEdit* box, const std::string& text) {
    box->setText(FromUtf8(text));
    box->home(false);
}

} // namespace

// If the timer is still inactive after start, the click fails with an error.
void TForm1::BitBtn1Click() {
    if (Timer1->isActive())
        return; // a second Start must not restart the period
    Timer1->start();
    if (!Timer1->isActive())
        throw std::runtime_error("Pas assez de timers disponibles");
}

void TForm1::rndbtnClick() {
    Timer1->stop();
}

// Each tick draws a new wave from seedSource_. The Lua line is built from rndedit's text as it
// reads after the write, once LowerCaseLineEdit has lowered it.
void TForm1::Timer1Timer() {
    Write(rndedit, ticmate::WaveText(seedSource_()));
    Write(luaedit, ticmate::WaveLine(Utf8(rndedit->text())));
}

// Colour k goes to swatch c[k + 1], and c[0] is never written here. The swatches are painted
// before the throw, so colours decoded from a partly bad text still show.
void TForm1::PaintSwatches() {
    const ticmate::SwatchColoursResult result = ticmate::SwatchColours(Utf8(paledit->text()));
    for (std::size_t k = 0; k < result.colours.size(); ++k)
        c[k + 1]->setColour(result.colours[k]);
    if (result.failedText)
        throw ticmate::ConversionError(*result.failedText);
}

void TForm1::Button2Click() {
    Write(paledit, ticmate::RandomPaletteText(seedSource_()));
    PaintSwatches();
}

void TForm1::ComboBox1Select() {
    Write(paledit, std::string(ticmate::PresetText(ComboBox1->currentIndex())));
    PaintSwatches();
}

// Only the field's selected text is checked. paledit changes only when FieldCheck returns a text.
void TForm1::ComboBox1Change() {
    if (const auto text = ticmate::FieldCheck(Utf8(ComboBox1->lineEdit()->selectedText())))
        Write(paledit, std::string(*text));
}

void TForm1::rndeditChange() {
    waveview->setWave(rndedit->text());
}

// A dropped file is read under a 16 MiB cap. A failed import names only the file, so "/tmp/a.gpl"
// gives "a.gpl".
void TForm1::PaletteDrop(const QMimeData& dropped) {
    // A file (the first dropped), or a text; read whole, then imported as the command line does.
    QString name = "the dropped text";
    std::string bytes;
    if (const std::optional<QString> file = DroppedFile(dropped)) {
        name = *file;
        bytes = ReadFileBytes(name, 16); // a palette file is small
    } else {
        bytes = Utf8(dropped.text());
    }
    try {
        Write(paledit, ticmate::ImportPalette(bytes));
    } catch (const ticmate::InputError& error) {
        throw std::runtime_error(ticmate::WhereAndWhy(Utf8(QFileInfo(name).fileName()), error));
    }
    PaintSwatches();
}

// The object name gives a fixed handle for finding the action. RunGuarded shows a failed save as
// an error box.
QMenu* TForm1::makePaletteMenu() {
    QMenu* menu = paledit->createStandardContextMenu();
    menu->addSeparator();
    QAction* save = menu->addAction("Save Palette As...");
    save->setObjectName("savePaletteAs");
    connect(save, &QAction::triggered, this,
            [this] { RunGuarded(this, [this] { SavePaletteAsClick(); }); });
    return menu;
}

// The text is checked before the dialog opens, so a box without a palette never asks for a name.
// The extension picks the format, and the base name, as in "my.gpl" giving "my", goes into the
// file.
void TForm1::SavePaletteAsClick() {
    const std::string text = Utf8(paledit->text());
    if (!ticmate::IsPaletteText(text))
        throw std::runtime_error("The palette box holds no palette of 96 hex digits");
    const QString fileName =
        saveFileDialog_ ? saveFileDialog_(this)
                        : QFileDialog::getSaveFileName(this, "Save Palette As", "palette.gpl",
                                                       "Palettes (*.hex *.gpl *.pal)");
    if (fileName.isEmpty())
        return; // cancelled
    const auto format = ticmate::PaletteFileFormat(Utf8(fileName));
    if (!format)
        throw std::runtime_error(Utf8(QFileInfo(fileName).fileName()) +
                                 ": a palette file ends in .hex, .gpl or .pal");
    const std::string name = Utf8(QFileInfo(fileName).completeBaseName());
    ticmate::WriteFileSafely(Utf8(fileName), ticmate::FormatPalette(text, *format, name), false);
}

// k indexes c directly, and the copied text comes from ColourHex.
void TForm1::SwatchClick(int k) {
    QGuiApplication::clipboard()->setText(
        FromUtf8(ticmate::ColourHex(c[static_cast<std::size_t>(k)]->colour())));
}
