#include "ui/ipnet/FrameDHCPServerRecord.h"

#include "core/CfgDocument.h"
#include "core/DhcpRules.h"
#include "core/Globalfkt.h"
#include "core/fields/DhcpServer.h"
#include "rtl/Cp1252.h"
#include "rtl/Dialogs.h"
#include "ui/ipnet/IpNetFrames.h"
#include "ui/kit/Bindings.h"
#include "ui/kit/CfgPage.h"
#include "ui/kit/FrameIpAdr.h"
#include "ui/kit/Layout.h"
#include "vcl/Edit.h"
#include "vcl/MaskEdit.h"
#include "vcl/StyledControls.h"

#include <array>
#include <span>
#include <utility>

namespace {

namespace D = fields::DhcpServer;
using kit::Entry;
using kit::Into;
using kit::kReadOnly;
using R = TFrameDhcpServRec;

/// The MAC as six pairs: the dashes stay in the text, an unfilled place shows "0" and reads blank.
/// The field is a little wider than the designed 103 pixels: the twelve digits fit in it.
constexpr const char* kMacMask = "cc-cc-cc-cc-cc-cc;1;0";
/// The name field's grey.
constexpr TColor kGrey = 0xFF00000F;

// The row of reservation I: its fields are elements of the one DHCP-server record.
template <int I>
constexpr kit::TCtl<R> kRow[] = {
    {Into<&R::EditMacAdr>, "EditMacAdr", {122, 4, 115, 21}, Entry(D::ResMacAdr).Elem(I), 1},
    {Into<&R::EditName>, "EditName", {240, 4, 149, 21}, Entry(D::ResName).Elem(I), -1, kReadOnly},
};

template <std::size_t... I> constexpr auto RowTables(std::index_sequence<I...>) {
    return std::array<std::span<const kit::TCtl<R>>, sizeof...(I)>{std::span<const kit::TCtl<R>>(kRow<I>)...};
}
constexpr auto kRows = RowTables(std::make_index_sequence<10>());

} // namespace

TFrameDhcpServRec::TFrameDhcpServRec(TCfgPage& page, TComponent* owner, int index)
    : TFrame(owner), page_(page), index_(index) {
    SetName("AdrRec" + std::to_string(index));
    // As tall as its fields reach: the rows stand closer than that frame's designed height.
    SetBounds(0, 0, 402, 27);
    AdvSmoothPanel1 = new TAdvSmoothPanel(this);
    AdvSmoothPanel1->SetName("AdvSmoothPanel1");
    AdvSmoothPanel1->SetParent(this);
    AdvSmoothPanel1->SetBounds(0, -1, 402, 31);
    AdvSmoothPanel1->SetCaption("");
    // The styled background only shows with a style; the plain look has the group box alone.
    AdvSmoothPanel1->SetVisible(false);
    PanelGround = new TAdvGroupBox(this);
    PanelGround->SetName("PanelGround");
    PanelGround->SetParent(this);
    PanelGround->SetBounds(2, 0, 400, 27);
    AddrEntry = ipnetui::MakeIpEntry(page, this, PanelGround,
                                     {"DHCPOwnAdr", "DHCPServer", "", ipnetui::kAlt0000, "MsgIPAdrError"},
                                     ipnetui::FieldAt(page, D::ResIpAdr, 0, index), 0, 4);
    AddrEntry->TabOrder = 0;
    kit::Build(*this, PanelGround, kRows.at(static_cast<std::size_t>(index)));
    EditMacAdr->SetEditMask(kMacMask);
    EditName->TabStop = false;
    EditName->SetColor(kGrey);
    EditName->OnClick = Bind(this, &TFrameDhcpServRec::EditNameClick);
    page.Binding(EditMacAdr).Keys(Global_Fkt::KeyPressHex).OnChange([this] { EditMacAdrChange(); });
}

kit::TPageKit& TFrameDhcpServRec::Kit() const {
    return page_.Kit();
}

void TFrameDhcpServRec::EditMacAdrChange() {
    if (ipnet::MacCharactersValid(EditMacAdr->Text())) return;
    rtl::ShowMessage(page_.Text("MsgMacAdrError"));
    const TCfgPage::TFillGuard fill(page_.Kit());
    const TCfgDhcpReservierung& r = page_.Doc().CfgData.DhcpServer.Reservierung[index_];
    EditMacAdr->SetText(rtl::FromRecordText(r.MacAdr, sizeof r.MacAdr));
}

void TFrameDhcpServRec::EditNameClick(TObject*) {
    if (AddrEntry->EditAdr[0]->CanFocus()) AddrEntry->EditAdr[0]->SetFocus();
}
