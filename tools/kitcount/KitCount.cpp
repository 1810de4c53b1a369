// How many of the editable controls of the program's pages the kit binds: every built page of
// the page table opened in the page harness on the shipped language file, its control tree
// walked, each edit (but a read-only one: the dotted background of an address), combo box,
// check box, radio control, spin edit and date picker looked up among the bindings of every kit
// that fills and stores part of the page: the page's own, its frames' and sub-pages' (the rows
// of a list of records), its address entries' and its tabs' (a kit per report channel). An
// address entry is one binding over its octets and port.
// A control that edits no field of its own (it picks what others show or fill), or that the
// page never shows (a destination selector's boxes it does not offer), is listed with its
// reason and counted apart. The extended options dialog is counted on a line of its own,
// outside the pages' sum.
//     orvell_kit_count            one line per page: bound / editable (and the controls apart)
//     orvell_kit_count --unbound  and the names of the controls no kit binds
#include "app/ProgramPages.h"
#include "core/CfgDocument.h"
#include "core/Globalfkt.h"
#include "ui/events/FrameSysMeldEvent.h"
#include "ui/events/FrameSysMeldg.h"
#include "ui/kit/Bindings.h"
#include "ui/kit/CfgPage.h"
#include "ui/kit/FrameIpAdr.h"
#include "ui/kit/FrameZieleRec.h"
#include "ui/kit/KitFrame.h"
#include "ui/kit/PageHarness.h"
#include "ui/kit/PageKit.h"
#include "ui/kit/PageTable.h"
#include "ui/system/FormErwCfg.h"
#include "vcl/CheckBox.h"
#include "vcl/ComboBox.h"
#include "vcl/DateTimePicker.h"
#include "vcl/Edit.h"
#include "vcl/RadioGroup.h"
#include "vcl/StyledControls.h"

#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

/// Controls that edit no field of their own, by page: what they do instead.
struct TApart {
    const char* Page;
    const char* Control;
    const char* Why;
};
constexpr TApart kApart[] = {
    {"SysMeldg", "ComboBoxWeg1Stoer", "writes a ready-made code word into the rows' code edits"},
    {"SysMeldg", "ComboBoxWeg2Stoer", "writes a ready-made code word into the rows' code edits"},
    {"SysMeldg", "ComboBoxS1Stoer", "writes a ready-made code word into the rows' code edits"},
    {"JulK5Evt", "CBoxGrp", "chooses the group the page shows"},
    {"System_All", "ComboBoxMeldgart", "writes the chosen message type's code into the VdS code edit"},
    {"System_All", "ComboBoxWaitQueue", "never shown and holds no items: the page keeps the word as it is"},
    {"System_Schnittst", "EditSum", "disabled: shows the fixed virtual line number"},
    {"System_Schnittst", "EditNak", "disabled: shows the fixed virtual line number"},
    {"System_Schnittst", "EditMeldBuff", "disabled: shows the fixed virtual line number"},
    {"System_Schnittst", "EditWegUnKrit", "disabled: shows the fixed virtual line number"},
    {"System_Schnittst", "EditWegKrit", "disabled: shows the fixed virtual line number"},
    {"System_Schnittst", "EditNetz", "disabled: shows the fixed virtual line number"},
    {"System_Schnittst", "EditAkku", "disabled: shows the fixed virtual line number"},
    {"Ziele", "CBoxPovIni", "puts the chosen provider's gateway number into the gateway edit"},
    {"Ziele", "CoBoxKeyTyp", "chooses whether the store empties the key rows' numbers"},
    {"Ziele", "CBoxZVoice", "offers the announcements to listen to; the record has no field for it"},
    {"Ziele", "CBoxOpenVoice", "offers the announcements to listen to; the record has no field for it"},
    {"Ziele", "CBoxCloseVoice", "offers the announcements to listen to; the record has no field for it"},
    {"WegGSM", "EditTxtApn", "a device without an access point name: its panel is hidden, no field"},
};

const char* Apart(const char* page, const std::string& control) {
    for (const TApart& a : kApart)
        if (std::strcmp(a.Page, page) == 0 && control == a.Control) return a.Why;
    return nullptr;
}

bool Editable(const TComponent& c) {
    if (const auto* edit = dynamic_cast<const TCustomEdit*>(&c)) return !edit->ReadOnly();
    return dynamic_cast<const TComboBox*>(&c) != nullptr || dynamic_cast<const TCheckBox*>(&c) != nullptr ||
           dynamic_cast<const TRadioGroup*>(&c) != nullptr ||
           dynamic_cast<const TDateTimePicker*>(&c) != nullptr;
}

/// What the walk found: the kits, the editable controls, and the controls an address entry's
/// binding of its first octet covers.
struct TFound {
    std::vector<const kit::TBindings*> Kits;
    std::vector<const TComponent*> Controls;
    std::map<const TComponent*, const TControl*> CoveredBy;
    /// A destination selector's boxes the page hides: bound where the page offers them.
    std::map<const TComponent*, const char*> Hidden;
};

void Walk(TComponent& owner, TFound& found) {
    for (int i = 0; i < owner.ComponentCount(); ++i) {
        TComponent* c = owner.Components(i);
        if (auto* frame = dynamic_cast<kit::TKitFrame*>(c)) found.Kits.push_back(&frame->Bindings());
        if (auto* sub = dynamic_cast<TCfgPage*>(c)) found.Kits.push_back(&sub->Bindings());
        if (auto* ip = dynamic_cast<TFrameIP_Adr*>(c)) {
            found.Kits.push_back(&ip->Bindings());
            for (int k = 1; k < 4; ++k)
                found.CoveredBy[ip->EditAdr[k]] = ip->EditAdr[0];
            if (ip->EditPort != nullptr) found.CoveredBy[ip->EditPort] = ip->EditAdr[0];
        }
        if (auto* z = dynamic_cast<TFrameZieleRec*>(c)) {
            if (!z->CBoxAlleZiele->Visible())
                found.Hidden[z->CBoxAlleZiele] = "never shown: the page offers no all-destinations choice";
            for (TCheckBox* box : z->ChBoxQuitt)
                if (box != nullptr && !box->Visible())
                    found.Hidden[box] = "never shown: the list asks no acknowledgement";
        }
        if (Editable(*c)) found.Controls.push_back(c);
        // The remote-reset event's row is made with the others but never shown.
        if (auto* row = dynamic_cast<TFrame_SysMeldEvent*>(c);
            row != nullptr && row->Event == sysmeld::kRReset) {
            TFound inner;
            Walk(*c, inner);
            for (const TComponent* control : inner.Controls)
                found.Hidden[control] = "never shown: the remote-reset event has no row of its own";
        }
        Walk(*c, found);
    }
}

/// Prints the line of one page or dialog; returns how many of its editable controls are bound.
int Count(TComponent& root, const kit::TBindings& own, const char* name, bool listUnbound, int& editable,
          int& apart) {
    TFound found;
    found.Kits.push_back(&own);
    if (auto* sys = dynamic_cast<TFrame_SysMeldg*>(&root))
        for (int c = 0; c < sysmeld::kChannels; ++c)
            if (const kit::TBindings* b = sys->ChannelBindings(c)) found.Kits.push_back(b);
    Walk(root, found);
    const auto bound = [&found](const TComponent* c) {
        if (auto it = found.CoveredBy.find(c); it != found.CoveredBy.end()) c = it->second;
        for (const kit::TBindings* b : found.Kits)
            if (b->Find(static_cast<const TControl*>(c)) != nullptr) return true;
        return false;
    };
    int n = 0;
    apart = 0;
    std::string unbound;
    std::string aside;
    for (const TComponent* c : found.Controls) {
        if (bound(c)) {
            ++n;
        } else if (const char* why = found.Hidden.count(c) != 0 ? found.Hidden[c] : Apart(name, c->Name())) {
            ++apart;
            aside += "\n        " + c->Name() + ": " + why;
        } else {
            unbound += " " + c->Name();
        }
    }
    editable = static_cast<int>(found.Controls.size()) - apart;
    std::printf("%-20s %3d / %3d", name, n, editable);
    if (apart > 0) std::printf("  (%d apart)", apart);
    std::printf("\n");
    if (listUnbound && !unbound.empty()) std::printf("    unbound:%s\n", unbound.c_str());
    if (listUnbound && !aside.empty()) std::printf("    no field of their own:%s\n", aside.c_str());
    return n;
}

} // namespace

int main(int argc, char** argv) {
    const bool listUnbound = argc > 1 && std::string(argv[1]) == "--unbound";
    kit::TPageHarness harness({std::string(ORVELL_SOURCE_DIR) + "/data/OrvellExtHlpDsk.txt",
                               std::string(ORVELL_SOURCE_DIR) + "/data/OrvellExtHlpDsk.ini",
                               {}});
    RegisterProgramPages();
    // A configuration whose pages show their rows: a module of lines, the channels in use.
    TCfgDocument& doc = harness.Doc();
    doc.CfgKunde.DevKind = 4;
    doc.CfgKunde.UseNsl = doc.CfgKunde.UseSms = doc.CfgKunde.UseVoice = 1;
    doc.CfgData.Modul[1].Typ = 2;
    harness.Gf().ComposePageTree();
    harness.Gf().ResetLinien();
    int bound = 0, editable = 0, apart = 0;
    for (int s = 0; s < kPageSlotCount; ++s) {
        const auto slot = static_cast<TPageSlot>(s);
        if (!pages::PageFactory(slot)) continue;
        const TPageInfo& info = pages::Info(slot);
        const bool line = slot == TPageSlot::Linie;
        TCfgPage& page =
            harness.Open(slot, line ? 25 : (info.Nodes.empty() ? -1 : info.Nodes[0]), line ? 1 : 0);
        int n = 0, a = 0;
        bound += Count(page, page.Bindings(), info.Name, listUnbound, n, a);
        editable += n;
        apart += a;
        harness.Close();
    }
    std::printf("%-20s %3d / %3d = %.1f %%  (%d apart)\n", "all", bound, editable, 100.0 * bound / editable,
                apart);
    TFormErw_Cfg dialog(&harness.Form(), doc, harness.Ctx(), harness.Gf());
    int n = 0, a = 0;
    Count(dialog, dialog.Kit().Bindings(), "FormErwCfg", listUnbound, n, a);
    return 0;
}
