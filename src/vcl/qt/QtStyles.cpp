// The looks of the form stylers' style indexes, as style sheets applied to the whole form.
#include "vcl/qt/QtPeer.h"

#include <QString>

#include <iterator>

namespace vclqt {

namespace {
// Index 0 is the platform's own look.
// The sheets style only what the controls leave to the look (buttons, frames, tabs, menus),
// never backgrounds or text colours of controls: those are the controls' Color and Font,
// which a page sets to mean something (a red field, a green state). A menu with a background
// of the sheet's has a highlighted item of the sheet's too: the platform's is light on light.
const char* const kStyleSheets[] = {
    "",
    // 1: blue
    "QPushButton, QToolButton { color: #15428b; background-color: qlineargradient(x1:0, y1:0, x2:0, y2:1,"
    " stop:0 #f3f7fc, stop:1 #c4d8f0); border: 1px solid #7a9ccc; border-radius: 3px; padding: 2px 6px; }"
    "QPushButton:hover, QToolButton:hover { background-color: #ffe8a6; border-color: #d9a93e; }"
    "QPushButton:pressed, QToolButton:pressed, QToolButton:checked { background-color: #ffcf6b; }"
    "QPushButton:disabled, QToolButton:disabled { color: #9aa6b8; background-color: #eef2f7;"
    " border-color: #c5d0de; }"
    "QGroupBox { border: 1px solid #99bbe8; border-radius: 4px; margin-top: 6px; }"
    "QGroupBox::title { subcontrol-origin: margin; left: 8px; padding: 0 2px; color: #15428b; }"
    "QMenuBar { background-color: #c4d8f0; } QMenu { background-color: #f3f7fc; }"
    "QMenuBar::item:selected, QMenu::item:selected { background-color: #2f5f9e; color: #ffffff; }"
    "QTabWidget::pane { border: 1px solid #99bbe8; }"
    "QTabBar::tab { background: #dfe9f5; border: 1px solid #99bbe8; padding: 3px 10px; }"
    "QTabBar::tab:selected { background: #ffffff; }"
    "QStatusBar { background-color: #c4d8f0; }",
    // 2: silver
    "QPushButton, QToolButton { color: #222222; background-color: qlineargradient(x1:0, y1:0, x2:0, y2:1,"
    " stop:0 #fbfbfc, stop:1 #d5d8de); border: 1px solid #9aa0aa; border-radius: 3px; padding: 2px 6px; }"
    "QPushButton:hover, QToolButton:hover { background-color: #fff2c8; border-color: #c9a13d; }"
    "QPushButton:pressed, QToolButton:pressed, QToolButton:checked { background-color: #ffd98a; }"
    "QPushButton:disabled, QToolButton:disabled { color: #a0a3a8; background-color: #f1f2f4;"
    " border-color: #ccd0d6; }"
    "QGroupBox { border: 1px solid #b0b5bd; border-radius: 4px; margin-top: 6px; }"
    "QGroupBox::title { subcontrol-origin: margin; left: 8px; padding: 0 2px; }"
    "QMenuBar { background-color: #dcdfe4; } QMenu { background-color: #fbfbfc; }"
    "QMenuBar::item:selected, QMenu::item:selected { background-color: #4f5b6e; color: #ffffff; }"
    "QTabWidget::pane { border: 1px solid #b0b5bd; }"
    "QTabBar::tab { background: #e4e6ea; border: 1px solid #b0b5bd; padding: 3px 10px; }"
    "QTabBar::tab:selected { background: #ffffff; }"
    "QStatusBar { background-color: #dcdfe4; }",
    // 3: dark frames
    "QPushButton, QToolButton { color: #f0f0f0; background-color: #50545b; border: 1px solid #6c7079;"
    " border-radius: 3px; padding: 2px 6px; }"
    "QPushButton:hover, QToolButton:hover { background-color: #5e636b; }"
    "QPushButton:pressed, QToolButton:pressed, QToolButton:checked { background-color: #3a3d42; }"
    "QPushButton:disabled, QToolButton:disabled { color: #8c9098; background-color: #3f4247;"
    " border-color: #4c5057; }"
    "QGroupBox { border: 1px solid #50545b; border-radius: 4px; margin-top: 6px; }"
    "QGroupBox::title { subcontrol-origin: margin; left: 8px; padding: 0 2px; }"
    "QMenuBar, QMenu { background-color: #2f3236; color: #f0f0f0; }"
    "QMenuBar::item:selected, QMenu::item:selected { background-color: #8a9099; color: #ffffff; }"
    "QTabBar::tab { background: #50545b; color: #f0f0f0; padding: 3px 10px; }"
    "QTabBar::tab:selected { background: #6c7079; }"
    "QStatusBar { background-color: #2f3236; color: #f0f0f0; }",
};
} // namespace

QString StyleSheetFor(int styleIndex) {
    constexpr int count = static_cast<int>(std::size(kStyleSheets));
    if (styleIndex < 0 || styleIndex >= count) return {};
    return QString::fromLatin1(kStyleSheets[styleIndex]);
}

} // namespace vclqt
