// The rows' line numbers: free line numbers typed per row, the virtual lines a row reports
// through, line number 7 that two lines of a module with its own numbering may share, and the
// output ports whose areas follow the lines' areas.
#include "ui/lines/FrameLinie.h"

#include "core/CfgDocument.h"
#include "core/Globalfkt.h"
#include "core/ProgramContext.h"
#include "rtl/Cp1252.h"
#include "rtl/Dialogs.h"
#include "ui/kit/PageHost.h"
#include "ui/lines/LinieSubPages.h"
#include "vcl/CheckBox.h"
#include "vcl/ComboBox.h"
#include "vcl/Edit.h"
#include "vcl/Label.h"

#include <charconv>
#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

namespace {

// A decimal number; -1 for a text that is none.
long Number(const std::string& text) {
    long value = 0;
    if (text.empty()) return -1;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size() ? value : -1;
}

// The routing part of a line's NSL record that two lines sharing one number share: codes, flag
// words and the twelve destination slots.
constexpr std::size_t kSharedNslBytes = 96;
static_assert(offsetof(TCfgLinieNsl, Ziel) + sizeof(TCfgLinieNsl::Ziel) == kSharedNslBytes);

} // namespace

int TFrame_Linie::FreeNumberPos(const std::string& text) {
    const long n = Number(text);
    return n < 1 ? 0 : n > 255 ? 254 : static_cast<int>(n - 1);
}

bool TFrame_Linie::FreeNumbers() const {
    // With virtual lines the column chooses a virtual line, never a number of its own.
    return Doc().CfgKunde.OptLiNr1 != 0 && !Bundling();
}

bool TFrame_Linie::LiNr7Modul() const {
    for (const TCfgModul& m : Doc().CfgData.Modul)
        if (m.Typ == 3 || m.Typ == 5 || m.Typ == 14) return true;
    return false;
}

std::string TFrame_Linie::VirtLineText(int n) const {
    std::string text = std::to_string(n);
    if (n < 1 || n > 32) return text;
    const TCfgData& d = Doc().CfgData;
    const int i = n - 1;
    if (!Gf().IsLinieNslEmpty(i) || d.LinieSms[i].Ausl != 0 || d.LinieVoice[i].Ausl != 0 ||
        d.Linie[i].LiFkt != 0)
        text += ":" + rtl::FromRecordText(d.VirtLinie[i].Txt);
    return text;
}

void TFrame_Linie::UpdateAdrLabel(int row) {
    // With continuous numbering the centre sees the chosen number as the line's address.
    if (Doc().CfgData.SchnittstAllg.Uebertragung == 0 || !FreeNumbers()) return;
    const int pos = CBoxVritLi[row]->ItemIndex();
    if (pos >= 0) LabelAdrL[row]->SetCaption(txtAdr_ + std::to_string(pos + 1));
}

void TFrame_Linie::CBoxVritLi1Enter(int row) {
    lastNumberRow_ = row;
    prevNumberPos_ = CBoxVritLi[row]->ItemIndex();
}

void TFrame_Linie::CBoxVritLi1Exit(TObject* sender) {
    if (Host() != nullptr && Host()->PointerOnBack()) {
        // The user is on the way to Back: no correction, and no guard left behind.
        exitGuard_ = false;
        return;
    }
    if (exitGuard_ || Doc().CfgKunde.ViewOnly == 1 || !FreeNumbers()) return;
    int row = -1;
    bool byNumber = false;
    for (int r = 0; r < RowLimit(); ++r) {
        if (sender == CBoxVritLi[r]) {
            row = r;
            byNumber = true;
        } else if (sender == CBoxTyp[r]) {
            row = r;
        }
    }
    if (row < 0 || firstLine_ + row > 255) return;
    exitGuard_ = true;
    TComboBox* c = CBoxVritLi[row];
    // A number the list lacks becomes the nearest one it has: 1 for none, 255 above.
    if (c->Items().Count() >= 255) c->SetItemIndex(FreeNumberPos(c->Text()));
    {
        const std::uint8_t ready = Doc().FramesReady;
        Doc().FramesReady = 0;
        for (int k = 0; k < kSlots; ++k)
            NslZielChange(row, k);
        Doc().FramesReady = ready;
    }
    UpdateAdrLabel(row);
    if (CBoxTyp[row]->ItemIndex() > 0 && byNumber && c->Text() == "7" && LiNr7Modul() &&
        Doc().CfgData.Linie[firstLine_ + row].LiNr + 1 != 7)
        CheckSharedLineSeven(2);
    exitGuard_ = false;
}

void TFrame_Linie::ButtonVirtCfg1Click(int row) {
    const int pos = CBoxVritLi[row]->ItemIndex();
    if (!subPages_ || !Bundling() || pos < 1 || pos > 32) return;
    const int first = firstLine_;
    subPages_->EditVirtualLine(pos);
    // A virtual line that got its first messages shows its name now; the choices stay.
    std::vector<std::string> items{""};
    for (int n = 1; n <= 32; ++n)
        items.push_back(VirtLineText(n));
    for (TComboBox* c : CBoxVritLi) {
        const int keep = c->ItemIndex();
        c->Items().Assign(items);
        c->SetItemIndex(keep);
    }
    firstLine_ = first;
    // The virtual line's area may have moved.
    AreasChanged();
}

bool TFrame_Linie::RowUsesSeven(int row) const {
    return CBoxTyp[row]->ItemIndex() > 0 && CBoxVritLi[row]->Text() == "7";
}

void TFrame_Linie::RestoreEnteredNumber() {
    // The row whose number was being changed gets its number back; rows the user did not touch
    // keep theirs.
    if (lastNumberRow_ < 0 || prevNumberPos_ < 0) return;
    if (RowUsesSeven(lastNumberRow_)) CBoxVritLi[lastNumberRow_]->SetItemIndex(prevNumberPos_);
}

bool TFrame_Linie::CheckSharedLineSeven(int mode) {
    if (!FreeNumbers() || !LiNr7Modul()) return true;
    const int rows = RowLimit();
    int a = -1, b = -1, rowA = -1, shown = 0, users = 0;
    for (int r = 0; r < rows && firstLine_ + r <= 255; ++r) {
        if (!RowUsesSeven(r)) continue;
        ++shown;
        if (a < 0) {
            a = firstLine_ + r;
            rowA = r;
        } else if (b < 0) {
            b = firstLine_ + r;
        }
    }
    if (shown == 0) return true;
    users = shown;
    const TCfgData& d = Doc().CfgData;
    for (int l = 0; l < 256; ++l) {
        if (l >= firstLine_ && l < firstLine_ + rows) continue;
        if (d.Linie[l].LiNr + 1 != 7 || Gf().IsLinieNslEmpty(l)) continue;
        ++users;
        b = l;
    }
    const auto refuse = [this](const char* key) {
        rtl::ShowMessage(Text(key));
        RestoreEnteredNumber();
        return false;
    };
    if (shown >= 2) return refuse("MsgJUVLiError");
    if (users >= 3) return refuse("MsgJUVLiOnly2");
    if (users == 2) {
        if (mode == 1) {
            if (!Gf().IsLinieNslEmpty(a) && !Gf().IsLinieNslEmpty(b)) CopyLineRouting(a, b);
        } else if (mode == 2 && !Gf().IsLinieNslEmpty(b)) {
            CopyLineRouting(b, a);
            ShowRowFromLine(b, rowA);
        }
    }
    return true;
}

void TFrame_Linie::CopyLineRouting(int src, int dst) {
    if (src < 0 || src > 255 || dst < 0 || dst > 255 || src == dst) return;
    TCfgData& d = Doc().CfgData;
    d.Linie[dst].LiNr = d.Linie[src].LiNr;
    std::memcpy(d.Linie[dst].Txt, d.Linie[src].Txt, sizeof d.Linie[dst].Txt);
    std::memcpy(&d.LinieNsl[dst], &d.LinieNsl[src], kSharedNslBytes);
}

void TFrame_Linie::ShowRowFromLine(int src, int row) {
    if (src < 0 || src > 255 || row < 0 || row >= kRows) return;
    const TCfgLinieNsl& n = Doc().CfgData.LinieNsl[src];
    // Filled from the record: the type keeps the line's own restore code, nothing reacts.
    const std::uint8_t ready = Doc().FramesReady;
    Doc().FramesReady = 0;
    if (Sia()) {
        EditCodeAusg[row]->SetText(Global_Fkt::WordToCodeText(static_cast<int>(n.SiaCode)));
        EditCodeRuhe[row]->SetText(Global_Fkt::WordToCodeText(static_cast<int>(n.SiaCodeRuhe)));
    } else {
        EditCodeAusg[row]->SetText(Global_Fkt::IntToHex2(static_cast<int>(n.Code)));
    }
    SelectTypeByCode(row);
    prevType_[static_cast<std::size_t>(row)] = CBoxTyp[row]->ItemIndex();
    UpdateDefaultLineText(row, 0);
    ChBoxNak[row]->SetChecked(n.Nak != 0);
    ChBoxNslOne[row]->SetChecked(n.NslOne != 0);
    ChBoxAlertInd[row]->SetChecked(n.AlertInd != 0);
    for (int k = 0; k < kSlots; ++k)
        CBoxNSLL[k][row]->SetItemIndex(Gf().ZielPos(Global_Fkt::ZielKindNsl, static_cast<int>(n.Ziel[k])));
    Doc().FramesReady = ready;
}

bool TFrame_Linie::CheckLineNumbers() {
    if (FreeNumbers())
        for (int r = 0; r < RowLimit(); ++r) {
            if (!CBoxVritLi[r]->Visible()) continue;
            const long n = Number(CBoxVritLi[r]->Text());
            if (n < 0 || n > 255) {
                lastError_ = Ctx().MsgAllgText("MsgAnzLine");
                return true;
            }
        }
    if (Bundling())
        for (int r = 0; r < RowLimit(); ++r) {
            if (!CBoxVritLi[r]->Visible()) continue;
            const int n = CBoxVritLi[r]->ItemIndex();
            if (n < 1 || n > 32 || VirtLineText(n) != std::to_string(n)) continue;
            lastError_ = Ctx().MsgAllgText("MsgNoMeldVirtLi") + " " + std::to_string(n);
            return true;
        }
    return false;
}

void TFrame_Linie::PortAreasFollowLines() {
    TCfgData& d = Doc().CfgData;
    bool armed[16] = {}, blocking[16] = {};
    for (const TCfgLinie& l : d.Linie) {
        const std::uint32_t area = l.Bereich;
        if (area > 15) continue;
        if (l.ScharfFreigabe != 0) armed[area] = true;
        if (l.LiFkt == 2 || l.LiFkt == 4) blocking[area] = true;
    }
    // Without areas everything is area 0, which stays with its port.
    const bool areas = Doc().CfgKunde.OptBereich != 0;
    for (TCfgPort& p : d.Port) {
        const bool* lines = p.Fkt == 4 ? armed : p.Fkt == 3 ? blocking : nullptr;
        if (lines == nullptr) continue;
        for (int a = 0; a < 16; ++a)
            if (!lines[a] && (a != 0 || areas)) p.Bereiche[a] = 0;
    }
}
