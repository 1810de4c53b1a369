/*
 * Turns a control and everything below it into indented text. DumpControlTree owns one string that
 * the helpers append to; Walk goes depth first, so a parent's line stands before its children's.
 * Line lets the control's class decide which details follow the bounds, and texts pass through
 * Quoted so that a line break in one cannot split the line.
 */
#include "ui/kit/ControlTree.h"

#include "rtl/Utf8.h"
#include "vcl/CheckBox.h"
#include "vcl/ComboBox.h"
#include "vcl/DateTimePicker.h"
#include "vcl/Edit.h"
#include "vcl/ListBox.h"
#include "vcl/RadioGroup.h"

namespace kit {

namespace {

/// A text in double quotes, with quotes, backslashes and line breaks escaped.
void Quoted(std::string& out, const std::string& text) {
    out += '"';
    for (char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        if (c == '\r') {
            out += "\\r";
            continue;
        }
        if (c == '\n') {
            out += "\\n";
            continue;
        }
        out += c;
    }
    out += '"';
}

// Items "A" and "B" with the second selected give ` items=["A","B"] index=1`.
void Items(std::string& out, const TStrings& items, int index) {
    out += " items=[";
    for (int i = 0; i < items.Count(); ++i) {
        if (i > 0) out += ',';
        Quoted(out, items[i]);
    }
    out += "] index=" + std::to_string(index);
}

void Line(std::string& out, const TControl& c, int depth) {
    out.append(static_cast<std::size_t>(depth) * 2, ' ');
    // A nameless control gets a dash, so the class name stays the second word of the line.
    out += c.Name().empty() ? std::string("-") : c.Name();
    out += ' ';
    out += c.ClassName();
    out += ' ' + std::to_string(c.Left()) + ',' + std::to_string(c.Top()) + ' ' + std::to_string(c.Width()) +
           'x' + std::to_string(c.Height());
    if (!c.Visible()) out += " hidden";
    if (!c.Enabled()) out += " disabled";
    // A tab order of 0 is left out, so a line without `tab=` means either 0 or a control that is
    // not a TWinControl.
    if (const auto* win = dynamic_cast<const TWinControl*>(&c); win != nullptr && win->TabOrder != 0)
        out += " tab=" + std::to_string(win->TabOrder);
    if (const auto* box = dynamic_cast<const TCheckBox*>(&c)) {
        if (box->Checked()) out += " checked";
    } else if (const auto* radio = dynamic_cast<const TRadioButton*>(&c)) {
        if (radio->Checked()) out += " checked";
    }
    // The first class that matches ends this chain, so a caption is written only for controls that
    // are none of the kinds tested before it.
    if (const auto* edit = dynamic_cast<const TCustomEdit*>(&c)) {
        if (edit->MaxLength != 0) out += " max=" + std::to_string(edit->MaxLength);
        if (edit->ReadOnly()) out += " readonly";
        out += " text=";
        const std::string text = edit->Text();
        // The mask's length comes from Utf8Length instead of the byte count of the text.
        Quoted(out, edit->PasswordChar != 0 ? std::string(rtl::Utf8Length(text), edit->PasswordChar) : text);
    } else if (const auto* combo = dynamic_cast<const TComboBox*>(&c)) {
        Items(out, combo->Items(), combo->ItemIndex());
        // A pure drop-down list can show only one of its items, so the index already tells its
        // text.
        if (combo->Style() != TComboBoxStyle::csDropDownList) {
            out += " text=";
            Quoted(out, combo->Text());
        }
    } else if (const auto* list = dynamic_cast<const TListBox*>(&c)) {
        Items(out, list->Items(), list->ItemIndex());
    } else if (const auto* picker = dynamic_cast<const TDateTimePicker*>(&c)) {
        out += " value=";
        Quoted(out, picker->Text());
    } else if (!c.Caption().empty()) {
        out += " caption=";
        Quoted(out, c.Caption());
    }
    // Tested outside the chain above, because a radio group needs its index besides its caption.
    if (const auto* group = dynamic_cast<const TRadioGroup*>(&c))
        out += " index=" + std::to_string(group->ItemIndex());
    if (!c.Hint().empty()) {
        out += " hint=";
        Quoted(out, c.Hint());
    }
    out += '\n';
}

void Walk(std::string& out, const TControl& c, int depth) {
    Line(out, c, depth);
    const auto* win = dynamic_cast<const TWinControl*>(&c);
    // Controls that are not windowed have no children, which ends the recursion here.
    if (win == nullptr) return;
    for (int i = 0; i < win->ControlCount(); ++i)
        Walk(out, *win->Controls(i), depth + 1);
}

} // namespace

std::string DumpControlTree(const TControl& root) {
    std::string out;
    Walk(out, root, 0);
    return out;
}

} // namespace kit
