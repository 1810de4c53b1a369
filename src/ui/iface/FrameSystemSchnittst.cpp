#include "ui/iface/FrameSystemSchnittst.h"

#include "core/CfgDocument.h"
#include "core/Globalfkt.h"
#include "core/ProgramContext.h"
#include "core/SchnittstWriters.h"
#include "rtl/Dialogs.h"
#include "rtl/Files.h"
#include "rtl/IniFile.h"
#include "ui/iface/FrameGMASts.h"
#include "ui/iface/FrameSystemSchnittstErw.h"
#include "ui/iface/FrameSystemSchnittstLayout.h"
#include "ui/kit/PageFactories.h"
#include "ui/kit/PageHost.h"
#include "ui/kit/PageKit.h"
#include "ui/kit/PageRegistry.h"
#include "ui/kit/PageTexts.h"
#include "ui/main/FormNeutral.h"
#include "vcl/Button.h"
#include "vcl/CheckBox.h"
#include "vcl/ComboBox.h"
#include "vcl/Edit.h"
#include "vcl/GroupBox.h"
#include "vcl/Image.h"
#include "vcl/Label.h"
#include "vcl/Panel.h"
#include "vcl/StyledControls.h"

#include <algorithm>
#include <charconv>
#include <string_view>
#include <vector>

namespace {

constexpr TColor kGradientInactiveCaption = 0xFF00001C;
constexpr const char* kSection = "FrameSystemSchnittSt";
constexpr const char* kRates[] = {"1200", "9600", "19200", "115200"};

// The port record and interface number of each slot, in the order of TSlot.
constexpr int kRecord[] = {5, 4, 3, 6};

int ToInt(const std::string& text) {
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size() ? value : 0;
}

bool AllDigits(const std::string& text) {
    if (text.empty()) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

// Bus modules (the extension rows' types) as against the entries the page derives itself.
bool IsDerivedTyp(std::uint32_t typ) {
    return typ == 7 || typ == 9 || typ == 10 || typ == 17 || typ == 18;
}

} // namespace

TFrame_System_Schnittst::TFrame_System_Schnittst(TComponent* owner, const TPageArgs& args)
    : TCfgPage(owner, args, pages::Info(TPageSlot::System_Schnittst)) {
    Doc().FramesReady = 0;
    SetName("Frame_System_Schnittst");
    SetBounds(0, 0, 751, 640);
    SetColor(kGradientInactiveCaption);
    ShowHint = true;
    OnResize = [this](TObject*) { AdjustLayout(); };
    AdvGroupBox1->SetBounds(0, 0, 747, 640);
    AdvGroupBox1->SetColor(kGradientInactiveCaption);
    kit::Build(*this, AdvGroupBox1, SystemSchnittstLayout(), &Texts());
    ApplyTexts();
    BuildTexts();
    FillLists();
    // The bus frames stand under their slots where the rate and panel rows would be; the
    // status frame under X2's panel type. All three sit on the content group itself.
    const int comLeft = GroupBoxCom->Left(), comTop = GroupBoxCom->Top();
    const int erwTop = comTop + LabelGmaTypX3X5->Top();
    erw_[0] = new TFrame_System_Schnittst_Erw(*this, AdvGroupBox1, TFrame_System_Schnittst_Erw::kBusX1,
                                              comLeft + LabelX1->Left(), erwTop, CoBoxX1->Width());
    erw_[1] = new TFrame_System_Schnittst_Erw(*this, AdvGroupBox1, TFrame_System_Schnittst_Erw::kBusX3X5,
                                              comLeft + LabelX3X5->Left(), erwTop, CoBoxX1->Width());
    FrameGMASts = new TFrameGMASts(*this, AdvGroupBox1, 0, comLeft + LabelX2->Left(),
                                   comTop + CoBoxGmaTypX2->Top() + CoBoxGmaTypX2->Height() + 15);
    FrameGMASts->SetVisible(false);

    const TSlot slots[] = {SlotX1, SlotX2, SlotX3X5, SlotX6};
    for (TSlot s : slots) {
        TComboBox* fkt = Ctl(s).Fkt;
        fkt->OnChange = [this, s](TObject*) { SlotChange(s, true); };
        fkt->OnEnter = [this, s, fkt](TObject*) {
            prevIndex_[s] = fkt->ItemIndex();
            fkt->OnMouseEnter(fkt);
        };
        Ctl(s).Baud->OnChange = [this](TObject*) { Gf().SetCfgModified(); };
        TComboBox* typ = Ctl(s).GmaTyp;
        typ->OnChange = [this, s](TObject*) { GmaTypChange(s); };
        typ->OnEnter = [this, s, typ](TObject*) { prevGmaTyp_[s] = typ->ItemIndex(); };
    }
    CoBoxX7->OnChange = [this](TObject*) { X7Change(); };
    const std::pair<TComboBox*, const char*> slotPictures[] = {{CoBoxX1, "Bild_X1"},
                                                               {CoBoxX2, "Bild_X2"},
                                                               {CoBoxX3X5, "Bild_X3X5"},
                                                               {CoBoxX6, "Bild_X6"},
                                                               {CoBoxX7, "Bild_X7"}};
    for (const auto& [combo, picture] : slotPictures)
        combo->OnMouseEnter = [this, name = std::string(picture)](TObject*) { ShowSlotPicture(name); };
    CoBoxX7->OnEnter = [this](TObject*) {
        prevIndexX7_ = CoBoxX7->ItemIndex();
        ShowSlotPicture("Bild_X7");
    };
    // The slot combos have no leave handler: the empty part of the slot box shows the default.
    GroupBoxCom->OnMouseEnter = [this](TObject*) { ShowSlotPicture("jqw_default"); };
    for (TControl* c : {static_cast<TControl*>(CoBoxNetzTyp), static_cast<TControl*>(CoBoxAnschluss),
                        static_cast<TControl*>(GroupBoxAllg)})
        c->OnMouseEnter = [this](TObject*) { NetzPicture(); };
    CoBoxNetzTyp->OnEnter = [this](TObject*) { NetzPicture(); };
    CoBoxAnschluss->OnEnter = [this](TObject*) { NetzPicture(); };
    for (TControl* c : {static_cast<TControl*>(AdvGroupBox1), static_cast<TControl*>(LabelBaudRateX2)})
        c->OnMouseEnter = [this](TObject*) { ShowNetzPicture("Bild_sv_default"); };
    for (TControl* c : {static_cast<TControl*>(CoBoxGrpWay), static_cast<TControl*>(GroupBoxWeg)})
        c->OnMouseEnter = [this](TObject*) { IpPicture(); };
    CoBoxGrpWay->OnEnter = [this](TObject*) { IpPicture(); };
    CoBoxNetzTyp->OnChange = [this](TObject*) { NetzTypChange(true); };
    CoBoxGrpTyp->OnChange = [this](TObject*) { GrpTypChange(true); };
    ButtonCfg->OnClick = [this](TObject*) { ButtonCfgClick(); };
    CoBoxEspaTyp->OnChange = [this](TObject*) {
        Gf().SetCfgModified();
        ShowEspaDetails(CoBoxEspaTyp->ItemIndex());
    };
    EditSigDelay->OnChange = [this](TObject*) { SigDelayChange(); };
    EditSigDelay->OnKeyPress = [](TObject*, char& key) { Global_Fkt::KeyPressDigitsW(key); };
    auto modified = [this](TObject*) { Gf().SetCfgModified(); };
    for (TComboBox* c : {CoBoxAnschluss, CoBoxGrpWay})
        c->OnChange = modified;
    for (TCheckBox* c :
         {ChBoxAbiStoe, ChBoxKOZDVerb, ChBoxSVCVerb, ChBoxBusPoll, ChBoxJQPoll, ChBoxEspaDelay})
        c->OnClick = modified;

    GroupBoxWeg->SetVisible(Doc().CfgData.Geraet.DevTyp == 3);
    LoadStore(0);
    UpdateGroupControls();
    Doc().FramesReady = 1;
    if (Doc().CfgKunde.ViewOnly == 1) EnableControls(false);
}

TFrame_System_Schnittst::TSlotCtl TFrame_System_Schnittst::Ctl(TSlot slot) const {
    switch (slot) {
    case SlotX1:
        return {CoBoxX1, CoBoxBaudrX1, CoBoxGmaTypX1, LabelBaudRateX1, LabelGmaTypX1, LabelX1};
    case SlotX2:
        return {CoBoxX2, CoBoxBaudrX2, CoBoxGmaTypX2, LabelBaudRateX2, LabelGmaTypX2, LabelX2};
    case SlotX3X5:
        return {CoBoxX3X5, CoBoxBaudrX3X5, CoBoxGmaTypX3X5, LabelBaudRateX3X5, LabelGmaTypX3X5, LabelX3X5};
    default:
        return {CoBoxX6, CoBoxBaudrX6, CoBoxGmaTypX6, LabelBaudRateX6, LabelGmaTypX6, LabelX6};
    }
}

void TFrame_System_Schnittst::BuildTexts() {
    const std::uint32_t kind = Doc().CfgKunde.DevKind;
    if (kind == 2 || kind == 7) {
        LabelX1->SetCaption(Texts().Text(kind == 7 ? "LabelX1JQL4" : "LabelX1JQL"));
        LabelX2->SetCaption(Texts().Text("LabelX2JQL"));
        LabelX3X5->SetCaption(Texts().Text("LabelX3X5JQL"));
        LabelX6->SetCaption(Texts().Text("LabelX6JQL"));
        LabelX7->SetCaption(Texts().Text("LabelX7JQL"));
        LabelGrpTyp->SetCaption(Texts().Text("LabelGrpTypJQL"));
    }
    for (TLabel* l : {LabelGmaTypX1, LabelGmaTypX2, LabelGmaTypX3X5, LabelGmaTypX6})
        l->SetCaption(Texts().Text("LabelGmaTyp"));
    for (TLabel* l : {LabelBaudRateX1, LabelBaudRateX2, LabelBaudRateX3X5, LabelBaudRateX6})
        l->SetCaption(Texts().Text("LabelBaudRate"));
    const std::pair<TComboBox*, const char*> hints[] = {{CoBoxX1, "HintCoBoxX1"},
                                                        {CoBoxX2, "HintCoBoxX2"},
                                                        {CoBoxX3X5, "HintCoBoxX3X5"},
                                                        {CoBoxX6, "HintCoBoxX6"},
                                                        {CoBoxX7, "HintCoBoxX7"}};
    for (const auto& [combo, key] : hints)
        combo->SetHint(Global_Fkt::DollarToLineFeed(Texts().Text(key)));
    const char* abiKeys[] = {"AbiHint1100_1200", "AbiHint1500", "AbiHint1500_15326"};
    for (int i = 0; i < 3; ++i)
        abiHint_[static_cast<std::size_t>(i)] = Global_Fkt::DollarToLineFeed(Texts().Text(abiKeys[i]));
}

void TFrame_System_Schnittst::FillLists() {
    kit::TPageTexts& t = Texts();
    t.Items(CoBoxGrpWay->Items(), {"GrpIp1", "GrpIp2"});
    t.Items(CoBoxGrpTyp->Items(), {"GrpTyp1", "GrpTyp2", "GrpTyp3"});
    grpTypCode_ = {0, 1, 3};
    t.Items(CoBoxNetzTyp->Items(), {"SpgStoerGesperrt", "SpgStoerStandard", "SpgStoerEinzel", "SpgCTec"});
    t.Items(CoBoxAnschluss->Items(), {"NetzAnschluss1", "NetzAnschluss2"});
    t.Items(CoBoxEspaTyp->Items(), {"EspaTypFAT", "EspaTypSMS"});
    t.Items(CoBoxX7->Items(), {"X_ExtLedOff", "X_ExtLedOnLMT", "X_ExtLedOnTTA", "X_ExtLedAuto"});
    const std::uint32_t dev = Doc().CfgData.Geraet.DevTyp;
    const bool gsm = dev == 1 || dev == 3 || dev == 4 || dev == 10 || dev == 11;
    const bool umts = dev == 11 || dev == 12;
    const bool espa = Ctx().IsEspa != 0;
    struct TItem {
        const char* Key;
        int Code;
        bool Offered;
    };
    auto fill = [&](TSlot slot, std::initializer_list<TItem> items) {
        TComboBox* c = Ctl(slot).Fkt;
        c->Items().Clear();
        Codes(slot).fill(0);
        std::size_t n = 0;
        for (const TItem& it : items) {
            if (!it.Offered) continue;
            c->Items().Add(t.Text(it.Key));
            Codes(slot)[n++] = it.Code;
        }
        c->SetItemIndex(0);
    };
    fill(SlotX1, {{"X_None", 0, true},
                  {"X_Erw", 1, true},
                  {"X_FzS", 2, dev != 12},
                  {"X_GMASINTONY", 13, true},
                  {"X_ESPA", 7, espa},
                  {"X_UMTS", 11, umts}});
    fill(SlotX2, {{"X_None", 0, true},
                  {"X_FzS", 2, dev != 12},
                  {"X_GMAHAGER", 4, true},
                  {"X_GMADAITEM", 3, true},
                  {"X_GMASECURITON", 5, true},
                  {"X_GMACM2031", 6, true},
                  {"X_ESPA", 7, espa},
                  {"X_UMTS", 11, umts}});
    fill(SlotX3X5, {{"X_None", 0, true},
                    {"X_Erw", 1, true},
                    {"X_GMADAITEM", 3, true},
                    {"X_GMASECURITON", 5, true},
                    {"X_GMACM2031", 6, true},
                    {"X_GMASINTONY", 13, true},
                    {"X_ESPA", 7, espa},
                    {"X_UMTS", 11, umts}});
    fill(SlotX6, {{"X_None", 0, true}, {"X_GMAABI", 8, true}});
    for (TSlot s : {SlotX1, SlotX2, SlotX3X5, SlotX6}) {
        TComboBox* b = Ctl(s).Baud;
        for (const char* r : kRates)
            b->Items().Add(r);
        b->SetItemIndex(0);
    }
    for (TComboBox* c : {CoBoxGrpWay, CoBoxGrpTyp, CoBoxNetzTyp, CoBoxAnschluss, CoBoxEspaTyp, CoBoxX7})
        c->SetItemIndex(0);
    CoBoxEspaTyp->SetEnabled(gsm);
    FillGmaTypList(SlotX6);
}

int TFrame_System_Schnittst::SlotFunction(TSlot slot) const {
    const int item = Ctl(slot).Fkt->ItemIndex();
    return item >= 0 && item < 10 ? codes_[slot][static_cast<std::size_t>(item)] : 0;
}

void TFrame_System_Schnittst::FillGmaTypList(TSlot slot) {
    TComboBox* c = Ctl(slot).GmaTyp;
    const int f = SlotFunction(slot);
    std::vector<std::string_view> keys;
    if (slot == SlotX6) {
        keys = {"GMAABI_Prot0", "GMAABI_Prot1", "GMAABI_Prot2"};
    } else if (f == 13) {
        keys = {"GMASintony"};
    } else if (slot == SlotX2 && f == 4) {
        keys = {"GMAHager1"};
    } else if (slot == SlotX2 || slot == SlotX3X5) {
        if (f == 3) keys = {"GMADaitem1"};
        if (f == 5) keys = {"GMASecuriton1", "GMASecuriton2"};
        if (f == 6) keys = {"GMACM2031"};
    }
    c->Items().Clear();
    for (std::string_view k : keys)
        c->Items().Add(Texts().Text(k));
    c->SetItemIndex(0);
    // A single entry is no choice: shown, not offered.
    c->SetEnabled(c->Items().Count() != 1);
}

bool TFrame_System_Schnittst::Filled() const {
    return Doc().FramesReady != 0;
}

void TFrame_System_Schnittst::StoreAndRebuild() {
    LoadStore(1);
    Gf().BuildTreeView();
}

bool TFrame_System_Schnittst::LinesOrPortsUsed() const {
    const TCfgData& d = Doc().CfgData;
    for (int i = 0; i < 256; ++i)
        if (!Gf().IsLinieNslEmpty(i) || d.Linie[i].LiFkt != 0 || d.LinieSms[i].Ausl != 0 ||
            d.LinieVoice[i].Ausl != 0)
            return true;
    for (const TCfgPort& p : d.Port)
        if (p.Modul != 0) return true;
    return false;
}

bool TFrame_System_Schnittst::AskResetLinesPorts() {
    const int answer = rtl::MsgBox(Ctx().Text("Allg", "MsgLineDel"), "", rtl::MB_YESNO);
    if (answer != rtl::IDYES) return false;
    Gf().ResetLinienFrom(0, 0);
    Doc().CfgData.Geraet.FernzuFreigabe = 0;
    return true;
}

void TFrame_System_Schnittst::SlotChange(TSlot slot, bool bySender) {
    TComboBox* combo = Ctl(slot).Fkt;
    const int item = combo->ItemIndex();
    const int prev = prevIndex_[slot];
    if (item == prev) return;
    const int f = SlotFunction(slot);
    const int p = prev >= 0 && prev < 10 ? codes_[slot][static_cast<std::size_t>(prev)] : -1;
    bool ask = false;
    const bool panel = f == 3 || f == 4 || f == 5 || f == 6 || f == 12;
    switch (slot) {
    case SlotX1:
        ask = (f == 1 || f == 13 || (p == 1 && (f == 0 || f == 2 || f == 7))) && erw_[0]->HasModuleSelected();
        break;
    case SlotX2:
        ask = panel;
        break;
    case SlotX3X5:
        ask = erw_[1]->HasModuleSelected() || panel || (item >= 2 && p != 0 && p != 1 && p != 7 && p != 13);
        break;
    default:
        ask = true;
        break;
    }
    if (Filled() && ask && LinesOrPortsUsed() && !AskResetLinesPorts()) {
        for (TSlot s : {SlotX1, SlotX2, SlotX3X5, SlotX6})
            if (prevIndex_[s] >= 0) Ctl(s).Fkt->SetItemIndex(prevIndex_[s]);
        return;
    }
    Gf().SetCfgModified();
    if (bySender) ResolveSlotConflicts(slot, f);
    if (slot == SlotX6) prevIndex_[slot] = item;
    LayoutSlot(slot, f, prev != -1);
    prevIndex_[slot] = item;
    if (Filled()) StoreAndRebuild();
}

void TFrame_System_Schnittst::LayoutSlot(TSlot slot, int f, bool preset) {
    const TSlotCtl c = Ctl(slot);
    if (slot == SlotX6) {
        if (f != 0 && f != 8) return;
        c.LabelBaud->SetVisible(false);
        c.Baud->SetVisible(false);
        for (TControl* x : {static_cast<TControl*>(c.LabelGmaTyp), static_cast<TControl*>(c.GmaTyp),
                            static_cast<TControl*>(ChBoxAbiStoe)})
            x->SetVisible(f == 8);
        return;
    }
    const bool panel = schnittst::IsPanelFunction(f);
    if (!(f == 0 || f == 1 || f == 2 || panel || f == 7 || f == 11)) return;
    const bool espaHere = PanelEspaDetail->Left() == c.Fkt->Left();
    if (slot == SlotX1 || slot == SlotX3X5) {
        TFrame_System_Schnittst_Erw* bus = erw_[slot == SlotX1 ? 0 : 1];
        if (f == 1) {
            bus->ShowRows(TFrame_System_Schnittst_Erw::kRows, false);
            bus->FillTypeLists(TFrame_System_Schnittst_Erw::kRows - 1);
        }
        bus->SetShown(f == 1);
    }
    ShowStatusFrame(slot, f == 5 || f == 6 || f == 12);
    const bool rate = f == 2 || panel || f == 7 || f == 11;
    c.LabelBaud->SetVisible(rate);
    c.Baud->SetVisible(rate);
    c.LabelGmaTyp->SetVisible(panel);
    c.GmaTyp->SetVisible(panel);
    c.Baud->SetEnabled(f != 6 && f != 11);
    if (preset) {
        if (f == 2) c.Baud->SetItemIndex(2);
        if (f == 7) c.Baud->SetItemIndex(1);
        if (panel) c.Baud->SetItemIndex(f == 13 ? 0 : 2);
    }
    if (f == 11) c.Baud->SetItemIndex(3);
    if (panel) FillGmaTypList(slot);
    if (f == 7 && Ctx().IsEspa != 0) {
        PanelEspaDetail->SetLeft(c.Fkt->Left());
        PanelEspaDetail->SetWidth(c.Fkt->Width() * 2);
        CoBoxEspaTyp->SetWidth(c.Fkt->Width());
        PanelEspaDetail->SetVisible(true);
    } else if (espaHere) {
        PanelEspaDetail->SetVisible(false);
    }
}

void TFrame_System_Schnittst::ClearSlot(TSlot slot) {
    Ctl(slot).Fkt->SetItemIndex(0);
    SlotChange(slot, false);
}

void TFrame_System_Schnittst::ResolveSlotConflicts(TSlot slot, int f) {
    const bool espaOn = Ctx().IsEspa != 0;
    auto has = [this](TSlot s, auto pred) { return pred(SlotFunction(s)); };
    auto is = [](int code) { return [code](int x) { return x == code; }; };
    auto panelFn = [](int x) { return schnittst::IsPanelFunction(x); };
    auto panelOrBus = [](int x) { return schnittst::IsPanelFunction(x) || x == 1; };
    auto busOrSintony = [](int x) { return x == 1 || x == 13; };
    auto espa = [espaOn](int x) { return espaOn && x == 7; };
    const bool panel = schnittst::IsPanelFunction(f);
    const bool isEspa = espaOn && f == 7;
    switch (slot) {
    case SlotX1:
        if (f == 1 || f == 13) {
            if (has(SlotX2, panelFn)) ClearSlot(SlotX2);
            if (has(SlotX3X5, f == 1 ? +panelFn : +panelOrBus)) ClearSlot(SlotX3X5);
            if (has(SlotX6, is(8))) ClearSlot(SlotX6);
        } else if (f == 2) {
            if (has(SlotX2, is(2))) ClearSlot(SlotX2);
        } else if (isEspa) {
            if (has(SlotX3X5, espa)) ClearSlot(SlotX3X5);
            if (has(SlotX2, espa)) ClearSlot(SlotX2);
        } else if (f == 11) {
            if (has(SlotX3X5, is(11))) ClearSlot(SlotX3X5);
            if (has(SlotX2, is(11))) ClearSlot(SlotX2);
        }
        break;
    case SlotX2:
        if (panel) {
            if (has(SlotX1, busOrSintony)) ClearSlot(SlotX1);
            if (has(SlotX3X5, panelOrBus)) ClearSlot(SlotX3X5);
            if (has(SlotX6, is(8))) ClearSlot(SlotX6);
        } else if (f == 2) {
            if (has(SlotX1, is(2))) ClearSlot(SlotX1);
        } else if (isEspa) {
            if (has(SlotX1, espa)) ClearSlot(SlotX1);
            if (has(SlotX3X5, espa)) ClearSlot(SlotX3X5);
        } else if (f == 11) {
            if (has(SlotX3X5, is(11))) ClearSlot(SlotX3X5);
            if (has(SlotX1, is(11))) ClearSlot(SlotX1);
        }
        break;
    case SlotX3X5:
        if (f == 1) {
            if (has(SlotX2, panelFn)) ClearSlot(SlotX2);
            if (has(SlotX1, is(13))) ClearSlot(SlotX1);
            if (has(SlotX6, is(8))) ClearSlot(SlotX6);
        } else if (panel) {
            if (has(SlotX2, panelFn)) ClearSlot(SlotX2);
            if (has(SlotX1, busOrSintony)) ClearSlot(SlotX1);
            if (has(SlotX6, is(8))) ClearSlot(SlotX6);
        } else if (isEspa) {
            if (has(SlotX1, espa)) ClearSlot(SlotX1);
            if (has(SlotX2, espa)) ClearSlot(SlotX2);
        } else if (f == 11) {
            if (has(SlotX1, is(11))) ClearSlot(SlotX1);
            if (has(SlotX2, is(11))) ClearSlot(SlotX2);
        }
        break;
    default:
        if (f == 8) {
            CoBoxNetzTyp->SetItemIndex(0);
            NetzTypChange(false);
            if (has(SlotX1, busOrSintony)) ClearSlot(SlotX1);
            if (has(SlotX2, panelFn)) ClearSlot(SlotX2);
            if (has(SlotX3X5, panelOrBus)) ClearSlot(SlotX3X5);
        }
        break;
    }
    UpdateGroupControls();
}

void TFrame_System_Schnittst::UpdateGroupControls() {
    const int x1 = SlotFunction(SlotX1), x2 = SlotFunction(SlotX2), x3 = SlotFunction(SlotX3X5);
    const bool enable = x1 != 2 && x1 != 7 && x1 != 13 && !(x2 >= 2 && x2 <= 7) && x2 != 13 && x3 != 3 &&
                        x3 != 5 && x3 != 6 && x3 != 7 && x3 != 12 && x3 != 13 && SlotFunction(SlotX6) != 8;
    CoBoxGrpWay->SetEnabled(enable);
    CoBoxGrpTyp->SetEnabled(enable);
    if (!enable) CoBoxGrpTyp->SetItemIndex(0);
    IpPicture();
}

void TFrame_System_Schnittst::NetzTypChange(bool bySender) {
    Gf().SetCfgModified();
    if (CoBoxNetzTyp->ItemIndex() != 3) {
        CoBoxAnschluss->SetEnabled(false);
        CoBoxAnschluss->SetItemIndex(1);
    } else {
        if (!CoBoxAnschluss->Enabled()) CoBoxAnschluss->SetItemIndex(0);
        CoBoxAnschluss->SetEnabled(true);
    }
    // The status frame's mains and battery boxes follow the mode at once, before any store.
    if (FrameGMASts != nullptr) FrameGMASts->EnablePowerChecks(bySender, CoBoxNetzTyp->ItemIndex());
}

void TFrame_System_Schnittst::GrpTypChange(bool bySender) {
    TCfgData& d = Doc().CfgData;
    if (Filled()) {
        const std::uint32_t stored = d.Geraet.GrpTyp;
        if (stored == 2 || stored == 3 || stored == 4)
            for (int i = 0; i < 256; ++i)
                if (d.Linie[i].RTyp > 1) {
                    rtl::ShowMessage(Ctx().Text("Allg", "MsgGMANotKonfig") + " " + std::to_string(i + 1));
                    CoBoxGrpTyp->SetItemIndex(1);
                    return;
                }
        Gf().SetCfgModified();
    }
    const int item = CoBoxGrpTyp->ItemIndex();
    // A group type the list does not offer (2 or 4 from a file) is the record's, not the
    // combo's: loading the page keeps it.
    bool offered = false;
    for (int i = 0; i < CoBoxGrpTyp->Items().Count(); ++i)
        offered = offered || grpTypCode_[static_cast<std::size_t>(i)] == static_cast<int>(d.Geraet.GrpTyp);
    if (item >= 0 && (bySender || offered))
        d.Geraet.GrpTyp = static_cast<std::uint32_t>(grpTypCode_[static_cast<std::size_t>(item)]);
    EnableButtonCfg();
    if (bySender) Gf().BuildTreeView();
    const std::uint32_t kind = Doc().CfgKunde.DevKind;
    const bool usable = kind == 2 || kind == 4 || kind == 7;
    if (!usable)
        for (TSlot s : {SlotX1, SlotX2, SlotX3X5, SlotX6}) {
            Ctl(s).Fkt->SetItemIndex(0);
            SlotChange(s, false);
        }
    CoBoxX1->SetEnabled(usable && kind != 2);
    LabelX1->SetEnabled(usable && kind != 2);
    for (TSlot s : {SlotX2, SlotX3X5, SlotX6}) {
        Ctl(s).Fkt->SetEnabled(usable);
        Ctl(s).Label->SetEnabled(usable);
    }
    CheckModulCount();
}

void TFrame_System_Schnittst::X7Change() {
    const int item = CoBoxX7->ItemIndex();
    if (item == prevIndexX7_) return;
    prevIndexX7_ = item;
    Gf().SetCfgModified();
    LabelX7Option->SetVisible(item > 0);
    EditSigDelay->SetVisible(item > 0);
}

void TFrame_System_Schnittst::SigDelayChange() {
    if (!Filled() || inChange_) return;
    Gf().SetCfgModified();
    std::string text = EditSigDelay->Text();
    if (!text.empty() && !AllDigits(text)) {
        // Pasted text that is no number: said once, then the default as for an empty field.
        rtl::ShowMessage(Ctx().Text("Allg", "MsgNumericValue"));
        text.clear();
    }
    if (text.empty() || text == "0") {
        inChange_ = true;
        EditSigDelay->SetText("20");
        inChange_ = false;
        if (EditSigDelay->Visible()) {
            EditSigDelay->SetFocus();
            EditSigDelay->SelectAll();
        }
    }
}

void TFrame_System_Schnittst::ShowEspaDetails(int espaTyp) {
    for (TControl* c : {static_cast<TControl*>(LabelEspaAllg), static_cast<TControl*>(ChBoxKOZDVerb),
                        static_cast<TControl*>(ChBoxSVCVerb)})
        c->SetVisible(espaTyp == 0);
    const rtl::TIniFile ini(Ctx().SettingsFileName());
    ChBoxBusPoll->SetVisible(ToInt(ini.ReadString("Sonderfunktion", "IsEspaPollBusM", "0")) != 0);
    ChBoxJQPoll->SetVisible(ToInt(ini.ReadString("Sonderfunktion", "IsEspaPollJQ", "0")) != 0);
    ChBoxEspaDelay->SetVisible(ToInt(ini.ReadString("Sonderfunktion", "IsEspaDelay", "0")) != 0);
}

void TFrame_System_Schnittst::GmaTypChange(TSlot slot) {
    TComboBox* c = Ctl(slot).GmaTyp;
    if (Filled() && LinesOrPortsUsed() && !AskResetLinesPorts()) {
        c->SetItemIndex(prevGmaTyp_[slot]);
        return;
    }
    Gf().SetCfgModified();
    prevGmaTyp_[slot] = c->ItemIndex();
    if (Filled()) StoreAndRebuild();
    if (slot == SlotX6) {
        const int item = c->ItemIndex();
        if (item >= 0 && item < 3) c->SetHint(abiHint_[static_cast<std::size_t>(item)]);
        c->ShowHint = true;
    }
}

void TFrame_System_Schnittst::LoadStore(int dir) {
    if (dir == 0) {
        const kit::TPageKit::TFillGuard fill(Kit());
        Load();
    } else if (dir == 1) {
        Store();
    }
}

void TFrame_System_Schnittst::Load() {
    TCfgData& d = Doc().CfgData;
    for (TSlot s : {SlotX1, SlotX2, SlotX3X5, SlotX6}) {
        const TCfgSchnittstPort& rec = d.SchnittstPort[kRecord[s]];
        const TSlotCtl c = Ctl(s);
        c.Baud->SetItemIndex(c.Baud->Items().IndexOf(std::to_string(rec.Baudrate)));
        for (int i = 0; i < c.Fkt->Items().Count(); ++i)
            if (codes_[s][static_cast<std::size_t>(i)] == static_cast<int>(rec.Funktion)) {
                c.Fkt->SetItemIndex(i);
                break;
            }
        SlotChange(s, false);
    }
    const TCfgSchnittstAllg& a = d.SchnittstAllg;
    ChBoxAbiStoe->SetChecked(a.AbiStoeAus == 0);
    CoBoxAnschluss->SetItemIndex(a.NetzAnschluss == 0 ? 1 : 0);
    CoBoxNetzTyp->SetItemIndex(a.NetzTyp < 4 ? static_cast<int>(a.NetzTyp) : -1);
    NetzTypChange(false);
    IpPicture();
    CoBoxX7->SetItemIndex(a.X7Funktion < 4 ? static_cast<int>(a.X7Funktion) : -1);
    EditSigDelay->SetText(CoBoxX7->ItemIndex() == 0 ? "20" : std::to_string(a.X7SigDelay));
    X7Change();
    const std::uint32_t grp = d.Geraet.GrpTyp;
    if (grp == 1 || grp == 3) {
        CoBoxGrpWay->SetItemIndex(d.IpReceiver.Opt1 < 2 ? static_cast<int>(d.IpReceiver.Opt1) : -1);
    } else if (grp == 2) {
        bool two = false;
        for (const TCfgGmaIpZiel& z : d.GmaIpZiel)
            two = two || z.Opt1 == 1;
        CoBoxGrpWay->SetItemIndex(two ? 1 : 0);
    }
    for (int i = 0; i < CoBoxGrpTyp->Items().Count(); ++i)
        if (grpTypCode_[static_cast<std::size_t>(i)] == static_cast<int>(grp)) {
            CoBoxGrpTyp->SetItemIndex(i);
            break;
        }
    GrpTypChange(false);
    if (Ctx().IsEspa != 0) {
        const TCfgSysErw& e = d.SysErw;
        ChBoxKOZDVerb->SetChecked(e.KOZDVerb != 0);
        ChBoxSVCVerb->SetChecked(e.SVCVerb != 0);
        ChBoxBusPoll->SetChecked(e.BusPoll != 0);
        ChBoxJQPoll->SetChecked(e.JQPoll != 0);
        ChBoxEspaDelay->SetChecked(e.EspaDelay != 0);
        if (CoBoxEspaTyp->Enabled())
            CoBoxEspaTyp->SetItemIndex(e.EspaTyp < 2 ? static_cast<int>(e.EspaTyp) : -1);
    }
    for (TFrame_System_Schnittst_Erw* bus : erw_)
        bus->LoadStore(0);
    if (FrameGMASts->Visible()) FrameGMASts->LoadStore(0);
    for (TFrame_System_Schnittst_Erw* bus : erw_)
        for (int r = 0; r < TFrame_System_Schnittst_Erw::kRows; ++r)
            if (bus->CBoxType[r]->Visible() && bus->CBoxType[r]->ItemIndex() > 0)
                SyncPartnerRow(r, bus->CBoxType[r]->ItemIndex(), bus->Bus());
    const int v = Gf().GetFirstModulVariant();
    for (TSlot s : {SlotX1, SlotX2, SlotX3X5, SlotX6}) {
        FillGmaTypList(s);
        const int f = SlotFunction(s);
        TComboBox* t = Ctl(s).GmaTyp;
        if (f == 5 && (s == SlotX2 || s == SlotX3X5) && v == 22) t->SetItemIndex(1);
        if (f == 8 && s == SlotX6 && v >= 11 && v <= 13) t->SetItemIndex(v - 11);
        prevGmaTyp_[s] = t->ItemIndex();
    }
    const int abi = CoBoxGmaTypX6->ItemIndex();
    if (abi >= 0 && abi < 3) CoBoxGmaTypX6->SetHint(abiHint_[static_cast<std::size_t>(abi)]);
    ShowEspaDetails(CoBoxEspaTyp->ItemIndex());
}

void TFrame_System_Schnittst::Store() {
    if (Doc().CfgKunde.ViewOnly == 1) return;
    Doc().StoreError = 0;
    // Every check first: a refused store leaves the record as it was.
    if (CoBoxX7->ItemIndex() > 0) {
        const std::string text = EditSigDelay->Text();
        if (!AllDigits(text) || ToInt(text) == 0) {
            Refuse(Ctx().Text("Allg", "MsgNumericValue"));
            if (EditSigDelay->Visible()) EditSigDelay->SetFocus();
            return;
        }
    }
    TCfgData& d = Doc().CfgData;
    if (CoBoxX3X5->Enabled() || CoBoxX2->Enabled() || CoBoxX1->Enabled() || CoBoxX6->Enabled()) {
        // Slots 1 to 15 start empty: the bus frames store their modules and the derived entries
        // are registered again below. A derived entry in slot 0 goes as well, so that none
        // stays behind there once it moved.
        for (int s = 0; s < 16; ++s) {
            TCfgModul& m = d.Modul[s];
            const bool derived = IsDerivedTyp(m.Typ) || (m.Typ != 0 && m.Anbindung != 0);
            if (s == 0 && !derived) continue;
            m.Typ = 0;
            m.Variante = 0;
            m.Abgeschaltet = 0;
            m.SuML = 0;
        }
    }
    const TSlot order[] = {SlotX3X5, SlotX2, SlotX1, SlotX6};
    for (TSlot s : order) {
        const TSlotCtl c = Ctl(s);
        const int baud = c.Baud->Visible() ? c.Baud->ItemIndex() : -1;
        schnittst::StoreSlotRecord(d, kRecord[s], kRecord[s], SlotFunction(s), "", baud, 255);
    }
    TCfgSysErw& e = d.SysErw;
    if (Ctx().IsEspa != 0 && PanelEspaDetail->Visible()) {
        e.KOZDVerb = ChBoxKOZDVerb->Checked() ? 1 : 0;
        e.SVCVerb = ChBoxSVCVerb->Checked() ? 1 : 0;
        e.BusPoll = ChBoxBusPoll->Checked() ? 1 : 0;
        e.JQPoll = ChBoxJQPoll->Visible() ? (ChBoxJQPoll->Checked() ? 1 : 0) : 1;
        if (ChBoxEspaDelay->Visible()) e.EspaDelay = ChBoxEspaDelay->Checked() ? 1 : 0;
        e.EspaTyp = static_cast<std::uint32_t>(std::max(0, CoBoxEspaTyp->ItemIndex()));
    } else {
        e.KOZDVerb = e.SVCVerb = e.BusPoll = e.JQPoll = e.EspaTyp = e.EspaDelay = 0;
    }
    TCfgSchnittstAllg& a = d.SchnittstAllg;
    a.AbiStoeAus = CoBoxX6->ItemIndex() == 0 ? 0 : (ChBoxAbiStoe->Checked() ? 0 : 1);
    a.NetzAnschluss = CoBoxAnschluss->ItemIndex() == 0 ? 1 : 0;
    if (CoBoxNetzTyp->ItemIndex() >= 0) a.NetzTyp = static_cast<std::uint32_t>(CoBoxNetzTyp->ItemIndex());
    if (CoBoxX7->ItemIndex() >= 0) a.X7Funktion = static_cast<std::uint32_t>(CoBoxX7->ItemIndex());
    a.X7SigDelay = CoBoxX7->ItemIndex() > 0 ? static_cast<std::uint32_t>(ToInt(EditSigDelay->Text())) : 20;
    for (TFrame_System_Schnittst_Erw* bus : erw_) {
        if (bus->Shown())
            bus->LoadStore(1);
        else
            bus->ClearAllRows();
    }
    if (FrameGMASts->Visible()) FrameGMASts->LoadStore(1);
    RegisterPanelModules();
    if (!Gf().HasSchnittstFunction(2)) schnittst::ClearFzsRemoteAccess(d);
    bool anyPanel = false;
    for (int f : {3, 4, 8, 6, 5, 13, 12})
        anyPanel = anyPanel || Gf().HasSchnittstFunction(f);
    if (!anyPanel) schnittst::ClearPanelRemoteAccess(d);
    d.Geraet.TextMode = 0;
    const std::uint32_t grp = d.Geraet.GrpTyp;
    const int way = CoBoxGrpWay->ItemIndex();
    if (way >= 0) {
        if (grp == 1 || grp == 3) d.IpReceiver.Opt1 = static_cast<std::uint32_t>(way);
        if (grp == 2)
            for (TCfgGmaIpZiel& z : d.GmaIpZiel)
                z.Opt1 = static_cast<std::uint32_t>(way);
    }
}

void TFrame_System_Schnittst::RegisterPanelModules() {
    TCfgData& d = Doc().CfgData;
    auto add = [this, &d](int f, int variant, int direct) {
        schnittst::AddInterfaceModule(d, f, variant, direct, Gf().GetSchnittstIndex(f));
    };
    auto securiton = [](TComboBox* t) { return t->ItemIndex() == 1 ? 22 : 21; };
    if (SlotFunction(SlotX1) == 13) add(13, 26, 0);
    const std::pair<TSlot, bool> panels[] = {{SlotX3X5, false}, {SlotX2, true}};
    for (const auto& [s, hager] : panels) {
        switch (SlotFunction(s)) {
        case 3:
            add(3, 42, 0);
            break;
        case 4:
            if (hager) add(4, 41, 0);
            break;
        case 5:
            add(5, securiton(Ctl(s).GmaTyp), 0);
            break;
        case 6:
            add(6, 23, 0);
            break;
        case 13:
            add(13, 26, 0);
            break;
        default:
            break;
        }
    }
    if (SlotFunction(SlotX6) == 8) add(8, 11 + std::max(0, CoBoxGmaTypX6->ItemIndex()), 0);
    if (Gf().HasSchnittstFunction(7)) add(7, 0, 0);
    const std::uint32_t grp = d.Geraet.GrpTyp;
    if (grp == 1 || grp == 3) {
        Doc().CfgKunde.UseSms = 1;
        add(18, 0, 1);
    } else if (grp == 4) {
        add(10, 27, 1);
    }
}

std::string TFrame_System_Schnittst::GroupDestinationsKind() const {
    const int item = CoBoxGrpTyp->ItemIndex();
    if (item <= 0 || item >= static_cast<int>(grpTypCode_.size())) return {};
    switch (grpTypCode_[static_cast<std::size_t>(item)]) {
    case 1:
    case 3:
        return "5"; // the server destination
    case 4:
        return "8"; // the panel's IP destinations
    default:
        return {};
    }
}

void TFrame_System_Schnittst::EnableButtonCfg() {
    // Also in a locked view: the dialog shows the destinations, and its Store is disabled there.
    // A group type whose page the program does not have yet offers nothing to open.
    const std::string kind = GroupDestinationsKind();
    ButtonCfg->SetEnabled(!kind.empty() && static_cast<bool>(pages::HostedPageFactory(kind)));
}

void TFrame_System_Schnittst::ButtonCfgClick() {
    const std::string kind = GroupDestinationsKind();
    if (kind.empty() || !pages::HostedPageFactory(kind)) return;
    TPageArgs args;
    args.Doc = &Doc();
    args.Ctx = &Ctx();
    args.GlobalFkt = &Gf();
    args.Host = Host();
    TFormNeutral dialog(this, kind, args);
    dialog.ShowModal();
}

void TFrame_System_Schnittst::EnableControls(bool enable) {
    EnableButtonCfg();
    GroupBoxAllg->SetEnabled(enable);
    GroupBoxCom->SetEnabled(enable);
    PanelWeg->SetEnabled(enable);
    for (TFrame_System_Schnittst_Erw* bus : erw_)
        if (bus->Shown()) bus->PanelErw->SetEnabled(enable);
    if (FrameGMASts->Visible()) FrameGMASts->SetEnabled(enable);
}

void TFrame_System_Schnittst::Reload() {
    const int ready = Doc().FramesReady;
    Doc().FramesReady = 0;
    for (TFrame_System_Schnittst_Erw* bus : erw_)
        bus->ResetRowsForReload();
    LoadStore(0);
    UpdateGroupControls();
    Doc().FramesReady = ready != 0 ? 1 : 0;
    Gf().BuildTreeView();
}

void TFrame_System_Schnittst::AdjustLayout() {
    if (Top() == 0) return;
    if (Height() != 0) AdvGroupBox1->SetHeight(Height());
    const int left = Left();
    const int top = Top();
    SetBounds(left, top, 0, 0);
    AdvGroupBox1->SetBounds(left, top, AdvGroupBox1->Width(), AdvGroupBox1->Height());
    if (Host() != nullptr && Host()->PagePanel() != nullptr) AdvGroupBox1->SetParent(Host()->PagePanel());
}

TFrame_System_Schnittst::~TFrame_System_Schnittst() {
    // The sub-frames go first, while the content group they sit on is whole.
    delete erw_[1];
    delete erw_[0];
    delete FrameGMASts;
}

TFrame_System_Schnittst_Erw* TFrame_System_Schnittst::FrameErw(int bus) const {
    return erw_[bus == TFrame_System_Schnittst_Erw::kBusX1 ? 0 : 1];
}

void TFrame_System_Schnittst::SyncPartnerRow(int row, int item, int bus) {
    FrameErw(bus == TFrame_System_Schnittst_Erw::kBusX1 ? TFrame_System_Schnittst_Erw::kBusX3X5
                                                        : TFrame_System_Schnittst_Erw::kBusX1)
        ->EnableRow(row, item);
}

bool TFrame_System_Schnittst::CheckModulCount(TFrame_System_Schnittst_Erw* changed, int row) {
    auto count = [this] { return erw_[0]->ModulesSelected() + erw_[1]->ModulesSelected(); };
    if (count() < TFrame_System_Schnittst_Erw::kRows || Doc().CfgData.Geraet.GrpTyp == 0) return false;
    rtl::ShowMessage(Ctx().Text("FrameSystem", "MsgDev_GMA_AdrError"));
    Doc().StoreError = 1;
    // The change that went over the limit is not taken; what is still too many loses the
    // last row of both buses.
    if (changed != nullptr && row >= 0) changed->Restore(row);
    if (count() >= TFrame_System_Schnittst_Erw::kRows)
        for (TFrame_System_Schnittst_Erw* bus : erw_)
            bus->ResetRow(TFrame_System_Schnittst_Erw::kRows - 1);
    return true;
}

void TFrame_System_Schnittst::ModulesChanged() {
    if (Filled()) StoreAndRebuild();
}

void TFrame_System_Schnittst::RefreshErwFrames() {
    for (TFrame_System_Schnittst_Erw* bus : erw_)
        if (bus->Shown()) {
            bus->FillTypeLists(TFrame_System_Schnittst_Erw::kRows - 1);
            bus->UpdateSuMLBoxes();
        }
}

void TFrame_System_Schnittst::ShowStatusFrame(TSlot slot, bool show) {
    if (slot != SlotX2 && slot != SlotX3X5 && slot != SlotX1) return;
    const int left = GroupBoxCom->Left() + Ctl(slot).Label->Left();
    if (show) {
        FrameGMASts->SetLeft(left);
        FrameGMASts->SetVisible(true);
    } else if (FrameGMASts->Left() == left) {
        FrameGMASts->SetVisible(false);
    }
}

void TFrame_System_Schnittst::ShowPicture(TImage* image, std::string& shown, const std::string& name) {
    if (Doc().CfgKunde.DevKind != 4) return;
    const std::string relative = "Image\\" + name + ".png";
    // A picture that was missing is not looked for again until another one was shown.
    if (relative == shown) return;
    shown = relative;
    const std::string path = Ctx().ProgramPath + relative;
    const bool loaded = rtl::FileExists(path) && image->Picture().LoadFromFile(rtl::ToFsPath(path));
    image->SetVisible(loaded);
    if (!image->Transparent()) image->SetTransparent(true);
}

void TFrame_System_Schnittst::ShowSlotPicture(const std::string& name) {
    ShowPicture(ImageXSt, slotPicture_, name);
}

void TFrame_System_Schnittst::ShowNetzPicture(const std::string& name) {
    ShowPicture(ImageNetz, netzPicture_, name);
}

void TFrame_System_Schnittst::ShowIpPicture(const std::string& name) {
    ShowPicture(ImageIp, ipPicture_, name);
}

void TFrame_System_Schnittst::NetzPicture() {
    if (CoBoxNetzTyp->ItemIndex() == 0)
        ShowNetzPicture("Bild_sv_default");
    else
        ShowNetzPicture(CoBoxAnschluss->ItemIndex() != 0 ? "Bild_svno" : "Bild_psu");
}

void TFrame_System_Schnittst::IpPicture() {
    if (!CoBoxGrpWay->Enabled())
        ShowIpPicture("Bild_ip");
    else
        ShowIpPicture(CoBoxGrpWay->ItemIndex() != 0 ? "Bild_ip_int" : "Bild_ip_ext");
}

void TFrame_System_Schnittst::AfterCreate(int) {
    ShowNetzPicture("Bild_sv_default");
    ShowSlotPicture("jqw_default");
}

TCfgPage* MakeSystem_SchnittstPage(TComponent* owner, const TPageArgs& args) {
    return new TFrame_System_Schnittst(owner, args);
}
