#pragma once
// Layouts as tables: a page's controls as a constant table in a file beside the page, built by
// one loop; rows of the same controls as a row table built once per row. A row that names a
// row of the field catalogue (core/fields/<Area>.h) makes, labels, limits and binds its control
// from it alone:
//
//     namespace F = fields::Kunde;
//     constexpr kit::TCtl<TFrame_Kunde> kLayout[] = {
//         {kit::Into<&TFrame_Kunde::LabelKndName>, "LabelKndName", {12, 71, 100, 13}, F::KndName, -1,
//         kit::kCaption}, {kit::Into<&TFrame_Kunde::EditKndName>, "EditKndName", {128, 68, 430, 21},
//         F::KndName, 0},
//     };
//     kit::Build(*this, AdvGroupBox1, kLayout, &Texts());
#include "core/FieldId.h"

#include <cstdint>
#include <span>
#include <type_traits>

class TComponent;
class TControl;
class TWinControl;

namespace kit {

class TPageKit;
class TPageTexts;

/// What a table row asks of its control besides place and size.
enum TCtlFlag : unsigned {
    /// The caption comes from the page's language section by the control's name.
    kCaption = 1u << 0,
    kHidden = 1u << 1,
    kDisabled = 1u << 2,
    /// Combo boxes: a list without an edit.
    kDropDownList = 1u << 3,
    /// Panels: no bevel and no caption; group boxes: no frame. A plain container.
    kPlain = 1u << 4,
    kReadOnly = 1u << 5,
    /// Labels: wrapped text of a fixed size, centred.
    kWrapCentred = 1u << 6,
    /// Labels: bold page title.
    kTitle = 1u << 7,
    /// Memos: a vertical scroll bar.
    kVScroll = 1u << 8,
};

struct TBounds {
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
};

/// What a row says of its control's content: a typing limit (`20`), or the catalogue row of the
/// field the control edits (`fields::ZielNsl::Pollfre`). Of a field row the kit takes:
/// - a label (TLabel) marked kCaption: the field's label as its caption;
/// - an input control: the typing limit, the items of a value list, the key filter and entry
///   check of the field's characters, a check box's caption when marked kCaption, and the
///   binding of the field's kind, with the field's range for its refusal.
/// The record is `At` (in a row table, plus the row; with a record window, plus the window);
/// the options narrow what the field allows or say how the page shows it.
struct TEntry {
    constexpr TEntry(int limit = 0) : Limit(limit) {} // NOLINT: a typing limit converts
    constexpr TEntry(fields::TFieldId id) : Id(id) {} // NOLINT: a catalogue row converts

    /// Typing limit; for a field, 0 takes the field's own.
    int Limit = 0;
    fields::TFieldId Id{};
    std::uint16_t Record = 0;
    std::uint8_t Element = 0;
    std::uint8_t Pad = 0;
    /// The binding's place in the page's storing order; 0 for the order the bindings are made.
    std::uint16_t Store = 0;
    bool Blank = false;
    bool Invert = false;
    /// In a row table, row r is element r of the entry's record rather than record r.
    bool Elements = false;

    constexpr bool IsField() const { return Id.Valid(); }
    /// Record `record` of the area (an announcement slot).
    constexpr TEntry At(int record) const {
        TEntry e = *this;
        e.Record = static_cast<std::uint16_t>(record);
        return e;
    }
    /// Element `element` of an array member (call number 2, right 5).
    constexpr TEntry Elem(int element) const {
        TEntry e = *this;
        e.Element = static_cast<std::uint8_t>(element);
        return e;
    }
    /// Fewer characters typed than the field holds (two digits shown of a byte).
    constexpr TEntry Limited(int limit) const {
        TEntry e = *this;
        e.Limit = limit;
        return e;
    }
    /// Place `place` (from 1) in the storing order, where the page's order is not its layout's.
    constexpr TEntry StoreAt(int place) const {
        TEntry e = *this;
        e.Store = static_cast<std::uint16_t>(place);
        return e;
    }
    /// Numbers shown with at least `digits` digits (a masked edit "90,0").
    constexpr TEntry ZeroPad(int digits) const {
        TEntry e = *this;
        e.Pad = static_cast<std::uint8_t>(digits);
        return e;
    }
    /// Numbers: 0 shows empty and an empty edit stores 0.
    constexpr TEntry BlankZero() const {
        TEntry e = *this;
        e.Blank = true;
        return e;
    }
    /// Flags: the box shows the word's "off" as checked (a word that switches something off).
    constexpr TEntry Inverted() const {
        TEntry e = *this;
        e.Invert = true;
        return e;
    }
    /// In a row table, the rows go over the elements of an array member (the labels of the
    /// fourteen rights) instead of the records.
    constexpr TEntry OverElements() const {
        TEntry e = *this;
        e.Elements = true;
        return e;
    }
};

/// A catalogue row as a layout entry, to add options: `kit::Entry(F::Name).At(5)`.
constexpr TEntry Entry(fields::TFieldId id) {
    return TEntry(id);
}

/// One control of a layout table. `Make` creates the control for row `row` (0 outside a row
/// table) and keeps it in the page's member; `Name` may hold '%' for the row number from 1 or
/// '$' for the row number from 0;
/// `Parent` names a control made before it (the row's '%' applies), null for the parent the
/// table is built on.
template <class Page> struct TCtl {
    TControl* (*Make)(Page& page, int row);
    const char* Name;
    TBounds Bounds;
    TEntry Entry = 0;
    /// Tab order; -1 leaves the order of insertion.
    int Tab = -1;
    unsigned Flags = 0;
    const char* Parent = nullptr;
};

namespace detail {
template <class M> struct TMemberOf;
template <class P, class T> struct TMemberOf<T P::*> {
    using Page = P;
    using Type = T;
};
template <class T> struct TControlOf { using Type = std::remove_pointer_t<T>; };
template <class T, std::size_t N> struct TControlOf<T* [N]> { using Type = T; };

/// Names, places and flags a made control, and binds it when its entry is a field; the one loop
/// of every table. `kit` is the page's (null for a form without one, which has no field rows).
void Place(TControl& control, TComponent& owner, TWinControl* parent, const char* name, int row,
           const TBounds& bounds, const TEntry& entry, int tab, unsigned flags, TPageTexts* texts,
           TPageKit* kit = nullptr, const int* window = nullptr);

/// The page's kit, where the page has one.
template <class Page> TPageKit* KitOf(Page& page) {
    if constexpr (requires { page.Kit(); })
        return &page.Kit();
    else
        return nullptr;
}
/// The control a row's Parent names: among those made for the row, else the owner's.
TWinControl* FindParent(TComponent& owner, const char* name, int row);
} // namespace detail

namespace detail {
/// The loop of the row tables; row r's window is `window + r * windowStep`.
template <class Page>
void BuildRowTable(Page& page, TWinControl* parent, std::span<const TCtl<Page>> row, int rows, int dx, int dy,
                   TPageTexts* texts, const int* window, int windowStep) {
    TPageKit* kit = KitOf(page);
    for (int r = 0; r < rows; ++r)
        for (const TCtl<Page>& c : row) {
            TWinControl* in = c.Parent != nullptr ? FindParent(page, c.Parent, r) : parent;
            TBounds b = c.Bounds;
            if (c.Parent == nullptr) {
                b.Left += r * dx;
                b.Top += r * dy;
            }
            Place(*c.Make(page, r), page, in, c.Name, r, b, c.Entry, c.Tab, c.Flags, texts, kit,
                  window != nullptr ? window + r * windowStep : nullptr);
        }
}
} // namespace detail

/// Creates the control of a page member (`TEdit* EditOrt` or, in a row table, `TEdit*
/// EditPassw[10]` at the row) and keeps it there.
template <auto Member> TControl* Into(typename detail::TMemberOf<decltype(Member)>::Page& page, int row) {
    using Held = typename detail::TMemberOf<decltype(Member)>::Type;
    using Control = typename detail::TControlOf<Held>::Type;
    auto* control = new Control(&page);
    if constexpr (std::is_array_v<Held>)
        (page.*Member)[row] = control;
    else
        page.*Member = control;
    (void)row;
    return control;
}

/// The same for a member array by column, then row (`TCheckBox* Sp[14][10]`).
template <auto Member, int Column>
TControl* IntoColumn(typename detail::TMemberOf<decltype(Member)>::Page& page, int row) {
    using Held = typename detail::TMemberOf<decltype(Member)>::Type;
    using Control = std::remove_pointer_t<std::remove_all_extents_t<Held>>;
    auto* control = new Control(&page);
    (page.*Member)[Column][row] = control;
    return control;
}

/// The same for one place of a member array in a plain table (`TComboBox* AnsCombo[16]` at
/// index 5), where the places are not a regular row.
template <auto Member, int Index>
TControl* IntoAt(typename detail::TMemberOf<decltype(Member)>::Page& page, int) {
    using Held = typename detail::TMemberOf<decltype(Member)>::Type;
    using Control = std::remove_pointer_t<std::remove_all_extents_t<Held>>;
    auto* control = new Control(&page);
    (page.*Member)[Index] = control;
    return control;
}

/// A control the page keeps no member for (a label it never changes).
template <class Control, class Page> TControl* New(Page& page, int) {
    return new Control(&page);
}

/// Builds every row of the table onto `parent`; controls marked kCaption are handed to `texts`.
/// Field rows edit the records their entries name, moved by `*window` records where the page
/// passes a record window (a row frame whose record the page changes).
template <class Page>
void Build(Page& page, TWinControl* parent, std::span<const TCtl<std::type_identity_t<Page>>> table,
           TPageTexts* texts = nullptr, const int* window = nullptr) {
    TPageKit* kit = detail::KitOf(page);
    for (const TCtl<Page>& c : table) {
        TWinControl* in = c.Parent != nullptr ? detail::FindParent(page, c.Parent, 0) : parent;
        detail::Place(*c.Make(page, 0), page, in, c.Name, -1, c.Bounds, c.Entry, c.Tab, c.Flags, texts, kit,
                      window);
    }
}

/// Builds the row table `rows` times, row r moved by (r * dx, r * dy) unless it stands on a
/// parent of its own row (a row panel), whose place is already the row's. The field rows of row
/// r edit record r of their area (from the entry's record on), moved by `*window` records where
/// the page passes a record window: the first record its rows show (the page buttons "5 - 8").
template <class Page>
void BuildRows(Page& page, TWinControl* parent, std::span<const TCtl<std::type_identity_t<Page>>> row,
               int rows, int dx, int dy, TPageTexts* texts = nullptr, const int* window = nullptr) {
    detail::BuildRowTable(page, parent, row, rows, dx, dy, texts, window, 0);
}

/// The same with a window per row: the fields of row r are moved by `windows[r]` records, so
/// that the rows show records in an order of the page's (the used passwords first).
template <class Page>
void BuildRowsOver(Page& page, TWinControl* parent, std::span<const TCtl<std::type_identity_t<Page>>> row,
                   int rows, int dx, int dy, TPageTexts* texts, const int* windows) {
    detail::BuildRowTable(page, parent, row, rows, dx, dy, texts, windows, 1);
}

} // namespace kit
