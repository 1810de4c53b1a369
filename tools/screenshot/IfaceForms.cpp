// The dialogs of the interface editors on the page harness with the shipped language file:
// line parameters, SMS service centre, e-mail accounts, DSL modem and reporting modules.
#include "screenshot/AppForms.h"
#include "screenshot/Screenshot.h"

#include "core/CfgDocument.h"
#include "core/Globalfkt.h"
#include "core/ProgramContext.h"
#include "rtl/Cp1252.h"
#include "ui/iface/FormDSLModem.h"
#include "ui/iface/FormEMailServer.h"
#include "ui/iface/FormLtgPara.h"
#include "ui/iface/FormS1Dev.h"
#include "ui/iface/FormServerEdit.h"
#include "ui/kit/PageHarness.h"
#include "vcl/Form.h"

#include <memory>
#include <string>

namespace screenshot {

namespace {

// Builds the harness on the first call and hands out the same one afterwards, so every dialog
// registered below works on one document. What one dialog changes there is still in place for the
// next one opened in the same run. The static pointer keeps the harness alive until the program
// ends, so the references the dialogs receive stay valid.
kit::TPageHarness& IfaceHarness() {
    static std::unique_ptr<kit::TPageHarness> harness;
    if (!harness) {
        kit::THarnessSetup setup;
        setup.LanguageFile = std::string(ORVELL_SOURCE_DIR) + "/data/OrvellExtHlpDsk.txt";
        harness = std::make_unique<kit::TPageHarness>(setup);
        TCfgData& d = harness->Doc().CfgData;
        d.Geraet.DevTyp = 5;
        harness->Gf().SetWegPSTNDefaults();
        // A reference into the document, so the texts land in account 0 directly; the e-mail
        // dialog below is opened with that index.
        TCfgEMailKonto& k = d.EMailKonto[0];
        k.Aktiv = 1;
        rtl::ToRecordText(k.Bez, "Office");
        rtl::ToRecordText(k.Adr, "alarm@example.org");
        rtl::ToRecordText(k.Abs, "smtp.example.org");
        rtl::ToRecordText(k.AbsPort, "587");
        rtl::ToRecordText(k.User, "alarm");
        rtl::ToRecordText(k.Pwd, "secret");
        d.Modul[1].Typ = 1;
        d.Modul[3].Typ = 5;
        // Index 3 matches the module entry given a type just above.
        d.SysMeldNsl[0].S1DevMod[3] = 1;
        d.DslModem.Typ = 1;
        d.DslModem.Vci = 35;
        d.DslModem.Vpi = 8;
        d.DslModem.AtmEncap = 1;
        d.DslModem.Annex = 1;
    }
    return *harness;
}

} // namespace

// Each lambda captures nothing and fetches the harness when it runs, so the sample data is set up
// with the first of these dialogs.
void RegisterIfaceForms() {
    RegisterForm("ltgpara", [] {
        kit::TPageHarness& h = IfaceHarness();
        // With no owner to free it, the new dialog is left to whoever receives the pointer.
        return static_cast<TCustomForm*>(new TFormLtgPara(nullptr, h.Doc(), h.Ctx(), h.Gf()));
    });
    RegisterForm("serveredit", [] {
        kit::TPageHarness& h = IfaceHarness();
        return static_cast<TCustomForm*>(
            new TFormServer_Edit(nullptr, h.Doc(), h.Ctx(), h.Gf(), 3, "01722270333"));
    });
    RegisterForm("emailserver", [] {
        kit::TPageHarness& h = IfaceHarness();
        return static_cast<TCustomForm*>(new TFormEMail_Server(nullptr, h.Doc(), h.Ctx(), h.Gf(), 0));
    });
    RegisterForm("dslmodem", [] {
        kit::TPageHarness& h = IfaceHarness();
        return static_cast<TCustomForm*>(new TFormDSLModem(nullptr, h.Doc(), h.Ctx(), h.Gf()));
    });
    RegisterForm("s1dev", [] {
        kit::TPageHarness& h = IfaceHarness();
        return static_cast<TCustomForm*>(new TFormS1Dev(nullptr, h.Doc(), h.Ctx(), h.Gf(), 0, 0));
    });
}

} // namespace screenshot
