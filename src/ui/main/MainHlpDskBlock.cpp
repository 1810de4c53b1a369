// The helpdesk's line and area commands: both need a device password, which the prompt asks
// for unless the local link's first password record grants the service right.
#include "core/HelpdeskCommands.h"
#include "link/Cfgdatenfkt.h"
#include "ui/crypto/FormPwdCheck.h"
#include "ui/helpdesk/FrameHlpDsk.h"
#include "ui/main/Main.h"
#include "ui/transfer/ConnectionState.h"
#include "vcl/MaskEdit.h"

#include <memory>

void TMainForm::SendHlpDskBlock(int number, int value, int kind) {
    if (kind != 0 && kind != 1) return;
    Cfg_Daten_Fkt* conn = SwitchConnection();
    if (conn == nullptr || !conn->Connected) return;
    WriteLog("--> BKMD_HELPDESK");
    auto prompt = std::make_unique<TFormPwd_Check>(this, kind == 0 ? "8" : "9", std::to_string(number),
                                                   std::to_string(value));
    const bool local =
        HlpDskFrame != nullptr ? HlpDskFrame->LocalLink == 1 : ActiveConnectionState().LocalLink;
    if (hdcmd::PromptSkipped(Doc().CfgData, local, hdcmd::kRightService))
        prompt->ButtonOkClick(nullptr);
    else
        prompt->ShowModal();
    prompt->EditPwd->SetText("");
    DialogResult = 0;
}
