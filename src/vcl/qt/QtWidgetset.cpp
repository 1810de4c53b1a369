#include "vcl/qt/QtWidgetset.h"
#include "vcl/qt/QtPeer.h"

#include <QPageLayout>
#include <QPrinter>
#include <QTextDocument>

namespace vclqt {

namespace {
// Most derived kinds first; the plain container takes every other window control.
const PeerMaker kMakers[] = {
    MakeFormPeer,           MakeLabelPeer,       MakeBitBtnPeer,      MakeButtonPeer,      MakeRichEditPeer,
    MakeMemoPeer,           MakeMaskEditPeer,    MakeSpinEditPeer,    MakeEditPeer,        MakeUpDownPeer,
    MakeDateTimePickerPeer, MakeProgressBarPeer, MakeCheckBoxPeer,    MakeRadioButtonPeer, MakePanelPeer,
    MakeGroupBoxPeer,       MakeTabSheetPeer,    MakePageControlPeer, MakeScrollBoxPeer,   MakeStatusBarPeer,
    MakeImagePeer,          MakeSpeedButtonPeer, MakeComboBoxPeer,    MakeListBoxPeer,     MakeTreeViewPeer,
    MakeStringGridPeer,     MakeDBGridPeer,      MakeContainerPeer,
};
} // namespace

std::unique_ptr<TControlPeer> QtWidgetset::CreatePeer(TControl& control) {
    // A control whose parent has no widget yet gets none either; it comes with the parent's.
    if (control.Parent()) {
        const QtPeer* parent = QtPeer::Of(*control.Parent());
        if (!parent) return nullptr;
        // Its parent makes it when it first shows.
        if (parent->DefersChildren()) return nullptr;
    }
    for (PeerMaker make : kMakers)
        if (auto peer = make(control)) return peer;
    return nullptr;
}

bool QtWidgetset::Print(const PrintJob& job) {
    QTextDocument document;
    document.setHtml(QString::fromStdString(job.html));
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(QString::fromStdString(job.title));
    if (!job.outputFile.empty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(job.outputFile));
    } else if (!job.printerName.empty()) {
        printer.setPrinterName(QString::fromStdString(job.printerName));
    }
    if (!printer.isValid()) return false;
    document.print(&printer);
    return true;
}

} // namespace vclqt
