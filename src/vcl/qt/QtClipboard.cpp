/*
 * Passes text between the system clipboard and UTF-8 strings; without a clipboard object, reading
 * gives an empty string and writing does nothing.
 */
#include "vcl/qt/QtClipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QString>

namespace vclqt {

std::string QtClipboard::Text() const {
    const QClipboard* clipboard = QGuiApplication::clipboard();
    return clipboard != nullptr ? clipboard->text().toStdString() : std::string();
}

void QtClipboard::SetText(const std::string& utf8) {
    if (QClipboard* clipboard = QGuiApplication::clipboard())
        clipboard->setText(QString::fromStdString(utf8));
}

} // namespace vclqt
