/*
 * Copies the widgetset printer's settings into a set-up request, shows the dialog, and copies the
 * answers back once it is accepted.
 */
#include "vcl/PrinterSetupDialog.h"

#include "rtl/Dialogs.h"
#include "vcl/Printer.h"

bool TPrinterSetupDialog::Execute() {
    TWidgetsetPrinter& printer = WidgetsetPrinter();
    rtl::PrintRequest request;
    request.setup = true;
    request.printerName = printer.PrinterName;
    request.outputFile = printer.OutputFile;
    request.copies = printer.Copies;
    request.landscape = printer.Landscape;
    if (!rtl::Dialogs().PrintDialog(request)) return false;
    printer.PrinterName = request.printerName;
    printer.OutputFile = request.outputFile;
    // A count of zero or less is stored as 1.
    printer.Copies = request.copies > 0 ? request.copies : 1;
    printer.Landscape = request.landscape;
    return true;
}
