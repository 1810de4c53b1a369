/*
 * Turns one row of a layout table into a placed control. The templates in the header create the
 * control, look up its parent through FindParent and hand both to Place, which names, positions
 * and flags it. Field entries then go on to PlaceField, the only step that needs a kit. Because
 * parents are found by the names Place has set, a container must be placed before its children.
 */
#include "ui/kit/Layout.h"

#include "rtl/Cp1252.h"
#include "ui/kit/FieldBinding.h"
#include "ui/kit/PageTexts.h"
#include "vcl/ComboBox.h"
#include "vcl/Edit.h"
#include "vcl/GroupBox.h"
#include "vcl/Label.h"
#include "vcl/Memo.h"
#include "vcl/Panel.h"

#include <stdexcept>
#include <string>

namespace kit::detail {

namespace {

// Replaces the first '%' by the row counted from 1 and the first '$' by the row counted from 0:
// for row 2, "Edit%" gives "Edit3" and "Edit$" gives "Edit2". A null name becomes an empty one.
std::string RowName(const char* name, int row) {
    std::string text = name != nullptr ? name : "";
    if (const std::size_t at = text.find('%'); at != std::string::npos)
        text.replace(at, 1, std::to_string(row + 1));
    if (const std::size_t at = text.find('$'); at != std::string::npos)
        text.replace(at, 1, std::to_string(row));
    return text;
}

} // namespace

void Place(TControl& control, TComponent& owner, TWinControl* parent, const char* name, int row,
           const TBounds& bounds, const TEntry& entry, int tab, unsigned flags, TPageTexts* texts,
           TPageKit* kit, const int* window) {
    (void)owner;
    // Build passes row -1 for a plain table, which counts as row 0 here and for the field below,
    // so a '%' in its names becomes 1.
    control.SetName(RowName(name, row < 0 ? 0 : row));
    control.SetParent(parent);
    control.SetBounds(bounds.Left, bounds.Top, bounds.Width, bounds.Height);
    // Only a plain limit is set here; a field's entry reaches PlaceField whole, with its limit.
    if (auto* text = dynamic_cast<TTextEntry*>(&control);
        text != nullptr && !entry.IsField() && entry.Limit > 0)
        text->MaxLength = entry.Limit;
    if (auto* win = dynamic_cast<TWinControl*>(&control); win != nullptr && tab >= 0) win->TabOrder = tab;
    if ((flags & kHidden) != 0) control.SetVisible(false);
    if ((flags & kDisabled) != 0) control.SetEnabled(false);
    if ((flags & kCaption) != 0 && texts != nullptr && !entry.IsField()) texts->Captioned(&control);
    if (auto* combo = dynamic_cast<TComboBox*>(&control); combo != nullptr && (flags & kDropDownList) != 0)
        combo->SetStyle(TComboBoxStyle::csDropDownList);
    if (auto* edit = dynamic_cast<TCustomEdit*>(&control); edit != nullptr && (flags & kReadOnly) != 0)
        edit->SetReadOnly(true);
    if (auto* memo = dynamic_cast<TMemo*>(&control); memo != nullptr && (flags & kVScroll) != 0)
        memo->SetScrollBars(TScrollStyle::ssVertical);
    if (auto* panel = dynamic_cast<TPanel*>(&control); panel != nullptr && (flags & kPlain) != 0) {
        panel->SetBevelOuter(TBevelCut::bvNone);
        panel->SetCaption("");
    }
    if (auto* box = dynamic_cast<TGroupBox*>(&control); box != nullptr && (flags & kPlain) != 0)
        box->SetFrameless(true);
    if (auto* label = dynamic_cast<TLabel*>(&control)) {
        if ((flags & kWrapCentred) != 0) {
            label->WordWrap = true;
            label->AutoSize = false;
            label->Alignment = TAlignment::taCenter;
        }
        if ((flags & kTitle) != 0) {
            TFont title = label->Font();
            title.Name = "MS Sans Serif";
            title.Size = 15;
            title.Bold = true;
            label->SetFont(title);
        }
    }
    // After the flags: a drop-down list chooses the binding of a text field.
    if (entry.IsField()) {
        if (kit == nullptr) throw std::logic_error("a field row needs a page of the kit");
        PlaceField(control, entry, row < 0 ? 0 : row, flags, texts, *kit, window);
    }
}

// The comparison ignores case. The search stops at the last made component of that name: if it
// cannot hold children the result is null, just as when nothing matches.
TWinControl* FindParent(TComponent& owner, const char* name, int row) {
    const std::string wanted = RowName(name, row);
    // A row's parent was made a few controls before its children: look from the end.
    for (int i = owner.ComponentCount() - 1; i >= 0; --i) {
        TComponent* c = owner.Components(i);
        if (rtl::SameText(c->Name(), wanted)) return dynamic_cast<TWinControl*>(c);
    }
    return nullptr;
}

} // namespace kit::detail
