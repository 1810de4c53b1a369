// The interface page with both extension buses, their modules and the panel status frame,
// and the output port chooser over a few fitted modules.
#include "core/CfgDocument.h"
#include "core/Globalfkt.h"
#include "core/ProgramContext.h"
#include "rtl/Cp1252.h"
#include "screenshot/AppForms.h"
#include "screenshot/Screenshot.h"
#include "ui/iface/FormPortAusw.h"
#include "ui/iface/FrameSystemSchnittst.h"
#include "ui/kit/PageHarness.h"
#include "vcl/Form.h"

#include <memory>
#include <string>

namespace screenshot {

namespace {

// Built on the first call, which comes when a form is made and not when it is registered. Both
// forms here share this one instance, so what one writes into the document is still there when the
// other is made.
kit::TPageHarness& SlotPageHarness() {
    static const std::unique_ptr<kit::TPageHarness> harness = std::make_unique<kit::TPageHarness>(
        kit::THarnessSetup{std::string(ORVELL_SOURCE_DIR) + "/data/OrvellExtHlpDsk.txt",
                           std::string(ORVELL_SOURCE_DIR) + "/data/OrvellExtHlpDsk.ini",
                           {}});
    return *harness;
}

// Writes the same fields for both callers and clears nothing else. They run it before
// ComposePageTree, which then works on the fitted slots.
void FitModules(TCfgDocument& doc) {
    TCfgData& d = doc.CfgData;
    doc.CfgKunde.DevKind = 4;
    doc.CfgKunde.OptLiFkt = 1;
    d.Geraet.DevTyp = 2;
    d.Modul[0].Typ = 4;
    // Rows are slot, module type and interface number: {4, 15, 3} sets Modul[4].Typ to 15 and its
    // SchnittstNr to 3. Slot 0 got its type above and no interface.
    const int fitted[][3] = {{1, 4, 5}, {2, 2, 5}, {3, 6, 5}, {4, 15, 3}, {5, 5, 3}};
    for (const auto& [slot, typ, bus] : fitted) {
        d.Modul[slot].Typ = static_cast<std::uint32_t>(typ);
        d.Modul[slot].SchnittstNr = static_cast<std::uint32_t>(bus);
    }
}

} // namespace

void RegisterIfaceSlotForms() {
    RegisterForm("iface-modules", [] {
        kit::TPageHarness& h = SlotPageHarness();
        TCfgDocument& doc = h.Doc();
        FitModules(doc);
        TCfgData& d = doc.CfgData;
        d.SchnittstPort[5].Funktion = 1;
        d.SchnittstPort[3].Funktion = 1;
        d.SchnittstPort[4].Funktion = 5;
        d.SchnittstPort[4].Baudrate = 19200;
        d.Modul[2].SuML = 1;
        d.Modul[4].Abgeschaltet = 1;
        d.GmaStatus.Sum = 1;
        d.SchnittstAllg.NetzTyp = 1;
        h.Gf().ComposePageTree();
        auto* host = new TForm(nullptr);
        host->SetCaption("TFrame_System_Schnittst");
        // The host owns the page, so deleting the host frees both.
        auto* page = new TFrame_System_Schnittst(host, h.Args(42));
        page->SetParent(host);
        host->SetClientSize(page->Width(), page->Height());
        return static_cast<TCustomForm*>(host);
    });
    RegisterForm("port-chooser", [] {
        kit::TPageHarness& h = SlotPageHarness();
        TCfgDocument& doc = h.Doc();
        FitModules(doc);
        h.Gf().ComposePageTree();
        TCfgData& d = doc.CfgData;
        // FirstPort counts from 1 but Port is indexed from 0, so Port[first] is already the second
        // port: with FirstPort 9, Port[8] is the slot's first and Port[9] its second.
        const std::uint32_t first = doc.ModulRange[1].FirstPort;
        d.Port[first].Belegt = 1;  // the second port of slot 1 is switched by another line
        d.Port[first + 2].Fkt = 7; // and its fourth serves the port page
        rtl::ToRecordText(d.Port[first + 1].Bez, "Siren");
        d.Port[first + 1].Belegt = 1;
        TPortAuswRequest r;
        r.CurModul = 1;
        // Counted from 0 within the slot, 2 is the third port, Port[first + 1], so CurText repeats
        // the name stored there.
        r.CurPort = 2;
        r.CurText = "Siren";
        r.CaptionText = "Output 1";
        r.FunctionText = "Fire";
        return static_cast<TCustomForm*>(new TFormPortAusw(nullptr, h.Args(), r));
    });
}

} // namespace screenshot
