// The print module: a job printed through Qt's print support (to a printer or into a PDF file)
// and the print dialog. See PrintModule.h.
#include "vcl/qt/print/PrintModule.h"

#include "rtl/Dialogs.h"
#include "vcl/Widgetset.h"

#include <QAbstractPrintDialog>
#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFont>
#include <QFontMetricsF>
#include <QMarginsF>
#include <QPageLayout>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QString>
#include <QTextDocument>

#include <algorithm>

namespace {

QString Q(const std::string& s) {
    return QString::fromStdString(s);
}

/// Plain lines in a fixed-pitch font from the top of each page down, a line wider than the
/// page going on in the next printed line.
bool PrintLines(QPrinter& printer, const PrintJob& job) {
    QFont font(Q(job.fontName));
    font.setStyleHint(QFont::Monospace);
    font.setFixedPitch(true);
    font.setPointSize(job.fontSize > 0 ? job.fontSize : 8);
    QPainter painter;
    if (!painter.begin(&printer)) return false;
    painter.setFont(font);
    const QFontMetricsF metrics(painter.font(), &printer);
    const qreal advance = metrics.horizontalAdvance(QLatin1Char('M'));
    const qreal lineHeight = metrics.lineSpacing();
    const int columns = std::max(1, static_cast<int>(printer.width() / advance));
    const int perPage = std::max(1, static_cast<int>(printer.height() / lineHeight));
    int row = 0;
    auto next = [&] {
        if (++row < perPage) return true;
        row = 0;
        return printer.newPage();
    };
    for (const std::string& line : job.lines) {
        // Blanks at a line's end show nothing: they make no printed line of their own.
        QString text = Q(line);
        qsizetype end = text.size();
        while (end > 0 && text.at(end - 1) == QLatin1Char(' '))
            --end;
        text.truncate(end);
        qsizetype at = 0;
        do {
            const QString piece = text.mid(at, columns);
            if (!piece.isEmpty()) painter.drawText(QPointF(0, row * lineHeight + metrics.ascent()), piece);
            at += columns;
            if (!next()) return false;
        } while (at < text.size());
    }
    return painter.end();
}

// The printer as a job or a dialog's request names it: into a PDF file, to a printer by name,
// else to the default one.
template <class Settings>
void SetUp(QPrinter& printer, const Settings& s) {
    printer.setDocName(Q(s.title));
    if (!s.outputFile.empty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(Q(s.outputFile));
    } else if (!s.printerName.empty()) {
        printer.setPrinterName(Q(s.printerName));
    }
    printer.setCopyCount(s.copies > 0 ? s.copies : 1);
    printer.setPageOrientation(s.landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
}

} // namespace

extern "C" __attribute__((visibility("default"))) bool orvell_print(const PrintJob& job) {
    QPrinter printer(QPrinter::HighResolution);
    SetUp(printer, job);
    if (!printer.isValid()) return false;
    if (job.html.empty()) {
        printer.setPageMargins(QMarginsF(12, 12, 12, 12), QPageLayout::Millimeter);
        return PrintLines(printer, job);
    }
    QTextDocument document;
    document.setHtml(Q(job.html));
    document.print(&printer);
    return true;
}

extern "C" __attribute__((visibility("default"))) bool
orvell_print_dialog(rtl::PrintRequest& request, QWidget* parent, const std::function<int(QDialog&)>& run) {
    QPrinter printer;
    SetUp(printer, request);
    QPrintDialog dialog(&printer, parent);
    dialog.setWindowTitle(Q(request.title));
    if (request.setup) {
        // Only the printer and the page are chosen here; printing comes with its own button.
        dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
        dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
        dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
        if (auto* buttons = dialog.findChild<QDialogButtonBox*>())
            if (QPushButton* ok = buttons->button(QDialogButtonBox::Ok)) ok->setText(QCoreApplication::translate("QPlatformTheme", "OK"));
    }
    if (run(dialog) != QDialog::Accepted) return false;
    if (printer.outputFormat() == QPrinter::PdfFormat) {
        request.printerName.clear();
        request.outputFile = printer.outputFileName().toStdString();
    } else {
        request.printerName = printer.printerName().toStdString();
        request.outputFile.clear();
    }
    request.copies = printer.copyCount();
    request.landscape = printer.pageLayout().orientation() == QPageLayout::Landscape;
    return true;
}
