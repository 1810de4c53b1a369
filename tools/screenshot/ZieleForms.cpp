// The destination page with each of its tabs and panels ("ziele-nsl-<device type>",
// "ziele-sms", "ziele-voice", "ziele-email", "ziele-ippara", "ziele-iptest"), on a configuration
// with named destinations of every channel.
#include "app/ProgramPages.h"
#include "core/CfgDocument.h"
#include "core/Globalfkt.h"
#include "rtl/Cp1252.h"
#include "screenshot/AppForms.h"
#include "screenshot/Screenshot.h"
#include "ui/dest/FrameZiele.h"
#include "ui/kit/PageHarness.h"
#include "vcl/Button.h"
#include "vcl/Form.h"
#include "vcl/PageControl.h"
#include "vcl/StyledControls.h"

#include <memory>
#include <string>

namespace screenshot {

namespace {

// One harness serves these forms for the whole run, but the sample is written again on each call,
// so the document fits the devTyp asked for last: after 2 and then 12, ZielNsl[0].Weg is back to
// 0.
kit::TPageHarness& ZieleHarness(std::uint32_t devTyp) {
    static std::unique_ptr<kit::TPageHarness> harness;
    if (!harness)
        harness = std::make_unique<kit::TPageHarness>(
            kit::THarnessSetup{std::string(ORVELL_SOURCE_DIR) + "/data/OrvellExtHlpDsk.txt",
                               std::string(ORVELL_SOURCE_DIR) + "/data/OrvellExtHlpDsk.ini",
                               {}});
    TCfgDocument& doc = harness->Doc();
    TCfgKunde& k = doc.CfgKunde;
    k.UseNsl = k.UseSms = k.UseVoice = k.UseEMail = 1;
    k.OptNakPort = 1;
    rtl::ToRecordText(k.KndNr, "4711");
    doc.CfgData.Geraet.DevTyp = devTyp;
    doc.CfgData.Modul[1].Typ = 1;
    harness->Gf().ComposePageTree();
    // The defaults go in before the sample destinations; run later, they could overwrite the names
    // and numbers set below.
    harness->Gf().SetZielDefaults();
    TCfgData& d = doc.CfgData;
    rtl::ToRecordText(d.ZielNsl[0].Name, "Centre North");
    // Types 2 and 12 get an address with a port, the others a telephone number. Type 2 alone also
    // gets Weg 1.
    rtl::ToRecordText(d.ZielNsl[0].RufNr[0],
                      devTyp == 2 || devTyp == 12 ? "192.168.10.20:3001" : "0891234567");
    d.ZielNsl[0].Weg = devTyp == 2 ? 1 : 0;
    rtl::ToRecordText(d.ZielNsl[1].Name, "Centre South");
    rtl::ToRecordText(d.ZielNsl[1].RufNr[0], "0897654321");
    d.ZielNsl[1].Typ = devTyp == 2 || devTyp == 12 ? 3 : 0;
    rtl::ToRecordText(d.ZielSms[0].Name, "Duty phone");
    rtl::ToRecordText(d.ZielSms[0].RufNr, "01701234567");
    rtl::ToRecordText(d.ZielVoice[0].Name, "Caretaker");
    rtl::ToRecordText(d.ZielVoice[0].RufNr, "0891112223");
    rtl::ToRecordText(d.ZielEMail[0].Name, "Service desk");
    rtl::ToRecordText(d.ZielEMail[0].Adresse, "desk@example.org");
    d.EMailKonto[0].Aktiv = 1;
    rtl::ToRecordText(d.EMailKonto[0].Bez, "Main account");
    return *harness;
}

// What is opened once the tab is chosen: nothing more for Tab, or the panel behind one of two
// buttons.
enum class TShow { Tab, IpPara, IpTest };

void RegisterPage(const std::string& name, std::uint32_t devTyp, int tab, TShow show = TShow::Tab) {
    // The values are captured by copy, because the factory runs after this function has returned.
    // The sample is written at that time too, not on registration.
    RegisterForm(name, [devTyp, tab, show] {
        kit::TPageHarness& h = ZieleHarness(devTyp);
        auto* host = new TForm(nullptr);
        host->SetCaption("TFrame_Ziele");
        auto* page = new TFrame_Ziele(host, h.Args(16));
        page->SetParent(host);
        page->PageControlZiele->UserSelectTab(page->PageControlZiele->Pages(tab));
        // The click follows the choice of the tab, and the host is sized last, so the size is read
        // from AdvGroupBox1 as the click leaves it.
        if (show == TShow::IpPara) page->ButtonIpPara->UserClick();
        if (show == TShow::IpTest) page->ButtonIpTestPara->UserClick();
        host->SetClientSize(page->AdvGroupBox1->Width(), page->AdvGroupBox1->Height());
        return static_cast<TCustomForm*>(host);
    });
}

} // namespace

void RegisterZieleForms() {
    RegisterProgramPages();
    // Tab 0 is registered once per device type, giving names such as ziele-nsl-12; tabs 1 to 3 are
    // registered for one type each.
    for (std::uint32_t t : {0u, 1u, 2u, 3u, 4u, 7u, 9u, 12u})
        RegisterPage("ziele-nsl-" + std::to_string(t), t, 0);
    RegisterPage("ziele-sms", 1, 1);
    RegisterPage("ziele-voice", 1, 2);
    RegisterPage("ziele-email", 2, 3);
    RegisterPage("ziele-ippara", 12, 0, TShow::IpPara);
    RegisterPage("ziele-iptest", 12, 0, TShow::IpTest);
}

} // namespace screenshot
