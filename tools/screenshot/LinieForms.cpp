// The line page with each of its tabs active ("linie-nsl", "linie-secfct", "linie-sms",
// "linie-voice", "linie-bitm", "linie-email"), on a configuration with two modules whose lines
// are named, routed and given functions; a measuring module's page with the fire-panel
// parameters ("linie-jez", "linie-jez-thresholds") and the level measurement with a result
// ("linie-jez-messung").
#include "app/ProgramPages.h"
#include "core/CfgDocument.h"
#include "core/Globalfkt.h"
#include "core/LinieMessung.h"
#include "core/ProgramContext.h"
#include "rtl/Cp1252.h"
#include "screenshot/AppForms.h"
#include "screenshot/Screenshot.h"
#include "ui/kit/FormNeutral.h"
#include "ui/kit/PageHarness.h"
#include "ui/lines/FrameJezMessung.h"
#include "ui/lines/FrameLinie.h"
#include "vcl/Form.h"
#include "vcl/PageControl.h"

#include <memory>
#include <string>
#include <utility>

namespace screenshot {

namespace {

kit::TPageHarness& LinieHarness() {
    static const std::unique_ptr<kit::TPageHarness> harness = [] {
        auto h = std::make_unique<kit::TPageHarness>(
            kit::THarnessSetup{std::string(ORVELL_SOURCE_DIR) + "/data/OrvellExtHlpDsk.txt",
                               std::string(ORVELL_SOURCE_DIR) + "/data/OrvellExtHlpDsk.ini",
                               {}});
        TCfgDocument& doc = h->Doc();
        TCfgKunde& k = doc.CfgKunde;
        k.UseNsl = k.UseSms = k.UseVoice = k.UseEMail = 1;
        k.OptBereich = 1;
        k.OptNakPort = 1;
        k.OptLiFkt = 1;
        doc.CfgData.Modul[1].Typ = 1;
        doc.CfgData.Modul[2].Typ = 2;
        doc.CfgData.Modul[3].Typ = 5; // a measuring module
        h->Gf().ComposePageTree();
        h->Gf().ResetLinien();
        rtl::ToRecordText(doc.CfgData.ZielNsl[0].Name, "Centre North");
        rtl::ToRecordText(doc.CfgData.ZielNsl[1].Name, "Centre South");
        rtl::ToRecordText(doc.CfgData.ZielSms[0].Name, "Duty phone");
        const int first = static_cast<int>(doc.ModulRange[1].FirstLine) - 1;
        const char* names[] = {"Entrance", "Hall", "Stairs", "Office"};
        for (int r = 0; r < 4; ++r) {
            TCfgLinie& l = doc.CfgData.Linie[first + r];
            rtl::ToRecordText(l.Txt, names[r]);
            l.LiFkt = r == 1 ? 2 : 0;
            l.Bereich = static_cast<std::uint32_t>(r);
            doc.CfgData.LinieNsl[first + r].Code = 0x10 + static_cast<std::uint32_t>(r);
            doc.CfgData.LinieNsl[first + r].Ziel[0] = 1 + static_cast<std::uint32_t>(r % 2);
            rtl::ToRecordText(doc.CfgData.LinieSms[first + r].Txt, std::string(names[r]) + " alarm");
            doc.CfgData.LinieSms[first + r].Ausl = 1;
            doc.CfgData.LinieSms[first + r].Ziel[0] = 1;
        }
        // The measuring module's first line: a fire-panel line that reports.
        const int jez = static_cast<int>(doc.ModulRange[3].FirstLine) - 1;
        TCfgLinie& j = doc.CfgData.Linie[jez];
        rtl::ToRecordText(j.Txt, "Fire panel");
        j.ModulFkt = 1;
        j.WertAlarm = 24;
        j.WertRuhe = 4;
        j.Widerstand = 3;
        j.Option1 = 1;
        doc.CfgData.LinieNsl[jez].Code = 0x20;
        doc.CfgData.LinieNsl[jez].Ziel[0] = 1;
        return h;
    }();
    return *harness;
}

// The options that widen the NSL tab's header: the Nak and LED columns.
void NakAndLed() {
    TCfgKunde& k = LinieHarness().Doc().CfgKunde;
    k.OptNakPort = 1;
    k.OptExtLed = 1;
}

void RegisterTab(const std::string& name, int node, int module, TFrame_Linie::TTab tab,
                 void (*options)() = nullptr) {
    RegisterForm(name, [node, module, tab, options] {
        if (options != nullptr) options();
        auto* host = new TForm(nullptr);
        host->SetCaption("TFrame_Linie");
        auto* page = new TFrame_Linie(host, LinieHarness().Args(node, module));
        page->PageControlLinie->Pages(tab)->SetTabVisible(true);
        page->PageControlLinie->UserSelectTab(page->PageControlLinie->Pages(tab));
        page->SetParent(host);
        host->SetClientSize(page->Width(), page->Height());
        return static_cast<TCustomForm*>(host);
    });
}

} // namespace

void RegisterLinieForms() {
    RegisterProgramPages();
    RegisterTab("linie-nsl", 25, 1, TFrame_Linie::TabNsl);
    RegisterTab("linie-secfct", 25, 1, TFrame_Linie::TabSecFct);
    RegisterTab("linie-sms", 25, 1, TFrame_Linie::TabSms);
    RegisterTab("linie-voice", 25, 1, TFrame_Linie::TabVoice);
    RegisterTab("linie-bitm", 37, 2, TFrame_Linie::TabBitm);
    RegisterTab("linie-email", 25, 1, TFrame_Linie::TabEMail);
    RegisterTab("linie-virtdev", 34, 0, TFrame_Linie::TabNsl);
    // Each tab for a module of 8 lines and for the 32 lines of the virtual device, and the NSL
    // header with every column it can have: Nak and LED, "Neg" (panel lines), "Function"
    // (fire-panel interface groups).
    static const std::pair<const char*, TFrame_Linie::TTab> tabs[] = {
        {"nsl", TFrame_Linie::TabNsl},   {"secfct", TFrame_Linie::TabSecFct},
        {"sms", TFrame_Linie::TabSms},   {"voice", TFrame_Linie::TabVoice},
        {"bitm", TFrame_Linie::TabBitm}, {"email", TFrame_Linie::TabEMail},
    };
    for (const auto& [suffix, tab] : tabs) {
        RegisterTab(std::string("linie8-") + suffix, 25, 1, tab);
        RegisterTab(std::string("linie32-") + suffix, 34, 0, tab);
    }
    RegisterTab("linie-nsl-nakled", 25, 1, TFrame_Linie::TabNsl, NakAndLed);
    RegisterTab("linie-nsl-neg", 35, 2, TFrame_Linie::TabNsl, NakAndLed);
    RegisterTab("linie-nsl-fkt", 30, 2, TFrame_Linie::TabNsl, NakAndLed);
    RegisterTab("linie-jez", 39, 3, TFrame_Linie::TabNsl, [] {
        LinieHarness().Ctx().BMARuheFkt = 0;
        LinieHarness().Ctx().JEZEinMessButtonAktiv = 1;
    });
    RegisterTab("linie-jez-thresholds", 39, 3, TFrame_Linie::TabNsl, [] {
        LinieHarness().Ctx().BMARuheFkt = 1;
        LinieHarness().Ctx().JEZEinMessButtonAktiv = 1;
    });
    RegisterForm("linie-jez-messung", [] {
        kit::TPageHarness& h = LinieHarness();
        h.Ctx().BMARuheFkt = 1;
        auto* dlg = new TFormNeutral(nullptr, "4", h.Args());
        // A quiescent result as the device reports it.
        auto& page = static_cast<TFrameJEZ_Messung&>(*dlg->FrameMessung);
        linemess::TMeasurement& m = page.Measurement();
        m.RuhePegel = 12;
        m.RuheKlasse = 5;
        m.Flags = 1;
        m.Status = 3;
        page.MessArt = linemess::Ruhe;
        page.TimerJEZTimer();
        return static_cast<TCustomForm*>(dlg);
    });
}

} // namespace screenshot
