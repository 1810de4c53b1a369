/*
 * Shows four static routes as rows of three address entries and stores them as a unit. The page
 * builds the rows, aligns its headings to the first one and loads the record at the end of its
 * constructor. A store first collects the octet texts of all rows and has them checked together
 * against the LAN address and mask, then lets the rows write one after the other. The document's
 * error flag connects the steps: it is cleared at the start, and a refusal keeps the rows that
 * follow from writing.
 */
#include "ui/ipnet/FrameStaticR.h"

#include "core/CfgDocument.h"
#include "core/StaticRouteChecks.h"
#include "core/fields/StaticRoute.h"
#include "ui/ipnet/IpNetFrames.h"
#include "ui/kit/FrameIpAdr.h"
#include "ui/kit/Layout.h"
#include "ui/kit/PageFactories.h"
#include "ui/kit/PageTable.h"
#include "ui/kit/PageTexts.h"
#include "vcl/Label.h"
#include "vcl/StyledControls.h"

namespace {

namespace R = fields::StaticRoute;
using kit::Into;
using kit::kCaption;
using kit::kTitle;
using P = TFrameStaticR;

// clang-format off
constexpr kit::TCtl<P> kLayout[] = {
    {Into<&P::PanelAdr>, "PanelAdr", {0, 0, 425, 209}},
    {Into<&P::LabelAllg>, "LabelAllg", {13, 15, 300, 24}, 0, -1, kCaption | kTitle, "PanelAdr"},
    {Into<&P::LabelNetIpAdr>, "LabelNetIpAdr", {18, 57, 110, 13}, 0, -1, kCaption, "PanelAdr"},
    {Into<&P::LabelNetMask>, "LabelNetMask", {132, 57, 110, 13}, 0, -1, kCaption, "PanelAdr"},
    {Into<&P::LabelRouter>, "LabelRouter", {238, 57, 110, 13}, 0, -1, kCaption, "PanelAdr"},
};
// clang-format on

constexpr int kRowLeft = 18;
constexpr int kRowTop = 57;
constexpr int kRowStep = 25;
/// The octet edits of an entry without label start this far right of the entry.
constexpr int kOctetInset = 4;

// A template for the three entries of a row; each gets its own name on a copy.
constexpr ipnetui::TIpEntryDef kEntry{"", "StaticRouting", "", ipnetui::kAltNone, "MsgIPAdrError", true};

} // namespace

TFrameStaticRRec::TFrameStaticRRec(TCfgPage& page, TComponent* owner, int index)
    : TFrame(owner), index_(index) {
    SetName("AdrRec" + std::to_string(index));
    // As tall as its entries reach: the rows stand closer than that frame's designed height.
    SetBounds(0, 0, 402, 27);
    PanelGround = new TAdvSmoothPanel(this);
    PanelGround->SetName("PanelGround");
    PanelGround->SetParent(this);
    PanelGround->SetBounds(-1, -1, 415, 42);
    PanelGround->SetCaption("");
    LabelNr = new TLabel(this);
    LabelNr->SetName("LabelNr");
    LabelNr->SetParent(PanelGround);
    LabelNr->SetBounds(3, 8, 14, 13);
    LabelNr->SetCaption(std::to_string(index + 1) + ".");
    const struct {
        TFrameIP_Adr* TFrameStaticRRec::*Member;
        const char* Name;
        fields::TFieldId Field;
        int Left;
    } entries[] = {{&TFrameStaticRRec::NetAdr, "DHCPNetAdr", R::NetAdr, 17},
                   {&TFrameStaticRRec::NetMask, "DHCPNetMask", R::NetMask, 150},
                   {&TFrameStaticRRec::RouterAdr, "DHCPRouterAdr", R::RouterAdr, 283}};
    int tab = 0;
    for (const auto& e : entries) {
        ipnetui::TIpEntryDef def = kEntry;
        def.Name = e.Name;
        TFrameIP_Adr* entry = ipnetui::MakeIpEntry(page, this, PanelGround, def,
                                                   ipnetui::FieldAt(page, e.Field, 0, index), e.Left, 6);
        entry->TabOrder = tab++;
        this->*(e.Member) = entry;
    }
}

void TFrameStaticRRec::LoadStore(int dir) {
    for (TFrameIP_Adr* entry : {NetAdr, NetMask, RouterAdr})
        entry->LoadStore(dir);
}

TFrameStaticR::TFrameStaticR(TComponent* owner, const TPageArgs& args)
    : TCfgPage(owner, args, pages::Info(THostedPage::StaticRoute)) {
    // Stays in force through the LoadStore(0) at the end, so showing the record does not count as
    // a change.
    const TFillGuard fill(Kit());
    SetName("FrameStaticR");
    // A few pixels narrower than designed, so that the page fits its dialog's panel.
    SetBounds(0, 0, 438, 273);
    AdvGroupBox1->SetBounds(0, 0, 438, 273);
    if (Doc().CfgKunde.ViewOnly == 1) SetEnabled(false);
    kit::Build(*this, AdvGroupBox1, kLayout, &Texts());
    ApplyTexts();
    for (int n = 0; n < 4; ++n) {
        auto* row = new TFrameStaticRRec(*this, this, n);
        row->SetParent(PanelAdr);
        row->SetLeft(kRowLeft);
        // The rows start one step below the headings, at 82, 107, 132 and 157. Each is 27 high at
        // a step of 25, so neighbours overlap by 2 pixels.
        row->SetTop(kRowTop + kRowStep * (n + 1));
        row->TabOrder = n;
        Rows[n] = row;
    }
    // Each heading starts over the first octet of its column in route 1.
    const TFrameStaticRRec& first = *Rows[0];
    // With the row at 18, its panel at -1 and the inset of 4, the base is 21; entries at 17, 150
    // and 283 then put the headings at 38, 171 and 304.
    const int base = first.Left() + first.PanelGround->Left() + kOctetInset;
    LabelNetIpAdr->SetLeft(base + first.NetAdr->Left());
    LabelNetMask->SetLeft(base + first.NetMask->Left());
    LabelRouter->SetLeft(base + first.RouterAdr->Left());
    LoadStore(0);
}

void TFrameStaticR::LoadStore(int dir) {
    if (dir == 0) {
        for (TFrameStaticRRec* row : Rows)
            row->LoadStore(0);
        return;
    }
    if (dir != 1 || StoreLocked()) return;
    TCfgDocument& doc = Doc();
    doc.StoreError = 0;
    // Has to exist before the first write and until the method returns: it puts StaticRoute back
    // when a later row is refused after earlier ones were written.
    const ipnetui::TStoreGuard guard(doc, doc.CfgData.StaticRoute);
    ipnet::TRoutesTexts routes;
    // The texts come from the edits and not from the record, so the check sees what was typed
    // while the record is still unchanged.
    for (int n = 0; n < 4; ++n)
        routes[static_cast<std::size_t>(n)] = {ipnetui::OctetTexts(*Rows[n]->NetAdr),
                                               ipnetui::OctetTexts(*Rows[n]->NetMask),
                                               ipnetui::OctetTexts(*Rows[n]->RouterAdr)};
    if (auto refusal =
            ipnet::CheckStaticRoutes(routes, doc.CfgData.WegIP.LanAdr, doc.CfgData.WegIP.LanMask, Ctx())) {
        Refuse(*refusal);
        return;
    }
    for (TFrameStaticRRec* row : Rows)
        if (doc.StoreError == 0) row->LoadStore(1);
}

TCfgPage* MakeStaticRoutePage(TComponent* owner, const TPageArgs& args) {
    return new TFrameStaticR(owner, args);
}
