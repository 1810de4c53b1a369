/*
 * Builds the DHCP server's page and runs its store as one sequence over the range, the reservation
 * rows and the page's bindings. The address entries load and store themselves, while each row's
 * MAC and name go through the bindings. Failures travel through the document's StoreError, which
 * is tested between the steps. Parts of the record are written before the last check has run, so a
 * guard spans the whole store to keep a refused one from changing the area.
 */
#include "ui/ipnet/FrameDHCPServ.h"

#include "core/CfgDocument.h"
#include "core/DhcpRules.h"
#include "core/ProgramContext.h"
#include "core/fields/DhcpServer.h"
#include "core/fields/WegIP.h"
#include "ui/ipnet/FrameDHCPServerRecord.h"
#include "ui/ipnet/IpNetFrames.h"
#include "ui/kit/Bindings.h"
#include "ui/kit/FrameIpAdr.h"
#include "ui/kit/Layout.h"
#include "ui/kit/PageFactories.h"
#include "ui/kit/PageTable.h"
#include "ui/kit/PageTexts.h"
#include "vcl/Edit.h"
#include "vcl/Label.h"
#include "vcl/MaskEdit.h"
#include "vcl/StyledControls.h"

namespace {

namespace D = fields::DhcpServer;
namespace W = fields::WegIP;
using kit::Into;
using kit::kCaption;
using kit::kTitle;
using P = TFrameDhcpS;

// clang-format off
constexpr kit::TCtl<P> kLayout[] = {
    {Into<&P::LabelAllg>, "LabelAllg", {16, 16, 300, 24}, 0, -1, kCaption | kTitle},
    {Into<&P::PanelDHCP_Serv>, "PanelDHCP_Serv", {3, 56, 720, 393}},
    {Into<&P::LabelAdrBereich>, "LabelAdrBereich", {312, 16, 200, 13}, 0, -1, kCaption, "PanelDHCP_Serv"},
    {Into<&P::LabelIpAdr>, "LabelIpAdr", {16, 161, 100, 13}, 0, -1, kCaption, "PanelDHCP_Serv"},
    {Into<&P::LabelMacAdr>, "LabelMacAdr", {120, 161, 100, 13}, 0, -1, kCaption, "PanelDHCP_Serv"},
    {Into<&P::LabelName>, "LabelName", {216, 161, 100, 13}, 0, -1, kCaption, "PanelDHCP_Serv"},
};
// clang-format on

constexpr int kEntryLeft = 8;
constexpr int kEntryStep = 25;
/// An entry's label starts this far right of the entry.
constexpr int kLabelInset = 4;

} // namespace

// The page places its entries relative to controls that the layout table has already created, so
// the table is built first, then the entries, the rows and finally the column headings.
TFrameDhcpS::TFrameDhcpS(TComponent* owner, const TPageArgs& args)
    : TCfgPage(owner, args, pages::Info(THostedPage::DhcpServer)) {
    const TFillGuard fill(Kit());
    SetName("FrameDhcpS");
    SetBounds(0, 0, 730, 463);
    AdvGroupBox1->SetBounds(0, 0, 730, 463);
    if (Doc().CfgKunde.ViewOnly == 1) SetEnabled(false);
    kit::Build(*this, AdvGroupBox1, kLayout, &Texts());
    ApplyTexts();

    // The first line of entries starts at 16 + 20 = 36, the second one 25 lower at 61.
    const int top = LabelAdrBereich->Top() + 20;
    // The LAN's own address and mask, for orientation only.
    OwnAdr = ipnetui::MakeIpEntry(*this, this, PanelDHCP_Serv,
                                  {"OwnAdr", "DHCPServer", "LabelOwnIp", ipnetui::kAlt0000, "MsgIPAdrError"},
                                  ipnetui::FieldAt(*this, W::LanAdr), kEntryLeft, top);
    SubAdr = ipnetui::MakeIpEntry(*this, this, PanelDHCP_Serv,
                                  {"SubAdr", "DHCPServer", "LabelSubAdr", ipnetui::kAlt0000, "MsgIPAdrError"},
                                  ipnetui::FieldAt(*this, W::LanMask), kEntryLeft, top + kEntryStep);
    // Both entries are shown only: they are greyed and disabled, and the store branch of LoadStore
    // leaves them out.
    for (TFrameIP_Adr* e : {OwnAdr, SubAdr}) {
        e->SetGreyed(1);
        e->SetEnabled(false);
    }
    // Undoes the label inset: with the heading at 312 the entries start at 308, and their own
    // labels line up with the heading.
    const int rangeLeft = LabelAdrBereich->Left() - kLabelInset;
    BerVonAdr = ipnetui::MakeIpEntry(
        *this, this, PanelDHCP_Serv,
        {"BerVonAdr", "DHCPServer", "LabelBerVonAdr", ipnetui::kAlt0000, "MsgIPAdrError"},
        ipnetui::FieldAt(*this, D::RangeFrom), rangeLeft, top);
    BerBisAdr = ipnetui::MakeIpEntry(
        *this, this, PanelDHCP_Serv,
        {"BerBisAdr", "DHCPServer", "LabelBerBisAdr", ipnetui::kAlt0000, "MsgIPAdrError"},
        ipnetui::FieldAt(*this, D::RangeTo), rangeLeft, top + kEntryStep);
    // One counter runs through entries and rows: the four entries get 0 to 3, the eight rows 4 to
    // 11.
    int tab = 0;
    for (TFrameIP_Adr* e : {OwnAdr, SubAdr, BerVonAdr, BerBisAdr})
        e->TabOrder = tab++;
    // Rows has ten places and only the first eight are filled; the rest stay null, hence the null
    // checks in LoadStore.
    for (int i = 0; i < kRowsShown; ++i) {
        auto* row = new TFrameDhcpServRec(*this, this, i);
        row->SetParent(PanelDHCP_Serv);
        row->SetLeft(OwnAdr->Left());
        row->SetTop(LabelIpAdr->Top() + 25 + 25 * i);
        row->TabOrder = tab++;
        Rows[i] = row;
    }
    // The headings over the columns of reservation 1.
    const TFrameDhcpServRec& first = *Rows[0];
    // A control's position counts from its parent, so the offsets of the row and of its inner
    // panel are added up. With the row at 8 and the panel at 2, the MAC field at 122 puts its
    // heading at 132.
    const int base = first.Left() + first.PanelGround->Left();
    LabelIpAdr->SetLeft(base + first.AddrEntry->Left() + kLabelInset);
    LabelMacAdr->SetLeft(base + first.EditMacAdr->Left());
    LabelName->SetLeft(base + first.EditName->Left());
    LoadStore(0);
}

// Direction 0 loads and 1 stores; any other value does nothing. The load includes the LAN's own
// address and mask, the store does not.
void TFrameDhcpS::LoadStore(int dir) {
    if (dir == 0) {
        for (TFrameIP_Adr* e : {OwnAdr, SubAdr, BerVonAdr, BerBisAdr})
            e->LoadStore(0);
        // The rows' address entries are loaded separately; the base class's load then covers the
        // bound MAC and name fields.
        for (TFrameDhcpServRec* row : Rows)
            if (row != nullptr) row->AddrEntry->LoadStore(0);
        TCfgPage::LoadStore(0);
        return;
    }
    if (dir != 1 || StoreLocked()) return;
    TCfgDocument& doc = Doc();
    // Cleared first, because the steps below take any value other than 0 as their own failure.
    doc.StoreError = 0;
    // Taken before the first write: the range goes into the record before any reservation has been
    // checked.
    const ipnetui::TStoreGuard guard(doc, doc.CfgData.DhcpServer);
    BerVonAdr->LoadStore(1);
    if (doc.StoreError == 0) BerBisAdr->LoadStore(1);
    if (doc.StoreError != 0) return;
    for (TFrameDhcpServRec* row : Rows) {
        if (row == nullptr) continue;
        const ipnet::TOctetTexts adr = ipnetui::OctetTexts(*row->AddrEntry);
        const bool addressGiven = !ipnet::AllZero(adr);
        const bool macGiven = ipnet::MacGiven(row->EditMacAdr->Text());
        if (addressGiven != macGiven) {
            Refuse(Ctx().Text("DHCPServer", "MsgMacWithIp"));
            return;
        }
        // Past the check above, a missing MAC also means a missing address, so clearing the row
        // loses no input except a leftover name.
        if (!macGiven) {
            // An empty reservation: no name, address 0.0.0.0.
            const TFillGuard fill(Kit());
            row->EditName->SetText("");
            row->AddrEntry->ShowAltAdr();
        }
    }
    // Writes the MAC and name fields of all rows, and has to follow the loop above, which blanks
    // the names of empty reservations.
    if (!Bindings().Store()) return;
    // After the first failing address the remaining rows are skipped.
    for (TFrameDhcpServRec* row : Rows)
        if (row != nullptr && doc.StoreError == 0) row->AddrEntry->LoadStore(1);
    if (doc.StoreError != 0) return;
    // This check reads the record and not the controls, so it can only run once range and
    // reservations have been written.
    if (auto outside = ipnet::CheckDhcpRange(doc.CfgData.DhcpServer, Ctx())) Refuse(*outside);
}

TCfgPage* MakeDhcpServerPage(TComponent* owner, const TPageArgs& args) {
    return new TFrameDhcpS(owner, args);
}
