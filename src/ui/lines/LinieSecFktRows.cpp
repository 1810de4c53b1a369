/*
 * Creates, reloads, stores and deletes the sub-page frames of a line page, held as raw pointers
 * that stay null until a frame is needed. LoadRow and FunctionChanged both lead the security rows
 * through Fit, which frees, builds or re-configures the row's frame and then loads it; voice and
 * e-mail rows go on to the routing methods. The enabled state and row 4's state are remembered, so
 * frames made later take them over. The fire-panel frame is made once and then moved from line to
 * line together with the page's measurement.
 */
#include "ui/lines/LinieSecFktRows.h"

#include "core/CfgDocument.h"
#include "core/LinieAreas.h"
#include "core/LinieMessung.h"
#include "record/CfgData.h"
#include "ui/kit/PageHost.h"
#include "ui/kit/PageTable.h"
#include "ui/lines/FormVirtLi.h"
#include "ui/lines/FrameBitMuster.h"
#include "ui/lines/FrameJezLiBmaPara.h"
#include "ui/lines/FrameLiSecFkt.h"
#include "ui/lines/FrameLinie.h"
#include "vcl/CheckBox.h"
#include "vcl/ComboBox.h"
#include "vcl/Label.h"
#include "vcl/PageControl.h"
#include "vcl/Panel.h"
#include "vcl/StyledControls.h"

#include <memory>
#include <vector>

TLinieSecFktRows::TLinieSecFktRows(TFrame_Linie& page) : page_(page) {}

TLinieSecFktRows::~TLinieSecFktRows() {
    // The voice selectors were built on the kits held as members, so FreeRouting deletes them here
    // in the body, before the members themselves are destroyed.
    FreeRows();
    FreeRouting();
    delete bmaPara_;
}

void TLinieSecFktRows::Free(int row) {
    // The reference lets the reset reach the array slot, so the next Fit finds null and builds a
    // new frame. The row is not checked here and must be 0..3; an empty slot does no harm.
    TFrame_SecFkt*& f = rows_[static_cast<std::size_t>(row)];
    delete f;
    f = nullptr;
}

void TLinieSecFktRows::FreeRows() {
    for (int r = 0; r < 4; ++r)
        Free(r);
}

void TLinieSecFktRows::Fit(int row, int line, std::uint32_t code, bool interactive) {
    if (row < 0 || row >= 4) return;
    // Outside its normal state row 4 gets no frame whatever its code, so a load that follows
    // Row4() cannot bring one back.
    if (code == 0 || (row == 3 && row4_ != Row4Normal)) {
        Free(row);
        return;
    }
    TFrame_SecFkt*& f = rows_[static_cast<std::size_t>(row)];
    const std::string text = page_.CBoxLiFkt[row]->Text();
    const int first = line - row;
    if (f == nullptr) {
        TPageArgs args;
        args.Doc = &page_.Doc();
        args.Ctx = &page_.Ctx();
        args.GlobalFkt = &page_.Gf();
        args.Host = page_.Host();
        f = new TFrame_SecFkt(page_, args, text, first, row, static_cast<int>(code),
                              page_.LabelNslNr[row]->Caption());
        page_.PlaceSecFktFrame(f, row);
    } else {
        f->FirstLine = first;
        f->SetFunction(static_cast<int>(code), text, interactive);
    }
    f->FirstLine = first;
    f->LineNrText = page_.LabelNslNr[row]->Caption();
    f->LoadStore(0);
    f->SetEnabled(enabled_);
    f->SetVisible(true);
    // Comes after the load and SetEnabled, so the box states worked out from the shown rows are
    // the last ones set.
    if (lineareas::AreaBound(code)) RefreshAreas(row);
}

void TLinieSecFktRows::LoadRow(TRowPage page, int row, int line, std::uint32_t code) {
    if (page == SecFkt)
        Fit(row, line, code, false);
    else
        LoadRouting(page, row, line);
}

void TLinieSecFktRows::FunctionChanged(int row, int line, std::uint32_t code) {
    // The interactive flag reaches only a frame that already exists; a row without one gets a new
    // frame, which has no earlier settings to give up.
    Fit(row, line, code, true);
}

bool TLinieSecFktRows::StoreRow(TRowPage page, int row, int line) {
    if (page != SecFkt) return StoreRouting(page, row, line);
    if (row < 0 || row >= 4) return true;
    // A frame that has moved on to another line stores nothing, so its inputs cannot land in the
    // wrong record; the row still reports success.
    if (TFrame_SecFkt* f = rows_[static_cast<std::size_t>(row)];
        f != nullptr && f->FirstLine + f->Row == line)
        f->LoadStore(1);
    return true;
}

bool TLinieSecFktRows::TicksArea(int row, int area) const {
    const TFrame_SecFkt* f = row >= 0 && row < 4 ? rows_[static_cast<std::size_t>(row)] : nullptr;
    return f != nullptr && lineareas::AreaBound(static_cast<std::uint32_t>(f->Fkt)) && area >= 0 &&
           area < 16 && f->AreaBoxes[static_cast<std::size_t>(area)]->Checked();
}

bool TLinieSecFktRows::HasSettings(int row) const {
    const TFrame_SecFkt* f = row >= 0 && row < 4 ? rows_[static_cast<std::size_t>(row)] : nullptr;
    return f != nullptr && f->HasChanges();
}

void TLinieSecFktRows::RefreshAreas(int row) {
    TFrame_SecFkt* f = row >= 0 && row < 4 ? rows_[static_cast<std::size_t>(row)] : nullptr;
    if (f == nullptr || !lineareas::AreaBound(static_cast<std::uint32_t>(f->Fkt))) return;
    const std::vector<lineareas::TShownRow> rows = page_.ShownRows();
    if (row >= static_cast<int>(rows.size())) return;
    const TCfgDocument& doc = page_.Doc();
    const auto boxes =
        lineareas::SecFktAreaBoxes(doc.CfgData, rows, row, doc.CfgData.SchnittstAllg.LiBuendel != 0);
    // FramesReady is held at 0 while code sets the boxes, then gets its previous value back rather
    // than a fixed 1, so a call made while it is already 0 leaves it at 0.
    const std::uint8_t ready = page_.Doc().FramesReady;
    page_.Doc().FramesReady = 0;
    for (int a = 0; a < 16; ++a) {
        TCheckBox* b = f->AreaBoxes[static_cast<std::size_t>(a)];
        b->SetChecked(boxes[static_cast<std::size_t>(a)].Checked);
        b->SetEnabled(boxes[static_cast<std::size_t>(a)].Enabled);
    }
    page_.Doc().FramesReady = ready;
    f->PanelBereich->SetVisible(doc.CfgKunde.OptBereich != 0);
}

void TLinieSecFktRows::Row4(TRow4 state) {
    row4_ = state;
    // Going back to normal builds nothing; the frame returns with the next LoadRow or
    // FunctionChanged for row 4.
    if (state != Row4Normal) Free(3);
}

void TLinieSecFktRows::Enable(bool enable) {
    enabled_ = enable;
    for (TFrame_SecFkt* f : rows_)
        if (f != nullptr) f->SetEnabled(enable);
    if (bits_ != nullptr) bits_->SetEnabled(enable && page_.Doc().CfgKunde.ViewOnly != 1);
    if (bmaPara_ != nullptr) bmaPara_->SetEnabled(enable);
}

void TLinieSecFktRows::EditVirtualLine(int virtLine) {
    TPageArgs args;
    args.Doc = &page_.Doc();
    args.Ctx = &page_.Ctx();
    args.GlobalFkt = &page_.Gf();
    args.Host = page_.Host();
    TPageHost* host = page_.Host();
    {
        // The enclosing block destroys the dialog before the help context is set again below; a
        // dialog that went later would overwrite it.
        auto dialog = std::make_unique<TFormVirtuelleLi>(host != nullptr ? host->DialogOwner() : nullptr,
                                                         args, virtLine, page_.NodeKind());
        dialog->ShowModal();
    }
    // The dialog's page gave the host the general help context when it went.
    if (host != nullptr && page_.Info() != nullptr && page_.Info()->HelpContext != 0)
        host->SetHelpContext(page_.Info()->HelpContext);
}

// ---- The fire-panel parameters -------------------------------------------------------------------

void TLinieSecFktRows::LoadBmaPara(int line, bool shown) {
    if (line < 0 || line > 255) return;
    linemess::TMeasurement& m = *page_.Measurement();
    if (bmaPara_ == nullptr) {
        bmaPara_ = new TFrameJEZ_Line_BMA_Para(page_, m, line);
        bmaPara_->SetParent(page_.PanelSperr1);
        bmaPara_->SetLeft(430);
        bmaPara_->SetTop(page_.LabelBez->Top());
    }
    // A request for another line or module is no longer answered here.
    if (m.Outstanding() && (m.AskedLine() != line || m.AskedModule() != page_.Module())) m.Cancel();
    m.Shows(page_.Module(), line);
    bmaPara_->LineIndex = line;
    bmaPara_->LoadStore(0);
    bmaPara_->SetEnabled(enabled_ && page_.Doc().CfgKunde.ViewOnly != 1);
    bmaPara_->SetVisible(shown);
}

bool TLinieSecFktRows::StoreBmaPara(int line) {
    if (bmaPara_ == nullptr || line < 0 || line > 255) return true;
    bmaPara_->LineIndex = line;
    bmaPara_->LoadStore(1);
    // The answer comes from the document's StoreError after the store; without a frame or with a
    // line outside 0..255 nothing is stored and the result is true.
    return page_.Doc().StoreError == 0;
}

void TLinieSecFktRows::HideBmaPara() {
    if (bmaPara_ != nullptr) bmaPara_->SetVisible(false);
    linemess::TMeasurement& m = *page_.Measurement();
    m.Cancel();
    // No page line can equal -1, as LoadBmaPara turns negative lines away, so this pair means that
    // nothing is shown.
    m.Shows(-1, -1);
}

void TLinieSecFktRows::ShowBmaPara(bool shown) {
    if (bmaPara_ != nullptr) bmaPara_->SetVisible(shown);
}
