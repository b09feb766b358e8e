#pragma once

#include <QFile>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QString>
#include <QUrl>

#include <optional>
#include <stdexcept>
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

// A file's bytes, refused past `limitMiB` (as the command line limits what it reads); the
// error names the file.
inline std::string ReadFileBytes(const QString& fileName, int limitMiB) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error(Utf8(fileName + ": " + file.errorString()));
    if (file.size() > qint64{limitMiB} << 20)
        throw std::runtime_error(Utf8(fileName) + ": larger than " + std::to_string(limitMiB) +
                                 " MiB");
    return file.readAll().toStdString();
}

// The first file a drag or drop carries, when it is a local one.
inline std::optional<QString> DroppedFile(const QMimeData& data) {
    if (data.hasUrls() && data.urls().value(0).isLocalFile())
        return data.urls().value(0).toLocalFile();
    return std::nullopt;
}
