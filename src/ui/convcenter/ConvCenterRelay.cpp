/*
 * Hands link messages to the form with the relay they arrived on, and answers dialogs without
 * waiting while a read-mode guard lives.
 */
#include "ui/convcenter/ConvCenterRelay.h"

#include "ui/convcenter/FormConversionCenter.h"

void TEngineRelay::Dispatch(TMessage& message) {
    form_.RelayMessage(*this, message);
}

TUnattendedBoxes::TUnattendedBoxes(TFormConversion_Center& form) : form_(form) {
    if (!form_.ReadMode()) return;
    // With nested guards this is the outer one, so they must end in reverse order.
    previous_ = &rtl::Dialogs();
    rtl::SetDialogService(this);
    active_ = true;
}

TUnattendedBoxes::~TUnattendedBoxes() {
    // Tests active_ instead of ReadMode(), which may have changed since construction.
    if (active_) rtl::SetDialogService(previous_);
}

int TUnattendedBoxes::MessageBox(const std::string& text, const std::string&, unsigned flags) {
    form_.UnattendedBox(text);
    switch (flags & rtl::MB_BUTTONS_MASK) {
    case rtl::MB_OK:
        return rtl::IDOK;
    case rtl::MB_YESNO:
        return rtl::IDNO;
    case rtl::MB_ABORTRETRYIGNORE:
        return rtl::IDABORT;
    default:
        // Other button sets, such as OK/Cancel, count as cancelled.
        return rtl::IDCANCEL;
    }
}

bool TUnattendedBoxes::FileDialog(rtl::FileDialogRequest&, std::vector<std::string>&) {
    return false;
}

bool TUnattendedBoxes::SelectFolder(const std::string&, std::string&) {
    return false;
}

bool TUnattendedBoxes::PrintDialog(rtl::PrintRequest&) {
    return false;
}
