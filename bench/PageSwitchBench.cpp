// One page change of the main window with a probe page: the open page stores, the record is
// copied into the snapshot, the page is deleted, and the next node's page is created, placed
// and filled.
#include <benchmark/benchmark.h>

#include "core/Globalfkt.h"
#include "rtl/ManualLoop.h"
#include "rtl/Registry.h"
#include "ui/kit/CfgPage.h"
#include "ui/kit/PageTable.h"
#include "ui/main/Main.h"
#include "vcl/Edit.h"
#include "vcl/StyledControls.h"
#include "vcl/TreeView.h"

#include <cstdlib>
#include <string>

namespace {

int gPagesCreated = 0;

/// A page of twenty edits that copies its texts to and from the customer block.
class BenchPage : public TCfgPage {
public:
    explicit BenchPage(TComponent* owner) : TCfgPage(owner) {
        ++gPagesCreated;
        for (int i = 0; i < 20; ++i) {
            edits_[i] = new TEdit(this);
            edits_[i]->SetParent(AdvGroupBox1);
            edits_[i]->SetBounds(10, 10 + 24 * i, 200, 21);
        }
        LoadStore(0);
    }
    void LoadStore(int dir) override {
        char* field = MainForm->Doc().CfgKunde.Memo;
        for (TEdit* e : edits_) {
            if (dir == 0)
                e->SetText(std::string(field, 6));
            else
                e->Text().copy(field, 6);
        }
    }

private:
    TEdit* edits_[20] = {};
};

void BM_PageSwitch(benchmark::State& state) {
    std::string folder = "/tmp/orvell-pagebench-XXXXXX";
    if (!::mkdtemp(folder.data())) folder = "/tmp";
    ::setenv("XDG_DATA_HOME", (folder + "/data").c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (folder + "/config").c_str(), 1);
    rtl::SetRegistryFile(folder + "/registry.ini");
    rtl::ManualLoop loop(rtl::ManualLoop::Clock::Real);

    const TPageFactory factory = [](TComponent* owner, const TPageArgs&) -> TCfgPage* {
        return new BenchPage(owner);
    };
    pages::RegisterPage(TPageSlot::Kunde, factory);
    pages::RegisterPage(TPageSlot::System_All, factory);
    TMainFormStart start;
    start.ProgramFolder = ORVELL_SOURCE_DIR;
    auto* form = new TMainForm(nullptr, start);
    form->Show();
    form->Doc().CfgData.Geraet.DevTyp = 2;
    form->Doc().CfgKunde.UseNsl = 1;
    form->Doc().CfgData.Modul[0].Typ = 1;
    form->GlobalFkt->BuildTreeView();

    TTreeNode* customer = form->TreeView->Items().Item(1);
    TTreeNode* system = form->TreeView->Items().Item(2);
    bool toSystem = true;
    gPagesCreated = 0;
    std::int64_t snapshots = 0;
    for (auto _ : state) {
        form->TreeView->UserSelect(toSystem ? system : customer);
        toSystem = !toSystem;
        ++snapshots;
    }
    // Every iteration must have been a whole page change.
    if (gPagesCreated != snapshots) state.SkipWithError("a selection did not change the page");
    if (form->OpenPage() == nullptr) state.SkipWithError("no page open");
    delete form;
    pages::ClearRegistry();
    rtl::SetRegistryFile("");
}

} // namespace

BENCHMARK(BM_PageSwitch)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
