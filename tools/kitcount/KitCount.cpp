// How many of the editable controls of the program's pages the kit binds: every built page of
// the page table opened in the page harness on the shipped language file, its control tree
// walked, each edit, combo box, check box, radio control, spin edit and date picker looked up
// among the bindings of the page and of its frames that have a kit of their own.
// The extended options dialog is counted on a line of its own, outside the pages' sum.
//     orvell_kit_count            one line per page: bound / editable
//     orvell_kit_count --unbound  and the names of the controls no kit binds
#include "app/ProgramPages.h"
#include "core/CfgDocument.h"
#include "core/Globalfkt.h"
#include "ui/kit/Bindings.h"
#include "ui/kit/CfgPage.h"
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
#include <string>
#include <vector>

namespace {

bool Editable(const TComponent& c) {
    return dynamic_cast<const TCustomEdit*>(&c) != nullptr || dynamic_cast<const TComboBox*>(&c) != nullptr ||
           dynamic_cast<const TCheckBox*>(&c) != nullptr || dynamic_cast<const TRadioGroup*>(&c) != nullptr ||
           dynamic_cast<const TDateTimePicker*>(&c) != nullptr;
}

void Walk(TComponent& owner, std::vector<const kit::TBindings*>& kits,
          std::vector<const TComponent*>& controls) {
    for (int i = 0; i < owner.ComponentCount(); ++i) {
        TComponent* c = owner.Components(i);
        if (auto* frame = dynamic_cast<kit::TKitFrame*>(c)) kits.push_back(&frame->Bindings());
        if (Editable(*c)) controls.push_back(c);
        Walk(*c, kits, controls);
    }
}

/// Prints the line of one page or dialog; returns how many of its editable controls are bound.
int Count(TComponent& root, const kit::TBindings& own, const char* name, bool listUnbound, int& editable) {
    std::vector<const kit::TBindings*> kits{&own};
    std::vector<const TComponent*> controls;
    Walk(root, kits, controls);
    int n = 0;
    std::string unbound;
    for (const TComponent* c : controls) {
        bool found = false;
        for (const kit::TBindings* b : kits)
            found = found || b->Find(static_cast<const TControl*>(c)) != nullptr;
        if (found)
            ++n;
        else
            unbound += " " + c->Name();
    }
    std::printf("%-20s %3d / %3d\n", name, n, static_cast<int>(controls.size()));
    if (listUnbound && !unbound.empty()) std::printf("    unbound:%s\n", unbound.c_str());
    editable = static_cast<int>(controls.size());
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
    int bound = 0, editable = 0;
    for (int s = 0; s < kPageSlotCount; ++s) {
        const auto slot = static_cast<TPageSlot>(s);
        if (!pages::PageFactory(slot)) continue;
        const TPageInfo& info = pages::Info(slot);
        const bool line = slot == TPageSlot::Linie;
        TCfgPage& page =
            harness.Open(slot, line ? 25 : (info.Nodes.empty() ? -1 : info.Nodes[0]), line ? 1 : 0);
        int n = 0;
        bound += Count(page, page.Bindings(), info.Name, listUnbound, n);
        editable += n;
        harness.Close();
    }
    std::printf("%-20s %3d / %3d = %.1f %%\n", "all", bound, editable, 100.0 * bound / editable);
    TFormErw_Cfg dialog(&harness.Form(), doc, harness.Ctx(), harness.Gf());
    int n = 0;
    Count(dialog, dialog.Kit().Bindings(), "FormErwCfg", listUnbound, n);
    return 0;
}
