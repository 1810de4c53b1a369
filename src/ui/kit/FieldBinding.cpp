/*
 * Connects controls to record fields by catalogue row: the field's kind and the control's class
 * together decide which binding is made and which key filter goes with it. PlaceField serves
 * layout rows and also labels, limits and fills the control, while Bind serves controls the page
 * has prepared itself. Both go through BindKind and then attach the field to the binding.
 * OfferEntries needs that attached field to replace a choice's items and values later, and Offer
 * only translates values into entry positions for it.
 */
#include "ui/kit/FieldBinding.h"

#include "core/CfgDocument.h"
#include "core/FieldCatalogue.h"
#include "core/FieldValues.h"
#include "core/Globalfkt.h"
#include "core/ProgramContext.h"
#include "ui/kit/Bindings.h"
#include "ui/kit/Checks.h"
#include "ui/kit/Layout.h"
#include "ui/kit/PageKit.h"
#include "ui/kit/PageTexts.h"
#include "vcl/CheckBox.h"
#include "vcl/ComboBox.h"
#include "vcl/Edit.h"
#include "vcl/Label.h"
#include "vcl/MaskEdit.h"
#include "vcl/RadioGroup.h"
#include "vcl/SpinEdit.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace kit {

namespace {

using fields::TChars;
using fields::TFieldKind;

[[noreturn]] void NoBinding(const fields::TField& f, const TControl& control) {
    throw std::logic_error(std::string("the field ") + f.Key + " has no binding for the control " +
                           control.Name());
}

/// The item list of a combo box or radio group; null for other controls.
TStrings* ItemsOf(TControl& control) {
    if (auto* combo = dynamic_cast<TComboBox*>(&control)) return &combo->Items();
    if (auto* group = dynamic_cast<TRadioGroup*>(&control)) return &group->Items();
    return nullptr;
}

/// Fills `items` with the texts of the list entries at `entries`.
void FillItems(TStrings& items, const fields::TField& f, std::span<const int> entries,
               const TTextService& texts) {
    // The positions are not checked here, so callers must pass valid ones: BindKind counts them up
    // itself, and OfferEntries tests them first.
    items.BeginUpdate();
    items.Clear();
    for (int e : entries)
        items.Add(fields::ItemText(*f.Type.Values, f.Items()[static_cast<std::size_t>(e)], texts));
    items.EndUpdate();
}

/// The key filter and entry check of a text field's characters.
void TextRules(TBinding& b, TChars chars) {
    // The filter sees single keys, the check the text after a change. Digits and Dial get both,
    // Hex and Alnum only the filter, and Any neither.
    switch (chars) {
    case TChars::Any:
        break;
    case TChars::Free:
        b.Keys(NoSemicolon);
        break;
    case TChars::FileName:
        b.Keys(NoFileNameChar);
        break;
    case TChars::Digits:
        b.Keys(Global_Fkt::KeyPressDigits).Check(Digits);
        break;
    case TChars::Dial:
        b.Keys(Global_Fkt::KeyPressDialDigits).Check(DigitsPlus("#*"));
        break;
    case TChars::Hex:
        b.Keys(Global_Fkt::KeyPressHex);
        break;
    case TChars::Alnum:
        b.Keys(Global_Fkt::KeyPressAlnumW);
        break;
    }
}

/// Binds by the field's kind and the control's class; null for a secret, which its page binds.
TBinding* BindKind(TPageKit& kit, TControl& control, const fields::TField& f, const TFieldAt& at,
                   const TEntry& entry, bool fillItems) {
    TBindings& b = kit.Bindings();
    // Built for every kind, though Text and IpAddress work on the plain address instead.
    const TNumberRef number(at, f.Size, f.Signed);
    auto* edit = dynamic_cast<TCustomEdit*>(&control);
    auto* combo = dynamic_cast<TComboBox*>(&control);
    auto* box = dynamic_cast<TCheckBox*>(&control);
    auto* group = dynamic_cast<TRadioGroup*>(&control);
    switch (f.Kind()) {
    case TFieldKind::Secret:
        return nullptr;
    case TFieldKind::Text:
        // Nothing can be typed into a drop-down list, so it is bound as an item and gets no text
        // rules. An editable combo box goes on below like an edit.
        if (combo != nullptr && combo->Style() == TComboBoxStyle::csDropDownList)
            return &b.Item(combo, at, f.Size);
        if (edit == nullptr && combo == nullptr) NoBinding(f, control);
        {
            TBinding& text = b.Text(&control, at, f.Size);
            TextRules(text, f.Type.Chars);
            return &text;
        }
    case TFieldKind::Number:
        // A spin edit is also a TCustomEdit, so it must be tested before the plain edit or it
        // would lose its own binding.
        if (auto* spin = dynamic_cast<TSpinEdit*>(&control))
            return &b.Spin(spin, number, static_cast<int>(f.Type.Min), static_cast<int>(f.Type.Max));
        // Here the stored number is the position of the selected item itself.
        if (combo != nullptr) return &b.Index(combo, number);
        if (edit == nullptr) NoBinding(f, control);
        {
            TBinding& n = b.Number(edit, number, f.Type.Min, f.Type.Max).Keys(Global_Fkt::KeyPressDigits);
            n.Scale(f.Type.Scale).ZeroPad(entry.Pad);
            if (entry.Blank) n.BlankZero();
            return &n;
        }
    case TFieldKind::Hex:
        if (edit == nullptr) NoBinding(f, control);
        return &b.Hex(edit, number, f.Type.Length).Keys(Global_Fkt::KeyPressHex);
    case TFieldKind::Flag:
        if (box == nullptr) NoBinding(f, control);
        // An inverted entry swaps the two values: with On 1 and Off 0, the checked box stands for
        // 0.
        return entry.Invert ? &b.Check(box, number, f.Type.Off, f.Type.On)
                            : &b.Check(box, number, f.Type.On, f.Type.Off);
    case TFieldKind::Bits:
        if (box == nullptr) NoBinding(f, control);
        return &b.Bit(box, number, f.Type.Mask);
    case TFieldKind::Choice: {
        if (combo == nullptr && group == nullptr) NoBinding(f, control);
        // Without a value list the item's position is what gets stored, and the control's items
        // are left as they are even when `fillItems` is set.
        if (f.Type.Values == nullptr)
            return combo != nullptr ? &b.Index(combo, number) : &b.Radio(group, number);
        // Both vectors follow the list's order, so item i stands for the i-th value. With the
        // values 0, 5 and 9, choosing the third item stores 9.
        std::vector<int> all(f.Items().size());
        std::vector<long long> values;
        for (std::size_t i = 0; i < all.size(); ++i) {
            all[i] = static_cast<int>(i);
            values.push_back(f.Items()[i].Value);
        }
        // When the page fills the control itself, its items must already be in the list's order,
        // because the values are matched by position alone.
        if (fillItems) FillItems(*ItemsOf(control), f, all, kit.Ctx().Texts());
        if (combo != nullptr) return &b.Values(combo, number, std::move(values));
        TBinding& choice = b.Radio(group, number);
        choice.SetChoices(std::move(values));
        return &choice;
    }
    case TFieldKind::IpAddress:
        if (edit == nullptr) NoBinding(f, control);
        return &b.IpAddress(edit, at);
    case TFieldKind::TimeOfDay:
        if (edit == nullptr) NoBinding(f, control);
        return &b.TimeOfDay(edit, number).Keys(Global_Fkt::KeyPressDigits);
    }
    // Each case above returns or throws, so only a kind without a case gets here.
    NoBinding(f, control);
}

/// Whether the control takes a typing limit from its field: edits and memos; a masked edit has
/// its mask, a spin edit its limits.
bool TakesLimit(const TControl& control) {
    return dynamic_cast<const TCustomEdit*>(&control) != nullptr &&
           dynamic_cast<const TMaskEdit*>(&control) == nullptr &&
           dynamic_cast<const TSpinEdit*>(&control) == nullptr;
}

} // namespace

void detail::PlaceField(TControl& control, const TEntry& entry, int row, unsigned flags, TPageTexts* texts,
                        TPageKit& kit, const int* window) {
    const fields::TField& f = fields::Field(entry.Id);
    // The row number moves either the record or the element, never both. For row 3 of an entry at
    // record 0, element 0, that gives record 0, element 3 with Elements set, and otherwise record
    // 3, element 0.
    const int record = entry.Record + (entry.Elements ? 0 : row);
    const int element = entry.Element + (entry.Elements ? row : 0);
    TPageTexts& captions = texts != nullptr ? *texts : kit.Texts();
    if ((flags & kCaption) != 0) {
        const fields::TLabel label = fields::LabelOf(entry.Id, record, element);
        captions.Captioned(&control, label.Section, label.Key);
    }
    // This return comes after the captioning, so a label can take the field's text but is never
    // bound.
    if (dynamic_cast<TLabel*>(&control) != nullptr) return;

    if (auto* text = dynamic_cast<TTextEntry*>(&control); text != nullptr && TakesLimit(control)) {
        // The entry's own limit wins over the field's typed length. If neither is positive, the
        // control keeps the MaxLength it has.
        const int limit = entry.Limit > 0 ? entry.Limit : fields::TypedLength(f);
        if (limit > 0) text->MaxLength = limit;
    }
    TCfgDocument& doc = kit.Doc();
    const fields::TArea& area = fields::Area(entry.Id.Area);
    const TFieldAt at{fields::Locate(doc.CfgData, doc.CfgKunde, entry.Id, record, element), window,
                      static_cast<std::ptrdiff_t>(area.Size), record, area.Count};
    TBinding* binding = BindKind(kit, control, f, at, entry, true);
    // A secret ends here without an error: its caption and typing limit are already set, and the
    // page adds the binding.
    if (binding == nullptr) return;
    binding->SetField(&f);
    if (entry.Store != 0) binding->StoreAt(entry.Store);
}

TBinding& Bind(TPageKit& kit, TControl& control, const TEntry& entry) {
    const fields::TField& f = fields::Field(entry.Id);
    TCfgDocument& doc = kit.Doc();
    // Only the address is filled in. The window, area size and record count that PlaceField passes
    // along are left at their defaults.
    const TFieldAt at{fields::Locate(doc.CfgData, doc.CfgKunde, entry.Id, entry.Record, entry.Element)};
    TBinding* binding = BindKind(kit, control, f, at, entry, false);
    // PlaceField may skip a secret, but this function returns a reference and so has to throw.
    if (binding == nullptr)
        throw std::logic_error(std::string("the field ") + f.Key + " is bound by its page");
    // The control's typing limit is the page's: the binding keeps to the field's characters.
    if (f.Kind() == TFieldKind::Text) binding->Limit(f.Type.Length);
    binding->SetField(&f);
    if (entry.Store != 0) binding->StoreAt(entry.Store);
    return *binding;
}

void OfferEntries(TBinding& binding, std::span<const int> entries) {
    const fields::TField* f = binding.Field();
    TStrings* items = ItemsOf(*binding.Control());
    // The field is null unless PlaceField or Bind attached one, its value list is null for a
    // choice stored by position, and the items are null for a control that is neither combo box
    // nor radio group.
    if (f == nullptr || f->Type.Values == nullptr || items == nullptr)
        throw std::logic_error("only a choice of a value list is offered");
    std::vector<long long> values;
    for (int e : entries) {
        // All positions are checked before the control is touched, so a bad one leaves its items
        // and choices unchanged.
        if (e < 0 || static_cast<std::size_t>(e) >= f->Items().size())
            throw std::out_of_range("no such list entry");
        values.push_back(f->Items()[static_cast<std::size_t>(e)].Value);
    }
    // The texts come from the same service the page's own do.
    FillItems(*items, *f, entries, binding.Kit().Ctx().Texts());
    // Items and values are built from the same `entries` in the same order and must stay in step.
    // For a list with the values 10, 20 and 30, the entries 2 and 0 show the third and first texts
    // and stand for 30 and 10.
    binding.SetChoices(std::move(values));
}

void Offer(TBinding& binding, std::span<const long long> values) {
    const fields::TField* f = binding.Field();
    if (f == nullptr || f->Type.Values == nullptr)
        throw std::logic_error("only a choice of a value list is offered");
    std::vector<int> entries;
    for (long long v : values) {
        int found = -1;
        // The search stops at the first match. In a list with the values 4, 7 and 7, offering 7
        // finds entry 1 and can never reach entry 2, which only OfferEntries can name.
        for (std::size_t i = 0; i < f->Items().size() && found < 0; ++i)
            if (f->Items()[i].Value == v) found = static_cast<int>(i);
        if (found < 0) throw std::logic_error("the value list has no such value");
        entries.push_back(found);
    }
    // Reached only once every value has been found, so an unknown one throws before the control
    // changes.
    OfferEntries(binding, entries);
}

} // namespace kit
