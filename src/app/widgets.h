#pragma once

#include "tools/palette.h"

#include <QComboBox>
#include <QLineEdit>
#include <QWidget>

#include <vector>

class QToolButton;

// A single-line box that keeps every letter in lower case, whether typed, pasted or set by code.
class LowerCaseLineEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit LowerCaseLineEdit(QWidget* parent);

private:
    void lowerText(const QString& text);
};

// Two arrows over an integer position. It shows no number; it reports a step only when the
// position moved, and writing the position reports nothing.
class UpDown : public QWidget {
    Q_OBJECT
public:
    enum class Arrow { Up, Down };
    Q_ENUM(Arrow)

    UpDown(int minimum, int maximum, QWidget* parent);

    int position() const { return position_; }
    void setPosition(int position);
    QToolButton* upButton() const { return up_; }
    QToolButton* downButton() const { return down_; }

signals:
    void clicked(UpDown::Arrow arrow);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void step(Arrow arrow);

    int minimum_;
    int maximum_;
    int position_;
    QToolButton* up_;
    QToolButton* down_;
};

// One colour inside a one-pixel black outline; the fill starts white.
class Swatch : public QWidget {
    Q_OBJECT
public:
    explicit Swatch(QWidget* parent);

    ticmate::ColourValue colour() const { return colour_; }
    QColor fill() const;
    void setColour(ticmate::ColourValue colour);

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    ticmate::ColourValue colour_ = ticmate::MakeColour(255, 255, 255);
};

// A wave's 32 samples as TIC-80's wave editor shows them: 32 columns, 16 levels, a step line on
// a grid. A text that is not 32 hex digits draws an empty grid.
class WaveView : public QWidget {
    Q_OBJECT
public:
    explicit WaveView(QWidget* parent);

    void setWave(const QString& waveText);
    // The levels drawn, empty when there is no wave.
    const std::vector<int>& levels() const { return levels_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::vector<int> levels_;
};

// The field of the preset combo box: it tells whether the edit in progress is a typed character,
// the only kind of edit that completes.
class CompletingLineEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit CompletingLineEdit(QWidget* parent) : QLineEdit(parent) {}

    bool typing() const { return typing_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool typing_ = false;
};

// An editable combo box over a fixed list. Typing completes the field to the first item that
// begins with the typed text (case ignored), and that counts as a pick: `selected` is raised,
// not `changed`. Other edits of the field (Backspace, Delete, cut, paste, typing that matches
// no item) raise `changed`. Picking from the list raises `selected`.
class PickComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit PickComboBox(QWidget* parent);

signals:
    void selected();
    void changed();

private:
    void fieldEdited(const QString& text);

    CompletingLineEdit* field_;
};
