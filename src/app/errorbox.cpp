/*
 * Reports errors to the user. RunGuarded runs a handler and catches any std::exception it throws.
 * It shows the exception's message in a modal critical box, with a full stop added through
 * WithFullStop.
 */
#include "app/errorbox.h"

#include "base/conversion_error.h"

#include <QApplication>
#include <QMessageBox>

#include <exception>

QString ErrorBoxText(const QString& message) {
    return QString::fromStdString(ticmate::WithFullStop(message.toStdString()));
}

void ShowErrorBox(QWidget* parent, const QString& message) {
    QMessageBox box(QMessageBox::Critical, QApplication::applicationName(), ErrorBoxText(message),
                    QMessageBox::Ok, parent);
    box.setObjectName("ErrorBox");
    box.exec();
}

void RunGuarded(QWidget* parent, const std::function<void()>& handler) {
    try {
        handler();
    } catch (const std::exception& error) {
        ShowErrorBox(parent, QString::fromUtf8(error.what()));
    }
}
