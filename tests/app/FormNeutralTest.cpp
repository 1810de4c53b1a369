// The page host dialog: Store keeps the dialog open on a refused value and stores nothing;
// Back puts the hosted areas back from the snapshot.
#include "ui/kit/FormNeutral.h"
#include "AppFixture.h"
#include "PageProbe.h"
#include "rtl/Timer.h"
#include "ui/kit/PlaceholderPage.h"
#include "vcl/Button.h"

#include <cstring>
#include <functional>
#include <memory>

namespace apptest {
namespace {

// These tests host probe pages in the dialog and press Store and Back inside its modal loop. The
// probes note their calls in a shared log and refuse a store when their name is in its refusing
// set. SetUp registers the pages before a dialog is built and takes the snapshot that Back
// restores from, and the tests compare record and snapshot byte for byte.
class FormNeutralTest : public AppTest {
protected:
    void SetUp() override {
        UseRegistryFolder();
        Start({}, true);
        pages::RegisterHostedPage("1", Probe(log, "PortForW"));
        pages::RegisterHostedPage("2", [this](TComponent* owner, const TPageArgs& args) -> TCfgPage* {
            // The module number makes each page's name different, such as Vpn0 and Vpn2, so a test
            // can let a single page refuse.
            return new ProbePage(owner, args, log, "Vpn" + std::to_string(args.Module));
        });
        record::TakeSnapshot(form->Doc().CfgData, form->Doc().CfgKunde, form->Doc().CfgSnapshot);
    }
    void TearDown() override {
        Application->OnModalBegin = nullptr;
        // The dialog goes before the form, because it was built on the form and its end still
        // changes the form's document.
        dlg.reset();
        form.reset();
    }

    /// Shows the dialog modally and runs the steps inside its loop, each on a timer of its own
    /// so that the loop handles the close a step asked for before the next step runs.
    void RunModal(const std::string& kind, std::vector<std::function<void(TFormNeutral&)>> steps) {
        dlg = std::make_unique<TFormNeutral>(form.get(), kind);
        std::vector<std::unique_ptr<TTimer>> timers;
        for (std::size_t i = 0; i < steps.size(); ++i) {
            auto timer = std::make_unique<TTimer>(nullptr);
            timer->SetEnabled(false);
            // The steps are due at 10, 20, 30 and so on, which keeps them in order.
            timer->SetInterval(static_cast<unsigned>(10 * (i + 1)));
            TTimer* t = timer.get();
            timer->OnTimer = [this, t, step = steps[i]](TObject*) {
                // The timer is switched off before its step, so each step runs only once.
                t->SetEnabled(false);
                step(*dlg);
            };
            timers.push_back(std::move(timer));
        }
        // The timers start only when the modal loop begins. The hook refers to the local list, so
        // it has to be cleared before this method returns.
        Application->OnModalBegin = [&timers](TCustomForm&) {
            for (auto& t : timers)
                t->SetEnabled(true);
        };
        dlg->ShowModal();
        Application->OnModalBegin = nullptr;
    }
    bool DataEquals(const TCfgData& other) const {
        return std::memcmp(&form->Doc().CfgData, &other, sizeof other) == 0;
    }

    RegistryGuard guard;
    // The refusing set is consulted at each store, so a step can change it while the dialog is
    // open.
    ProbeLog log;
    std::unique_ptr<TFormNeutral> dlg;
};

TEST_F(FormNeutralTest, ARefusedStoreStaysOpenAndStoresNothingFromThePage) {
    const auto before = std::make_unique<TCfgData>(form->Doc().CfgData);
    log.refusing = {"PortForW"};
    bool openAfterStore = false, unchanged = false, snapshotUnchanged = false;
    RunModal("1", {[](TFormNeutral& d) { d.ButtonStore->UserClick(); },
                   [&](TFormNeutral& d) {
                       // The state is noted inside the loop, since by the time RunModal returns
                       // the dialog has closed; the flags are checked afterwards.
                       openAfterStore = d.Modal() && d.Visible();
                       unchanged = DataEquals(*before);
                       snapshotUnchanged =
                           std::memcmp(&form->Doc().CfgSnapshot.Data, before.get(), sizeof(TCfgData)) == 0;
                       // A step has to close the dialog in the end, or ShowModal would not return.
                       d.ButtonBack->UserClick();
                   }});
    EXPECT_EQ(log.Count("PortForW:LoadStore(1)"), 1);
    EXPECT_TRUE(openAfterStore);
    EXPECT_TRUE(unchanged);
    EXPECT_TRUE(snapshotUnchanged);
    EXPECT_TRUE(DataEquals(*before)); // Back after the refusal
    // The mark lasts as long as the dialog object, not just while it is shown: it is still 1 after
    // the close and falls to 0 on destruction.
    EXPECT_EQ(form->Doc().HostDialogOpen, 1);
    dlg.reset();
    EXPECT_EQ(form->Doc().HostDialogOpen, 0);
    EXPECT_EQ(form->Doc().FramesReady, 1);
}

TEST_F(FormNeutralTest, ARefusedVpnPageStopsTheStoreAndTakesBackTheEarlierPages) {
    const auto before = std::make_unique<TCfgData>(form->Doc().CfgData);
    // The refusal comes in the middle: Vpn0 has already stored and must be undone, and Vpn3 must
    // not be reached.
    log.refusing = {"Vpn2"};
    bool unchanged = false;
    RunModal("2", {[](TFormNeutral& d) { d.ButtonStore->UserClick(); },
                   [&](TFormNeutral& d) {
                       unchanged = DataEquals(*before);
                       // The user corrects the value and stores again.
                       log.refusing.clear();
                       // This store is accepted and closes the dialog. Over both attempts Vpn0 and
                       // Vpn2 are called twice and Vpn3 once.
                       d.ButtonStore->UserClick();
                   }});
    EXPECT_TRUE(unchanged);
    EXPECT_EQ(log.Count("Vpn0:LoadStore(1)"), 2);
    EXPECT_EQ(log.Count("Vpn2:LoadStore(1)"), 2);
    EXPECT_EQ(log.Count("Vpn3:LoadStore(1)"), 1); // only the second, accepted store reached it
    EXPECT_FALSE(DataEquals(*before));
    // An accepted store also renews the snapshot, so a later Back would not undo it.
    EXPECT_EQ(std::memcmp(&form->Doc().CfgSnapshot.Data, &form->Doc().CfgData, sizeof(TCfgData)), 0);
}

TEST_F(FormNeutralTest, BackPutsTheHostedAreasBackFromTheSnapshot) {
    RunModal("1", {[this](TFormNeutral& d) {
                 form->Doc().CfgData.PortForward[2].ExtPort = 8080; // an edit that wrote the record directly
                 d.ButtonBack->UserClick();
             }});
    EXPECT_EQ(std::uint32_t{form->Doc().CfgData.PortForward[2].ExtPort}, 0u);
    // Back restores the data without asking the page to store.
    EXPECT_EQ(log.Count("PortForW:LoadStore(1)"), 0);
}

TEST_F(FormNeutralTest, AKindWithoutPageStoresNothingButTakesTheDeviceSnapshot) {
    form->Doc().CfgData.Geraet.DevSubTyp = 7; // changed since the snapshot
    // The customer block is changed as well, to show that Store with no page copies the device
    // part alone: the snapshot takes the 7 but keeps 0 here.
    form->Doc().CfgKunde.UseSms = 1;
    RunModal("x", {[](TFormNeutral& d) {
                 EXPECT_EQ(d.FramePortForW, nullptr);
                 EXPECT_EQ(d.FrameDhcpS, nullptr);
                 d.ButtonStore->UserClick();
             }});
    EXPECT_EQ(std::uint32_t{form->Doc().CfgSnapshot.Data.Geraet.DevSubTyp}, 7u);
    EXPECT_EQ(std::uint32_t{form->Doc().CfgSnapshot.Kunde.UseSms}, 0u); // the customer block is not copied
}

TEST_F(FormNeutralTest, AnUnregisteredKindIsHostedAsAPlaceholderAndReadOnlyDisablesStore) {
    form->Doc().CfgKunde.ViewOnly = 1;
    // SetUp registers only kinds 1 and 2, so kind 5 gets the placeholder. ViewOnly is set
    // beforehand, and the button is already disabled once the dialog is built, without showing it.
    dlg = std::make_unique<TFormNeutral>(form.get(), "5");
    EXPECT_NE(dynamic_cast<TPlaceholderPage*>(dlg->FrameJulK5), nullptr);
    EXPECT_EQ(dlg->Caption(), "JulK5");
    EXPECT_FALSE(dlg->ButtonStore->Enabled());
}

} // namespace
} // namespace apptest
