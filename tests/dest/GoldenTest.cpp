// The destination page's control tree against its golden files, for an ISDN, a GSM and an IP
// device, with the SMS and e-mail rows made: a change of layout or text shows in review.
#include "ZielePageFixture.h"

#include "support/Golden.h"
#include "ui/kit/ControlTree.h"
#include "vcl/PageControl.h"

namespace {

using desttest::ZielePage;

class ZieleGolden : public ZielePage {
public:
    void Sample() {
        Named(0, "Centre North");
        Named(1, "Centre South", "0897654321").Weg = 1;
        rtl::ToRecordText(D().ZielSms[0].Name, "Duty phone");
        rtl::ToRecordText(D().ZielSms[0].RufNr, "01701234567");
        rtl::ToRecordText(D().ZielVoice[0].Name, "Caretaker");
        rtl::ToRecordText(D().ZielVoice[0].RufNr, "0891112223");
        rtl::ToRecordText(D().ZielEMail[0].Name, "Service desk");
        rtl::ToRecordText(D().ZielEMail[0].Adresse, "desk@example.org");
        D().EMailKonto[0].Aktiv = 1;
        rtl::ToRecordText(D().EMailKonto[0].Bez, "Main account");
    }
    std::string DumpWithRows() {
        TFrame_Ziele& page = Open();
        for (TTabSheet* tab : {page.TabSheetSms, page.TabSheetEMail, page.TabSheetNSL})
            page.PageControlZiele->UserSelectTab(tab);
        return harness.Dump();
    }
};

TEST_F(ZieleGolden, IsdnGsmAndIpDevices) {
    const struct {
        const char* name;
        std::uint32_t dev;
    } devices[] = {{"Ziele_isdn", 0}, {"Ziele_gsm", 10}, {"Ziele_ip", 9}};
    for (const auto& d : devices) {
        SCOPED_TRACE(d.name);
        Device(d.dev);
        Sample();
        if (d.dev == 9) {
            // One path, and that an IP path: both destinations have addresses.
            rtl::ToRecordText(D().ZielNsl[0].RufNr[0], "192.168.10.20:3001");
            rtl::ToRecordText(D().ZielNsl[1].RufNr[0], "192.168.10.21:3001");
            D().ZielNsl[1].Weg = 0;
        }
        testing_support::ExpectGolden(ORVELL_GOLDEN_DIR, d.name, DumpWithRows());
        harness.Close();
    }
}

} // namespace
