#pragma once

#include <QPlainTextEdit>
#include <QString>

#include <string>

// The bridge between the controls' QStrings and the logic's UTF-8 bytes.
inline std::string Utf8(const QString& text) {
    return text.toStdString();
}
inline QString FromUtf8(const std::string& text) {
    return QString::fromStdString(text);
}

// A multi-line box's whole text, its lines joined by LF. Taken raw, so that characters such as
// a no-break space come back as they were pasted.
inline std::string BoxText(const QPlainTextEdit* box) {
    QString text = box->document()->toRawText();
    text.replace(QChar::ParagraphSeparator, u'\n');
    return Utf8(text);
}
