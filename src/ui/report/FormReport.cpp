#include "ui/report/FormReport.h"

#include "core/CfgDocument.h"
#include "core/Globalfkt.h"
#include "core/ProgramContext.h"
#include "report/Report.h"
#include "report/ReportLines.h"
#include "rtl/Cp1252.h"
#include "rtl/Dialogs.h"
#include "ui/report/ReportHost.h"
#include "vcl/Button.h"
#include "vcl/Printer.h"
#include "vcl/PrinterSetupDialog.h"
#include "vcl/RichEdit.h"
#include "vcl/StyledControls.h"
#include "vcl/Widgetset.h"

#include <algorithm>
#include <ctime>

namespace {

constexpr const char* kSection = "Report";
/// The designed client area; the Extra menu makes the window 900 x 700.
constexpr int kClientWidth = 778, kClientHeight = 478;
/// The buttons' designed width, and the gap between two; a longer caption widens its button.
constexpr int kButtonWidth = 130, kButtonHeight = 25, kButtonGap = 5;
/// The text's left edge and top, and what the window keeps right of it and below it; at
/// 900 x 700 the text is 850 x 600 and the buttons stand at 620.
constexpr int kTextLeft = 20, kTextTop = 10, kTextRightGap = 22, kTextBottomGap = 63, kButtonBottomGap = 53;
constexpr int kTextFirstIndent = 25; // pixels before each report line

/// "dd.mm.yyyy / hh:mm:ss" of the moment the report is made.
std::string NowText() {
    const std::time_t t = std::time(nullptr);
    std::tm now{};
    localtime_r(&t, &now);
    char text[32];
    std::strftime(text, sizeof text, "%d.%m.%Y / %H:%M:%S", &now);
    return text;
}

template <class T> T* Make(TComponent* owner, TWinControl* parent, const char* name) {
    auto* c = new T(owner);
    c->SetName(name);
    c->SetParent(parent);
    return c;
}

} // namespace

TFormReport::TFormReport(TComponent* owner, const TCfgDocument& doc, const TProgramContext& ctx,
                         const Global_Fkt& gf, TReportHost& host)
    : TForm(owner), doc_(doc), ctx_(ctx), host_(host) {
    SetName("FormReport");
    Position = TPosition::poMainFormCenter;
    // The window can be minimised but not maximised.
    BorderIcons.Maximize = false;
    SetClientSize(kClientWidth, kClientHeight);
    HelpContext = 1;

    AdvSmoothPanel1 = Make<TAdvSmoothPanel>(this, this, "AdvSmoothPanel1");
    AdvSmoothPanel1->SetVisible(false);
    struct TButtonRow {
        TButton* TFormReport::*Member;
        const char* Name;
        void (TFormReport::*Click)(TObject*);
    };
    // The tab order runs print, set-up, save, close.
    static constexpr TButtonRow kButtons[] = {
        {&TFormReport::ButtonPrnt, "ButtonPrnt", &TFormReport::ButtonPrntClick},
        {&TFormReport::ButtonPrntSetup, "ButtonPrntSetup", &TFormReport::ButtonPrntSetupClick},
        {&TFormReport::ButtonSave, "ButtonSave", &TFormReport::ButtonSaveClick},
        {&TFormReport::ButtonAbb, "ButtonAbb", &TFormReport::ButtonAbbClick},
    };
    const TTextService& texts = ctx.Texts();
    int tab = 0;
    for (const TButtonRow& row : kButtons) {
        TButton* button = Make<TButton>(this, AdvSmoothPanel1, row.Name);
        button->SetBounds(0, 0, kButtonWidth, kButtonHeight);
        button->SetCaption(texts.Text(kSection, row.Name));
        button->TabOrder = tab++;
        button->OnClick = [this, click = row.Click](TObject* s) { (this->*click)(s); };
        this->*row.Member = button;
    }
    RichEdit1 = Make<TRichEdit>(this, AdvSmoothPanel1, "RichEdit1");
    RichEdit1->TabOrder = tab;
    RichEdit1->SetPlainText(true);
    RichEdit1->SetReadOnly(true);
    RichEdit1->SetScrollBars(TScrollStyle::ssVertical);
    RichEdit1->SetParagraphFirstIndent(kTextFirstIndent);
    TFont font = RichEdit1->Font();
    // The fixed-pitch font keeps the report's columns; 8 points are the original's 11 pixels.
    font.Name = "DejaVu Sans Mono";
    font.Size = 8;
    RichEdit1->SetFont(font);
    PrinterSetupDialog = new TPrinterSetupDialog(this);
    PrinterSetupDialog->SetName("PrinterSetupDialog");

    SetCaption(texts.Text(kSection, "FormReportName") + rtl::FromRecordText(doc.CfgData.Kopf.CfgName));
    const report::TReportSource source{
        doc, texts, gf, NowText(), ctx.AlarmBox != 0, ctx.KZVVisible != 0, ctx.KZVGMA != 0, host.KyzTypCaption(),
        ctx.SoAktiv != 0};
    lines_ = report::BuildReport(source);
    std::vector<std::string> shown;
    shown.reserve(lines_.size());
    for (const std::string& line : lines_)
        shown.push_back(rtl::Cp1252ToUtf8(line));
    RichEdit1->Lines().Assign(shown);
    // The report opens at its top.
    RichEdit1->SetSelStart(0);

    OnResize = [this](TObject* s) { FormResize(s); };
    OnShow = [this](TObject* s) { FormShow(s); };
    ApplyStyle();
}

TFormReport::~TFormReport() = default;

void TFormReport::ApplyStyle() {
    SetStyleIndex(static_cast<int>(ctx_.StyleIndex));
    const int width = ClientWidth(), height = ClientHeight();
    AdvSmoothPanel1->SetVisible(true);
    AdvSmoothPanel1->SetBounds(0, 0, width, height);
    RichEdit1->SetBounds(kTextLeft, kTextTop, std::max(0, width - kTextLeft - kTextRightGap),
                         std::max(0, height - kTextTop - kTextBottomGap));
    // Left to right under the text, each as wide as its caption needs in the form's look.
    int left = kTextLeft;
    for (TButton* button : {ButtonPrntSetup, ButtonPrnt, ButtonSave, ButtonAbb}) {
        const int wide = std::max(kButtonWidth, ShownTextWidth(*button, button->Caption()));
        button->SetBounds(left, std::max(0, height - kButtonBottomGap), wide, kButtonHeight);
        left += wide + kButtonGap;
    }
}

void TFormReport::FormShow(TObject*) {
    // The user reads the report with the keys at once (Ctrl+End, Page Down...), without a
    // click into the text first. The window is not showing yet, so no CanFocus here: the
    // text takes the keys when the window comes.
    RichEdit1->SetFocus();
}

void TFormReport::FormResize(TObject*) {
    ApplyStyle();
}

void TFormReport::ButtonAbbClick(TObject*) {
    host_.SetHelpContext(1);
    Close();
}

void TFormReport::ButtonPrntSetupClick(TObject*) {
    PrinterSetupDialog->Execute();
}

void TFormReport::ButtonPrntClick(TObject*) {
    // Nothing printed, mostly because no printer is set up: the set-up offers the printers and a
    // PDF file to print into, and what is chosen there prints at once.
    if (RichEdit1->Print(Caption()) || (PrinterSetupDialog->Execute() && RichEdit1->Print(Caption()))) {
        TellPrintedFile();
        return;
    }
    const TTextService& texts = ctx_.Texts();
    rtl::MsgBox(texts.Text(kSection, "MsgPrintError") + "\n" + texts.Text(kSection, "MsgPrintSetup"), Caption());
}

void TFormReport::TellPrintedFile() {
    const std::string& file = WidgetsetPrinter().OutputFile;
    if (&Printer() != &WidgetsetPrinter() || file.empty()) return;
    rtl::MsgBox(Global_Fkt::ReplacePlaceholder(ctx_.Texts().Text(kSection, "MsgPrintedToFile"), "%1", file),
                Caption(), rtl::MB_OK | rtl::MB_ICONINFORMATION);
}

void TFormReport::ButtonSaveClick(TObject*) {
    rtl::FileDialogRequest request;
    request.kind = rtl::FileDialogRequest::Kind::Save;
    request.filter = ctx_.Text("FileDialog", "TextFiles") + "|*.txt";
    request.defaultExt = ".txt";
    request.initialDir = ctx_.DataPath;
    request.fileName = rtl::FromRecordText(doc_.CfgData.Kopf.CfgName);
    std::vector<std::string> files;
    if (!rtl::Dialogs().FileDialog(request, files) || files.empty()) return;
    if (!RichEdit1->SaveToFile(files.front())) {
        std::string text = ctx_.Texts().Text(kSection, "MsgSaveError");
        if (const std::size_t at = text.find("%1"); at != std::string::npos)
            text.replace(at, 2, files.front());
        rtl::MsgBox(text, Caption());
    }
}
