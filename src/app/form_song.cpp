// Handlers of the "Song Import" tab.
#include "app/form.h"

#include "app/errorbox.h"
#include "app/textio.h"
#include "base/input_error.h"
#include "cart/safe_write.h"
#include "cart/song_cart.h"
#include "song/clipboard_reader.h"
#include "song/report.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimer>

#include <stdexcept>

namespace {

// The cap in MiB that ReadFileBytes puts on a module, and on a cart read by writeintoClick.
constexpr int kModuleLimitMiB = 64; // as the command line reads a module

} // namespace

// A dialog set by tests replaces all three Qt dialogs; every caller reads an empty name as a
// cancel.
QString TForm1::chooseFile(FileChoice choice) {
    if (fileDialog_)
        return fileDialog_(choice);
    switch (choice) {
    case FileChoice::OpenSong:
        return QFileDialog::getOpenFileName(
            this, "Open Module", {},
            "Modules (*.mod *.s3m *.xm *.it *.mptm);;OpenMPT copies (*.txt);;All files (*)");
    case FileChoice::SaveCart:
        return QFileDialog::getSaveFileName(this, "Save Cart", "song.tic",
                                            "TIC-80 carts (*.tic *.lua)");
    case FileChoice::CartToWriteInto:
        return QFileDialog::getOpenFileName(
            this, "Write Into Cart", {},
            "TIC-80 carts (*.tic *.lua *.js *.py *.moon *.fnl *.rb *.wren *.nut *.janet *.scm)");
    }
    // Any value outside the three choices gives an empty name, which callers treat as a cancel.
    return {};
}

// The tab is built first because the handlers below write its controls. A read error is thrown
// again with the name, so the error box names the file or the clipboard.
void TForm1::loadSong(const std::string& bytes, const QString& name) {
    buildSongTab();
    ticmate::Song song;
    try {
        song = ticmate::ReadSongBytes(bytes, Utf8(name));
    } catch (const ticmate::InputError& error) {
        throw std::runtime_error(ticmate::WhereAndWhy(Utf8(name), error));
    }
    // Converted before anything is shown, so a song TIC-80 cannot hold leaves the tab as it was.
    const ticmate::Music music = ticmate::MakeMusic(song, {});
    const std::vector<std::string> facts = ticmate::SongFacts(song);
    const std::vector<std::string> choices = ticmate::ChannelChoices(song);
    const std::array<int, 4> defaults = ticmate::DefaultChannels(song);
    {
        // Filling the boxes emits no change signals along the way. songChoicesChange runs once at
        // the end instead, after song_ holds the new song.
        const QSignalBlocker blockers[] = {
            QSignalBlocker(channelpick[0]), QSignalBlocker(channelpick[1]),
            QSignalBlocker(channelpick[2]), QSignalBlocker(channelpick[3]),
            QSignalBlocker(songspeed),      QSignalBlocker(songtempo)};
        for (std::size_t k = 0; k < channelpick.size(); ++k) {
            channelpick[k]->clear();
            channelpick[k]->addItem("none");
            for (const std::string& choice : choices)
                channelpick[k]->addItem(FromUtf8(choice));
            // Index 0 is "none", so channel d sits at index d + 1. A default of 2 selects index 3,
            // and -1 selects "none". songChoicesChange subtracts the 1 again.
            channelpick[k]->setCurrentIndex(defaults[k] + 1);
        }
        songspeed->setValue(song.speed);
        songtempo->setValue(song.tempo);
        // Speed and tempo can be edited only when the song does not state its timing;
        // songChoicesChange reads them only in that case.
        songspeed->setEnabled(!song.timingKnown);
        songtempo->setEnabled(!song.timingKnown);
    }
    // Each of the six labels takes the fact at its own index.
    for (std::size_t i = 0; i < songfacts.size(); ++i)
        songfacts[i]->setText(FromUtf8(facts[i]));
    // song_ changes only after every control is filled, so a throw above leaves the previous song
    // in place.
    song_ = std::move(song);
    songName_ = name;
    songstatus->clear();
    songChoicesChange();
}

void TForm1::openSong(const QString& fileName) {
    PageControl1->setCurrentWidget(TabSheet3);
    loadSong(ReadFileBytes(fileName, kModuleLimitMiB), fileName);
}

// Argument 0 is the program, so a file is argument 1. The zero-length single shot runs once the
// event loop starts, and RunGuarded turns a failure into an error box.
void TForm1::openArguments(const QStringList& arguments) {
    if (arguments.size() < 2)
        return;
    QTimer::singleShot(0, this, [this, file = arguments.at(1)] {
        RunGuarded(this, [this, &file] { openSong(file); });
    });
}

void TForm1::openbtnClick() {
    const QString fileName = chooseFile(FileChoice::OpenSong);
    if (!fileName.isEmpty())
        openSong(fileName);
}

void TForm1::songpasteClick() {
    // The name appears in error messages and in place of a file's base name.
    loadSong(Utf8(QGuiApplication::clipboard()->text()), "the clipboard's copy");
}

// Nothing happens before a song loads. Each box's index minus 1 gives a channel, or -1 for "none".
// Speed and tempo stay unset when the song states them. music_ is rebuilt from scratch on every
// change.
void TForm1::songChoicesChange() {
    if (!song_)
        return;
    ticmate::MusicOptions options;
    for (QComboBox* pick : channelpick)
        options.channels.push_back(pick->currentIndex() - 1);
    options.track = tracknum->value();
    options.sustain = sustain->isChecked();
    if (!song_->timingKnown) {
        options.speed = songspeed->value();
        options.tempo = songtempo->value();
    }
    music_ = ticmate::MakeMusic(*song_, options);
    cartmusic->setPlainText(FromUtf8(ticmate::MusicSections(*music_)));
    const std::vector<std::string> lines = showplaces->isChecked()
                                               ? ticmate::ReportPlaces(music_->report)
                                               : ticmate::ReportSummary(music_->report);
    notcarried->clear();
    for (const std::string& line : lines)
        notcarried->addItem(FromUtf8(line));
    if (lines.empty())
        notcarried->addItem("everything was carried");
    // The buttons stay disabled until the first music is made.
    for (QPushButton* button : {copymusic, savecart, writeinto})
        button->setEnabled(true);
}

void TForm1::copymusicClick() {
    QGuiApplication::clipboard()->setText(cartmusic->toPlainText());
}

// The dialog opens before music_ is checked. Without a song title, the cart takes the song's base
// name, so "/mods/tune.xm" gives "tune".
void TForm1::savecartClick() {
    const QString fileName = chooseFile(FileChoice::SaveCart);
    if (fileName.isEmpty() || !music_)
        return;
    const std::string cartTitle =
        song_->title.empty() ? Utf8(QFileInfo(songName_).completeBaseName()) : song_->title;
    ticmate::WriteFileSafely(Utf8(fileName), ticmate::NewCart(Utf8(fileName), cartTitle, *music_),
                             true);
    songstatus->setText("Saved " + fileName);
}

void TForm1::writeintoClick() {
    const QString fileName = chooseFile(FileChoice::CartToWriteInto);
    if (fileName.isEmpty() || !music_)
        return;
    // The chosen cart is read under the module limit, and its merged bytes are written back over
    // the same file.
    const ticmate::MergedCart merged =
        ticmate::PutSongIntoCart(ReadFileBytes(fileName, kModuleLimitMiB), Utf8(fileName), *music_);
    ticmate::WriteFileSafely(Utf8(fileName), merged.bytes, true);
    songstatus->setText(FromUtf8(ticmate::PlacementText(merged.placement, Utf8(fileName))));
}

// A drag is accepted only when it carries a local file, so any other drag is refused over the
// window.
void TForm1::dragEnterEvent(QDragEnterEvent* event) {
    if (DroppedFile(*event->mimeData()))
        event->acceptProposedAction();
}

void TForm1::dropEvent(QDropEvent* event) {
    const std::optional<QString> fileName = DroppedFile(*event->mimeData());
    if (!fileName)
        return;
    event->acceptProposedAction();
    // The name is captured by value, so the call does not depend on the event's data.
    RunGuarded(this, [this, name = *fileName] { openSong(name); });
}
