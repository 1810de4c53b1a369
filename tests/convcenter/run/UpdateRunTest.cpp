// The update run: read mode receives each device's configuration and applies the update file
// its row names before the configuration is stored; the operator then sends each row's
// configuration back, directly or through the central server. Each device holds afterwards
// what its own configuration with its update gives, byte for byte (apart from the time of
// writing and the sum over it).
#include "ConvRunFixture.h"

#include "core/CfgDocument.h"
#include "core/UpdateFile.h"
#include "legacy/LegacyRouting.h"
#include "support/TextPattern.h"

#include <cstring>
#include <iterator>

namespace convrun {
namespace {

using namespace convcenter;

class UpdateRunTest : public ConvRunTest {
protected:
    /// An operator's name of 21 characters: the header keeps 20 and its terminator.
    static constexpr const char* kEditor = "TechnicianOfTheNorth1";
    /// What the program must send to a device: its configuration as it sent it, the update
    /// applied, the device's serial and the operator as its last editor; written by the
    /// program's writer, each step here on its own.
    Bytes Expected(const Bytes& original, const std::string& update, const std::string& serial) {
        const std::string in = tmp / "devices/expected.in", out = tmp / "devices/expected.out";
        EXPECT_TRUE(rtl::WriteFileAtomic(in, original));
        auto doc = std::make_unique<TCfgDocument>();
        Global_Fkt gf(*doc, form->Ctx());
        EXPECT_TRUE(legacy::ReadWith(legacy::Generation::Current, gf, in, 0).Ok());
        const update::TUpdateResult applied = update::ApplyUpdateText(doc->CfgData, doc->CfgKunde, update);
        EXPECT_TRUE(applied.Read);
        EXPECT_FALSE(applied.Changes.empty());
        rtl::ToRecordText(doc->CfgKunde.SerNo, serial);
        std::memset(doc->CfgData.Kopf.UserName, 0, 21);
        std::memcpy(doc->CfgData.Kopf.UserName, kEditor, 20);
        gf.BuildTreeView();
        EXPECT_TRUE(Dyna_Speicher_Fkt::WriteCfgImage(*doc, form->Ctx(), 0, out).Ok());
        Bytes bytes;
        EXPECT_TRUE(rtl::ReadFileBytes(out, bytes));
        return bytes;
    }
};

TEST_F(UpdateRunTest, ReceivesAppliesEachRowsUpdateFileAndSendsItBackByteForByte) {
    struct TCase {
        const char* Site;
        const char* Name;
        const char* Serial;
        const char* File;
        const char* Update;
        /// The device's id behind the central server; none: the device listens on TCP.
        const char* ServerId;
    };
    const TCase cases[] = {
        {"Site P", "DevP", "SER0000P", "upd1.ini", "[Kunde]\r\nFirma=Neue Firma\r\nOrt=Nordstadt\r\n",
         nullptr},
        {"Site Q", "DevQ", "SER0000Q", "upd2.ini", "[Kunde]\r\nFirma=Andere Firma\r\nPLZ=12345\r\n", nullptr},
        {"Site R", "DevR", "SER0000R", "upd3.ini", "[Kunde]\r\nFirma=Dritte Firma\r\n", "471100000002"},
    };
    std::vector<Bytes> originals;
    std::vector<sim::SimDevice*> devs;
    std::vector<TDeviceRow> rows;
    for (const TCase& c : cases) {
        originals.push_back(DeviceImage(3, c.Name, c.Site));
        sim::SimDevice& dev = Device(originals.back(), [&](sim::SimSettings& s) {
            s.identity.serial = c.Serial;
            s.identity.devType = 3;
            s.identity.slot1 = 3; // the GSM modem its configuration uses
        });
        devs.push_back(&dev);
        if (c.ServerId != nullptr) {
            Server().AddDevice(c.ServerId, dev);
            rows.push_back(
                RowOf({{fStandort, c.Site}, {fWeg, "KZV"}, {fRufnummer, c.ServerId}, {fUpdate, c.File}}));
        } else {
            rows.push_back(
                RowOf({{fStandort, c.Site}, {fWeg, "IP"}, {fRufnummer, OnTcp(dev)}, {fUpdate, c.File}}));
        }
        tmp.Write(std::string("user/Update/") + c.File, c.Update);
    }
    Table(rows);
    TFormConversion_Center& cc = Open();
    RunReadMode({"Site P", "Site Q", "Site R"});
    ASSERT_TRUE(InfoHas(Text("MsgAllRecLoaded"))) << Info();
    for (const TCase& c : cases)
        EXPECT_TRUE(InfoHas(Text("MsgUpdateApplied") + " " + c.File)) << Info();

    // Sending is the operator's action, row by row: the row's configuration opens in the main
    // window when the row is chosen.
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].Site);
        const std::uint64_t before = devs[i]->ImageGeneration();
        cc.DBGrid1->UserClickCell(0, PositionOf(cases[i].Site));
        ASSERT_EQ(rtl::FromRecordText(form->Doc().CfgData.Kopf.CfgName), cases[i].Name);
        cc.RadioButtonSenden->UserClick();
        cc.DBEditUser->SetText(kEditor);
        // The device's port is not the one its configuration names: asked, and No sends.
        if (cases[i].ServerId == nullptr)
            dialogs.ExpectBox("IP: " + Text("MsgSendIPAdrPortError"), rtl::IDNO);
        // Nor is the site among its destinations' idents: asked too, and No sends.
        dialogs.ExpectBox(Text("MsgIdentError"), rtl::IDNO);
        cc.ButtonAnwahl->UserClick();
        // Directly the row's engine ends with the send; behind the server its link stays.
        const std::string sent = cases[i].Site + std::string(": ") + Text("TxtRowSent");
        ASSERT_TRUE(loop.AdvanceUntil(
            [&] {
                return devs[i]->ImageGeneration() > before && InfoHas(sent) &&
                       (cases[i].ServerId != nullptr || cc.CfgDaten_ISDN1 == nullptr);
            },
            600 * 1000))
            << Info() << " generation " << devs[i]->ImageGeneration() << " before " << before << " engine "
            << (cc.CfgDaten_ISDN1 != nullptr);
        EXPECT_EQ(testsupport::WithoutWriteTime(devs[i]->StoredImage()),
                  testsupport::WithoutWriteTime(Expected(originals[i], cases[i].Update, cases[i].Serial)));
    }
    EXPECT_EQ(server->Stats().deviceConnects, 2);
    EXPECT_TRUE(dialogs.AllUsed());
    EXPECT_EQ(StoredRows(), cc.Table().Rows());
}

} // namespace
} // namespace convrun
