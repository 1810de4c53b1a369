#pragma once
// Layouts as tables: a page's controls as a constant table in a file beside the page, built by
// one loop; rows of the same controls as a row table built once per row.
//
//     constexpr kit::TCtl<TFrame_Kunde> kLayout[] = {
//         {kit::Into<&TFrame_Kunde::LabelKndName>, "LabelKndName", {12, 71, 100, 13}, 0, -1, kit::kCaption},
//         {kit::Into<&TFrame_Kunde::EditKndName>, "EditKndName", {128, 68, 430, 21}, 70, 0},
//     };
//     kit::Build(*this, AdvGroupBox1, kLayout, &Texts());
#include <span>
#include <type_traits>

class TComponent;
class TControl;
class TWinControl;

namespace kit {

class TPageTexts;

/// What a table row asks of its control besides place and size.
enum TCtlFlag : unsigned {
    /// The caption comes from the page's language section by the control's name.
    kCaption = 1u << 0,
    kHidden = 1u << 1,
    kDisabled = 1u << 2,
    /// Combo boxes: a list without an edit.
    kDropDownList = 1u << 3,
    /// Panels: no bevel and no caption, a plain container.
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

/// One control of a layout table. `Make` creates the control for row `row` (0 outside a row
/// table) and keeps it in the page's member; `Name` may hold '%' for the row number from 1 or
/// '$' for the row number from 0;
/// `Parent` names a control made before it (the row's '%' applies), null for the parent the
/// table is built on.
template <class Page> struct TCtl {
    TControl* (*Make)(Page& page, int row);
    const char* Name;
    TBounds Bounds;
    int MaxLength = 0;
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

/// Names, places and flags a made control; the one loop of every table.
void Place(TControl& control, TComponent& owner, TWinControl* parent, const char* name, int row,
           const TBounds& bounds, int maxLength, int tab, unsigned flags, TPageTexts* texts);
/// The control a row's Parent names: among those made for the row, else the owner's.
TWinControl* FindParent(TComponent& owner, const char* name, int row);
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

/// A control the page keeps no member for (a label it never changes).
template <class Control, class Page> TControl* New(Page& page, int) {
    return new Control(&page);
}

/// Builds every row of the table onto `parent`; controls marked kCaption are handed to `texts`.
template <class Page>
void Build(Page& page, TWinControl* parent, std::span<const TCtl<std::type_identity_t<Page>>> table,
           TPageTexts* texts = nullptr) {
    for (const TCtl<Page>& c : table) {
        TWinControl* in = c.Parent != nullptr ? detail::FindParent(page, c.Parent, 0) : parent;
        detail::Place(*c.Make(page, 0), page, in, c.Name, -1, c.Bounds, c.MaxLength, c.Tab, c.Flags, texts);
    }
}

/// Builds the row table `rows` times, row r moved by (r * dx, r * dy) unless it stands on a
/// parent of its own row (a row panel), whose place is already the row's.
template <class Page>
void BuildRows(Page& page, TWinControl* parent, std::span<const TCtl<std::type_identity_t<Page>>> row,
               int rows, int dx, int dy, TPageTexts* texts = nullptr) {
    for (int r = 0; r < rows; ++r)
        for (const TCtl<Page>& c : row) {
            TWinControl* in = c.Parent != nullptr ? detail::FindParent(page, c.Parent, r) : parent;
            TBounds b = c.Bounds;
            if (c.Parent == nullptr) {
                b.Left += r * dx;
                b.Top += r * dy;
            }
            detail::Place(*c.Make(page, r), page, in, c.Name, r, b, c.MaxLength, c.Tab, c.Flags, texts);
        }
}

} // namespace kit
