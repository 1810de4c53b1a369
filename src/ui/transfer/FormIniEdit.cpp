// The one-key settings editor.
#include "ui/transfer/FormIniEdit.h"

#include "core/ProgramContext.h"
#include "core/TextService.h"
#include "rtl/Dialogs.h"
#include "rtl/Files.h"
#include "rtl/IniFile.h"
#include "ui/crypto/FormsCommon.h"
#include "ui/transfer/DialogParts.h"
#include "vcl/Button.h"
#include "vcl/Edit.h"
#include "vcl/Label.h"
#include "vcl/Panel.h"
#include "vcl/StyledControls.h"
#include "vcl/UpDown.h"

namespace {

// Builds a small dialog around one value of the settings file, addressed by the section and key
// given to the constructor. The constructor lays out the controls, reduces them to an edit field
// with two buttons and fills the field from the file. OK writes the field's text back under the
// same section and key; cancel closes without writing. The path is worked out anew through
// SettingsFile() for the read and for the write. Texts and layout come from the context, which is
// held by reference and must therefore outlive the form.
constexpr const char* kIniEditSection = "IniEdit";
constexpr const char* kComSection = "COM Bezeichner";
constexpr int kIniValueLimit = 20;

} // namespace

using transferdlg::Place;

// An empty name is returned as it is, not converted to a path, so that callers can test the result
// with empty() to learn that there is no settings file.
std::string TFormIni_Edit::SettingsFile() const {
    const std::string file = ctx_.SettingsFileName();
    return file.empty() ? file : rtl::ToFsPath(file);
}

TFormIni_Edit::TFormIni_Edit(TComponent* owner, const TProgramContext& ctx, const std::string& section,
                             const std::string& key)
    : TForm(owner), Section(section), Key(key), ctx_(ctx) {
    SetName("FormIni_Edit");
    BorderStyle = TFormBorderStyle::bsDialog;
    Position = TPosition::poMainFormCenter;
    SetClientSize(471, 246);
    OnHelp = [this](WORD c, std::intptr_t d, bool& call) { return FormHelp(c, d, call); };
    OnResize = Bind(this, &TFormIni_Edit::FormResize);

    AdvSmoothPanel1 = Place<TAdvSmoothPanel>(this, this, "AdvSmoothPanel1", 0, 0, 471, 246);
    PanelInfo = Place<TPanel>(this, AdvSmoothPanel1, "PanelInfo", 8, 8, 455, 110);
    LabelEditIniInfo = Place<TLabel>(this, PanelInfo, "LabelEditIniInfo", 8, 8, 439, 52);
    LabelEditIniInfo->WordWrap = true;
    LabelSekBeschreibung = Place<TLabel>(this, PanelInfo, "LabelSekBeschreibung", 8, 68, 120, 13);
    LabelIniSektion = Place<TLabel>(this, PanelInfo, "LabelIniSektion", 136, 68, 311, 13);
    PanelSchluessel = Place<TPanel>(this, AdvSmoothPanel1, "PanelSchluessel", 8, 126, 455, 110);
    LabelSchlBeschreibung = Place<TLabel>(this, PanelSchluessel, "LabelSchlBeschreibung", 8, 8, 300, 13);
    LabelSchlBeschreibung->SetCaption("Name");
    LabelIniSchluessel = Place<TLabel>(this, PanelSchluessel, "LabelIniSchluessel", 8, 34, 150, 13);
    LabelZeichengleich = Place<TLabel>(this, PanelSchluessel, "LabelZeichengleich", 162, 34, 10, 13);
    LabelZeichengleich->SetCaption("=");
    EditIniSchluessel = Place<TEdit>(this, PanelSchluessel, "EditIniSchluessel", 176, 30, 200, 21);
    UpDown1 = Place<TUpDown>(this, PanelSchluessel, "UpDown1", 376, 30, 16, 21);
    UpDown1->SetVisible(false);
    ButtonOK = Place<TButton>(this, PanelSchluessel, "ButtonOK", 8, 64, 85, 25);
    ButtonOK->Default = true;
    ButtonOK->OnClick = Bind(this, &TFormIni_Edit::ButtonOKClick);
    ButtonAbb = Place<TButton>(this, PanelSchluessel, "ButtonAbb", 104, 64, 85, 25);
    ButtonAbb->Cancel = true;
    ButtonAbb->OnClick = Bind(this, &TFormIni_Edit::ButtonAbbClick);

    TFont bold = LabelSchlBeschreibung->Font();
    bold.Bold = true;
    LabelSchlBeschreibung->SetFont(bold);
    LabelSekBeschreibung->SetFont(bold);

    // The form for one key: no info panel, the edit where the key's name would stand.
    PanelInfo->SetVisible(false);
    LabelIniSchluessel->SetVisible(false);
    LabelZeichengleich->SetVisible(false);
    PanelSchluessel->SetTop(8);
    EditIniSchluessel->SetLeft(LabelIniSchluessel->Left());
    // The key panel now spans 8 to 118, so a client height of 122 leaves 4 pixels under it; the
    // surrounding panel is then cut from 246 to the same height.
    SetClientSize(471, 150 - 28);
    AdvSmoothPanel1->SetHeight(ClientHeight());

    const TTextService& texts = ctx_.Texts();
    // Serial-port names get a heading of their own; a key of another section keeps the "Name" set
    // above.
    if (Section == kComSection)
        LabelSchlBeschreibung->SetCaption(texts.Text(kIniEditSection, "LabelSchlTxtCom"));
    LabelIniSektion->SetCaption("[" + Section + "]");
    LabelIniSchluessel->SetCaption(Key);
    SetCaption(texts.Text(kIniEditSection, "FormIniEditName"));
    LabelSekBeschreibung->SetCaption(texts.Text(kIniEditSection, "LabelSekBeschreibung"));
    LabelEditIniInfo->SetCaption(texts.Text(kIniEditSection, "LabelEditIniInfo"));
    ButtonOK->SetCaption(texts.Text(kIniEditSection, "ButtonOK"));
    ButtonAbb->SetCaption(texts.Text(kIniEditSection, "ButtonAbb"));

    // A longer stored value is shown whole; the limit is for typing.
    const std::string file = SettingsFile();
    // A missing key reads as empty text, and without a settings file the field stays as created.
    if (!file.empty()) EditIniSchluessel->SetText(rtl::TIniFile(file).ReadString(Section, Key, ""));
    EditIniSchluessel->MaxLength = kIniValueLimit;
    cryptoforms::ApplyDialogLayout(*this, AdvSmoothPanel1, ctx_);
}

TFormIni_Edit::~TFormIni_Edit() = default;

void TFormIni_Edit::ButtonOKClick(TObject*) {
    const std::string file = SettingsFile();
    // The write is tried only when there is a file name; without one the dialog closes with mrOk
    // and nothing is stored.
    if (!file.empty() && !rtl::TIniFile(file).WriteString(Section, Key, EditIniSchluessel->Text())) {
        rtl::MsgBox(ctx_.Text(kIniEditSection, "MsgNotWritten") + "\n" + file, "",
                    rtl::MB_OK | rtl::MB_ICONERROR);
        // No modal result is set and the typed text is kept, so the user can press OK again.
        return;
    }
    SetModalResult(mrOk);
    Close();
}

void TFormIni_Edit::ButtonAbbClick(TObject*) {
    SetModalResult(mrCancel);
    Close();
}

bool TFormIni_Edit::FormHelp(WORD, std::intptr_t, bool& CallHelp) {
    if (OnHelpRequest) OnHelpRequest();
    // Tells the caller that help has been dealt with, whether or not an opener has set
    // OnHelpRequest, so the default help is not started as well.
    CallHelp = false;
    return true;
}

void TFormIni_Edit::FormResize(TObject*) {
    cryptoforms::ApplyDialogLayout(*this, AdvSmoothPanel1, ctx_);
}
