#include "LayoutCheck.h"

#include "vcl/Edit.h"
#include "vcl/Form.h"
#include "vcl/Image.h"
#include "vcl/Panel.h"
#include "vcl/ScrollBox.h"
#include "vcl/qt/QtPlatform.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QRect>
#include <QWidget>

namespace xreal {

namespace {

bool Shown(const TControl& c) {
    QWidget* w = vclqt::WidgetOf(c);
    return c.Visible() && w && w->isVisible();
}

/// Where it shows: an auto-sized label may show wider than its control says.
QRect Bounds(const TControl& c) {
    return vclqt::WidgetOf(c)->geometry();
}

/// Pictures lie under what they show behind; they cover nothing. Nor does an edit that can
/// take neither the keys nor text: the frame drawn behind the small edits of an address entry.
/// An empty panel without a caption is a cover laid over what is meant not to show (the empty
/// part of a grid).
bool Decoration(const TControl& c) {
    if (dynamic_cast<const TImage*>(&c) != nullptr) return true;
    if (const auto* panel = dynamic_cast<const TPanel*>(&c))
        return panel->ControlCount() == 0 && panel->Caption().empty();
    const auto* edit = dynamic_cast<const TCustomEdit*>(&c);
    return edit != nullptr && edit->ReadOnly() && !edit->Enabled() && !edit->TabStop;
}

std::string Where(const TControl& c) {
    return c.Name().empty() ? std::string(c.ClassName()) : c.Name();
}

void CheckText(const TControl& c, std::vector<std::string>& out) {
    QWidget* w = vclqt::WidgetOf(c);
    const QFontMetrics fm(w->font());
    int need = 0;
    QString text;
    if (auto* label = qobject_cast<QLabel*>(w)) {
        if (label->wordWrap() || label->text().isEmpty()) return;
        text = label->text();
        need = fm.horizontalAdvance(text);
    } else if (auto* check = qobject_cast<QCheckBox*>(w)) {
        text = check->text();
        need = text.isEmpty() ? 0 : 13 + 4 + fm.horizontalAdvance(QString(text).remove('&'));
    } else if (auto* radio = qobject_cast<QRadioButton*>(w)) {
        text = radio->text();
        need = text.isEmpty() ? 0 : 13 + 4 + fm.horizontalAdvance(QString(text).remove('&'));
    } else if (auto* button = qobject_cast<QPushButton*>(w)) {
        text = button->text();
        need = text.isEmpty() ? 0 : fm.horizontalAdvance(QString(text).remove('&')) + 6;
    } else {
        return;
    }
    if (need > w->width())
        out.push_back(Where(c) + ": its text \"" + text.toStdString() + "\" needs " + std::to_string(need) +
                      " px of " + std::to_string(w->width()));
}

void Walk(const TWinControl& parent, bool isForm, std::vector<std::string>& out) {
    const QRect room(0, 0, parent.ClientWidth(), parent.ClientHeight());
    const bool scrolls = isForm || dynamic_cast<const TScrollBox*>(&parent) != nullptr;
    std::vector<const TControl*> shown;
    for (int i = 0; i < parent.ControlCount(); ++i) {
        const TControl* c = parent.Controls(i);
        if (!Shown(*c)) continue;
        shown.push_back(c);
        const QRect r = Bounds(*c);
        // A panel laid under its whole parent may reach past it: it is the background.
        const bool background =
            r.left() <= 0 && r.top() <= 0 && r.right() >= room.right() && r.bottom() >= room.bottom();
        if (!scrolls && !background && !room.contains(r))
            out.push_back(Where(*c) + ": reaches past " + Where(parent) + " (" +
                          std::to_string(r.right() + 1) + " x " + std::to_string(r.bottom() + 1) + " in " +
                          std::to_string(room.width()) + " x " + std::to_string(room.height()) + ")");
        CheckText(*c, out);
        if (c->IsWinControl()) Walk(static_cast<const TWinControl&>(*c), false, out);
    }
    for (std::size_t i = 0; i < shown.size(); ++i)
        for (std::size_t j = i + 1; j < shown.size(); ++j) {
            const TControl& a = *shown[i];
            const TControl& b = *shown[j];
            if (Decoration(a) || Decoration(b)) continue;
            const QRect common = Bounds(a).intersected(Bounds(b));
            // A pixel or two of shared border is how the layouts put neighbours.
            if (common.width() > 2 && common.height() > 2)
                out.push_back(Where(a) + " and " + Where(b) + " cover each other");
        }
}

} // namespace

std::vector<std::string> CheckLayout(const TCustomForm& form) {
    std::vector<std::string> out;
    Walk(form, true, out);
    return out;
}

std::string FindingLines(const std::vector<std::string>& findings) {
    std::string out;
    for (const std::string& l : findings)
        out += "\n  " + l;
    return out;
}

} // namespace xreal
