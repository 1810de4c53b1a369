#pragma once
// The security-function sub-pages of the line page's rows: one per row whose function needs
// settings, created, re-configured, loaded, stored and deleted with the row's function; and the
// virtual-line dialog the rows' "+" buttons open.
#include "ui/lines/LinieSubPages.h"

#include <array>
#include <memory>

class TFrameBitMuster;
class TFrameLiEMail_Rec;
class TFrameZieleRec;
class TFrame_Linie;
class TFrame_SecFkt;
namespace kit {
class TPageKit;
}
class TFrameJEZ_Line_BMA_Para;

/// Keeps the row sub-pages of one line page. They belong to that page alone (another page,
/// the one-line page of the virtual-line dialog, keeps its own), and a deleted one leaves no
/// pointer behind.
class TLinieSecFktRows : public TLinieSubPages {
public:
    /// Out of line: destroying the kits of a half-made object needs the kit class whole.
    explicit TLinieSecFktRows(TFrame_Linie& page);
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

    // ---- The routing rows of the voice and e-mail tabs and the bit patterns --------------------
    // (LinieRoutingRows.cpp). Made when their tab first shows, kept while the page lives.
    bool HasDestinations(TRowPage page, int row) const override;
    void ClearDestinations(TRowPage page, int row) override;
    std::optional<std::string> EMailText(int row) const override;
    void RowsShownChanged() override;
    void UpdateColumns() override;
    void LoadBitMuster(int module) override;
    bool StoreBitMuster(int module) override;
    /// The row's voice destination selector; null until the voice tab showed it.
    TFrameZieleRec* VoiceSelector(int row) const { return voice_[static_cast<std::size_t>(row)]; }
    /// The row's e-mail row; null until the e-mail tab showed it.
    TFrameLiEMail_Rec* EMailRow(int row) const { return email_[static_cast<std::size_t>(row)]; }
    /// The bit patterns; null until their tab showed.
    TFrameBitMuster* BitMuster() const { return bits_; }
    // ---- The fire-panel parameters of the measuring modules' first line ----------------------
    void LoadBmaPara(int line, bool shown) override;
    bool StoreBmaPara(int line) override;
    void HideBmaPara() override;
    void ShowBmaPara(bool shown) override;
    /// Made the first time a measuring module's page shows, kept with the page from then on.
    TFrameJEZ_Line_BMA_Para* BmaPara() const { return bmaPara_; }

private:
    void LoadRouting(TRowPage page, int row, int line);
    bool StoreRouting(TRowPage page, int row, int line);
    void FreeRouting();
    std::array<TFrameZieleRec*, 4> voice_{};
    /// The selectors bind into kits of their own, at the line their row shows.
    std::array<std::unique_ptr<kit::TPageKit>, 4> voiceKits_;
    std::array<int, 4> voiceLine_{};
    std::array<TFrameLiEMail_Rec*, 4> email_{};
    TFrameBitMuster* bits_ = nullptr;

    void Fit(int row, int line, std::uint32_t code, bool interactive);
    void Free(int row);
    TFrame_Linie& page_;
    std::array<TFrame_SecFkt*, 4> rows_{};
    bool enabled_ = true;
    TRow4 row4_ = Row4Normal;
    TFrameJEZ_Line_BMA_Para* bmaPara_ = nullptr;
};
