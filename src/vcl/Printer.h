#pragma once
// Where printed documents go. Controls print through this interface, so that a test can see
// what was printed without a widgetset and without paper.
#include "vcl/Widgetset.h"

#include <string>

class TPrinterTarget {
public:
    virtual ~TPrinterTarget() = default;
    /// False when nothing was printed.
    virtual bool Print(const PrintJob& job) = 0;
};

/// The default target: the attached widgetset prints (false when none is attached), on the
/// printer or into the PDF file chosen here unless the job names its own.
class TWidgetsetPrinter : public TPrinterTarget {
public:
    std::string PrinterName; // "" is the system's default printer
    std::string OutputFile;  // a PDF file in place of the printer when not empty
    int Copies = 1;
    bool Landscape = false;
    bool Print(const PrintJob& job) override;
};

/// The target every control prints through: the widgetset printer unless replaced.
TPrinterTarget& Printer();
/// Replaces the target (tests record the jobs); nullptr puts the widgetset printer back.
void SetPrinter(TPrinterTarget* target);
/// The default target, to choose its printer or PDF file.
TWidgetsetPrinter& WidgetsetPrinter();
