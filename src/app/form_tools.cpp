// Handlers of the "Misc Tic-80 Tools" tab.
#include "app/form.h"

#include "app/textio.h"
#include "base/conversion_error.h"
#include "tools/palette.h"
#include "tools/presets.h"
#include "tools/wave.h"

#include <QTimer>

#include <stdexcept>

namespace {

// Writes a box and shows its text from the start, as a freshly written edit box does.
void Write(QLineEdit* box, const std::string& text) {
    box->setText(FromUtf8(text));
    box->home(false);
}

} // namespace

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

void TForm1::Timer1Timer() {
    Write(rndedit, ticmate::WaveText(seedSource_()));
    Write(luaedit, ticmate::WaveLine(Utf8(rndedit->text())));
}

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

void TForm1::ComboBox1Change() {
    if (const auto text = ticmate::FieldCheck(Utf8(ComboBox1->lineEdit()->selectedText())))
        Write(paledit, std::string(*text));
}
