// The helpdesk view's firmware button of an extension module: the module node shown in the
// tree decides which upload the main window's command front end starts.
#include "core/ProgramContext.h"
#include "ui/main/FrameHlpDsk.h"
#include "ui/main/Main.h"
#include "vcl/Button.h"

void TFrame_HlpDsk::ButtonJEZUploadClick(TObject*) {
    // The JEZ and the JIZ share an upload, the JEQ and the JEQ-EM another.
    const int function = TreeNodeKind == 39 || TreeNodeKind == 45   ? 27
                         : TreeNodeKind == 46 || TreeNodeKind == 47 ? 30
                         : TreeNodeKind == 43                       ? 31
                                                                    : 0;
    if (function != 0) main_.HlpDskCommand(5, static_cast<std::uint8_t>(function), 0);
}

void TFrame_HlpDsk::EnableModuleUpload(bool enable) {
    ButtonJEZUpload->SetEnabled(enable);
}

bool TFrame_HlpDsk::UploadServesJiz() const {
    return ButtonJEZUpload->Caption() == main_.Ctx().Text("HlpDsk", "ButtonJIZUpload");
}
