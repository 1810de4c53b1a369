/*
 * Builds the check dialog in code and fills its list from the findings of datacheck::CheckCfg. The
 * host supplies the configuration, the texts and the style, and takes over what lies outside the
 * dialog: storing pages, the transfer and the help. A run passes each finding to ShowFinding,
 * which writes the lines and raises ErrorFound or WarningFound; the buttons and the host then act
 * on these flags. The constructor already runs the check, so the host must be able to answer while
 * the dialog is being created.
 */
#include "ui/cfgimage/DataCheck.h"

#include "core/ProgramContext.h"
#include "core/TextService.h"
#include "ui/cfgimage/DataCheckHost.h"
#include "vcl/Button.h"
#include "vcl/Label.h"
#include "vcl/RichEdit.h"
#include "vcl/StyledControls.h"

#include <memory>

namespace {

constexpr const char* kSection = "CheckData";

// Holds the list in its update state for one scope. The destructor ends it on every way out,
// including the early return in CheckCfg, so BeginUpdate and EndUpdate stay paired; copying is
// barred because a copy would end the update twice.
class ListUpdate {
public:
    explicit ListUpdate(TStrings& lines) : lines_(lines) { lines_.BeginUpdate(); }
    ~ListUpdate() { lines_.EndUpdate(); }
    ListUpdate(const ListUpdate&) = delete;
    ListUpdate& operator=(const ListUpdate&) = delete;

private:
    TStrings& lines_;
};

} // namespace

TData_Check::TData_Check(TComponent* owner, TDataCheckHost& host) : TForm(owner), host_(host) {
    SetName("Data_Check");
    BorderStyle = TFormBorderStyle::bsDialog;
    FormStyle = TFormStyle::fsStayOnTop;
    Position = TPosition::poMainFormCenter;
    SetClientSize(443, 229); // the designed client area
    Hide();

    AdvFormStyler1 = new TAdvFormStyler(this);
    AdvFormStyler1->SetName("AdvFormStyler1");

    AdvSmoothPanel1 = new TAdvSmoothPanel(this);
    AdvSmoothPanel1->SetName("AdvSmoothPanel1");
    AdvSmoothPanel1->SetParent(this);
    AdvSmoothPanel1->SetBounds(0, 0, 449, 257);
    // Stays invisible while the controls are built; LayoutPanel shows it.
    AdvSmoothPanel1->SetVisible(false);

    LabelCheckData = new TLabel(this);
    LabelCheckData->SetName("LabelCheckData");
    LabelCheckData->SetParent(AdvSmoothPanel1);
    LabelCheckData->SetBounds(11, 8, 400, 13);
    LabelCheckData->Transparent = true;

    REditDataCh = new TRichEdit(this);
    REditDataCh->SetName("REditDataCh");
    REditDataCh->SetParent(AdvSmoothPanel1);
    REditDataCh->SetBounds(8, 24, 419, 169);
    TFont font = REditDataCh->Font();
    font.Name = "MS Sans Serif";
    font.Size = 8;
    REditDataCh->SetFont(font);
    REditDataCh->SetReadOnly(true);
    REditDataCh->SetScrollBars(TScrollStyle::ssVertical);
    REditDataCh->Lines().Add("");

    // The three buttons differ only in name, left edge, tab order and handler. With a width of 140
    // they adjoin: 8 + 140 = 148, 148 + 140 = 288.
    auto button = [this](const char* name, int left, int tabOrder, void (TData_Check::*handler)(TObject*)) {
        auto* b = new TButton(this);
        b->SetName(name);
        b->SetParent(AdvSmoothPanel1);
        b->SetBounds(left, 200, 140, 25);
        b->TabOrder = tabOrder;
        b->OnClick = Bind(this, handler);
        return b;
    };
    ButtonCheck = button("ButtonCheck", 8, 1, &TData_Check::ButtonCheckClick);
    ButtonAbb = button("ButtonAbb", 148, 2, &TData_Check::ButtonAbbClick);
    ButtonIgnore = button("ButtonIgnore", 288, 3, &TData_Check::ButtonIgnoreClick);

    OnHelp = [this](WORD, std::intptr_t, bool& callHelp) {
        FormHelp(this, callHelp);
        return true;
    };
    OnResize = Bind(this, &TData_Check::FormResize);

    LayoutPanel();

    // One reader for the dialog's own texts; a missing file leaves every text "**".
    Texts.Load(host_.CheckContext());
    {
        const TTextService& lang = host_.CheckContext().Texts();
        auto text = [&lang](const char* section, const char* key) { return lang.Text(section, key); };
        SetCaption(text(kSection, "FormName"));
        LabelCheckData->SetCaption(text(kSection, "CfgError"));
        ButtonAbb->SetCaption(text(kSection, "ButtonOK"));
        ButtonIgnore->SetCaption(text(kSection, "ButtonIgnore"));
        ButtonCheck->SetCaption(text(kSection, "ButtonCheck"));
    }
    DoCreate();
    // Comes last because the run needs the loaded Texts and the finished list. A caller that has
    // just created the dialog needs no further CheckCfg for the first result.
    CheckCfg();
}

TData_Check::~TData_Check() = default;

void TData_Check::CheckCfg() {
    {
        // The list shows the whole run at once: one change instead of one per line.
        const ListUpdate update(REditDataCh->Lines());
        REditDataCh->Lines().Clear();
        Global_Fkt* checked = host_.ConfigurationToCheck();
        // Without a configuration the list is left empty, while the flags and path words keep
        // their previous values.
        if (checked == nullptr) return;
        // An Ignore applies only to the findings the user saw, so a new run takes it back.
        Ignored = false;
        const datacheck::TCheckResult run = datacheck::CheckCfg(*checked, Texts);
        ErrorFound = false;
        WarningFound = false;
        for (const datacheck::TFinding& finding : run.Findings)
            ShowFinding(finding);
        WegWord1 = run.WegWord1;
        WegWord2 = run.WegWord2;
        WegWord3 = run.WegWord3;
        AnyWegActive = run.AnyWegActive;
        X31Selector = run.X31Selector;
    }
    // The lines went in with the caret after the last: the list opens at its first finding.
    REditDataCh->SetSelStart(0);
}

// Adds to the list as it stands, without clearing it, and can raise a flag on top of the last
// run's. The next CheckCfg with a configuration open drops both.
void TData_Check::ReportOneWayLists(const std::string& list1, const std::string& list2,
                                    const std::string& list3, int area, int channel) {
    Global_Fkt* checked = host_.ConfigurationToCheck();
    if (checked == nullptr) return;
    datacheck::TFinding finding;
    if (datacheck::OneWayListsFinding(*checked, Texts, list1, list2, list3, area, channel, &finding))
        ShowFinding(finding);
}

// Flags are only raised here, never lowered, so one error among several warnings leaves both set.
// Any severity other than Error counts as a warning.
void TData_Check::ShowFinding(const datacheck::TFinding& finding) {
    REditDataCh->Lines().Add(finding.Heading);
    REditDataCh->Lines().Add(finding.Message);
    (finding.Severity == datacheck::TSeverity::Error ? ErrorFound : WarningFound) = true;
}

void TData_Check::LayoutPanel() {
    AdvFormStyler1->SetStyle(static_cast<int>(host_.CheckContext().StyleIndex));
    AdvSmoothPanel1->SetVisible(true);
    // Only the position is fixed and the size is passed back unchanged, so repeated calls from
    // FormResize do not make the panel grow or shrink.
    AdvSmoothPanel1->SetBounds(0, -1, AdvSmoothPanel1->Width(), AdvSmoothPanel1->Height());
}

void TData_Check::ButtonAbbClick(TObject*) {
    Hide();
}

void TData_Check::ButtonIgnoreClick(TObject*) {
    // Set before the host is called, so that the flag already stands while the transfer goes on.
    Ignored = true;
    Hide();
    host_.TransferDespiteFindings();
}

void TData_Check::ButtonCheckClick(TObject*) {
    // The check reads the host's document, not the page's controls; without storing first it would
    // judge the old values.
    host_.StorePagesForCheck();
    CheckCfg();
    // Warnings alone also keep the dialog open; ButtonAbb or ButtonIgnore hides it then.
    if (!ErrorFound && !WarningFound) Hide();
}

void TData_Check::FormHelp(TObject*, bool& CallHelp) {
    host_.ShowCheckHelp();
    CallHelp = false;
}

void TData_Check::FormResize(TObject*) {
    LayoutPanel();
}
