// The control trees of the central-server page (host names and octet entry), the IP receiver
// page, its event groups, the panel IP destinations and the message format editor against their golden files:
// a change of layout or text shows in review.
#include "ServerDestFixture.h"

#include "support/Golden.h"
#include "ui/dest/FormFormatTxt.h"
#include "ui/kit/ControlTree.h"
#include "ui/kit/PageTable.h"
#include "vcl/RadioGroup.h"

namespace {

// Each test fills the configuration record, opens a page through the harness and compares the dump
// of its control tree with a named golden file. The record is filled before the opening, so a dump
// shows the page as it loads that data. Where one test dumps several setups, the page is closed
// before the next setup is made. The format editor is built directly instead, and one instance is
// dumped in both of its states.
class ServerDestGolden : public desttest::ServerDest {};

TEST_F(ServerDestGolden, CentralServerAndIpReceiverPages) {
    D().Geraet.DevTyp = 7;
    rtl::ToRecordText(D().CentralServerZiel[0].Name, "Server A");
    rtl::ToRecordText(D().CentralServerZiel[0].AdrPort, "192.0.2.10:4000");
    rtl::ToRecordText(D().CentralServerZiel[0].DevId, "4711");
    D().CentralServerZiel[0].ValidTime = 90;
    rtl::ToRecordText(D().CentralServerZiel[1].Name, "Server B");
    rtl::ToRecordText(D().CentralServerZiel[1].AdrPort, "kzv.example.net:4001");
    // Both passes use the same record, so the two dumps differ by the entry mode alone. The second
    // server is stored with a host name, so the octet pass also covers an address that is not made
    // of four numbers.
    for (const bool names : {true, false}) {
        SCOPED_TRACE(names);
        HostNames(names);
        harness.Open(TPageSlot::KZV, 40);
        testing_support::ExpectGolden(ORVELL_GOLDEN_DIR, names ? "KZV_names" : "KZV_octets", harness.Dump());
        harness.Close();
    }
    rtl::ToRecordText(D().IpReceiver.Name, "Receiver");
    rtl::ToRecordText(D().IpReceiver.Adr, "rx.example.org:11113");
    rtl::ToRecordText(D().IpReceiver.User, "operator");
    HostNames(true);
    harness.OpenHosted("5");
    testing_support::ExpectGolden(ORVELL_GOLDEN_DIR, "JulK5", harness.Dump());
}

TEST_F(ServerDestGolden, EventGroupsAndPanelIpDestinations) {
    D().Geraet.GrpTyp = 1;
    Doc().CfgKunde.UseSms = 1;
    rtl::ToRecordText(D().ZielSms[0].Name, "Desk");
    rtl::ToRecordText(D().IpReceiverEvt[0].Name, "Night");
    // Index 16 is the seventeenth state, so the mark lies beyond the first sixteen.
    D().IpReceiverEvt[0].State[16] = 1;
    D().IpReceiverEvt[0].Ziel[0] = 1;
    harness.Open(TPageSlot::JulK5Evt, 48);
    testing_support::ExpectGolden(ORVELL_GOLDEN_DIR, "JulK5Evt", harness.Dump());
    harness.Close();
    D().Geraet.GrpTyp = 4;
    rtl::ToRecordText(D().GmaIpZiel[0].Name, "Panel A");
    rtl::ToRecordText(D().GmaIpZiel[0].Adr, "192.0.2.20:5000");
    D().GmaIpZiel[0].Poll = 8;
    for (const bool names : {true, false}) {
        SCOPED_TRACE(names);
        HostNames(names);
        harness.OpenHosted("8", 1);
        testing_support::ExpectGolden(ORVELL_GOLDEN_DIR, names ? "IpGMA_names" : "IpGMA_octets",
                                      harness.Dump());
        harness.Close();
    }
}

TEST_F(ServerDestGolden, FormatEditorForSmsAndEMail) {
    harness.Ctx().LoadTxtFormate();
    TForm_FormatTxt editor(nullptr, Doc(), harness.Ctx(), harness.Gf());
    testing_support::ExpectGolden(ORVELL_GOLDEN_DIR, "FormatTxt_sms", kit::DumpControlTree(editor));
    // The second dump reuses the same editor, so it also catches anything the switch from the
    // first text kind leaves behind.
    editor.RadioGroupText->UserSelect(1);
    testing_support::ExpectGolden(ORVELL_GOLDEN_DIR, "FormatTxt_email", kit::DumpControlTree(editor));
}

} // namespace
