#pragma once
// What the line page asks of its sub-pages: the security functions of the rows, the voice
// destination selectors and e-mail rows of the rows, the bit patterns of the module, the
// fire-panel line parameters and the virtual-line dialog. The page calls these at the moments
// it loads, stores, shows or leaves them; each sub-page keeps its own controls and record
// fields. Every implementer acts on each call (there are no defaults that do nothing).
#include <cstdint>
#include <optional>
#include <string>

class TLinieSubPages {
public:
    /// The sub-pages that stand in a row of a tab.
    enum TRowPage { SecFkt, Voice, EMail };
    /// What row 4's security sub-page shows on the last group of a module with an S/U ML line.
    enum TRow4 {
        Row4Normal, ///< its own function, as every row
        Row4Ml,     ///< the fixed S/U ML function: its caption, no port groups
        Row4Hidden, ///< the module has no fourth line there
    };

    virtual ~TLinieSubPages() = default;

    /// Row `row` (0..3) shows line record `line`. For `SecFkt`, `code` is the row's line
    /// function: a function without settings (0, 6, 8, 9, 10, 12) has no sub-page, so one the
    /// row had goes; otherwise the row's sub-page takes the function and loads the line. The
    /// voice selector and the e-mail row of a row are made the first time their tab loads.
    virtual void LoadRow(TRowPage page, int row, int line, std::uint32_t code) = 0;
    /// The user chose function `code` for row `row`: as LoadRow, but a sub-page that held
    /// another function's settings gives them up.
    virtual void FunctionChanged(int row, int line, std::uint32_t code) = 0;
    /// The row's security sub-page holds settings that a change of function would discard.
    virtual bool HasSettings(int row) const = 0;
    /// Stores the row's sub-page into line record `line`. False refuses the store (the
    /// sub-page showed its message); the page then leaves the record as it was.
    virtual bool StoreRow(TRowPage page, int row, int line) = 0;
    /// Whether the row's security sub-page ticks `area` among the areas its function acts on
    /// (a row without a sub-page ticks none).
    virtual bool TicksArea(int row, int area) const = 0;
    /// The areas of the lines changed (an area choice, a virtual line's area): the row's
    /// sub-page offers its area boxes again.
    virtual void RefreshAreas(int row) = 0;
    /// Row 4's security sub-page on the groups of the modules with an S/U ML line.
    virtual void Row4(TRow4 state) = 0;
    /// The page is left for a page that is no line page: the row sub-pages go.
    virtual void FreeRows() = 0;

    /// Whether the row's voice selector or e-mail row has a destination chosen (false while
    /// the row has none).
    virtual bool HasDestinations(TRowPage page, int row) const = 0;
    /// The row's voice selector or e-mail row chooses no destination any more.
    virtual void ClearDestinations(TRowPage page, int row) = 0;
    /// The mail text of the row's e-mail row; none while the row has no e-mail row.
    virtual std::optional<std::string> EMailText(int row) const = 0;
    /// Rows 3 and 4 were shown or hidden: their routing rows follow.
    virtual void RowsShownChanged() = 0;
    /// The option columns moved: the routing rows take the columns of the tab's own rows.
    virtual void UpdateColumns() = 0;

    /// The bit patterns of module slot `module` (the bit-pattern tab's one sub-page, made when
    /// that tab first shows). The store sets the module's line functions from the patterns;
    /// false refuses it.
    virtual void LoadBitMuster(int module) = 0;
    virtual bool StoreBitMuster(int module) = 0;

    /// The fire-panel line parameters of a measuring module's first shown line; shown only
    /// while that line is a fire-panel line.
    virtual void LoadBmaPara(int line, bool shown) = 0;
    virtual bool StoreBmaPara(int line) = 0;
    /// Another node kind: the parameters hide (they stay for the next measuring module).
    virtual void HideBmaPara() = 0;
    /// The first line's function changed: the parameters show only for the fire-panel function.
    virtual void ShowBmaPara(bool shown) = 0;

    /// The "+" button of a row: edits virtual line `virtLine` (1..32) modally.
    virtual void EditVirtualLine(int virtLine) = 0;

    /// The page's inputs are enabled or disabled (read-only view, lock).
    virtual void Enable(bool enable) = 0;
};
