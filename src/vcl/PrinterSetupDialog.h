#pragma once
// The printer set-up: the user picks the printer (or a PDF file to print into), the copies and
// the orientation for what the controls print next.
#include "rtl/Classes.h"

class TPrinterSetupDialog : public TComponent {
public:
    explicit TPrinterSetupDialog(TComponent* owner) : TComponent(owner) {}
    const char* ClassName() const override { return "TPrinterSetupDialog"; }

    /// Shows the platform's dialog over the settings of the widgetset printer (Printer.h) and
    /// keeps what the user chose there; false when the user cancelled, which changes nothing.
    /// Nothing is printed.
    bool Execute();
};
