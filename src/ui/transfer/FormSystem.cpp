// The program settings dialog.
#include "ui/transfer/FormSystem.h"

#include "core/CfgDocument.h"
#include "core/Globalfkt.h"
#include "core/ProgramContext.h"
#include "core/TextService.h"
#include "rtl/Dialogs.h"
#include "rtl/Files.h"
#include "rtl/IniFile.h"
#include "ui/crypto/FormsCommon.h"
#include "vcl/Button.h"
#include "vcl/CheckBox.h"
#include "vcl/Edit.h"
#include "vcl/GroupBox.h"
#include "vcl/Label.h"
#include "vcl/StyledControls.h"

#include <charconv>

namespace {

// Edits switches of the [System] section by way of two stores in memory: the document's customer
// record holds the call-number switch and the port, the program context holds the other two. The
// constructor builds the controls, reads the file into these stores and calls LoadStore(0) to show
// them. OK runs the other way: LoadStore(1) moves the controls into the stores, and the file is
// written from there. Document, context and host are reached through args_ and must outlive the
// dialog.
constexpr const char* kSysSection = "FormSystem";
constexpr const char* kSysSettings = "System";
constexpr int kSysHelpContext = 13;

/// A port as the field holds it; empty text, no number or no port number is 0.
std::uint32_t SysPortOf(const std::string& text) {
    std::uint32_t value = 0;
    const char* end = text.data() + text.size();
    // For an unsigned value from_chars takes digits alone, without leading blanks or signs, and
    // stops at the first other character; at != end then rejects the rest. "8080" gives 8080,
    // while "80a", "-1", "" and "70000" give 0.
    const auto [at, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || at != end || value > 65535) return 0;
    return value;
}

} // namespace

TFormSystem::TFormSystem(TComponent* owner, const TTransferArgs& args) : TForm(owner), args_(args) {
    SetName("FormSystem");
    BorderStyle = TFormBorderStyle::bsDialog;
    Position = TPosition::poMainFormCenter;
    SetClientSize(385, 242);
    HelpContext = kSysHelpContext;
    OnHelp = [this](WORD c, std::intptr_t d, bool& call) { return FormHelp(c, d, call); };

    AdvSmoothPanel1 = new TAdvSmoothPanel(this);
    AdvSmoothPanel1->SetName("AdvSmoothPanel1");
    AdvSmoothPanel1->SetParent(this);
    AdvSmoothPanel1->SetBounds(0, 0, 385, 242);

    auto group = [this](const char* name, int top, int height) {
        auto* g = new TGroupBox(this);
        g->SetName(name);
        g->SetParent(AdvSmoothPanel1);
        g->SetBounds(8, top, 369, height);
        return g;
    };
    auto check = [this](const char* name, TGroupBox* parent) {
        auto* c = new TCheckBox(this);
        c->SetName(name);
        c->SetParent(parent);
        c->SetBounds(12, 20, 345, 17);
        return c;
    };
    // The hidden groups take no room: the offered ones stand one under the other.
    GrBoxGlob = group("GrBoxGlob", 8, 48);
    ChBoxKzv = check("ChBoxKzv", GrBoxGlob);
    GrBoxDatTrans = group("GrBoxDatTrans", 62, 48);
    ChBoxCfgRufNr = check("ChBoxCfgRufNr", GrBoxDatTrans);
    GrBoxTcp = group("GrBoxTcp", 116, 48);
    GrBoxTcp->SetVisible(false);
    LabelPortTCP = new TLabel(this);
    LabelPortTCP->SetName("LabelPortTCP");
    LabelPortTCP->SetParent(GrBoxTcp);
    LabelPortTCP->SetBounds(12, 22, 200, 13);
    EditPortTCP = new TEdit(this);
    EditPortTCP->SetName("EditPortTCP");
    EditPortTCP->SetParent(GrBoxTcp);
    EditPortTCP->SetBounds(220, 18, 60, 21);
    // Five characters hold the highest port, 65535, but also 99999, which SysPortOf turns into 0
    // when the field is taken back.
    EditPortTCP->MaxLength = 5;
    EditPortTCP->OnKeyPress = Bind(this, &TFormSystem::EditPortTCPKeyPress);
    GrBoxHlpDsk = group("GrBoxHlpDsk", 116, 48);
    GrBoxHlpDsk->SetVisible(false);
    ChBoxHlpDsk = check("ChBoxHlpDsk", GrBoxHlpDsk);

    ButtonSystemOK = new TButton(this);
    ButtonSystemOK->SetName("ButtonSystemOK");
    ButtonSystemOK->SetParent(AdvSmoothPanel1);
    ButtonSystemOK->SetBounds(100, 200, 85, 25);
    ButtonSystemOK->Default = true;
    ButtonSystemOK->OnClick = Bind(this, &TFormSystem::ButtonSystemOKClick);
    ButtonSystemAbb = new TButton(this);
    ButtonSystemAbb->SetName("ButtonSystemAbb");
    ButtonSystemAbb->SetParent(AdvSmoothPanel1);
    ButtonSystemAbb->SetBounds(200, 200, 85, 25);
    ButtonSystemAbb->Cancel = true;
    ButtonSystemAbb->OnClick = Bind(this, &TFormSystem::ButtonSystemAbbClick);
    OnResize = Bind(this, &TFormSystem::FormResize);

    const TTextService& texts = args_.Ctx->Texts();
    SetCaption(texts.Text(kSysSection, "FormSystemName"));
    for (TButton* b : {ButtonSystemOK, ButtonSystemAbb})
        b->SetCaption(texts.Text(kSysSection, b->Name()));
    for (TCheckBox* c : {ChBoxCfgRufNr, ChBoxHlpDsk, ChBoxKzv})
        c->SetCaption(texts.Text(kSysSection, c->Name()));
    LabelPortTCP->SetCaption(texts.Text(kSysSection, "LabelPortTCP"));
    for (TGroupBox* g : {GrBoxDatTrans, GrBoxTcp, GrBoxHlpDsk, GrBoxGlob})
        g->SetCaption(texts.Text(kSysSection, g->Name()));

    {
        const rtl::TIniFile ini(rtl::ToFsPath(args_.Ctx->SettingsFileName()));
        // A value that is no number reads as the key's default.
        args_.Doc->CfgKunde.RufNrCfg =
            static_cast<std::uint32_t>(ini.ReadInteger(kSysSettings, "RufNrCfg", 0));
        args_.Doc->CfgKunde.TcpPort = SysPortOf(ini.ReadString(kSysSettings, "TCPPort", "0"));
        // A missing HlpDskChk counts as switched on. KZVVisible is not read here: its check box
        // shows the value the context already holds.
        args_.Ctx->HlpDskChk = ini.ReadInteger(kSysSettings, "HlpDskChk", 1);
    }
    cryptoforms::ApplyDialogLayout(*this, AdvSmoothPanel1, *args_.Ctx);
    // Must follow the reads above, as it fills the controls from the record and the context, not
    // from the file.
    LoadStore(0);
}

TFormSystem::~TFormSystem() {
    args_.Host->SetHelpContext(1);
}

// Zero copies the stores to the controls and returns; another value copies the controls back.
// Check boxes reduce a number to on or off, so a RufNrCfg of 2 shows as ticked and comes back as
// 1.
void TFormSystem::LoadStore(int dir) {
    TCfgKunde& kunde = args_.Doc->CfgKunde;
    TProgramContext& ctx = *args_.Ctx;
    if (dir == 0) {
        ChBoxCfgRufNr->SetChecked(kunde.RufNrCfg != 0);
        EditPortTCP->SetText(std::to_string(kunde.TcpPort));
        ChBoxHlpDsk->SetChecked(ctx.HlpDskChk != 0);
        ChBoxKzv->SetChecked(ctx.KZVVisible != 0);
        return;
    }
    kunde.RufNrCfg = ChBoxCfgRufNr->Checked() ? 1 : 0;
    kunde.TcpPort = SysPortOf(EditPortTCP->Text());
    ctx.HlpDskChk = ChBoxHlpDsk->Checked() ? 1 : 0;
    const int kzv = ChBoxKzv->Checked() ? 1 : 0;
    // An unchanged switch ends here, which spares rebuilding the tree; the three other values have
    // been taken by then. On a change the context is set first, so the rebuild meets the new
    // value. It is skipped while the configuration name is empty or Gf is null.
    if (kzv == ctx.KZVVisible) return;
    ctx.KZVVisible = kzv;
    // The central-server pages come and go with the switch.
    if (args_.Doc->CfgData.Kopf.CfgName[0] != '\0' && args_.Gf != nullptr) args_.Gf->BuildTreeView();
}

void TFormSystem::ButtonSystemOKClick(TObject*) {
    // Comes first because the writes below use the record and the context: a port typed as 70000
    // is already 0 there and is written as 0.
    LoadStore(1);
    const TProgramContext& ctx = *args_.Ctx;
    const TCfgKunde& kunde = args_.Doc->CfgKunde;
    rtl::TIniFile ini(rtl::ToFsPath(ctx.SettingsFileName()));
    // The chain stops at the first key that fails, leaving the later ones unwritten; another press
    // of OK goes through the four again.
    const bool written = ini.WriteInteger(kSysSettings, "RufNrCfg", static_cast<int>(kunde.RufNrCfg)) &&
                         ini.WriteInteger(kSysSettings, "TCPPort", static_cast<int>(kunde.TcpPort)) &&
                         ini.WriteInteger(kSysSettings, "HlpDskChk", ctx.HlpDskChk) &&
                         ini.WriteInteger(kSysSettings, "KZVVisible", ctx.KZVVisible);
    if (!written) {
        // The switches hold for this run; the user may try again or cancel.
        rtl::MsgBox(ctx.Text(kSysSection, "MsgNotWritten") + "\n" + ctx.SettingsFileName(), "",
                    rtl::MB_OK | rtl::MB_ICONERROR);
        return;
    }
    SetModalResult(mrOk);
    Close();
}

void TFormSystem::ButtonSystemAbbClick(TObject*) {
    // The controls are dropped without LoadStore(1), so edits not yet confirmed with OK reach
    // neither the stores nor the file.
    SetModalResult(mrCancel);
    Close();
}

void TFormSystem::EditPortTCPKeyPress(TObject*, char& Key) {
    Global_Fkt::KeyPressDigits(Key);
}

bool TFormSystem::FormHelp(WORD, std::intptr_t, bool& CallHelp) {
    args_.Host->ShowHelp();
    CallHelp = false;
    return true;
}

void TFormSystem::FormResize(TObject*) {
    cryptoforms::ApplyDialogLayout(*this, AdvSmoothPanel1, *args_.Ctx);
}
