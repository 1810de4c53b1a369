// The main window's side of the terminal window: it owns the one window and hands it what the
// device sends outside frames, and the connection's news it shows beside the helpdesk view.
#include "ui/helpdesk/FrameHlpDsk.h"
#include "ui/main/Main.h"
#include "ui/transfer/DeviceText.h"
#include "ui/transfer/FormTerm.h"
#include "vcl/RichEdit.h"

TFormTerm& TMainForm::Terminal() {
    if (FormTerm == nullptr) FormTerm = new TFormTerm(this, TransferArgs());
    return *FormTerm;
}

void TMainForm::TermReceiveChar(std::uint8_t c, std::size_t index, std::size_t count) {
    if (FormTerm != nullptr) FormTerm->ReceiveChar(c, index, count);
}

void TMainForm::ShowTermText() {
    if (FormTerm != nullptr) FormTerm->ShowText();
}

void TMainForm::ShowConnectionNews(const std::string& text) {
    // Each as a line of its own text.
    const std::string line = !text.empty() && text.back() == '\n' ? text : text + "\n";
    if (FormTerm != nullptr && FormTerm->Visible())
        devtext::AppendToLines(FormTerm->RichEditTerm->Lines(), line);
    if (HlpDskFrame != nullptr && HlpDskFrame->Visible())
        devtext::AppendToLines(HlpDskFrame->RichEditHlpDsk->Lines(), line);
}
