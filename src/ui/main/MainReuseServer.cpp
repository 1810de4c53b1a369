// Taking over the transfer dialog's running central-server connection for another action:
// the helpdesk, the data transfer and the key sends use the registered server connection in
// place of a new one, and the dialog comes back showing the action.
#include "ui/cfgimage/DataCheck.h"
#include "ui/main/Main.h"
#include "ui/transfer/FormDatTransfer.h"
#include "vcl/Button.h"
#include "vcl/CheckBox.h"
#include "vcl/GroupBox.h"
#include "vcl/Label.h"
#include "vcl/TreeView.h"

#include <algorithm>
#include <iterator>

bool TMainForm::ReuseServerSession(int mode) {
    TFormDatTransfer* d = FormDatTransfer;
    if (d == nullptr || !d->RadioButtonKZV->Checked() || d->ButtonDatTransOK->Enabled() ||
        !d->ButtonVerbTrennen->Enabled())
        return false;
    struct TReuse {
        TRadioButton* radio;
        int action;
        int caption; ///< entry of the dialog's texts shown as the action
    };
    const TReuse table[6] = {{nullptr, d->StartMode, -1},    {d->RadioButtonHlpDsk, 6, 10},
                             {d->RadioButtonBSIKey, 12, 11}, {d->RadioButtonCHIASMUSKey, 17, 11},
                             {d->RadioButtonAESKey, 16, 11}, {d->RadioButtonBSIScKey, 26, 11}};
    if (mode < 0 || mode > 5) return false;
    const TReuse& r = table[mode];
    if (mode == 0) {
        d->GroupBoxAktion->SetVisible(true);
        d->LAllgAktionTxt->SetVisible(false);
        d->RadioButtonSenden->SetEnabled(Doc().CfgData.Kopf.CfgName[0] != 0);
    } else {
        if (mode == 1 && HlpDskFrame == nullptr) OpenHlpDsk();
        r.radio->SetChecked(true);
        d->StartMode = r.action;
        d->GroupBoxAktion->SetVisible(false);
        d->LAllgAktionTxt->SetVisible(true);
        d->LAllgAktionTxt->SetCaption(d->MsgTxt[r.caption]);
    }
    // Every other action runs as a terminal session on the server connection; the smart-card
    // key keeps its own choice.
    static constexpr int kOwnActions[] = {6, 12, 16, 17, 18, 19, 26, 28, 29};
    if (std::find(std::begin(kOwnActions), std::end(kOwnActions), d->StartMode) == std::end(kOwnActions))
        d->RadioButtonTerminal->SetChecked(true);
    StoreFrames();
    if (Doc().StoreError != 0) return true;
    if (DataCheck == nullptr)
        DataCheck = new TData_Check(this, DataCheckHost());
    else if (!DataCheck->Ignored)
        DataCheck->CheckCfg();
    if (DataCheck->ErrorFound) d->LockSendForCheckErrors();
    if ((DataCheck->ErrorFound || DataCheck->WarningFound) && !DataCheck->Ignored) {
        DataCheck->Show();
        DataCheck->ButtonIgnore->Show();
        return true;
    }
    DataCheck->Ignored = false;
    d->Show();
    SetEnabled(false);
    return true;
}
