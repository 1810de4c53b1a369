// The main window's data-transfer button: the open page is stored and the configuration
// checked before the transfer dialog opens; findings stop it at the plausibility dialog until
// the user corrects them or ignores them there.
#include "ui/main/Main.h"
#include "ui/main/MainMenuCommands.h"
#include "ui/main/MainMenuTable.h"

#include "ui/cfgimage/DataCheck.h"
#include "vcl/Button.h"
#include "vcl/Menus.h"
#include "vcl/StyledControls.h"
#include "vcl/TreeView.h"

namespace {

/// The transfer dialog's action: sending offered, or not (after ignored errors).
constexpr const char* kActionSend = "1";
constexpr const char* kActionNoSend = "0";

} // namespace

void TMainMenuCommands::MenuBearbeitenDatentransfer(TMainForm& w, TObject* Sender) {
    w.AdvSmoothButtonDatTransClick(Sender);
}

Global_Fkt* TMainForm::ConfigurationToCheck() {
    // A configuration is open while its page tree shows.
    return TreeView != nullptr && TreeView->Visible() ? GlobalFkt : nullptr;
}

void TMainForm::AdvSmoothButtonDatTransClick(TObject*) {
    // A check the user has not ignored starts afresh.
    if (DataCheck != nullptr && !DataCheck->Ignored) {
        DataCheck->ErrorFound = false;
        DataCheck->WarningFound = false;
    }
    // A registered central-server connection carries the transfer; otherwise the dialog
    // starts afresh (OpenDatTransfer replaces one without a running connection).
    if (ReuseServerSession(0)) return;
    const char* action = kActionSend;
    HlpDskCommand(7);

    StoreFrames("");
    if (Doc().StoreError != 0) {
        // An Ignore stopped here was given for a configuration the user is still changing;
        // the next press checks what then stands.
        if (DataCheck != nullptr) DataCheck->Ignored = false;
        return;
    }

    if (DataCheck == nullptr)
        DataCheck = new TData_Check(this, DataCheckHost());
    else if (!DataCheck->Ignored)
        DataCheck->CheckCfg();

    const bool errors = DataCheck->ErrorFound;
    const bool findings = errors || DataCheck->WarningFound;
    if (findings && !DataCheck->Ignored) {
        if (TreeView != nullptr && TreeView->Visible()) DataCheck->Show();
        DataCheck->ButtonIgnore->Show();
        return;
    }
    if (DataCheck->Ignored) {
        if (errors) action = kActionNoSend;
        DataCheck->Hide();
        DataCheck->Ignored = false;
    }
    if (!findings) DataCheck->Hide();

    // With ignored errors nothing can be sent, so there is nothing to save first.
    if (!errors && !QuerySaveCfg(0)) return;
    if (OnOpenTransferDialog) OnOpenTransferDialog(action);
}

void TMainForm::ShowCheckHelp() {
    RunMenuCommand(TMenuId::MenuHilfeHelp, nullptr);
}
