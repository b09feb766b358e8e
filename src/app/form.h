#pragma once

#include "app/widgets.h"
#include "song/tic80_music.h"
#include "tools/random.h"

#include <QWidget>

#include <array>
#include <functional>
#include <optional>

class QFrame;
class QGroupBox;
class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QSpinBox;
class QMenu;
class QMimeData;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTimer;

// The main window. Every piece of state lives in one of its controls; the handlers read
// controls, call the logic in ticmate_core, and write controls.
class TForm1 : public QWidget {
    Q_OBJECT
public:
    explicit TForm1(QWidget* parent = nullptr);

    // Tests give a fixed seed; the window reseeds from the clock.
    void setSeedSource(ticmate::SeedSource source) { seedSource_ = std::move(source); }

    // Handlers, named after their control and event.
    void FormCreate();
    // Converter tab.
    void pastbtnClick();
    void srclearClick();
    void parseClick();
    void desclearClick();
    void convertClick();
    void UpDown1Click(UpDown::Arrow arrow);
    void Button1Click();
    // Tools tab.
    void BitBtn1Click();
    void rndbtnClick();
    void Timer1Timer();
    void Button2Click();
    void ComboBox1Select();
    void ComboBox1Change();
    void PaintSwatches();
    void rndeditChange();
    void PaletteDrop(const QMimeData& dropped);
    void SavePaletteAsClick();
    void SwatchClick(int k);

    // Song Import tab.
    void openbtnClick();
    void songpasteClick();
    void songChoicesChange();
    void copymusicClick();
    void savecartClick();
    void writeintoClick();
    // Opens a module or saved copy in the Song Import tab, which comes to the front.
    void openSong(const QString& fileName);
    // The program's arguments: a file given ("ticmate FILE") opens once the window shows, so
    // a file that is no module gets its error box over the window; none, and nothing changes.
    void openArguments(const QStringList& arguments);

    // The palette box's context menu: the box's own actions and "Save Palette As...".
    QMenu* makePaletteMenu();

    // The file dialog of "Save Palette As...", which tests stand in for: it returns the chosen
    // file name, or nothing when the user cancels.
    using SaveFileDialog = std::function<QString(QWidget* parent)>;
    void setSaveFileDialog(SaveFileDialog dialog) { saveFileDialog_ = std::move(dialog); }

    // The Song Import tab's file dialogs, which tests stand in for: given what the file is for,
    // the chosen file name, or nothing when the user cancels.
    enum class FileChoice { OpenSong, SaveCart, CartToWriteInto };
    using FileDialog = std::function<QString(FileChoice choice)>;
    void setFileDialog(FileDialog dialog) { fileDialog_ = std::move(dialog); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void buildConverterTab();
    void buildToolsTab();
    void buildSongTab();
    void loadSong(const std::string& bytes, const QString& name);
    QString chooseFile(FileChoice choice);
    void orderFocus();
    void connectHandlers();
    template <typename Sender, typename Signal>
    void bind(Sender* sender, Signal signal, void (TForm1::*handler)());

    ticmate::SeedSource seedSource_ = ticmate::ClockSeed;
    SaveFileDialog saveFileDialog_;
    FileDialog fileDialog_;

    // Window.
    QLabel* verstxt;
    QTabWidget* PageControl1;
    QTimer* Timer1;

    // Converter tab.
    QWidget* TabSheet1;
    QGroupBox* GroupBox1;
    QLabel* title;
    QPushButton* pastbtn;
    QPlainTextEdit* srctxt;
    QPushButton* srclear;
    QPushButton* parse;
    QLabel* ttrackinfo;
    QPlainTextEdit* destxt;
    QPushButton* desclear;
    QPushButton* convert;
    UpDown* UpDown1;
    QLineEdit* Edit1;
    QLabel* luainfo;
    QPlainTextEdit* luatxt;
    QPushButton* Button1;

    // Tools tab.
    QWidget* TabSheet2;
    QFrame* Panel1;
    QLabel* Label2;
    QGroupBox* GroupBox2;
    LowerCaseLineEdit* rndedit;
    QLabel* Label1;
    LowerCaseLineEdit* luaedit;
    QPushButton* BitBtn1;
    QPushButton* rndbtn;
    QPushButton* rndcpybtn;
    QGroupBox* GroupBox3;
    std::array<Swatch*, 16> c;
    LowerCaseLineEdit* paledit;
    QPushButton* Button2;
    PickComboBox* ComboBox1;
    QGroupBox* GroupBox4;
    WaveView* waveview;

    // Song Import tab: built when first shown, so the window starts as fast as before.
    QWidget* TabSheet3;
    bool songTabBuilt_ = false;
    std::optional<ticmate::Song> song_; // the song read, and its name for messages
    QString songName_;
    std::optional<ticmate::Music> music_; // as the box shows it
    QFrame* Panel3;
    QGroupBox* GroupBox5;
    QPushButton* openbtn;
    QPushButton* songpaste;
    std::array<QLabel*, 6> songfacts;
    QGroupBox* GroupBox6;
    std::array<QComboBox*, 4> channelpick;
    QSpinBox* tracknum;
    QCheckBox* sustain;
    QSpinBox* songspeed;
    QSpinBox* songtempo;
    QLabel* songstatus;
    QGroupBox* GroupBox7;
    QPlainTextEdit* cartmusic;
    QCheckBox* showplaces;
    QListWidget* notcarried;
    QPushButton* copymusic;
    QPushButton* savecart;
    QPushButton* writeinto;
};
