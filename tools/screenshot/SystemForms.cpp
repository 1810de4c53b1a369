// The general system settings page for two device types and the extended options dialog, on
// the page harness with the shipped language file.
#include "screenshot/AppForms.h"
#include "screenshot/Screenshot.h"

#include "core/CfgDocument.h"
#include "core/Globalfkt.h"
#include "core/ProgramContext.h"
#include "ui/kit/PageHarness.h"
#include "ui/system/FormErwCfg.h"
#include "ui/system/FrameSystemAll.h"
#include "vcl/Form.h"

#include <memory>
#include <string>

namespace screenshot {

namespace {

/// One harness for the tool's run: the page's document, context and texts.
kit::TPageHarness& SystemHarness() {
    static std::unique_ptr<kit::TPageHarness> harness;
    if (!harness) {
        kit::THarnessSetup setup;
        setup.LanguageFile = std::string(ORVELL_SOURCE_DIR) + "/data/OrvellExtHlpDsk.txt";
        harness = std::make_unique<kit::TPageHarness>(setup);
    }
    return *harness;
}

/// A new configuration of the device type with the voice channel and the options shown.
void Configuration(std::uint32_t devTyp, std::uint32_t flags) {
    kit::TPageHarness& h = SystemHarness();
    TCfgData& d = h.Doc().CfgData;
    TCfgKunde& k = h.Doc().CfgKunde;
    d.Geraet.DevTyp = devTyp;
    h.Gf().SetSysAllgDefaults();
    k.UseNsl = 1;
    k.UseVoice = 1;
    k.UseEMail = devTyp == 9 ? 1 : 0;
    d.SysAllg.TrennenL_NSL = d.SysAllg.TrennenS_NSL = d.SysAllg.TrennenR_NSL = d.SysAllg.TrennenPPP = 1;
    d.SchnittstAllg.Uebertragung = 1;
    d.SchnittstAllg.VdsCode = 255;
    k.OptWartHlpdsk = 1;
    k.OptExtLed = 1;
    k.OptFlags = flags;
    d.SchnittstAllg.S1GerSeparat = 1;
}

TCustomForm* SystemPage(std::uint32_t devTyp, std::uint32_t flags) {
    Configuration(devTyp, flags);
    auto* form = new TForm(nullptr);
    form->SetName("SystemPage");
    auto* page = new TFrame_System_All(form, SystemHarness().Args(13));
    page->SetParent(form);
    form->SetClientSize(page->Width(), page->Height());
    return form;
}

} // namespace

void RegisterSystemForms() {
    RegisterForm("system-2", [] { return SystemPage(2, kCfgOptOptions | kCfgOptBlockSts); });
    RegisterForm("system-9", [] { return SystemPage(9, kCfgOptOptions); });
    RegisterForm("erwcfg", [] {
        Configuration(2, kCfgOptOptions);
        kit::TPageHarness& h = SystemHarness();
        h.Ctx().Linienbuendelung = 1;
        return static_cast<TCustomForm*>(new TFormErw_Cfg(nullptr, h.Doc(), h.Ctx(), h.Gf()));
    });
}

} // namespace screenshot
