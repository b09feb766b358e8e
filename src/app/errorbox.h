#pragma once

#include <QString>

#include <functional>

class QWidget;

// The message as the box shows it: a full stop is added when the last character's code is
// higher than that of ".".
QString ErrorBoxText(const QString& message);

// A modal critical box captioned with the application's title, one OK button.
void ShowErrorBox(QWidget* parent, const QString& message);

// Runs a handler; an error that escapes it ends it there and is shown in the error box, and
// whatever the handler wrote before stays.
void RunGuarded(QWidget* parent, const std::function<void()>& handler);
