#include "ui/iface/FrameSystemSchnittstErw.h"

#include "core/CfgDocument.h"
#include "core/Globalfkt.h"
#include "core/ProgramContext.h"
#include "rtl/Dialogs.h"
#include "ui/iface/FrameSystemSchnittst.h"
#include "ui/kit/Layout.h"
#include "vcl/CheckBox.h"
#include "vcl/ComboBox.h"
#include "vcl/Label.h"
#include "vcl/Panel.h"

#include <algorithm>
#include <cstring>

namespace {

using E = TFrame_System_Schnittst_Erw;
using kit::Into;

constexpr const char* kErwSection = "FrameSystemSchnittSt";
constexpr int kRowTop = 18;
constexpr int kRowPitch = 20;
constexpr int kLines = 256;
constexpr int kPorts = 152;
constexpr const char* kSuMLText = "Dornavel Linie";

// The offered module types in item order, with their keys of the language section "ZusatzBg".
constexpr int kTypeCode[E::kTypes] = {0, 4, 8, 15, 16, 5, 14, 13, 2, 6};
constexpr const char* kTypeKey[E::kTypes] = {"TYP_NONE", "TYP_JIQ3", "TYP_JIQ3EM", "TYP_JEQ", "TYP_JEQEM",
                                             "TYP_JEZ",  "TYP_JIZ",  "TYP_JUQ",    "TYP_JIV", "TYP_JAV"};

constexpr kit::TCtl<E> kHead[] = {
    {Into<&E::LabelErw>, "LabelErw", {0, 0, 92, 13}},
    {Into<&E::LabelErwAktiv>, "LabelErwAktiv", {92, 0, 22, 13}},
    {Into<&E::LabelSU_ML>, "LabelSU_ML", {114, 0, 16, 13}, 0, -1, kit::kHidden},
};

constexpr kit::TCtl<E> kRow[] = {
    {Into<&E::Label>, "Label%", {0, kRowTop + 3, 14, 13}},
    {Into<&E::CBoxType>, "CBoxType%", {14, kRowTop, 82, 20}, 0, -1, kit::kDropDownList},
    {Into<&E::ChBoxAbge>, "ChBoxAbge%", {96, kRowTop + 2, 16, 17}, 0, -1, kit::kDisabled},
    {Into<&E::ChBoxSuML>, "ChBoxSuML%", {114, kRowTop + 2, 16, 17}, 0, -1, kit::kHidden | kit::kDisabled},
};

bool IsDerivedModul(std::uint32_t typ) {
    return typ == 7 || typ == 9 || typ == 10 || typ == 17 || typ == 18;
}

void CopyText(char* field, std::size_t size, const char* text) {
    std::memset(field, 0, size);
    std::strncpy(field, text, size - 1);
}

} // namespace

TFrame_System_Schnittst_Erw::TFrame_System_Schnittst_Erw(TFrame_System_Schnittst& page, TWinControl* parent,
                                                         int bus, int left, int top, int width)
    : TFrame(&page), page_(page), bus_(bus) {
    SetName(bus == kBusX1 ? "FrameErwX1" : "FrameErwX3X5");
    SetParent(parent);
    SetBounds(left, top, width, kRowTop + (kRows - 1) * kRowPitch + 30);
    SetVisible(false);
    PanelErw = new TPanel(this);
    PanelErw->SetName("PanelErw");
    PanelErw->SetParent(this);
    PanelErw->SetBounds(0, 0, width, Height());
    PanelErw->SetBevelOuter(TBevelCut::bvNone);
    PanelErw->SetCaption("");
    PanelErw->SetVisible(false);
    kit::Build(*this, PanelErw, kHead);
    kit::BuildRows(*this, PanelErw, kRow, kRows, 0, kRowPitch);
    TProgramContext& ctx = Page().Ctx();
    LabelErw->SetCaption(ctx.Text(kErwSection, "LabelErw"));
    LabelErwAktiv->SetCaption(ctx.Text(kErwSection, "LabelErwAktiv"));
    LabelSU_ML->SetCaption(ctx.Text(kErwSection, "LabelSU_ML"));
    const std::uint32_t kind = Page().Doc().CfgKunde.DevKind;
    const bool q4 = kind == 2 || kind == 7;
    for (int i = 0; i < kTypes; ++i) {
        std::string key = kTypeKey[i];
        if (q4 && i == 1) key = "TYP_JIQ4";
        if (q4 && i == 2) key = "TYP_JIQ4EM";
        typeText_[static_cast<std::size_t>(i)] = ctx.Text("ZusatzBg", key);
    }
    for (int r = 0; r < kRows; ++r) {
        Label[r]->SetCaption(std::to_string(r + 1));
        CBoxType[r]->TabOrder = r;
        CBoxType[r]->OnChange = [this, r](TObject*) { TypeChange(r); };
        ChBoxAbge[r]->OnClick = [this](TObject*) { Page().Gf().SetCfgModified(); };
        ChBoxSuML[r]->OnClick = [this, r](TObject*) { SuMLClick(r); };
    }
}

TCfgPage& TFrame_System_Schnittst_Erw::Page() const {
    return page_;
}

bool TFrame_System_Schnittst_Erw::Ready() const {
    return Page().Doc().FramesReady != 0;
}

void TFrame_System_Schnittst_Erw::SetShown(bool shown) {
    PanelErw->SetVisible(shown);
    SetVisible(shown);
}

bool TFrame_System_Schnittst_Erw::Shown() const {
    return PanelErw->Visible();
}

int TFrame_System_Schnittst_Erw::TypeOfItem(int item) {
    return item > 0 && item < kTypes ? kTypeCode[item] : 0;
}

int TFrame_System_Schnittst_Erw::ItemOfType(int type) {
    for (int i = 0; i < kTypes; ++i)
        if (kTypeCode[i] == type) return i;
    return 0;
}

int TFrame_System_Schnittst_Erw::RowType(int row) const {
    return TypeOfItem(CBoxType[row]->ItemIndex());
}

bool TFrame_System_Schnittst_Erw::Belongs(int slot) const {
    const TCfgModul& m = Page().Doc().CfgData.Modul[slot];
    // Derived entries (panels, ESPA, groups) share the slots but are no bus modules.
    if (m.Typ != 0 && (IsDerivedModul(m.Typ) || m.Anbindung != 0)) return false;
    const std::uint32_t nr = m.SchnittstNr;
    const int onBus = nr == 5 ? kBusX1 : (nr == 3 || nr == 0) ? kBusX3X5 : 0;
    return onBus == bus_;
}

void TFrame_System_Schnittst_Erw::ShowRows(int count, bool showSuML) {
    count = std::clamp(count, 1, kRows);
    for (int r = 0; r < kRows; ++r) {
        const bool shown = r < count;
        Label[r]->SetVisible(shown);
        CBoxType[r]->SetVisible(shown);
        ChBoxAbge[r]->SetVisible(shown);
        ChBoxSuML[r]->SetVisible(shown && showSuML);
    }
    LabelSU_ML->SetVisible(showSuML);
    PanelErw->SetHeight(CBoxType[count - 1]->Top() + 30);
}

void TFrame_System_Schnittst_Erw::FillTypeLists(int lastRow) {
    for (int r = 0; r <= std::min(lastRow, kRows - 1); ++r) {
        TComboBox* c = CBoxType[r];
        const int item = c->ItemIndex();
        c->Items().Clear();
        for (const std::string& t : typeText_)
            c->Items().Add(t);
        c->SetItemIndex(item >= 0 && item < kTypes ? item : 0);
    }
}

bool TFrame_System_Schnittst_Erw::HasModuleSelected() const {
    return ModulesSelected() > 0;
}

int TFrame_System_Schnittst_Erw::ModulesSelected() const {
    int n = 0;
    for (const TComboBox* c : CBoxType)
        n += c->Visible() && c->ItemIndex() > 0;
    return n;
}

void TFrame_System_Schnittst_Erw::UpdateAbgeBoxes(int row, bool single) {
    for (int r = single ? row : 0; r < (single ? row + 1 : kRows); ++r) {
        if (CBoxType[r]->ItemIndex() > 0) {
            ChBoxAbge[r]->SetEnabled(true);
        } else {
            ChBoxAbge[r]->SetChecked(false);
            ChBoxAbge[r]->SetEnabled(false);
        }
    }
}

void TFrame_System_Schnittst_Erw::UpdateSuMLBoxes() {
    const bool option = Page().Doc().CfgKunde.OptLiFkt != 0;
    bool any = false;
    for (int r = 0; r < kRows; ++r) {
        TCheckBox* box = ChBoxSuML[r];
        if (option && RowType(r) == 2) {
            box->SetVisible(CBoxType[r]->Visible());
            box->SetEnabled(true);
            any = any || box->Visible();
            continue;
        }
        box->SetVisible(false);
        box->SetEnabled(false);
        box->SetChecked(false);
        // Only this bus's slots: the other bus's S/U ML flag is its own.
        if (Belongs(r + 1)) Page().Doc().CfgData.Modul[r + 1].SuML = 0;
    }
    LabelSU_ML->SetVisible(any);
}

void TFrame_System_Schnittst_Erw::EnableRow(int row, int partnerItem) {
    if (row < 0 || row >= kRows || partnerItem < 0) return;
    CBoxType[row]->SetEnabled(partnerItem == 0);
}

void TFrame_System_Schnittst_Erw::ResetRow(int row) {
    CBoxType[row]->SetItemIndex(0);
    CBoxType[row]->SetEnabled(true);
    accepted_[static_cast<std::size_t>(row)] = 0;
    UpdateAbgeBoxes(row, true);
}

void TFrame_System_Schnittst_Erw::ClearAllRows() {
    if (!Ready()) return;
    for (int r = 0; r < kRows; ++r) {
        CBoxType[r]->SetItemIndex(0);
        accepted_[static_cast<std::size_t>(r)] = 0;
        page_.SyncPartnerRow(r, 0, bus_);
        ChBoxAbge[r]->SetChecked(false);
        ChBoxSuML[r]->SetChecked(false);
        UpdateAbgeBoxes(r, true);
    }
}

void TFrame_System_Schnittst_Erw::ResetRowsForReload() {
    quiet_ = true;
    for (int r = 0; r < kRows; ++r) {
        CBoxType[r]->SetItemIndex(0);
        CBoxType[r]->SetEnabled(true);
        accepted_[static_cast<std::size_t>(r)] = 0;
        ChBoxAbge[r]->SetChecked(false);
        ChBoxAbge[r]->SetEnabled(false);
        ChBoxSuML[r]->SetChecked(false);
    }
    quiet_ = false;
}

void TFrame_System_Schnittst_Erw::LoadStore(int dir) {
    TCfgDocument& doc = Page().Doc();
    TCfgModul* modul = doc.CfgData.Modul;
    if (dir == 0) {
        if (!Shown()) return;
        for (int r = 0; r < kRows; ++r) {
            if (CBoxType[r]->Enabled() && Belongs(r + 1))
                CBoxType[r]->SetItemIndex(ItemOfType(static_cast<int>(modul[r + 1].Typ)));
            accepted_[static_cast<std::size_t>(r)] = std::max(0, CBoxType[r]->ItemIndex());
        }
        for (int r = 0; r < kRows; ++r) {
            if (!Belongs(r + 1)) continue;
            ChBoxAbge[r]->SetChecked(modul[r + 1].Abgeschaltet != 0);
            ChBoxSuML[r]->SetChecked(modul[r + 1].SuML != 0);
        }
        UpdateAbgeBoxes(0, false);
        UpdateSuMLBoxes();
        return;
    }
    if (dir != 1 || doc.CfgKunde.ViewOnly == 1) return;
    doc.StoreError = 0;
    for (int r = 0; r < kRows; ++r) {
        if (!CBoxType[r]->Enabled()) continue;
        TCfgModul& m = modul[r + 1];
        // The type by item, not by text: two types of the same text stay apart.
        if (CBoxType[r]->ItemIndex() > 0) {
            m.Typ = static_cast<std::uint32_t>(RowType(r));
            m.SchnittstNr = static_cast<std::uint32_t>(bus_);
            m.Anbindung = 0;
        } else if (m.Typ != 0 && Belongs(r + 1)) {
            m.Typ = 0;
        }
    }
    for (int r = 0; r < kRows; ++r) {
        TCfgModul& m = modul[r + 1];
        if (!Belongs(r + 1)) continue;
        m.Abgeschaltet = m.Typ == 0 ? 0 : (ChBoxAbge[r]->Checked() ? 1 : 0);
        m.SuML = m.Typ == 2 && ChBoxSuML[r]->Checked() ? 1 : 0;
    }
}

void TFrame_System_Schnittst_Erw::Restore(int row) {
    CBoxType[row]->SetItemIndex(accepted_[static_cast<std::size_t>(row)]);
    UpdateAbgeBoxes(row, true);
}

void TFrame_System_Schnittst_Erw::TypeChange(int row) {
    const int item = CBoxType[row]->ItemIndex();
    if (item == accepted_[static_cast<std::size_t>(row)]) return;
    if (!Ready()) return;
    if (page_.CheckModulCount(this, row)) return;
    if (!ConfirmRangeShift(row)) return;
    accepted_[static_cast<std::size_t>(row)] = item;
    UpdateAbgeBoxes(row, true);
    page_.SyncPartnerRow(row, item, bus_);
    TCfgDocument& doc = Page().Doc();
    const int type = RowType(row);
    if (doc.CfgKunde.OptLiFkt == 0 && (type == 2 || type == 8 || type == 16))
        rtl::ShowMessage(Page().Ctx().Text("FrameSystem", "MsgBgWithMoreFkt"));
    Page().Gf().SetCfgModified();
    UpdateSuMLBoxes();
    page_.ModulesChanged();
    for (int s = 1; s < 16; ++s) {
        const std::uint32_t t = doc.CfgData.Modul[s].Typ;
        if (t == 5 || t == 14) {
            Page().Gf().SetLinieDefaultsTyp5(s);
            Page().Gf().SetModulPortDefaults(s);
        }
    }
}

bool TFrame_System_Schnittst_Erw::LinesUsedFrom(int firstLine) const {
    if (!Ready() || firstLine <= 0 || firstLine - 1 >= kLines) return false;
    const TCfgData& d = Page().Doc().CfgData;
    for (int i = firstLine - 1; i < kLines; ++i)
        if (!Page().Gf().IsLinieNslEmpty(i) || d.Linie[i].LiFkt != 0) return true;
    return false;
}

int TFrame_System_Schnittst_Erw::LastUsedLineFrom(int firstLine) const {
    if (!Ready() || firstLine <= 0 || firstLine - 1 >= kLines) return 0;
    const TCfgData& d = Page().Doc().CfgData;
    int last = 0;
    for (int i = firstLine - 1; i < kLines; ++i)
        if (!Page().Gf().IsLinieNslEmpty(i) || d.Linie[i].LiFkt != 0) last = i;
    return last;
}

namespace {
bool PortInUse(const TCfgPort& p) {
    return p.Bez[0] != 0 || p.Fkt != 0 || p.Nsl != 0 || p.Dtmf != 0 || p.Sms != 0 || p.HlpDsk != 0;
}
} // namespace

bool TFrame_System_Schnittst_Erw::PortsUsedFrom(int firstPort) const {
    if (!Ready() || firstPort <= 0 || firstPort - 1 >= kPorts) return false;
    const TCfgData& d = Page().Doc().CfgData;
    for (int i = firstPort - 1; i < kPorts; ++i)
        if (PortInUse(d.Port[i])) return true;
    return false;
}

int TFrame_System_Schnittst_Erw::LastUsedPortFrom(int firstPort) const {
    if (!Ready() || firstPort <= 0 || firstPort - 1 >= kPorts) return 0;
    const TCfgData& d = Page().Doc().CfgData;
    int last = 0;
    for (int i = firstPort - 1; i < kPorts; ++i)
        if (PortInUse(d.Port[i])) last = i;
    return last;
}

bool TFrame_System_Schnittst_Erw::ConfirmRangeShift(int row) {
    if (!Ready()) return false;
    TCfgDocument& doc = Page().Doc();
    const int n = row + 1;
    int firstLine = 0, firstPort = 0;
    if (accepted_[static_cast<std::size_t>(row)] != 0) {
        firstLine = static_cast<int>(doc.ModulRange[n].FirstLine);
        firstPort = static_cast<int>(doc.ModulRange[n].FirstPort);
    } else {
        for (int m = n; m < 16; ++m)
            if (doc.ModulRange[m].FirstLine != 0) {
                firstLine = static_cast<int>(doc.ModulRange[m].FirstLine);
                firstPort = static_cast<int>(doc.ModulRange[m].FirstPort);
                break;
            }
    }
    // Whether anything of the range is in use decides, not the last index: line 0 in use
    // has the last index 0 as well.
    const bool linesUsed = LinesUsedFrom(firstLine);
    const bool portsUsed = PortsUsedFrom(firstPort);
    if (!linesUsed && !portsUsed) return true;
    int last = LastUsedLineFrom(firstLine);
    int lastPort = LastUsedPortFrom(firstPort);
    if (last == 0) last = firstLine + 1;
    if (lastPort == 0) lastPort = firstPort + 1;
    if (accepted_[static_cast<std::size_t>(row)] == 0 && firstLine == 0) return true;
    const TCfgData& d = doc.CfgData;
    for (int j = 0; j <= firstLine - 2 && j < kLines; ++j) {
        const std::uint32_t f = d.Linie[j].LiFkt;
        if (f == 0 || f == 6 || f == 8 || f == 9 || f == 10 || f == 12) continue;
        for (int e = 0; e < 3; ++e) {
            const TCfgLinieSecPort& sp = d.Linie[j].SecPort[e];
            // A line before the range that switches a port of a module that moves.
            if (sp.Belegt != 0 && static_cast<std::int32_t>(sp.ModulSlot) >= n) {
                rtl::ShowMessage(Page().Ctx().Text("FrameSystem", "MsgBgDelNotPosibel"));
                Restore(row);
                return false;
            }
        }
    }
    const std::string question = Page().Ctx().Text("FormErwCfg", "MsgResetLinienPorts") +
                                 " Linien: " + std::to_string(firstLine) + " --> " + std::to_string(last) +
                                 " / Ports: " + std::to_string(firstPort) + " --> " +
                                 std::to_string(lastPort);
    if (rtl::MsgBox(question, "", rtl::MB_YESNO) != rtl::IDYES) {
        Restore(row);
        return false;
    }
    // A range that starts nowhere resets nothing (rather than everything from the start).
    Page().Gf().ResetLinienFrom(firstLine > 0 ? firstLine - 1 : kLines,
                                firstPort > 0 ? firstPort - 1 : kPorts);
    return true;
}

void TFrame_System_Schnittst_Erw::SuMLClick(int row) {
    if (quiet_) return;
    Page().Gf().SetCfgModified();
    const int s = row + 1;
    TCfgDocument& doc = Page().Doc();
    if (ChBoxSuML[row]->Checked()) {
        if (doc.CfgData.Modul[s].SuML == 0) SetUpSuML(s);
    } else {
        UndoSuML(s);
    }
}

namespace {
struct TSuMLPlaces {
    int Line, Port1, Port2;
    bool Valid;
};
TSuMLPlaces SuMLPlaces(const TCfgDocument& doc, int s) {
    const TModulRange& r = doc.ModulRange[s];
    const int line = static_cast<int>(r.LastLine) - 1;
    const int p2 = static_cast<int>(r.LastPort) - 1;
    // A slot without a line or two ports has no place for the S/U ML set-up.
    const bool valid = line >= 0 && line < kLines && p2 - 1 >= 0 && p2 < kPorts;
    return {line, p2 - 1, p2, valid};
}
} // namespace

void TFrame_System_Schnittst_Erw::SetUpSuML(int s) {
    TCfgDocument& doc = Page().Doc();
    const TSuMLPlaces at = SuMLPlaces(doc, s);
    if (!at.Valid) return;
    TCfgData& d = doc.CfgData;
    TCfgLinie& li = d.Linie[at.Line];
    if (d.SchnittstAllg.LiBuendel != 0 && li.VirtLiNr >= 1 && li.VirtLiNr <= 32) {
        TCfgVirtLinie& v = d.VirtLinie[li.VirtLiNr - 1];
        CopyText(v.Txt, sizeof v.Txt, kSuMLText);
    }
    doc.CfgKunde.OptBereich = 1;
    CopyText(li.Txt, sizeof li.Txt, kSuMLText);
    li.ModulIdx = static_cast<std::uint32_t>(s);
    li.ModulArt = 2;
    li.ModulAdr = 15;
    li.LiFkt = 4;
    li.SecPort[2].Belegt = 1;
    li.SecPort[2].ModulSlot = static_cast<std::uint32_t>(s);
    li.SecPort[2].ModulAusgang = 8;
    const std::pair<int, std::uint32_t> ports[] = {{at.Port1, 1}, {at.Port2, 3}};
    std::uint32_t pos = 8;
    for (const auto& [p, fkt] : ports) {
        TCfgPort& port = d.Port[p];
        port.PortNr = static_cast<std::uint32_t>(p);
        CopyText(port.Bez, sizeof port.Bez, "");
        port.Modul = static_cast<std::uint32_t>(s);
        port.ModulPos = pos++;
        port.ModulTyp = 2;
        port.Bereich = 0;
        port.Invers = 0;
        port.Fkt = fkt;
    }
}

void TFrame_System_Schnittst_Erw::UndoSuML(int s) {
    TCfgDocument& doc = Page().Doc();
    const TSuMLPlaces at = SuMLPlaces(doc, s);
    if (!at.Valid) return;
    TCfgData& d = doc.CfgData;
    TCfgLinie& li = d.Linie[at.Line];
    if (d.SchnittstAllg.LiBuendel != 0 && li.VirtLiNr >= 1 && li.VirtLiNr <= 32) {
        TCfgVirtLinie& v = d.VirtLinie[li.VirtLiNr - 1];
        CopyText(v.Txt, sizeof v.Txt, "");
        v.Bereich = 0;
    }
    li.ModulIdx = li.ModulArt = li.ModulAdr = li.Bereich = li.LiFkt = 0;
    for (int e = 0; e < 2; ++e) {
        li.SecPort[e].Belegt = 0;
        li.SecPort[e].ModulSlot = 0;
        li.SecPort[e].ModulAusgang = 0;
    }
    CopyText(li.Txt, sizeof li.Txt, "");
    for (int p : {at.Port1, at.Port2}) {
        TCfgPort& port = d.Port[p];
        port.PortNr = port.Modul = port.ModulPos = port.ModulTyp = port.Bereich = port.Invers = port.Fkt = 0;
        CopyText(port.Bez, sizeof port.Bez, "");
    }
}
