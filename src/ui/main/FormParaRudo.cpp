// The dial program's settings dialog.
#include "ui/main/FormParaRudo.h"
#include "ui/main/Main.h"
#include "ui/main/MainMenuTable.h"

#include "core/Globalfkt.h"
#include "core/TextService.h"
#include "rtl/Dialogs.h"
#include "rtl/IniFile.h"
#include "vcl/Button.h"
#include "vcl/CheckBox.h"
#include "vcl/Edit.h"
#include "vcl/Label.h"
#include "vcl/StyledControls.h"

namespace {

// Builds a fixed-size settings dialog entirely in code, fills it from the program's settings file
// and writes four values back on OK. The constructor creates the controls first, then takes style,
// texts and file name from the main window, and reads the settings last. The file name is the
// shared state: without a main window it stays empty, reading is then skipped and OK ends in the
// error message.
constexpr const char* kSection = "FormParaRudo";
constexpr int kWidth = 344;
constexpr int kHeight = 190;

template <class T>
T* Make(TComponent* owner, TWinControl* parent, const char* name, int left, int top, int width, int height) {
    auto* c = new T(owner);
    c->SetName(name);
    c->SetParent(parent);
    c->SetBounds(left, top, width, height);
    return c;
}

} // namespace

TFormParaRudo::TFormParaRudo(TComponent* owner) : TForm(owner) {
    SetName("FormParaRudo");
    BorderStyle = TFormBorderStyle::bsDialog;
    Position = TPosition::poMainFormCenter;
    SetClientSize(kWidth, kHeight);
    OnHelp = [this](WORD c, std::intptr_t d, bool& call) { return FormHelp(c, d, call); };

    // The panel starts one pixel above the client area and is one pixel taller, so its lower edge
    // still meets the bottom: -1 + 191 = 190.
    AdvSmoothPanel1 = Make<TAdvSmoothPanel>(this, this, "AdvSmoothPanel1", 0, -1, kWidth, kHeight + 1);
    LabelHost = Make<TLabel>(this, AdvSmoothPanel1, "LabelHost", 12, 16, 130, 13);
    EditRudoHost = Make<TEdit>(this, AdvSmoothPanel1, "EditRudoHost", 150, 12, 180, 21);
    LabelAmt = Make<TLabel>(this, AdvSmoothPanel1, "LabelAmt", 12, 44, 130, 13);
    EditAmt = Make<TEdit>(this, AdvSmoothPanel1, "EditAmt", 150, 40, 80, 21);
    EditAmt->MaxLength = 6;
    EditAmt->OnKeyPress = [this](TObject* s, char& k) { EditAmtKeyPress(s, k); };
    LabelMsn = Make<TLabel>(this, AdvSmoothPanel1, "LabelMsn", 12, 72, 130, 13);
    EditMsn = Make<TEdit>(this, AdvSmoothPanel1, "EditMsn", 150, 68, 180, 21);
    EditMsn->MaxLength = 20;
    EditMsn->OnKeyPress = [this](TObject* s, char& k) { EditMsnKeyPress(s, k); };
    LabelModem = Make<TLabel>(this, AdvSmoothPanel1, "LabelModem", 12, 100, 130, 13);
    LModemTyp = Make<TLabel>(this, AdvSmoothPanel1, "LModemTyp", 150, 100, 180, 13);
    ChBoxAuto = Make<TCheckBox>(this, AdvSmoothPanel1, "ChBoxAuto", 12, 124, 318, 17);
    ButtonOK = Make<TButton>(this, AdvSmoothPanel1, "ButtonOK", 72, 154, 96, 25);
    ButtonOK->Default = true;
    ButtonOK->OnClick = [this](TObject* s) { ButtonOKClick(s); };
    ButtonAbb = Make<TButton>(this, AdvSmoothPanel1, "ButtonAbb", 176, 154, 96, 25);
    ButtonAbb->OnClick = [this](TObject* s) { ButtonAbbClick(s); };
    AdvFormStyler1 = new TAdvFormStyler(this);
    AdvFormStyler1->SetName("AdvFormStyler1");
    // Hooked up only after the panel and the styler exist, because FormResize leads to ApplyStyle,
    // which uses both pointers unchecked.
    OnResize = [this](TObject* s) { FormResize(s); };

    ApplyStyle();
    if (MainForm != nullptr) {
        const TTextService& lang = MainForm->Ctx().Texts();
        auto text = [&lang](const char* key) { return lang.Text(kSection, key); };
        SetCaption(text("FormParaRudoName"));
        LabelHost->SetCaption(text("FormParaRudoHost"));
        LabelAmt->SetCaption(text("FormParaLabelAmt"));
        LabelMsn->SetCaption(text("FormParaLabelMsn"));
        LabelModem->SetCaption(text("FormParaLabelModem"));
        ButtonOK->SetCaption(text("FormParaRudoOK"));
        ButtonAbb->SetCaption(text("FormParaRudoAbb"));
        ChBoxAuto->SetCaption(lang.Text(kSection, "ChBoxAuto", ""));
        MsgWriteError = text("MsgWriteError");
        NoModemText = lang.Text(kSection, "FormParaModemKeins", "");
        // Has to be set before ReadSettings, which returns at once when the name is empty.
        settingsFile_ = MainForm->SettingsFileName();
    }
    ReadSettings();
}

TFormParaRudo::~TFormParaRudo() = default;

void TFormParaRudo::ApplyStyle() {
    if (MainForm != nullptr) AdvFormStyler1->SetStyle(static_cast<int>(MainForm->Ctx().StyleIndex));
    AdvSmoothPanel1->SetVisible(true);
    AdvSmoothPanel1->SetLeft(0);
    AdvSmoothPanel1->SetTop(-1);
}

void TFormParaRudo::ReadSettings() {
    if (settingsFile_.empty()) return;
    const rtl::TIniFile ini(settingsFile_);
    EditRudoHost->SetText(ini.ReadString("Rudo", "RudoHost", ""));
    EditAmt->SetText(ini.ReadString("Rudo", "Amt", ""));
    EditMsn->SetText(ini.ReadString("Rudo", "MSN", ""));
    // A value that is no number counts as ticked, as the missing key does.
    ChBoxAuto->SetChecked(ini.ReadInteger("Rudo", "AutoStart", 1) != 0);
    // An empty name comes from a missing path as well as from a file name without a dot; both show
    // NoModemText.
    const std::string modem = ModemName(ini.ReadString("Modem", "ModemPath", ""));
    LModemTyp->SetCaption(modem.empty() ? NoModemText : modem);
}

// The folder part goes first, so dots in folder names do not count: "C:\a.b\fast.v2.ini" becomes
// "fast.v2.ini" and then "fast". A name that starts with its dot gives an empty result too.
std::string TFormParaRudo::ModemName(const std::string& modemPath) {
    const std::size_t slash = modemPath.find_last_of("\\/");
    const std::string file = slash == std::string::npos ? modemPath : modemPath.substr(slash + 1);
    const std::size_t dot = file.find('.');
    return dot == std::string::npos ? std::string() : file.substr(0, dot);
}

void TFormParaRudo::ButtonOKClick(TObject*) {
    // All four keys in one replacement of the file: a failed write leaves the old settings
    // whole, and the dialog stays open with what was entered.
    rtl::TIniFile ini(settingsFile_);
    // The empty-name test comes first, so WriteStrings never runs without a file and that case
    // takes the same error path as a failed write. AutoStart is stored as 1 or 0, which
    // ReadSettings reads back as not zero or zero.
    const bool written =
        !settingsFile_.empty() && ini.WriteStrings("Rudo", {{"RudoHost", EditRudoHost->Text()},
                                                            {"Amt", EditAmt->Text()},
                                                            {"MSN", EditMsn->Text()},
                                                            {"AutoStart", ChBoxAuto->Checked() ? "1" : "0"}});
    if (!written) {
        rtl::MsgBox(MsgWriteError + "\n" + settingsFile_, Caption(), rtl::MB_OK | rtl::MB_ICONERROR);
        return;
    }
    Close();
}

// The entries are dropped, since OK is the only path that writes them.
void TFormParaRudo::ButtonAbbClick(TObject*) {
    Close();
}

void TFormParaRudo::EditAmtKeyPress(TObject*, char& Key) {
    Global_Fkt::KeyPressDialDigitsComma(Key);
}

void TFormParaRudo::EditMsnKeyPress(TObject*, char& Key) {
    Global_Fkt::KeyPressDigits(Key);
}

// CallHelp is cleared and true returned even without a main window, so the VCL's own help call
// does not follow the menu command.
bool TFormParaRudo::FormHelp(WORD, std::intptr_t, bool& CallHelp) {
    if (MainForm != nullptr) MainForm->RunMenuCommand(TMenuId::MenuHilfeHelp, nullptr);
    CallHelp = false;
    return true;
}

// Puts the panel back to left 0 and top -1 after a size change.
void TFormParaRudo::FormResize(TObject*) {
    ApplyStyle();
}
