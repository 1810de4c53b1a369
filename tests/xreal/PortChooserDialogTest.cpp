// The output port chooser on the real X server: opened over the main window, a free port
// picked with the mouse and taken over, then opened again and left with Cancel and with the
// close box.
#include "Steps.h"

#include "core/Globalfkt.h"
#include "ui/iface/FormPortAusw.h"
#include "ui/main/Main.h"
#include "vcl/Application.h"
#include "vcl/Button.h"
#include "vcl/Edit.h"
#include "vcl/TreeView.h"

#include <memory>

namespace xreal {

namespace {
// Runs the chooser as a modal dialog while the test clicks in it, and checks what it reports for
// each way of closing. OpenChooser queues the dialog and returns at once with a shared TOutcome,
// which is filled in after ShowModal returns. The test meanwhile finds the open dialog through
// Screen->ModalForm(), closes it, and waits for done before it reads the other fields. Each round
// ends back at the main window before the next chooser is opened.
TFormPortAusw* PortDialog() {
    return dynamic_cast<TFormPortAusw*>(Screen->ModalForm());
}
TCustomForm* PortDialogForm() {
    return PortDialog();
}
// The starting values of -1 match neither the 0 expected for a port taken over nor the 5 for a
// cancelled dialog, so an outcome that was never filled in cannot pass.
struct TOutcome {
    bool done = false;
    int result = -1;
    int node = -1;
    std::string name;
};
} // namespace

class PortChooserDialog_ : public Steps {
protected:
    /// Opens the chooser modally on the UI thread; the outcome arrives once it closed.
    std::shared_ptr<TOutcome> OpenChooser(User& u) {
        // Shared by the test and the queued closure, so it stays valid for the closure even if a
        // failed ASSERT ends the test body first.
        auto outcome = std::make_shared<TOutcome>();
        u.Later([this, outcome] {
            TPortAuswRequest r;
            r.CurText = "---";
            r.CaptionText = "Output 1";
            r.FunctionText = "Fire";
            TFormPortAusw dlg(form.get(), {}, r);
            dlg.ShowModal();
            // The results are copied while dlg still exists, as it is destroyed when the closure
            // ends. Setting done last means that a test which sees it finds the other fields
            // filled in.
            outcome->result = dlg.DialogResult;
            outcome->node = dlg.SelectedNode();
            outcome->name = dlg.PortName;
            outcome->done = true;
        });
        return outcome;
    }
};

TEST_F(PortChooserDialog_, AFreePortIsTakenOverAndCancelAndTheCloseBoxGiveFive) {
    StartProgram();
    RunUser([&](User& u) {
        WaitForMainWindow(u);
        NewConfiguration(u);
        // The module is entered and the tree built again before the chooser opens, so that there
        // is a "Port2" node to pick.
        u.Ask([this] {
            form->Doc().CfgData.Modul[1].Typ = 4;
            form->Doc().CfgData.Modul[1].SchnittstNr = 5;
            form->GlobalFkt->BuildTreeView();
            return 0;
        });

        auto first = OpenChooser(u);
        ASSERT_TRUE(WaitForModal(u, PortDialogForm, "the port chooser"));
        ASSERT_TRUE(ClickNode(u, *u.Ask([] { return PortDialog()->TreeViewL1; }), "Port2")) << "no port node";
        // The take-over button becoming enabled shows that the click on the node has arrived and
        // the port can be taken.
        ASSERT_TRUE(u.WaitFor([] { return PortDialog()->ButtonUebern->Enabled(); }, "a free port chosen"));
        Shot(u, "port-chooser");
        u.Click(*u.Ask([] { return PortDialog()->ButtonUebern; }));
        ASSERT_TRUE(u.WaitFor([first] { return first->done; }, "the chooser closed"));
        EXPECT_EQ(first->result, 0);
        EXPECT_GT(first->node, 0);
        EXPECT_EQ(first->name, "Port2");
        ExpectBackAtTheMainWindow(u, nullptr);

        auto second = OpenChooser(u);
        ASSERT_TRUE(WaitForModal(u, PortDialogForm, "the port chooser again"));
        u.Click(*u.Ask([] { return PortDialog()->ButtonAbbruch; }));
        ASSERT_TRUE(u.WaitFor([second] { return second->done; }, "closed by Cancel"));
        EXPECT_EQ(second->result, 5);
        ExpectBackAtTheMainWindow(u, nullptr);

        // The close box belongs to the window manager's frame, so this round is left out when none
        // is running.
        if (u.HasWindowManager()) {
            auto third = OpenChooser(u);
            ASSERT_TRUE(WaitForModal(u, PortDialogForm, "the port chooser a third time"));
            u.CloseBox(*u.Ask([] { return PortDialogForm(); }));
            ASSERT_TRUE(u.WaitFor([third] { return third->done; }, "closed by its close box"));
            EXPECT_EQ(third->result, 5);
            ExpectBackAtTheMainWindow(u, nullptr);
        }
    });
}

} // namespace xreal
