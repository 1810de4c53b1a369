/*
 * Puts the interface pages a device has next to each other and keeps their settings consistent.
 * The constructor decides from the device type which pages exist, builds them and only then raises
 * the document's ready flag; until that moment the coupling methods return at once. Afterwards a
 * change of the WAN function comes in through the WAN page, which calls back here to adapt the LAN
 * list, the port-forwarding button and the PPP list. A store runs through the pages in sequence
 * under guards for both record parts, and the shared error flag decides whether the next page gets
 * its turn.
 */
#include "ui/ipnet/FrameWegIP.h"

#include "core/CfgDocument.h"
#include "core/IpInterfaceRules.h"
#include "core/ProgramContext.h"
#include "ui/ipnet/FrameWegIPExtern.h"
#include "ui/ipnet/FrameWegIPIntern.h"
#include "ui/ipnet/IpNetFrames.h"
#include "ui/kit/Layout.h"
#include "ui/kit/PageFactories.h"
#include "ui/kit/PageTable.h"
#include "ui/kit/PageTexts.h"
#include "ui/paths/FramePPP.h"
#include "vcl/CheckBox.h"
#include "vcl/ComboBox.h"
#include "vcl/Label.h"
#include "vcl/StyledControls.h"

#include <cstring>

namespace {

using kit::Into;
using kit::kCaption;
using kit::kHidden;
using kit::kTitle;
using P = TFrame_WegIP;

// clang-format off
constexpr kit::TCtl<P> kLayout[] = {
    {Into<&P::LabelWeg>, "LabelWeg", {12, 12, 500, 24}, 0, -1, kCaption | kTitle},
    {Into<&P::PanelIP1>, "PanelIP1", {12, 40, 410, 556}, 0, -1, kHidden},
    {Into<&P::LabelIp1>, "LabelIp1", {12, 8, 300, 16}, 0, -1, 0, "PanelIP1"},
    {Into<&P::PanelIP2>, "PanelIP2", {426, 40, 410, 556}, 0, -1, kHidden},
    {Into<&P::LabelIp2>, "LabelIp2", {12, 8, 300, 16}, 0, -1, 0, "PanelIP2"},
    {Into<&P::PanelPPP>, "PanelPPP", {12, 596, 24, 18}, 0, -1, kHidden},
};
// clang-format on

constexpr kit::TAlias kAliases[] = {{"LabelWeg", "WegCfg"}};

/// The panels' heights with and without the PPP destination list under them.
constexpr int kPanelFull = 556;
// With the panels starting at 40, this height ends them at 440; the PPP list follows 10 lower and
// reaches from 450 to 600.
constexpr int kPanelPpp = 400;

/// The interface page's controls lie on the page's surface, over its panel under the title.
template <class Sub> void PlaceOver(TFrame_WegIP& page, Sub* sub, TAdvGroupBox* panel) {
    // Only PanelTCP moves to the page's surface; the frame itself stays hidden inside the group
    // box and keeps the logic. For PanelIP1 at (12, 40) the controls land at (17, 65). The
    // position is read once, so the group box must already be in its final place.
    sub->SetParent(panel);
    sub->SetLeft(5);
    sub->SetTop(25);
    sub->SetVisible(false);
    sub->PanelTCP->SetParent(page.AdvGroupBox1);
    sub->PanelTCP->SetLeft(panel->Left() + 5);
    sub->PanelTCP->SetTop(panel->Top() + 25);
}

} // namespace

TFrame_WegIP::TFrame_WegIP(TComponent* owner, const TPageArgs& args)
    : TCfgPage(owner, args, pages::Info(TPageSlot::WegIP)) {
    // The interface pages run their change handlers while they are built and call back into this
    // page. With the flag at 0 Coupled() is false, so none of the coupling rules act on a
    // half-built page.
    Doc().FramesReady = 0;
    SetName("Frame_WegIP");
    SetBounds(0, 0, 840, 635);
    AdvGroupBox1->SetBounds(0, 0, 840, 635);
    Texts().SetAliases(kAliases);
    kit::Build(*this, AdvGroupBox1, kLayout, &Texts());
    ApplyTexts();
    for (TAdvGroupBox* panel : {PanelIP1, PanelIP2, PanelPPP})
        panel->SetCaption("");
    const TCfgData& d = Doc().CfgData;
    const bool twoWans = d.Geraet.DevSubTyp == 5;
    LabelIp1->SetCaption(Text(twoWans ? "IpWAN1" : "IpExtern"));
    LabelIp2->SetCaption(Text(twoWans ? "IPWAN2" : "IPIntern"));
    if (ipnet::HasIpPath(d.Geraet.DevTyp)) LabelWeg->SetCaption(Ctx().Text("MainForm", "JQTYP_IP"));
    const ipnet::TIpPathParts parts =
        ipnet::IpPathParts(d.Geraet.DevTyp, d.Geraet.DevSubTyp, Doc().CfgKunde.DevKind);
    // The right panel holds either the second WAN interface or the LAN page. They exclude each
    // other because WAN 2 edits LAN fields of the same record.
    if (parts.Wan2 || parts.Lan) {
        PanelIP2->SetVisible(true);
        if (parts.Wan2) {
            Frame2IpExtern = new TFrameIpExtern(*this, 1);
            PlaceOver(*this, Frame2IpExtern, PanelIP2);
        } else {
            // The move must come before PlaceOver, which takes the controls' position from the
            // panel.
            if (parts.LanAtLeft) PanelIP2->SetLeft(PanelIP1->Left());
            FrameIpIntern = new TFrameIpIntern(*this);
            PlaceOver(*this, FrameIpIntern, PanelIP2);
        }
    }
    if (parts.Wan1) {
        PanelIP1->SetVisible(true);
        Frame1IpExtern = new TFrameIpExtern(*this, 0);
        PlaceOver(*this, Frame1IpExtern, PanelIP1);
    }
    // Raised before the block below, since UpdatePortForwardButton does nothing while Coupled() is
    // false.
    Doc().FramesReady = 1;
    if (Frame1IpExtern != nullptr && FrameIpIntern != nullptr) {
        UpdatePortForwardButton();
        if (FrameIpIntern->FunctionValue() == ipnet::kLanIpRouter) {
            // Part of showing the record: nothing the user changed.
            const TFillGuard quiet(Frame1IpExtern->Kit());
            Frame1IpExtern->ChBoxDhcpIP->SetChecked(false);
            Frame1IpExtern->ChBoxDhcpIP->SetEnabled(false);
            Frame1IpExtern->ChBoxDhcpIPClick();
        }
    }
    if (Doc().CfgKunde.ViewOnly == 1) EnableControls(false);
    Kit().MarkFilled();
}

TFrame_WegIP::~TFrame_WegIP() {
    // The interface pages' controls lie on this page's surface: they go first.
    delete FramePPP;
    // They are deleted explicitly, while this page's panels and surface still exist.
    delete FrameIpIntern;
    delete Frame1IpExtern;
    delete Frame2IpExtern;
}

bool TFrame_WegIP::Coupled() const {
    return Doc().FramesReady != 0 && Frame1IpExtern != nullptr && FrameIpIntern != nullptr;
}

void TFrame_WegIP::AfterCreate(int) {
    ShowPPPPanel();
}

void TFrame_WegIP::LoadStore(int dir) {
    TCfgDocument& doc = Doc();
    if (dir == 0) {
        if (Frame1IpExtern != nullptr) Frame1IpExtern->LoadStore(0);
        if (FrameIpIntern != nullptr) FrameIpIntern->LoadStore(0);
        if (Frame2IpExtern != nullptr) Frame2IpExtern->LoadStore(0);
        if (Frame1IpExtern != nullptr && doc.CfgData.WegIP.TcpFct == 1 && FramePPP != nullptr &&
            doc.FramesReady != 0)
            FramePPP->LoadStore(0);
        Kit().MarkFilled();
        return;
    }
    if (dir != 1 || StoreLocked()) return;
    // The guards follow this reset and last until the method returns, so a refusal by the LAN page
    // also takes back what WAN 1 had already written.
    doc.StoreError = 0;
    // A refusal anywhere leaves the path and its PPP destinations as they were.
    const ipnetui::TStoreGuard path(doc, doc.CfgData.WegIP);
    const ipnetui::TStoreGuard ppp(doc, doc.CfgData.PppZiel);
    if (Frame1IpExtern != nullptr) Frame1IpExtern->LoadStore(1);
    // The test before the call is essential: a TFrameIpExtern store begins by setting StoreError
    // to 0, so calling it after a refusal would wipe out the error and let a half-done store count
    // as accepted.
    if (Frame2IpExtern != nullptr && doc.StoreError == 0) Frame2IpExtern->LoadStore(1);
    if (FrameIpIntern != nullptr && doc.StoreError == 0) FrameIpIntern->LoadStore(1);
    // TcpFct is read after WAN 1 has stored, so the newly chosen function decides here. A PPP list
    // left over from an earlier choice stays unstored when the function is no longer 1.
    if (Frame1IpExtern != nullptr && doc.CfgData.WegIP.TcpFct == 1 && FramePPP != nullptr &&
        doc.StoreError == 0)
        FramePPP->LoadStore(1);
}

void TFrame_WegIP::EnableControls(bool enable) {
    for (TFrameIpExtern* wan : {Frame1IpExtern, Frame2IpExtern})
        if (wan != nullptr) wan->EnableControls(enable);
    if (FrameIpIntern != nullptr) FrameIpIntern->EnableControls(enable);
    for (TAdvGroupBox* panel : {PanelIP1, PanelIP2, PanelPPP})
        panel->SetEnabled(enable);
}

void TFrame_WegIP::UpdateLayout() {
    for (TFrameIpExtern* wan : {Frame1IpExtern, Frame2IpExtern})
        if (wan != nullptr) wan->UpdateLayout();
}

void TFrame_WegIP::ShowPPPPanel() {
    if (Doc().CfgData.Geraet.DevSubTyp == 5 || Frame1IpExtern == nullptr || FrameIpIntern == nullptr) return;
    if (Frame1IpExtern->FctValueSelected() != 1 || !Frame1IpExtern->SwitchedOn()) {
        // The height doubles as the memory of which layout is in force: at the full height the PPP
        // list is already hidden and nothing needs to move.
        if (PanelIP1->Height() == kPanelFull) return;
        for (TAdvGroupBox* panel : {PanelIP1, PanelIP2})
            panel->SetHeight(kPanelFull);
        Frame1IpExtern->SetHeight(526);
        FrameIpIntern->SetHeight(526);
        Frame1IpExtern->PanelTCP->SetHeight(523);
        FrameIpIntern->PanelTCP->SetHeight(523);
        PanelPPP->SetVisible(false);
        return;
    }
    Frame1IpExtern->PanelTCP->SetHeight(367);
    FrameIpIntern->PanelTCP->SetHeight(367);
    Frame1IpExtern->SetHeight(370);
    FrameIpIntern->SetHeight(370);
    for (TAdvGroupBox* panel : {PanelIP1, PanelIP2})
        panel->SetHeight(kPanelPpp);
    // The panels must have been shortened first, because the list is placed from their bottom
    // edge. At their designed places this gives left 12, top 450 and width 426 + 410 - 12 = 824.
    PanelPPP->SetBounds(PanelIP1->Left(), PanelIP1->Top() + PanelIP1->Height() + 10,
                        PanelIP2->Left() + PanelIP2->Width() - PanelIP1->Left(), 150);
    // Created when first needed and afterwards only hidden, so switching the WAN function back and
    // forth reuses the same list.
    if (FramePPP == nullptr) {
        const ppp::TListKind kind =
            Doc().CfgData.Geraet.DevTyp == 7 ? ppp::TListKind::IpPage7 : ppp::TListKind::PathPage;
        FramePPP = new TFrame_PPP(this, kind, ipnetui::SubArgs(*this));
        FramePPP->SetName("FramePPP");
        FramePPP->SetParent(PanelPPP);
        FramePPP->AdvGroupBox1->SetParent(PanelPPP);
        FramePPP->SetBounds(2, 2, PanelPPP->Width() - 3, PanelPPP->Height() - 3);
        FramePPP->AdvGroupBox1->SetBounds(2, 2, PanelPPP->Width() - 3, PanelPPP->Height() - 3);
        FramePPP->SetVisible(true);
        FramePPP->SetCompactLayout(3);
    }
    PanelPPP->SetVisible(true);
}

void TFrame_WegIP::UpdatePortForwardButton() {
    if (!Coupled()) return;
    const long long lan = FrameIpIntern->FunctionValue();
    Frame1IpExtern->ButtonPortForW->SetVisible(lan == ipnet::kLanIpRouter || lan == ipnet::kLanVpn);
}

void TFrame_WegIP::ApplyLanFunctionToWan() {
    if (!Coupled()) return;
    TFrameIpExtern& wan = *Frame1IpExtern;
    if (FrameIpIntern->FunctionValue() == ipnet::kLanIpRouter) {
        wan.ChBoxDhcpIP->SetChecked(false);
        wan.ChBoxDhcpIP->SetEnabled(false);
        wan.ChBoxDhcpIPClick();
        // Function 2 itself forces DHCP on, which contradicts an IP router on the LAN side, so the
        // list goes back to item 1. The change handler is called by hand so that the layout
        // follows.
        if (wan.SwitchedOn() && wan.FctValueSelected() == 2) {
            wan.CBoxTcpFct->SetItemIndex(1);
            wan.CBoxTcpFctChange();
        }
    } else if (wan.FctValueSelected() != 2 && wan.CBoxTcpFct->ItemIndex() != 0) {
        wan.ChBoxDhcpIP->SetEnabled(true);
        wan.ChBoxDhcpIPClick();
    }
}

void TFrame_WegIP::ApplyWanFunctionToLan() {
    if (!Coupled()) return;
    TComboBox* list = FrameIpIntern->CBoxTCPActiv;
    // A WAN that is off takes the LAN function down to item 0; the alarm-box variant fixes item 3.
    // In both cases the list is locked, and only otherwise may the user choose.
    if (Frame1IpExtern->CBoxTcpFct->ItemIndex() == 0) {
        list->SetItemIndex(0);
        list->SetEnabled(false);
    } else if (Ctx().AlarmBox != 0) {
        list->SetItemIndex(3);
        list->SetEnabled(false);
    } else {
        list->SetEnabled(true);
    }
    FrameIpIntern->CBoxTCPActivChange();
    ShowPPPPanel();
}

void TFrame_WegIP::UpdateLanFunctionList() {
    if (!Coupled()) return;
    TFrameIpIntern& lan = *FrameIpIntern;
    std::vector<long long> values = lan.FunctionValues;
    const int noted = lan.CBoxTCPActiv->ItemIndex();
    const bool pppoe = Frame1IpExtern->SwitchedOn() && Frame1IpExtern->FctValueSelected() == 1;
    // Five values mean that the switch entry is present. With PPPoE, a list of five and item 4
    // selected, the last value goes, four remain, 4 >= 4 holds and the selection falls back to
    // item 0. A selection of 0 to 3 does not trigger that reset.
    if (pppoe && values.size() == 5)
        values.pop_back();
    else if (!pppoe && values.size() != 5)
        values.push_back(ipnet::kLanSwitch);
    if (values.size() != lan.FunctionValues.size()) lan.OfferFunctions(values);
    if (noted >= static_cast<int>(values.size())) {
        lan.CBoxTCPActiv->SetItemIndex(0);
        lan.CBoxTCPActivChange();
    }
}

TCfgPage* MakeWegIPPage(TComponent* owner, const TPageArgs& args) {
    return new TFrame_WegIP(owner, args);
}
