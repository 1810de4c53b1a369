/*
 * Sends print jobs to the replacement target when one is set, otherwise to a single widgetset
 * printer built on first use. That printer works on a copy of the job, so the caller's job is left
 * unchanged.
 */
#include "vcl/Printer.h"

namespace {
TPrinterTarget* replaced = nullptr;
}

bool TWidgetsetPrinter::Print(const PrintJob& job) {
    Widgetset* widgetset = CurrentWidgetset();
    if (!widgetset) return false;
    PrintJob filled = job;
    // A job with its own target goes through as it is.
    if (!filled.ownTarget) {
        if (filled.printerName.empty()) filled.printerName = PrinterName;
        if (filled.outputFile.empty()) filled.outputFile = OutputFile;
        filled.copies = Copies;
        filled.landscape = Landscape;
    }
    return widgetset->Print(filled);
}

TWidgetsetPrinter& WidgetsetPrinter() {
    static TWidgetsetPrinter printer;
    return printer;
}

TPrinterTarget& Printer() {
    return replaced ? *replaced : WidgetsetPrinter();
}

void SetPrinter(TPrinterTarget* target) {
    replaced = target;
}
