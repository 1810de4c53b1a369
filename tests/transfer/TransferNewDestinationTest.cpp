// A configuration made from New, with its paths in the record and a receiving centre entered on
// the destination page, passes the plausibility check of the data-transfer button and reaches
// the simulated device whole: the device's image, read back, holds the destination.
#include "NewConfigurationFixture.h"

#include "TcpAttachment.h"
#include "core/Globalfkt.h"
#include "record/CfgRecord.h"
#include "rtl/Cp1252.h"
#include "ui/cfgimage/DataCheck.h"
#include "ui/dest/FrameZiele.h"
#include "ui/kit/PageTable.h"
#include "vcl/RichEdit.h"
#include "vcl/StyledControls.h"

#include <gtest/gtest.h>

#include <memory>

namespace transfertest {
namespace {

class TransferNewDestination : public NewConfigurationTest {
protected:
    TFrame_Ziele* DestinationPage() const {
        return dynamic_cast<TFrame_Ziele*>(form->PageFrame[static_cast<int>(TPageSlot::Ziele)]);
    }
};

TEST_F(TransferNewDestination, ANewConfigurationWithAReceivingCentreIsCheckedAndSent) {
    NewConfiguration(2); // ISDN with IP
    TCfgData& d = form->Doc().CfgData;
    ASSERT_EQ(+d.Geraet.DevTyp, 2u);
    // The paths as their pages would leave them: ISDN point-to-point, IP with a fixed address.
    d.WegISDN.Protokoll = 1;
    rtl::ToRecordText(d.WegISDN.WegNr, "030123");
    const std::uint8_t own[4] = {192, 168, 1, 20}, mask[4] = {255, 255, 255, 0}, gate[4] = {192, 168, 1, 1};
    std::memcpy(d.WegIP.OwnAdr, own, 4);
    std::memcpy(d.WegIP.SubAdr, mask, 4);
    std::memcpy(d.WegIP.Gate1Adr, gate, 4);
    d.WegIP.DhcpIP = 0;

    // The receiving centre, entered on its page as a user does.
    SelectNode(form->Ctx().TreeNodeText[16]);
    TFrame_Ziele* page = DestinationPage();
    ASSERT_NE(page, nullptr);
    page->EditNslBez[0]->UserSetText("Leitstelle");
    page->CBoxWeg[0]->UserSelect(0); // ISDN
    page->CBoxTyp[0]->UserSelect(page->CBoxTyp[0]->Items().IndexOf(form->Ctx().Text("Ziele", "Typ_VDS_STD")));
    page->EditRufNr[0][0]->UserSetText("0301234567");
    page->EditId[0][0]->UserSetText("4711");
    SelectNode(form->Ctx().TreeNodeText[17]); // leaving the page stores it
    ASSERT_EQ(DestinationPage(), nullptr);
    ASSERT_EQ(form->Doc().StoreError, 0);
    ASSERT_EQ(rtl::FromRecordText(d.ZielNsl[0].Name), "Leitstelle");

    sim::SimSettings settings;
    settings.configVerdict = sim::ConfigVerdict::Accept;
    settings.identity.devType = 2;
    settings.identity.ipType = static_cast<std::uint8_t>(d.Geraet.DevSubTyp);
    settings.identity.devTypeText = "\x01ISDN/IP V7.11";
    sim::SimDevice device(settings);
    // The device holds the image of the record, and the image holds the destination.
    std::unique_ptr<TCfgDocument> back;
    SendAndReadBack(device, back);
    ASSERT_NE(back, nullptr);
    const TCfgZielNsl& z = back->CfgData.ZielNsl[0];
    EXPECT_EQ(rtl::FromRecordText(z.Name), "Leitstelle");
    EXPECT_EQ(rtl::FromRecordText(z.RufNr[0]), "0301234567");
    EXPECT_EQ(rtl::FromRecordText(z.ID[0]), "4711");
    EXPECT_EQ(+z.Weg, +d.ZielNsl[0].Weg);
    EXPECT_EQ(+z.Typ, 0u);
}

} // namespace
} // namespace transfertest
