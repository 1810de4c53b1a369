#pragma once
// The security-function sub-pages of the line page's rows: one per row whose function needs
// settings, created, re-configured, loaded, stored and deleted with the row's function; and the
// virtual-line dialog the rows' "+" buttons open.
#include "ui/lines/LinieSubPages.h"

#include <array>

class TFrame_Linie;
class TFrame_SecFkt;
class TFrameJEZ_Line_BMA_Para;

/// Keeps the row sub-pages of one line page. They belong to that page alone (another page,
/// the one-line page of the virtual-line dialog, keeps its own), and a deleted one leaves no
/// pointer behind.
class TLinieSecFktRows : public TLinieSubPages {
public:
    explicit TLinieSecFktRows(TFrame_Linie& page) : page_(page) {}
    ~TLinieSecFktRows() override;

    void LoadRow(TRowPage page, int row, int line, std::uint32_t code) override;
    void FunctionChanged(int row, int line, std::uint32_t code) override;
    bool StoreRow(TRowPage page, int row, int line) override;
    bool TicksArea(int row, int area) const override;
    bool HasSettings(int row) const override;
    void RefreshAreas(int row) override;
    void Row4(TRow4 state) override;
    void FreeRows() override;
    void Enable(bool enable) override;
    void EditVirtualLine(int virtLine) override;

    /// The row's sub-page; null while its function needs none.
    TFrame_SecFkt* Frame(int row) const { return rows_[static_cast<std::size_t>(row)]; }

    // ---- The fire-panel parameters of the measuring modules' first line ----------------------
    void LoadBmaPara(int line, bool shown) override;
    bool StoreBmaPara(int line) override;
    void HideBmaPara() override;
    void ShowBmaPara(bool shown) override;
    /// Made the first time a measuring module's page shows, kept with the page from then on.
    TFrameJEZ_Line_BMA_Para* BmaPara() const { return bmaPara_; }

private:
    void Fit(int row, int line, std::uint32_t code, bool interactive);
    void Free(int row);
    TFrame_Linie& page_;
    std::array<TFrame_SecFkt*, 4> rows_{};
    bool enabled_ = true;
    TRow4 row4_ = Row4Normal;
    TFrameJEZ_Line_BMA_Para* bmaPara_ = nullptr;
};
