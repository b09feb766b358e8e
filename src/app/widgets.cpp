/*
 * Custom widgets the main window uses: a line edit that forces lower case, an up/down stepper with
 * a clamped position, colour swatches, a 32 by 16 wave grid, and an editable combo box that
 * completes a typed prefix to an item. Each widget keeps its own small state, such as a position,
 * colour or levels, and reports user actions through its own signals.
 */
#include "app/widgets.h"

#include "tools/wave.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

LowerCaseLineEdit::LowerCaseLineEdit(QWidget* parent) : QLineEdit(parent) {
    // textChanged also fires for setText, so code that writes the box is covered too.
    connect(this, &QLineEdit::textChanged, this, &LowerCaseLineEdit::lowerText);
}

// setText fires textChanged again, but the second pass finds the text already lower and returns,
// which ends the loop. The cursor is put back because setText moves it to the end.
void LowerCaseLineEdit::lowerText(const QString& text) {
    const QString lower = text.toLower();
    if (lower == text)
        return;
    const int cursor = cursorPosition();
    setText(lower);
    setCursorPosition(cursor);
}

UpDown::UpDown(int minimum, int maximum, QWidget* parent)
    : QWidget(parent), minimum_(minimum), maximum_(maximum), position_(minimum),
      up_(new QToolButton(this)), down_(new QToolButton(this)) {
    setFocusPolicy(Qt::StrongFocus);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The buttons take no focus, so keyboard focus stays on the UpDown for the arrow keys.
    // Auto-repeat keeps stepping while a button is held.
    const auto setUp = [this, layout](QToolButton* button, Qt::ArrowType type, Arrow arrow) {
        button->setArrowType(type);
        button->setAutoRepeat(true);
        button->setFocusPolicy(Qt::NoFocus);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        layout->addWidget(button);
        connect(button, &QToolButton::clicked, this, [this, arrow] { step(arrow); });
    };
    setUp(up_, Qt::UpArrow, Arrow::Up);
    setUp(down_, Qt::DownArrow, Arrow::Down);
}

// The position is clamped silently and emits no clicked signal.
void UpDown::setPosition(int position) {
    position_ = std::clamp(position, minimum_, maximum_);
}

// clicked is emitted only when the position moves. With range 0..3 at 3, Up clamps to 3 and does
// nothing.
void UpDown::step(Arrow arrow) {
    const int next = std::clamp(position_ + (arrow == Arrow::Up ? 1 : -1), minimum_, maximum_);
    if (next == position_)
        return;
    position_ = next;
    emit clicked(arrow);
}

void UpDown::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Up)
        step(Arrow::Up);
    else if (event->key() == Qt::Key_Down)
        step(Arrow::Down);
    else
        QWidget::keyPressEvent(event);
}

Swatch::Swatch(QWidget* parent) : QWidget(parent) {}

// Red sits in the low byte, so 0x204080 gives red 0x80, green 0x40 and blue 0x20.
QColor Swatch::fill() const {
    return QColor(static_cast<int>(colour_ & 0xff), static_cast<int>(colour_ >> 8 & 0xff),
                  static_cast<int>(colour_ >> 16 & 0xff));
}

void Swatch::setColour(ticmate::ColourValue colour) {
    colour_ = colour;
    setAccessibleDescription(fill().name());
    setToolTip(QString::fromStdString(ticmate::ColourHex(colour)));
    update();
}

// A click counts only when the left button is released inside the swatch, so dragging off it
// cancels the click.
void Swatch::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}

WaveView::WaveView(QWidget* parent) : QWidget(parent) {
    setAccessibleDescription("no wave");
}

// Text with no levels leaves the vector empty and only the grid is drawn. Unchanged levels skip
// the description and the repaint. The description reads like "levels 0 3 15 …".
void WaveView::setWave(const QString& waveText) {
    const auto levels = ticmate::WaveLevels(waveText.toStdString());
    std::vector<int> now =
        levels ? std::vector<int>(levels->begin(), levels->end()) : std::vector<int>();
    if (now == levels_)
        return;
    levels_ = std::move(now);
    QString description = levels_.empty() ? QStringLiteral("no wave") : QStringLiteral("levels");
    for (const int level : levels_)
        description += ' ' + QString::number(level);
    setAccessibleDescription(description);
    update();
}

void WaveView::paintEvent(QPaintEvent*) {
    constexpr int kColumns = 32, kLevels = 16;
    QPainter painter(this);
    painter.fillRect(rect(), QColor(26, 28, 44)); // TIC-80's editors draw on its darkest colour
    const double cellWidth = static_cast<double>(width()) / kColumns;
    const double cellHeight = static_cast<double>(height()) / kLevels;
    painter.setPen(QColor(51, 60, 87));
    for (int column = 1; column < kColumns; ++column)
        painter.drawLine(QPointF(column * cellWidth, 0), QPointF(column * cellWidth, height()));
    for (int level = 1; level < kLevels; ++level)
        painter.drawLine(QPointF(0, level * cellHeight), QPointF(width(), level * cellHeight));
    if (levels_.empty())
        return;
    // Level 15 at the top; each sample holds its level across its column, and steps to the next.
    const auto y = [&](int level) { return (kLevels - level - 0.5) * cellHeight; };
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(QColor(115, 239, 247), 2));
    QPolygonF line;
    // Each column adds a flat segment, and the polyline joins neighbouring segments with vertical
    // steps.
    for (int column = 0; column < kColumns; ++column) {
        line << QPointF(column * cellWidth, y(levels_[static_cast<std::size_t>(column)]))
             << QPointF((column + 1) * cellWidth, y(levels_[static_cast<std::size_t>(column)]));
    }
    painter.drawPolyline(line);
}

void Swatch::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), fill());
    painter.setPen(Qt::black);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

// typing_ is true only while the base handler runs, so textEdited raised inside it can see the
// flag. Backspace, deletes and Ctrl or Alt keys leave it false, so they never trigger completion.
void CompletingLineEdit::keyPressEvent(QKeyEvent* event) {
    const QString text = event->text();
    typing_ = !text.isEmpty() && text.front().isPrint() &&
              !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    QLineEdit::keyPressEvent(event);
    typing_ = false;
}

PickComboBox::PickComboBox(QWidget* parent)
    : QComboBox(parent), field_(new CompletingLineEdit(this)) {
    setEditable(true);
    setLineEdit(field_);
    setCompleter(nullptr); // completion is ours: it must count as a pick
    setInsertPolicy(QComboBox::NoInsert);
    connect(field_, &QLineEdit::textEdited, this, &PickComboBox::fieldEdited);
    connect(this, &QComboBox::activated, this, [this] { emit selected(); });
}

// The first item that starts with the typed text, ignoring case, fills the field with its untyped
// tail selected. With item "sweetie" and "sw" typed, the selection starts at 2 and is 5 long. A
// match emits selected; anything else emits changed.
void PickComboBox::fieldEdited(const QString& text) {
    if (field_->typing() && !text.isEmpty()) {
        for (int i = 0; i < count(); ++i) {
            const QString item = itemText(i);
            if (!item.startsWith(text, Qt::CaseInsensitive))
                continue;
            setCurrentIndex(i);
            field_->setText(item);
            field_->setSelection(static_cast<int>(text.size()),
                                 static_cast<int>(item.size() - text.size()));
            emit selected();
            return;
        }
    }
    emit changed();
}
