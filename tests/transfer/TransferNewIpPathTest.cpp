// A configuration made from New whose IP path is set on the IP path page, as a user sets it,
// passes the plausibility check and reaches the simulated device: the device's image, read
// back, holds the WAN interface as typed.
#include "NewConfigurationFixture.h"

#include "TcpAttachment.h"
#include "rtl/Cp1252.h"
#include "ui/cfgimage/DataCheck.h"
#include "ui/dest/FrameZiele.h"
#include "ui/ipnet/FrameWegIP.h"
#include "ui/ipnet/FrameWegIPExtern.h"
#include "ui/kit/FrameIpAdr.h"
#include "ui/kit/PageTable.h"
#include "vcl/CheckBox.h"
#include "vcl/ComboBox.h"
#include "vcl/Edit.h"
#include "vcl/RichEdit.h"
#include "vcl/StyledControls.h"

#include <gtest/gtest.h>

#include <memory>

namespace transfertest {
namespace {

class TransferNewIpPath : public NewConfigurationTest {
protected:
    template <class Page> Page* Open(TPageSlot slot) const {
        return dynamic_cast<Page*>(form->PageFrame[static_cast<int>(slot)]);
    }
    static void Type(TFrameIP_Adr& entry, const std::array<const char*, 4>& octets) {
        for (int i = 0; i < 4; ++i)
            entry.EditAdr[i]->UserSetText(octets[static_cast<std::size_t>(i)]);
    }
};

TEST_F(TransferNewIpPath, AnIpPathSetOnItsPageIsCheckedAndSent) {
    NewConfiguration(2); // ISDN with IP
    TCfgData& d = form->Doc().CfgData;
    ASSERT_EQ(+d.Geraet.DevTyp, 2u);
    d.WegISDN.Protokoll = 1;
    rtl::ToRecordText(d.WegISDN.WegNr, "030123");

    // WAN 1 on Ethernet with fixed addresses, typed on the IP path page.
    SelectNode(form->Ctx().TreeNodeText[5]);
    auto* path = Open<TFrame_WegIP>(TPageSlot::WegIP);
    ASSERT_NE(path, nullptr);
    ASSERT_NE(path->Frame1IpExtern, nullptr);
    TFrameIpExtern& wan = *path->Frame1IpExtern;
    wan.CBoxTcpFct->UserSelect(1);
    ASSERT_TRUE(wan.ChBoxDhcpIP->Checked());
    wan.ChBoxDhcpIP->UserClick();
    Type(*wan.FrameOwnAdr, {"192", "168", "1", "20"});
    Type(*wan.FrameSubAdr, {"255", "255", "255", "0"});
    Type(*wan.FrameGate1Adr, {"192", "168", "1", "1"});
    wan.EditTcpRPort->UserSetText("2323");

    // The receiving centre over ISDN, as the destination test enters it.
    SelectNode(form->Ctx().TreeNodeText[16]);
    ASSERT_EQ(form->Doc().StoreError, 0);
    ASSERT_EQ(Open<TFrame_WegIP>(TPageSlot::WegIP), nullptr) << "leaving the page stored it";
    EXPECT_EQ(+d.WegIP.WanAktiv, 1u);
    EXPECT_EQ(+d.WegIP.OwnAdr[3], 20u);
    auto* page = Open<TFrame_Ziele>(TPageSlot::Ziele);
    ASSERT_NE(page, nullptr);
    page->EditNslBez[0]->UserSetText("Leitstelle");
    page->CBoxWeg[0]->UserSelect(0);
    page->CBoxTyp[0]->UserSelect(page->CBoxTyp[0]->Items().IndexOf(form->Ctx().Text("Ziele", "Typ_VDS_STD")));
    page->EditRufNr[0][0]->UserSetText("0301234567");
    page->EditId[0][0]->UserSetText("4711");
    SelectNode(form->Ctx().TreeNodeText[17]);
    ASSERT_EQ(form->Doc().StoreError, 0);

    sim::SimSettings settings;
    settings.configVerdict = sim::ConfigVerdict::Accept;
    settings.identity.devType = 2;
    settings.identity.ipType = static_cast<std::uint8_t>(d.Geraet.DevSubTyp);
    settings.identity.devTypeText = "\x01ISDN/IP V7.11";
    sim::SimDevice device(settings);
    std::unique_ptr<TCfgDocument> back;
    SendAndReadBack(device, back);
    ASSERT_NE(back, nullptr);
    const TCfgWegIP& ip = back->CfgData.WegIP;
    EXPECT_EQ(+ip.WanAktiv, 1u);
    EXPECT_EQ(+ip.DhcpIP, 0u);
    EXPECT_EQ(+ip.OwnAdr[3], 20u);
    EXPECT_EQ(+ip.Gate1Adr[3], 1u);
    EXPECT_EQ(+ip.TcpRPort, 2323u);
}

} // namespace
} // namespace transfertest
