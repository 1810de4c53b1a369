#pragma once
// Between the widgetset and the print module. The module holds what prints (Qt's print
// support: the printer, the PDF writer and the print dialog) and is loaded when something is
// first printed or a printer chosen, so that a start that prints nothing neither loads nor
// relocates the print support library. Both sides are built together, so the interface is a
// C++ one; only the entry points have C names, for dlsym.
#include <functional>

class QDialog;
class QWidget;
struct PrintJob;
namespace rtl {
struct PrintRequest;
}

namespace vclqt::print {

/// `bool orvell_print(const PrintJob&)`: prints the job; false when the printer is not valid or
/// printing failed.
using PrintFn = bool (*)(const PrintJob& job);
/// `bool orvell_print_dialog(rtl::PrintRequest&, QWidget* parent, run)`: the print dialog over
/// `parent`, run through `run` (which returns the dialog's result); true with the request
/// updated when the user confirmed.
using PrintDialogFn = bool (*)(rtl::PrintRequest& request, QWidget* parent,
                               const std::function<int(QDialog&)>& run);
inline constexpr const char* kPrintSymbol = "orvell_print";
inline constexpr const char* kPrintDialogSymbol = "orvell_print_dialog";
/// The module's file name; the program finds it in its own folder.
inline constexpr const char* kModuleFileName = "liborvell_qtprint.so";

/// The module's entry points, loaded once; both null when it could not be loaded (the reason
/// went to standard error).
struct Module {
    PrintFn print = nullptr;
    PrintDialogFn printDialog = nullptr;
};
const Module& LoadModule();

} // namespace vclqt::print
