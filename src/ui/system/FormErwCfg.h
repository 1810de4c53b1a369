#pragma once
// The extended configuration options: the check boxes that switch whole features of a
// configuration on and off, their dependency rules, OK and Cancel.
#include "vcl/Form.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class Global_Fkt;
class TAdvFormStyler;
class TAdvSmoothPanel;
class TButton;
class TCfgDocument;
class TCheckBox;
class TGroupBox;
class TLabel;
class TPanel;
class TProgramContext;
struct TCfgData;
struct TCfgKunde;
struct TOptionsChange;

namespace kit {
class TBinding;
class TPageKit;
} // namespace kit

/// What the opener gives the dialog besides the document: the window's save and Back actions
/// and the open editor page, which OK lays out again.
struct TErwCfgHost {
    std::function<void()> Save;
    std::function<void()> Back;
    /// The window's DialogResult after the save: 5 when the save was cancelled.
    std::function<std::uint32_t()> SaveResult;
    /// The pages the window shows lay themselves out for the options OK stored.
    std::function<void(const TOptionsChange&)> ApplyOptions;
    /// The record is back as the dialog found it: the pages the window shows fill again.
    std::function<void()> RefillPages;
};

/// The option words live in `CfgKunde` (and two in `CfgData.SchnittstAllg`); only OK writes
/// them. The click rules refuse switching off what the record still uses and clear what a
/// switched-off option leaves behind, working on the record while the dialog is open. The
/// dialog keeps the record as it found it: Cancel, closing and a cancelled save put every
/// byte back, whatever the rules changed on the way.
class TFormErw_Cfg : public TForm {
public:
    TFormErw_Cfg(TComponent* owner, TCfgDocument& doc, TProgramContext& ctx, Global_Fkt& gf,
                 TErwCfgHost host = {});
    ~TFormErw_Cfg() override;
    const char* ClassName() const override { return "TFormErw_Cfg"; }

    /// 0 fills the boxes from the record; 1 writes the option words (never in a read-only
    /// configuration).
    void LoadStore(int dir);
    void ApplyStyle();

    void ButtonSystemOKClick(TObject* Sender);
    void ButtonSystemAbbClick(TObject* Sender);
    void FormClose(TObject* Sender, TCloseAction& Action);

    // ---- The click rules ---------------------------------------------------------------------
    void ChBoxPrimAlterClick(TObject* Sender);
    void ChBoxBlockStsClick(TObject* Sender);
    void ChBoxSiaClick(TObject* Sender);
    void ChBoxStoerR_KOZDClick(TObject* Sender);
    void ChBoxNakPortClick(TObject* Sender);
    void ChBoxJUVRelClick(TObject* Sender);
    void ChBoxAlSimClick(TObject* Sender);
    void ChBoxLiBlockenClick(TObject* Sender);
    void ChBoxLiVerzClick(TObject* Sender);
    void ChBoxExtLedClick(TObject* Sender);
    void ChBoxBereichClick(TObject* Sender);
    void ChBoxQIJBBankClick(TObject* Sender);
    void ChBoxJAVClick(TObject* Sender);
    void ChBoxLiFktClick(TObject* Sender);
    void ChBoxVirtLiClick(TObject* Sender);
    void ChBoxLiNr1Click(TObject* Sender);
    void ChBoxLiNrClick(TObject* Sender);
    void ChWartHlpdskClick(TObject* Sender);
    void ChBoxDNSNameClick(TObject* Sender);
    void UncheckJavWithoutLiFkt();
    /// A text of the dialog's language section.
    std::string Msg(const char* key) const;
    /// The boxes are bound by the catalogue's option rows; the clicks mark nothing modified
    /// (OK does).
    kit::TPageKit& Kit() const { return *kit_; }

    TAdvSmoothPanel* AdvSmoothPanel1 = nullptr;
    TAdvFormStyler* AdvFormStyler1 = nullptr;
    TGroupBox* PanelSperre1 = nullptr;
    TPanel* PanelText[10] = {};
    TLabel* LMText[10] = {};
    TButton* ButtonSystemOK = nullptr;
    TButton* ButtonSystemAbb = nullptr;

    TCheckBox* CBoxRRuf = nullptr;
    TCheckBox* ChBoxStoerR = nullptr;
    TCheckBox* ChBoxVirtLi = nullptr;
    TCheckBox* ChWartHlpdsk = nullptr;
    TCheckBox* ChBoxLiVerz = nullptr;
    TCheckBox* ChBoxLiNr = nullptr;
    TCheckBox* ChBoxNakPort = nullptr;
    TCheckBox* ChBoxBereich = nullptr;
    TCheckBox* ChBoxExtLed = nullptr;
    TCheckBox* ChBoxX31Op = nullptr;
    TCheckBox* ChBoxLiFkt = nullptr;
    TCheckBox* ChBoxJUVRel = nullptr;
    TCheckBox* ChBoxLiNr1 = nullptr;
    TCheckBox* ChBoxLiBlocken = nullptr;
    TCheckBox* ChBoxLiBlockenAll = nullptr;
    TCheckBox* ChBoxPrimAlter = nullptr;
    TCheckBox* ChBoxRoVorl = nullptr;
    TCheckBox* ChBoxAlSim = nullptr;
    TCheckBox* ChBoxJAV = nullptr;
    TCheckBox* ChBoxStoerR_KOZD = nullptr;
    TCheckBox* ChBoxBlockSts = nullptr;
    TCheckBox* ChBoxDNSName = nullptr;
    TCheckBox* ChBoxOptions = nullptr;
    TCheckBox* ChBoxPrimFirst = nullptr;
    TCheckBox* ChBoxPollBeiIpVerb = nullptr;
    TCheckBox* ChBoxSia = nullptr;
    TCheckBox* ChBoxQIJBBank = nullptr;
    TCheckBox* ChBoxS1GerSeparat = nullptr;

    /// The boxes of the word places, in the order of their places (the last three have none).
    TCheckBox* OptionBoxes[17] = {};
    /// Set by the rules when the record changed in a way the open line and port pages reload.
    bool Changed = false;
    /// The JAV rule just showed its message: the line-function and maintenance rules show none.
    bool MsgShown = false;
    /// The IP path of the device for the DNS rule: 0 first, 1 second, 2 any, 255 none.
    std::uint32_t IpWegIdx = 255;
    bool SiaAtLoad = false;

private:
    void BuildControls();
    void ReadTexts();
    void AdaptToDeviceType(bool siaFree);
    void ArrangeLineGroup();
    void WireRules();
    /// Whether the dialog's own rules may act: not while the boxes are filled.
    bool Ready() const;
    /// A routed line, or a port in use.
    bool LinesOrPortsInUse(bool withTexts) const;
    bool ModuleFitted(std::uint32_t typ) const;
    /// Puts the record back as the dialog found it.
    void RestoreRecord();
    void ClearSwitchedOffData();

    TCfgDocument& doc_;
    TProgramContext& ctx_;
    Global_Fkt& gf_;
    TErwCfgHost host_;
    kit::TBinding& Binding(const TCheckBox* box) const;
    std::unique_ptr<kit::TPageKit> kit_;
    /// The record when the dialog opened: what Cancel gives back.
    std::unique_ptr<TCfgData> dataAtOpen_;
    std::unique_ptr<TCfgKunde> kundeAtOpen_;
    bool filling_ = false;
    bool stored_ = false;
};
