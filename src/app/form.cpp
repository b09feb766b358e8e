/*
 * Builds the program's main window, a fixed-size top-level widget with three tabs placed by
 * absolute geometry. The geometry is drawn in pixels at 120 ppi and scaled to Qt's 96 per inch.
 * The constructor builds the converter and tools tabs at once; the Song Import tab is built the
 * first time it is shown, and a flag keeps it from being built twice. Every handler is connected
 * through bind, which wraps the member call in RunGuarded, so an exception ends the handler and
 * shows the error box. Widgets carry object names, which the benchmarks use to find them with
 * findChild.
 */
#include "app/form.h"

#include "app/errorbox.h"
#include "app/textio.h"
#include "tools/presets.h"
#include "tools/version.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDropEvent>
#include <QFontDatabase>
#include <QFrame>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>

namespace {

// The layout was drawn in pixels at 120 ppi; one scale turns it into device-independent pixels
// (96 per inch), so the window keeps its designed physical size on every screen.
constexpr double kScale = 96.0 / 120.0;

int Px(int designPixels) {
    // Rounds to the nearest device-independent pixel. For example, 1153 design pixels become
    // qRound(922.4) = 922, and 25 become 20.
    return qRound(designPixels * kScale);
}

// Scales the first and last pixel of each edge, so neighbours that share a pixel column (the
// swatches' outlines) still share one.
QRect Design(int left, int top, int width, int height) {
    // The rectangle runs from the scaled first pixel to the scaled last pixel. For example, swatch
    // 0 is Design(48, 24, 25, 25), whose last column, design 72, maps to Px(72) = 58. Swatch 1
    // starts at design 72 and so also begins at 58.
    return QRect(QPoint(Px(left), Px(top)), QPoint(Px(left + width - 1), Px(top + height - 1)));
}

// Font sizes by point size: 13 px at 120 ppi is 8 pt, 17 px is 10 pt, 32 px is 19 pt.
constexpr int k13px = 8;
constexpr int k17px = 10;
constexpr int k32px = 19;

// MS Sans Serif where it is installed; elsewhere Liberation Sans or Arial, which come closest to
// its widths. Only installed families are asked for: a missing one sends Qt on a search for
// fallbacks at start-up.
const QStringList& DesignFamilies() {
    // The font database is queried once, on first use, and the result is kept for the life of the
    // program. When none of the three families is installed, the list is empty.
    static const QStringList families = [] {
        const QStringList available = QFontDatabase::families();
        QStringList installed;
        for (const QString& family : {QStringLiteral("MS Sans Serif"),
                                      QStringLiteral("Liberation Sans"), QStringLiteral("Arial")})
            if (available.contains(family))
                installed << family;
        return installed;
    }();
    return families;
}

QFont DesignFont(int pointSize, bool bold) {
    QFont font;
    // With no listed family installed, the default family is kept, and the SansSerif style hint
    // guides Qt's choice of fallback.
    if (!DesignFamilies().isEmpty())
        font.setFamilies(DesignFamilies());
    font.setStyleHint(QFont::SansSerif);
    font.setPointSize(pointSize);
    font.setBold(bold);
    return font;
}

// Windows' default system colours for the roles Qt has no name for, and the two fixed colours.
const QColor kInactiveCaption(191, 205, 219);
const QColor kActiveBorder(180, 180, 180);
const QColor kSkyBlue(166, 202, 240);
const QColor kMediumGrey(160, 160, 164);

void Fill(QWidget* widget, const QColor& colour) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    widget->setPalette(palette);
    // Without auto-fill, a child widget paints no background of its own. The palette's Window
    // colour would then not show, and the parent would show through.
    widget->setAutoFillBackground(true);
}

template <typename Widget, typename... Args>
Widget* Make(QWidget* parent, const QString& name, const QRect& geometry, Args&&... args) {
    // The parent is passed after the forwarded arguments, so each Widget type must accept
    // (args..., parent). The parent then owns the widget. The geometry is absolute, since no
    // layout is used.
    auto* widget = new Widget(std::forward<Args>(args)..., parent);
    widget->setObjectName(name);
    widget->setGeometry(geometry);
    return widget;
}

// Labels size themselves to their caption, as they did in the original layout, so a wider
// fallback font never cuts a caption short.
QLabel* MakeLabel(QWidget* parent, const QString& name, const QString& caption,
                  const QRect& geometry, const QFont& font) {
    auto* label = Make<QLabel>(parent, name, geometry, caption);
    label->setFont(font);
    // Only widens, never narrows, and keeps the designed height.
    label->resize(std::max(label->width(), label->sizeHint().width()), label->height());
    return label;
}

QPushButton* MakeButton(QWidget* parent, const QString& name, const QString& caption,
                        const QRect& geometry) {
    auto* button = Make<QPushButton>(parent, name, geometry, caption);
    // The accessible name defaults to the caption; callers overwrite it where the caption is
    // ambiguous, such as the two Clear buttons.
    button->setAccessibleName(caption);
    return button;
}

QLabel* MakeInfoLabel(QWidget* parent, const QString& name, const QString& caption,
                      const QRect& geometry) {
    auto* label = MakeLabel(parent, name, caption, geometry, DesignFont(k17px, true));
    Fill(label, kSkyBlue);
    return label;
}

QPlainTextEdit* MakeMemo(QWidget* parent, const QString& name, const QString& accessibleName,
                         const QRect& geometry) {
    auto* memo = Make<QPlainTextEdit>(parent, name, geometry);
    memo->setAccessibleName(accessibleName);
    // Tab moves focus out of the memo instead of typing a tab character, which keeps the memos in
    // the focus chain set by orderFocus.
    memo->setTabChangesFocus(true);
    memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return memo;
}

LowerCaseLineEdit* MakeLowerCaseEdit(QWidget* parent, const QString& name,
                                     const QString& accessibleName, const QRect& geometry) {
    auto* edit = Make<LowerCaseLineEdit>(parent, name, geometry);
    edit->setAccessibleName(accessibleName);
    edit->setFont(DesignFont(k17px, false));
    return edit;
}

QString ToQString(std::string_view text) {
    // Uses the view's explicit length, so views that are not null-terminated convert correctly.
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

// The window flags give a title bar and a close button only, with no minimise or maximise buttons,
// and together with setFixedSize they keep the size from changing.
TForm1::TForm1(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName("Form1");
    setWindowTitle("OPENMP Tracker Pattern To Tic-80 Tracker Pattern");
    // Design(0, 0, 1153, 774) spans device pixels 0 to 922 across and 0 to 618 down, giving a size
    // of 923 by 619.
    setFixedSize(Design(0, 0, 1153, 774).size());
    QIcon icon;
    icon.addFile(":/icons/ticmate-48.png");
    icon.addFile(":/icons/ticmate-256.png");
    setWindowIcon(icon);
    // Places the window at device pixel (188, 76).
    move(Px(235), Px(95));
    Fill(this, kInactiveCaption);
    setFont(DesignFont(k13px, false));

    verstxt = Make<QLabel>(this, "verstxt", Design(1098, 752, 47, 16), QString());
    verstxt->setFont(DesignFont(k13px, true));
    verstxt->setAlignment(Qt::AlignRight | Qt::AlignVCenter); // keeps the caption in the window

    PageControl1 = Make<QTabWidget>(this, "PageControl1", Design(8, 0, 1137, 753));
    PageControl1->setFont(DesignFont(k13px, true)); // the pages' controls inherit it
    buildConverterTab();
    buildToolsTab();
    // The third page starts as an empty widget so its tab shows; its controls are created by
    // buildSongTab.
    TabSheet3 = new QWidget;
    TabSheet3->setObjectName("TabSheet3");
    PageControl1->addTab(TabSheet3, "Song Import");
    PageControl1->setCurrentWidget(TabSheet1);
    // Fires on every tab change, but buildSongTab returns at once after the first build.
    connect(PageControl1, &QTabWidget::currentChanged, this, [this] {
        if (PageControl1->currentWidget() == TabSheet3)
            buildSongTab();
    });
    setAcceptDrops(true); // a module dropped anywhere opens in the Song Import tab

    // A 40 ms interval allows at most 25 timeouts a second. Nothing in the constructor starts the
    // timer.
    Timer1 = new QTimer(this);
    Timer1->setObjectName("Timer1");
    Timer1->setInterval(40);

    // The order matters. orderFocus and connectHandlers need every widget of the first two tabs to
    // exist, so they come after both builders. FormCreate fills in the starting texts last.
    orderFocus();
    connectHandlers();
    FormCreate();
}

void TForm1::buildConverterTab() {
    TabSheet1 = new QWidget;
    TabSheet1->setObjectName("TabSheet1");
    PageControl1->addTab(TabSheet1, "Tic-80 Pattern Converter");

    GroupBox1 = Make<QGroupBox>(TabSheet1, "GroupBox1", Design(0, 1, 1233, 728), "Good Luck");
    Fill(GroupBox1, kActiveBorder);

    title = MakeLabel(GroupBox1, "title", "QUILLMERE ", Design(358, 16, 505, 37),
                      DesignFont(k32px, true));
    Fill(title, kSkyBlue);

    pastbtn = MakeButton(GroupBox1, "pastbtn", "Paste", Design(40, 40, 75, 25));
    srctxt = MakeMemo(GroupBox1, "srctxt", "Source pattern", Design(8, 72, 185, 609));
    srctxt->setFont(DesignFont(k17px, true));
    srclear = MakeButton(GroupBox1, "srclear", "Clear", Design(8, 688, 75, 25));
    srclear->setAccessibleName("Clear all");
    parse = MakeButton(GroupBox1, "parse", "Parse", Design(104, 688, 75, 25));

    ttrackinfo =
        MakeInfoLabel(GroupBox1, "ttrackinfo", "Tic-80 Pattern Data", Design(544, 88, 158, 20));
    destxt = MakeMemo(GroupBox1, "destxt", "Tracker pattern text", Design(216, 112, 889, 161));
    // Pattern data is one long line of hex digits. Wrapping it anywhere looks the same as at word
    // boundaries and stays linear; the search for a word end made a 10 MB pattern take minutes.
    destxt->setWordWrapMode(QTextOption::WrapAnywhere);
    desclear = MakeButton(GroupBox1, "desclear", "Clear", Design(496, 288, 121, 25));
    desclear->setAccessibleName("Clear tracker pattern text");
    convert = MakeButton(GroupBox1, "convert", "Convert", Design(632, 288, 129, 25));
    convert->setFocusPolicy(Qt::ClickFocus); // not a Tab stop

    UpDown1 = Make<UpDown>(GroupBox1, "UpDown1", Design(216, 376, 21, 31), 0, 61);
    UpDown1->setAccessibleName("Pattern number");
    UpDown1->upButton()->setAccessibleName("Pattern number up");
    UpDown1->downButton()->setAccessibleName("Pattern number down");
    // Starts with the label for pattern 000.
    Edit1 = Make<QLineEdit>(GroupBox1, "Edit1", Design(240, 376, 97, 28), "-- 000:");
    Edit1->setAccessibleName("Pattern label");
    Edit1->setFont(DesignFont(k17px, true));

    luainfo =
        MakeInfoLabel(GroupBox1, "luainfo", "Lua Cart Pattern Data", Design(544, 376, 178, 20));
    luatxt = MakeMemo(GroupBox1, "luatxt", "Cart pattern line", Design(216, 408, 889, 161));
    luatxt->setFont(DesignFont(k17px, true));
    // The Lua output memo and its button start disabled; nothing in this document enables them.
    luatxt->setEnabled(false);
    luatxt->setWordWrapMode(QTextOption::WrapAnywhere);
    Button1 = MakeButton(GroupBox1, "Button1", "Convert To Lua", Design(560, 584, 177, 25));
    Button1->setEnabled(false);
}

void TForm1::buildToolsTab() {
    TabSheet2 = new QWidget;
    TabSheet2->setObjectName("TabSheet2");
    PageControl1->addTab(TabSheet2, "Misc Tic-80 Tools");

    Panel1 = Make<QFrame>(TabSheet2, "Panel1", Design(0, 0, 1225, 729));
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Fill(Panel1, kActiveBorder);
    // A hidden placeholder label.
    Label2 = MakeLabel(Panel1, "Label2", "Label2", Design(560, 32, 48, 16), Panel1->font());
    Label2->setVisible(false);

    GroupBox2 =
        Make<QGroupBox>(Panel1, "GroupBox2", Design(16, 48, 497, 121), "Random Wave Generator");
    Fill(GroupBox2, kMediumGrey);
    rndedit = MakeLowerCaseEdit(GroupBox2, "rndedit", "Wave text", Design(96, 16, 337, 28));
    Label1 = MakeLabel(GroupBox2, "Label1", "Lua Wave", Design(16, 56, 70, 16), GroupBox2->font());
    luaedit = MakeLowerCaseEdit(GroupBox2, "luaedit", "Wave line", Design(96, 48, 337, 28));
    BitBtn1 = MakeButton(GroupBox2, "BitBtn1", "Start", Design(160, 88, 75, 25));
    rndbtn = MakeButton(GroupBox2, "rndbtn", "Stop", Design(270, 88, 75, 25));
    rndcpybtn = MakeButton(GroupBox2, "rndcpybtn", "Copy", Design(390, 104, 75, 25));
    // Hidden, so although it sits in the focus chain, focus skips over it.
    rndcpybtn->setVisible(false);

    GroupBox3 =
        Make<QGroupBox>(Panel1, "GroupBox3", Design(16, 208, 497, 129), "Random Palette Generator");
    Fill(GroupBox3, kMediumGrey);
    // One swatch per array entry, each 24 design pixels right of the last, with names c0, c1 and
    // so on, so findChild can reach each one.
    for (int k = 0; k < static_cast<int>(c.size()); ++k) {
        Swatch* swatch =
            Make<Swatch>(GroupBox3, QString("c%1").arg(k), Design(48 + 24 * k, 24, 25, 25));
        swatch->setAccessibleName(QString("Colour %1").arg(k));
        c[static_cast<std::size_t>(k)] = swatch;
    }
    paledit = MakeLowerCaseEdit(GroupBox3, "paledit", "Palette text", Design(0, 56, 489, 28));
    Button2 = MakeButton(GroupBox3, "Button2", "Generate", Design(184, 96, 75, 25));

    ComboBox1 = Make<PickComboBox>(GroupBox3, "ComboBox1", Design(312, 96, 169, 24));
    ComboBox1->setAccessibleName("Preset palette");
    ComboBox1->lineEdit()->setAccessibleName("Preset palette");
    ComboBox1->setMaxVisibleItems(8);
    for (const ticmate::Preset& preset : ticmate::kPresets) {
        ComboBox1->addItem(ToQString(preset.name));
        // Each row of the popup list is given a height of Px(16) = 13 device pixels.
        ComboBox1->setItemData(ComboBox1->count() - 1, QSize(0, Px(16)), Qt::SizeHintRole);
    }
    // No preset is selected at the start, and the edit line shows a prompt in its place.
    ComboBox1->setCurrentIndex(-1);
    ComboBox1->setEditText("Select Palette");
    // Palette files and texts dropped on the group load into the box.
    GroupBox3->setAcceptDrops(true);
    // Drags over this group box are handled by eventFilter.
    GroupBox3->installEventFilter(this);
    // The right-click menu is built by the handler connected in connectHandlers, not by Qt's
    // default.
    paledit->setContextMenuPolicy(Qt::CustomContextMenu);
    for (Swatch* swatch : c)
        swatch->setCursor(Qt::PointingHandCursor);

    GroupBox4 = Make<QGroupBox>(Panel1, "GroupBox4", Design(16, 360, 497, 233), "Wave Shape");
    Fill(GroupBox4, kMediumGrey);
    waveview = Make<WaveView>(GroupBox4, "waveview", Design(8, 24, 481, 193));
    waveview->setAccessibleName("Wave shape");
}

void TForm1::buildSongTab() {
    // Guards against a second build, which would create duplicate widgets and connect every
    // handler twice.
    if (songTabBuilt_)
        return;
    songTabBuilt_ = true;
    Panel3 = Make<QFrame>(TabSheet3, "Panel3", Design(0, 0, 1225, 729));
    Panel3->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Fill(Panel3, kActiveBorder);

    GroupBox5 = Make<QGroupBox>(Panel3, "GroupBox5", Design(16, 16, 497, 209), "Song");
    Fill(GroupBox5, kMediumGrey);
    openbtn = MakeButton(GroupBox5, "openbtn", "Open...", Design(16, 24, 75, 25));
    openbtn->setAccessibleName("Open module");
    songpaste = MakeButton(GroupBox5, "songpaste", "Paste", Design(104, 24, 75, 25));
    songpaste->setAccessibleName("Paste OpenMPT copy");
    const char* factNames[] = {"songformat", "songtitle",    "songchannels",
                               "songorders", "songpatterns", "songtiming"};
    for (std::size_t i = 0; i < songfacts.size(); ++i) {
        songfacts[i] =
            MakeLabel(GroupBox5, factNames[i], QString(),
                      Design(16, 60 + 24 * static_cast<int>(i), 465, 20), DesignFont(k13px, false));
        // MakeLabel may have sized the label to its empty caption, so it is reset to the full
        // design box of 372 by 16 device pixels, leaving room for the text the facts get later.
        songfacts[i]->resize(Px(465), Px(20));
    }
    songfacts[0]->setText("Open a module, drop one on the window, or paste an OpenMPT copy.");

    GroupBox6 = Make<QGroupBox>(Panel3, "GroupBox6", Design(16, 240, 497, 257), "TIC-80 Music");
    Fill(GroupBox6, kMediumGrey);
    // Four rows spaced 32 design pixels apart, each a caption label and a combo box. The combo
    // boxes are stored in channelpick in channel order.
    for (int k = 0; k < 4; ++k) {
        const QString name = QString("TIC-80 channel %1").arg(k + 1);
        MakeLabel(GroupBox6, QString("channellabel%1").arg(k + 1), name,
                  Design(16, 28 + 32 * k, 130, 20), DesignFont(k13px, true));
        auto* pick = Make<QComboBox>(GroupBox6, QString("channel%1").arg(k + 1),
                                     Design(160, 24 + 32 * k, 321, 24));
        pick->setAccessibleName(name);
        channelpick[static_cast<std::size_t>(k)] = pick;
    }
    MakeLabel(GroupBox6, "tracklabel", "Track", Design(16, 160, 130, 20), DesignFont(k13px, true));
    tracknum = Make<QSpinBox>(GroupBox6, "tracknum", Design(160, 156, 75, 24));
    // Eight track numbers, 0 to 7.
    tracknum->setRange(0, 7);
    tracknum->setAccessibleName("Track number");
    sustain = Make<QCheckBox>(GroupBox6, "sustain", Design(272, 156, 121, 24), "Sustain");
    sustain->setAccessibleName("Sustain");
    MakeLabel(GroupBox6, "timinglabel", "Speed, tempo", Design(16, 196, 130, 20),
              DesignFont(k13px, true));
    songspeed = Make<QSpinBox>(GroupBox6, "songspeed", Design(160, 192, 75, 24));
    songspeed->setRange(1, 255);
    songspeed->setAccessibleName("Speed");
    songtempo = Make<QSpinBox>(GroupBox6, "songtempo", Design(272, 192, 75, 24));
    songtempo->setRange(1, 1000);
    songtempo->setAccessibleName("Tempo");
    for (QSpinBox* box : {songspeed, songtempo})
        box->setEnabled(false); // a module says them; a copy needs them said

    songstatus = MakeLabel(Panel3, "songstatus", QString(), Design(16, 512, 497, 120),
                           DesignFont(k13px, false));
    // Set to the full design box after MakeLabel, as with the fact labels, so wrapped text has 398
    // by 96 device pixels.
    songstatus->resize(Px(497), Px(120));
    songstatus->setWordWrap(true);
    songstatus->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    GroupBox7 = Make<QGroupBox>(Panel3, "GroupBox7", Design(528, 16, 593, 697), "Cart Music");
    Fill(GroupBox7, kMediumGrey);
    cartmusic = MakeMemo(GroupBox7, "cartmusic", "Cart music", Design(8, 24, 577, 393));
    cartmusic->setReadOnly(true);
    cartmusic->setWordWrapMode(QTextOption::WrapAnywhere);
    // Unlike the other memos, this one scrolls when its text is taller than the box.
    cartmusic->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    MakeLabel(GroupBox7, "notcarriedlabel", "Not carried", Design(8, 428, 130, 20),
              DesignFont(k13px, true));
    showplaces = Make<QCheckBox>(GroupBox7, "showplaces", Design(160, 424, 161, 24), "Show Places");
    showplaces->setAccessibleName("Show places");
    notcarried = Make<QListWidget>(GroupBox7, "notcarried", Design(8, 452, 577, 185));
    notcarried->setAccessibleName("Not carried");
    copymusic = MakeButton(GroupBox7, "copymusic", "Copy Music", Design(8, 656, 121, 25));
    copymusic->setAccessibleName("Copy music");
    savecart = MakeButton(GroupBox7, "savecart", "Save Cart...", Design(144, 656, 121, 25));
    savecart->setAccessibleName("Save cart");
    writeinto = MakeButton(GroupBox7, "writeinto", "Write Into Cart...", Design(280, 656, 145, 25));
    writeinto->setAccessibleName("Write into cart");
    for (QPushButton* button : {copymusic, savecart, writeinto})
        button->setEnabled(false);

    // These widgets exist only now, so their handlers are bound here rather than in
    // connectHandlers. The guard above makes sure this happens once.
    bind(openbtn, &QPushButton::clicked, &TForm1::openbtnClick);
    bind(songpaste, &QPushButton::clicked, &TForm1::songpasteClick);
    for (QComboBox* pick : channelpick)
        bind(pick, &QComboBox::currentIndexChanged, &TForm1::songChoicesChange);
    bind(tracknum, &QSpinBox::valueChanged, &TForm1::songChoicesChange);
    bind(sustain, &QCheckBox::toggled, &TForm1::songChoicesChange);
    bind(songspeed, &QSpinBox::valueChanged, &TForm1::songChoicesChange);
    bind(songtempo, &QSpinBox::valueChanged, &TForm1::songChoicesChange);
    bind(showplaces, &QCheckBox::toggled, &TForm1::songChoicesChange);
    bind(copymusic, &QPushButton::clicked, &TForm1::copymusicClick);
    bind(savecart, &QPushButton::clicked, &TForm1::savecartClick);
    bind(writeinto, &QPushButton::clicked, &TForm1::writeintoClick);
    // Children created under a parent that is already visible stay hidden until shown, and the tab
    // may already be on screen when this runs.
    for (QWidget* widget : TabSheet3->findChildren<QWidget*>())
        widget->show();
}

void TForm1::orderFocus() {
    const QWidget* const order[] = {PageControl1, desclear, srctxt,  destxt,   srclear,
                                    parse,        Button1,  luatxt,  pastbtn,  Edit1,
                                    UpDown1,      luaedit,  rndedit, rndbtn,   rndcpybtn,
                                    BitBtn1,      Button2,  paledit, ComboBox1};
    // Links each widget to the next, giving 18 setTabOrder calls for the 19 widgets. The Song
    // Import tab's widgets are not in this chain.
    for (std::size_t i = 1; i < std::size(order); ++i)
        QWidget::setTabOrder(const_cast<QWidget*>(order[i - 1]), const_cast<QWidget*>(order[i]));
}

template <typename Sender, typename Signal>
void TForm1::bind(Sender* sender, Signal signal, void (TForm1::*handler)()) {
    // The lambda takes no arguments, so Qt drops any signal arguments, such as a spin box's int,
    // and signals of any signature can be bound. Errors are shown with the window as the box's
    // parent.
    connect(sender, signal, this,
            [this, handler] { RunGuarded(this, [this, handler] { (this->*handler)(); }); });
}

void TForm1::connectHandlers() {
    bind(pastbtn, &QPushButton::clicked, &TForm1::pastbtnClick);
    bind(srclear, &QPushButton::clicked, &TForm1::srclearClick);
    bind(parse, &QPushButton::clicked, &TForm1::parseClick);
    bind(desclear, &QPushButton::clicked, &TForm1::desclearClick);
    bind(convert, &QPushButton::clicked, &TForm1::convertClick);
    // The arrow argument has to reach the handler, so this signal cannot go through bind.
    connect(UpDown1, &UpDown::clicked, this, [this](UpDown::Arrow arrow) {
        RunGuarded(this, [this, arrow] { UpDown1Click(arrow); });
    });
    bind(Button1, &QPushButton::clicked, &TForm1::Button1Click);
    bind(BitBtn1, &QPushButton::clicked, &TForm1::BitBtn1Click);
    bind(rndbtn, &QPushButton::clicked, &TForm1::rndbtnClick);
    bind(Timer1, &QTimer::timeout, &TForm1::Timer1Timer);
    bind(Button2, &QPushButton::clicked, &TForm1::Button2Click);
    bind(ComboBox1, &PickComboBox::selected, &TForm1::ComboBox1Select);
    bind(ComboBox1, &PickComboBox::changed, &TForm1::ComboBox1Change);
    bind(rndedit, &QLineEdit::textChanged, &TForm1::rndeditChange);
    connect(paledit, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        // A new menu is built for each request and deleted once exec returns, since exec blocks
        // until the menu closes. This handler is not wrapped in RunGuarded.
        QMenu* menu = makePaletteMenu();
        menu->exec(paledit->mapToGlobal(at));
        delete menu;
    });
    for (int k = 0; k < static_cast<int>(c.size()); ++k)
        connect(c[static_cast<std::size_t>(k)], &Swatch::clicked, this,
                [this, k] { RunGuarded(this, [this, k] { SwatchClick(k); }); });
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    // Only the palette group box is filtered; every other object gets the base behaviour.
    if (watched != GroupBox3)
        return QWidget::eventFilter(watched, event);
    if (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove) {
        auto* drag = static_cast<QDropEvent*>(event);
        const QMimeData* dropped = drag->mimeData();
        // A drag is accepted only when it carries text or a file that DroppedFile accepts. Any
        // other drag falls through to the base filter and is not accepted.
        if (dropped->hasText() || DroppedFile(*dropped)) {
            drag->acceptProposedAction();
            return true;
        }
    } else if (event->type() == QEvent::Drop) {
        auto* drop = static_cast<QDropEvent*>(event);
        // A drop is always accepted. The drop's MIME data stays valid during PaletteDrop because
        // RunGuarded runs the handler before this function returns.
        drop->acceptProposedAction();
        const QMimeData* dropped = drop->mimeData();
        RunGuarded(this, [this, dropped] { PaletteDrop(*dropped); });
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void TForm1::FormCreate() {
    // The version label reads "V " followed by kVersion, right-aligned so it stays inside the
    // window.
    verstxt->setText("V " + ToQString(ticmate::kVersion));
    srctxt->clear();
    destxt->clear();
    luatxt->clear();
    // Only the first swatch is given a colour here, black.
    c[0]->setColour(ticmate::MakeColour(0, 0, 0));
}
