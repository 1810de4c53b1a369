// Every built page of the page table through the page harness ("page-Kunde"), on the shipped
// language file and an empty record, and the windows on the kit that are no page of the table.
#include "app/ProgramPages.h"
#include "core/CfgDocument.h"
#include "rtl/Cp1252.h"
#include "screenshot/AppForms.h"
#include "screenshot/Screenshot.h"
#include "ui/crypto/FrameManuKey.h"
#include "ui/kit/CfgPage.h"
#include "ui/kit/FormNeutral.h"
#include "ui/kit/PageHarness.h"
#include "ui/kit/PageTable.h"
#include "vcl/Form.h"

#include <memory>
#include <string>

namespace screenshot {

namespace {

kit::TPageHarness& Harness() {
    static const std::unique_ptr<kit::TPageHarness> harness = std::make_unique<kit::TPageHarness>(
        kit::THarnessSetup{std::string(ORVELL_SOURCE_DIR) + "/data/OrvellExtHlpDsk.txt",
                           std::string(ORVELL_SOURCE_DIR) + "/data/OrvellExtHlpDsk.ini",
                           {}});
    return *harness;
}

/// A window of its own around a frame; the tool deletes the window after rendering.
TCustomForm* Around(TFrame* (*make)(TForm& host), const char* caption) {
    auto* host = new TForm(nullptr);
    host->SetCaption(caption);
    TFrame* frame = make(*host);
    frame->SetParent(host);
    host->SetClientSize(frame->Width(), frame->Height());
    return host;
}

} // namespace

void RegisterKitForms() {
    RegisterProgramPages();
    for (int s = 0; s < kPageSlotCount; ++s) {
        const auto slot = static_cast<TPageSlot>(s);
        if (!pages::PageFactory(slot)) continue;
        RegisterForm(std::string("page-") + pages::Info(slot).Name, [slot] {
            auto* host = new TForm(nullptr);
            const TPageInfo& info = pages::Info(slot);
            host->SetCaption(info.ClassName);
            TCfgPage* page =
                pages::PageFactory(slot)(host, Harness().Args(info.Nodes.empty() ? -1 : info.Nodes[0]));
            page->SetParent(host);
            host->SetClientSize(page->Width(), page->Height());
            return static_cast<TCustomForm*>(host);
        });
    }
    RegisterForm("manukey", [] {
        TCfgZielNsl& z = Harness().Doc().CfgData.ZielNsl[2];
        rtl::ToRecordText(z.Schluessel[0], "00112233445566778899AABBCCDDEEFF");
        z.SchluesselNr[0] = 17;
        return Around(
            [](TForm& host) -> TFrame* { return new TFrame_ManuKey(&host, 1, 2, Harness().Args()); },
            "TFrame_ManuKey");
    });
    RegisterForm("neutral-3",
                 [] { return static_cast<TCustomForm*>(new TFormNeutral(nullptr, "3", Harness().Args())); });
}

} // namespace screenshot
