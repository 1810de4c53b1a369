// The control trees of the path pages on sample records of the device types that show their
// differences, against their golden files: a change of layout or text shows in review.
#include "PathsFixture.h"

#include "ui/kit/ControlTree.h"
#include "ui/main/FormNeutral.h"
#include "ui/paths/FrameWegMobile.h"

namespace pathstest {
namespace {

// Each test prepares the record first and calls Expect last, because the dump shows the page as
// the record filled it. Several pages may be checked in one test, as Device is called again before
// each change of type.
class PathsGolden : public PathsTest {
protected:
    // Opens the page, runs the step that follows its creation for the same node, and compares the
    // harness's dump with the golden file of that name. The names carry the device type, which
    // keeps two dumps of one page apart.
    void Expect(const std::string& name, TPageSlot slot, int node) {
        TCfgPage& page = harness.Open(slot, node);
        page.AfterCreate(node);
        kittest::ExpectGolden(name, harness.Dump());
    }
};

TEST_F(PathsGolden, IsdnPstnAndX31Pages) {
    Device(1);
    K().UseSms = 1;
    D().WegISDN.Protokoll = 2;
    rtl::ToRecordText(D().WegISDN.WegNr, "4930123");
    rtl::ToRecordText(D().WegISDN.Freischalt[1], "0891");
    Expect("WegISDN-1", TPageSlot::WegISDN, 1);
    Device(4);
    // The defaults come before the single fields, so that they cannot overwrite the values this
    // sample is meant to show.
    harness.Gf().SetWegPSTNDefaults();
    D().WegPSTN.Aktiv = 1;
    rtl::ToRecordText(D().WegPSTN.Amtshol, "0");
    Expect("WegPSTN-4", TPageSlot::WegPSTN, 8);
    Device(0);
    K().OptX31Op = 1;
    D().WegX31 = TCfgWegX31{63, 1, 2, 1, 1, 4};
    Expect("WegX31-0", TPageSlot::WegX31, 3);
}

TEST_F(PathsGolden, MobilePages) {
    Device(7);
    K().DevKind = 7;
    D().WegGSM.Aktiv = 1;
    D().WegGSM.OpMode = 1;
    D().WegGSM.OpCode = 26201;
    rtl::ToRecordText(D().WegGSM.Apn, "internet.example");
    Expect("WegGSM-7", TPageSlot::WegGSM, 11);
    Device(12);
    D().WegUMTS.Aktiv = 1;
    D().WegUMTS.ModemTyp = 4;
    Expect("WegUMTS-12", TPageSlot::WegUMTS, 12);
    Device(3);
    // The external unit's page has no slot here. It is made by its dialog, so its tree is dumped
    // directly from the dialog's frame and not through Expect.
    TFormNeutral dlg(&harness.Form(), "ZOQ", harness.Args());
    kittest::ExpectGolden("ExtUnit-3", kit::DumpControlTree(*dlg.FrameZoq));
}

TEST_F(PathsGolden, PppAndRemoteAccessPages) {
    Device(7);
    rtl::ToRecordText(D().PppZiel[1].Name, "Office");
    D().PppZiel[1].Protokoll = 1;
    rtl::ToRecordText(D().PppZiel[1].User, "device");
    Expect("PPP-7", TPageSlot::PPP, 14);
    Device(1);
    K().OptRRuf = 1;
    // The remote-access page gathers rows from several records, so this sample fills one entry in
    // the ISDN path and one in the GSM path. The second sample, on device 5, fills a port instead.
    rtl::ToRecordText(D().WegISDN.Fernzugang[0].Nr, "0301234");
    D().WegISDN.Fernzugang[0].Qev = 1;
    rtl::ToRecordText(D().WegGSM.Fernzugang[1].Nr, "0171");
    D().WegGSM.Fernzugang[1].Nsl = 1;
    Expect("FernzugaAllg-1", TPageSlot::FernzugaAllg, 22);
    Device(5);
    D().SchnittstPort[3].Aktiv = 1;
    D().SchnittstPort[3].Funktion = 3;
    Expect("FernzugaAllg-5", TPageSlot::FernzugaAllg, 22);
}

} // namespace
} // namespace pathstest
