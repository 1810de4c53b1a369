// The configuration report from the Extra and the Edit menu.
#include "ui/main/Main.h"
#include "ui/main/MainMenuCommands.h"

#include "ui/report/FormReport.h"
#include "ui/report/ReportHost.h"
#include "vcl/Label.h"

namespace {

class MainReportHost final : public TReportHost {
public:
    explicit MainReportHost(TMainForm& main) : main_(main) {}
    void SetHelpContext(int context) override { main_.HelpContext = context; }
    std::string KyzTypCaption() const override {
        const TLabel* label = main_.LabelKyzTyp;
        return label != nullptr && label->Visible() ? label->Caption() : std::string();
    }

private:
    TMainForm& main_;
};

/// Shows the report of the open configuration modally and deletes it when it closes.
void ShowReport(TMainForm& main, bool sized) {
    MainReportHost host(main);
    TFormReport report(&main, main.Doc(), main.Ctx(), *main.GlobalFkt, host);
    if (sized) report.SetBounds(report.Left(), report.Top(), 900, 700);
    report.ShowModal();
}

} // namespace

void TMainMenuCommands::MenuExtraReport(TMainForm& w, TObject*) {
    w.StoreFrames();
    if (!w.QuerySaveCfg(0)) return;
    ShowReport(w, true);
}

void TMainMenuCommands::MenuBearbeitenReport(TMainForm& w, TObject*) {
    // The report tells what the open page shows, typed and not yet left included; it asks
    // nothing.
    w.StoreFrames();
    ShowReport(w, false);
}
