// Handlers of the "Tic-80 Pattern Converter" tab.
#include "app/form.h"

#include "app/textio.h"
#include "converter/cart.h"
#include "converter/cleanup.h"
#include "converter/rows.h"

#include <QPlainTextEdit>
#include <QPushButton>

// Pastes into the source box at its cursor, so the pasted text joins whatever the box already
// holds.
void TForm1::pastbtnClick() {
    srctxt->paste();
}

// The cleaned text replaces the whole source box, and Parse stays disabled until srclearClick
// enables it again.
void TForm1::parseClick() {
    srctxt->setPlainText(FromUtf8(ticmate::CleanPattern(BoxText(srctxt))));
    srctxt->repaint();
    parse->setEnabled(false);
}

void TForm1::srclearClick() {
    srctxt->clear();
    destxt->clear();
    luatxt->clear();
    parse->setEnabled(true);
}

void TForm1::desclearClick() {
    destxt->clear();
}

void TForm1::convertClick() {
    destxt->setPlainText(FromUtf8(ticmate::ConvertPattern(BoxText(srctxt))));
    luatxt->setEnabled(true);
    Button1->setEnabled(true);
}

// The arrow is ignored; the label comes from UpDown1's position, which has already stepped, and it
// replaces the Lua box's whole text.
void TForm1::UpDown1Click(UpDown::Arrow) {
    Edit1->setText(FromUtf8(ticmate::PatternLabel(UpDown1->position())));
    luatxt->setPlainText(Edit1->text());
}

// convertClick enables this button; it adds the converted rows in destxt onto what the Lua box
// already holds.
void TForm1::Button1Click() {
    luatxt->setPlainText(FromUtf8(ticmate::AppendRowGroups(BoxText(luatxt), BoxText(destxt))));
}
