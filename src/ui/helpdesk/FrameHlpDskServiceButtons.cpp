// The helpdesk view's service buttons: the firmware of an extension module (the module node
// shown in the tree decides which upload the main window's command front end starts) and the
// remote-debug dialog.
#include "core/CfgDocument.h"
#include "core/ProgramContext.h"
#include "ui/helpdesk/FrameHlpDsk.h"
#include "ui/helpdesk/HelpdeskHost.h"
#include "ui/transfer/FormHlpdskDbg.h"
#include "ui/transfer/TransferHost.h"
#include "vcl/Button.h"
#include "vcl/Label.h"

void TFrame_HlpDsk::ButtonJEZUploadClick(TObject*) {
    // The JEZ and the JIZ share an upload, the JEQ and the JEQ-EM another.
    const int function = TreeNodeKind == 39 || TreeNodeKind == 45   ? 27
                         : TreeNodeKind == 46 || TreeNodeKind == 47 ? 30
                         : TreeNodeKind == 43                       ? 31
                                                                    : 0;
    if (function != 0) host_.Command(5, static_cast<std::uint8_t>(function), 0);
}

void TFrame_HlpDsk::EnableModuleUpload(bool enable) {
    ButtonJEZUpload->SetEnabled(enable);
}

bool TFrame_HlpDsk::UploadServesJiz() const {
    return ButtonJEZUpload->Caption() == host_.Ctx().Text("HlpDsk", "ButtonJIZUpload");
}

void TFrame_HlpDsk::ButtonDebugClick(TObject*) {
    if (DebugDialog == nullptr)
        DebugDialog = new TFormHlpdskDbg(this, host_.TransferArgs(), std::to_string(HdDevTyp),
                                         LabelISDN->Caption(), Label2Weg->Caption());
    else
        DebugDialog->SelectStored();
    DebugDialog->Show();
}
