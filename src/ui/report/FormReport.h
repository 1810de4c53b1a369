#pragma once
// The configuration report window: the report of the open configuration in fixed-pitch text,
// which the user reads, prints, sets the printer up for and saves as a text file. The core
// builds the text when the window is made; the window changes nothing in the record.
#include "vcl/Form.h"

#include <string>
#include <vector>

class Global_Fkt;
class TAdvSmoothPanel;
class TButton;
class TCfgDocument;
class TPrinterSetupDialog;
class TProgramContext;
class TReportHost;
class TRichEdit;

class TFormReport : public TForm {
public:
    /// Builds the report of the document as it is now.
    TFormReport(TComponent* owner, const TCfgDocument& doc, const TProgramContext& ctx, const Global_Fkt& gf,
                TReportHost& host);
    ~TFormReport() override;
    const char* ClassName() const override { return "TFormReport"; }

    /// The report's lines as built, in code page 1252.
    const std::vector<std::string>& ReportLines() const { return lines_; }

    // ---- Handlers ------------------------------------------------------------------------
    /// Sets the main window's help topic back and closes the window.
    void ButtonAbbClick(TObject* Sender);
    void ButtonPrntSetupClick(TObject* Sender);
    /// Prints the report on the printer set up, with the window's caption as the job's title.
    void ButtonPrntClick(TObject* Sender);
    /// Saves the report as text under the customer's name (code page 1252, CRLF).
    void ButtonSaveClick(TObject* Sender);
    /// Gives the text the keys as the window opens.
    void FormShow(TObject* Sender);
    void FormResize(TObject* Sender);
    /// The main window's style, and the panel and the controls over the whole window.
    void ApplyStyle();

    TAdvSmoothPanel* AdvSmoothPanel1 = nullptr;
    TButton* ButtonPrntSetup = nullptr;
    TButton* ButtonPrnt = nullptr;
    TButton* ButtonSave = nullptr;
    TButton* ButtonAbb = nullptr;
    TRichEdit* RichEdit1 = nullptr;
    TPrinterSetupDialog* PrinterSetupDialog = nullptr;

private:
    /// After a print into a file: where the file went (paper needs no word).
    void TellPrintedFile();

    const TCfgDocument& doc_;
    const TProgramContext& ctx_;
    TReportHost& host_;
    std::vector<std::string> lines_;
};
