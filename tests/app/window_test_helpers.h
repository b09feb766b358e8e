#pragma once

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

// Closes any message box that comes up while it is armed, recording what it showed. Arm it
// before the action that may open a box; read it after the action returns.
class BoxCloser : public QObject {
public:
    struct Seen {
        QString title;
        QString text;
        QMessageBox::Icon icon;
        int buttons;
    };

    BoxCloser() {
        timer_.setInterval(10);
        connect(&timer_, &QTimer::timeout, this, &BoxCloser::closeBox);
        timer_.start();
    }

    const QList<Seen>& seen() const { return seen_; }

    // Closes whatever modal is left, so one failure cannot hang the run.
    static void closeLeftovers() {
        while (QWidget* modal = QApplication::activeModalWidget())
            modal->close();
    }

private:
    void closeBox() {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        seen_.append({box->windowTitle(), box->text(), box->icon(),
                      static_cast<int>(box->buttons().size())});
        if (QAbstractButton* ok = box->button(QMessageBox::Ok))
            ok->click();
        else
            box->close();
    }

    QTimer timer_;
    QList<Seen> seen_;
};

template <typename Widget> Widget* Find(QWidget& form, const char* name) {
    auto* widget = form.findChild<Widget*>(name);
    if (!widget)
        qFatal("no control named %s", name);
    return widget;
}
