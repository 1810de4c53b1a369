// The main window's side of the terminal window: it owns the one window and hands it what the
// device sends outside frames.
#include "ui/main/Main.h"
#include "ui/main/MainEngineHost.h"
#include "ui/transfer/FormTerm.h"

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

void TMainEngineHost::TermReceiveChar(std::uint8_t c, std::size_t index, std::size_t count) {
    form_.TermReceiveChar(c, index, count);
}
