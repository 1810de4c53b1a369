#pragma once
// The analogue line parameters of the PSTN path: line levels, ring pulses, waiting times and
// the cadences of the ringing and the busy tone.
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
class TEdit;
class TLabel;
class TProgramContext;

namespace kit {
class TPageTexts;
}

/// What the opener gives the dialog: the window's save action, which OK runs, and the help
/// topic of the window while the dialog is open.
struct TLtgParaHost {
    std::function<void()> Save;
    std::function<void(int)> SetHelpContext;
};

/// Edits the fifteen line-parameter words of `CfgData.WegPSTN`; only OK writes them, and
/// only when every field holds a number (a field refused names no value, it shows the
/// dialog's error text and keeps the dialog open).
class TFormLtgPara : public TForm {
public:
    static constexpr int kFields = 15;

    TFormLtgPara(TComponent* owner, TCfgDocument& doc, TProgramContext& ctx, Global_Fkt& gf,
                 TLtgParaHost host = {});
    ~TFormLtgPara() override;
    const char* ClassName() const override { return "TFormLtgPara"; }

    /// 0 shows the words; 1 writes them (never in a read-only configuration). False when a
    /// field holds no number: nothing is written then.
    bool LoadStore(int dir);
    void ApplyStyle();

    void ButtonOKClick(TObject* Sender);
    void ButtonAbbClick(TObject* Sender);
    void ButtonDefaultClick(TObject* Sender);
    void ButtonGetClick(TObject* Sender);
    void EditMessChange(TObject* Sender);
    void EditRingPulseCntExit(TObject* Sender);

    TAdvSmoothPanel* AdvSmoothPanel1 = nullptr;
    TAdvFormStyler* AdvFormStyler1 = nullptr;
    TLabel* LabelSpgMessung = nullptr;
    TLabel* LabelMesspegel = nullptr;
    TLabel* LabelAllg = nullptr;
    TLabel* LabelDelay = nullptr;
    TLabel* LabelRufzeichen = nullptr;
    TLabel* LabelBesetzt = nullptr;
    TEdit* EditMess = nullptr;
    TButton* ButtonGet = nullptr;
    TButton* ButtonOK = nullptr;
    TButton* ButtonAbb = nullptr;
    TButton* ButtonDefault = nullptr;

    TLabel* LabelPegelOffen = nullptr;
    TLabel* LabelRuheHigh = nullptr;
    TLabel* LabelRuheLow = nullptr;
    TLabel* LabelRingPulseCnt = nullptr;
    TLabel* LabelRingPulsePause = nullptr;
    TLabel* LabelTimeLtgBel = nullptr;
    TLabel* LabelTimeLtgBelHTon = nullptr;
    TLabel* LabelTimeDialedHTon = nullptr;
    TLabel* LabelAmtHPause = nullptr;
    TLabel* LabelHTonFreeTime = nullptr;
    TLabel* LabelHTonFreeToleranz = nullptr;
    TLabel* LabelHTonFreeBelCnt = nullptr;
    TLabel* LabelHTonBusyTime = nullptr;
    TLabel* LabelHTonBusyToleranz = nullptr;
    TLabel* LabelHTonBusyCnt = nullptr;
    TEdit* EditPegelOffen = nullptr;
    TEdit* EditRuheHigh = nullptr;
    TEdit* EditRuheLow = nullptr;
    TEdit* EditRingPulseCnt = nullptr;
    TEdit* EditRingPulsePause = nullptr;
    TEdit* EditTimeLtgBel = nullptr;
    TEdit* EditTimeLtgBelHTon = nullptr;
    TEdit* EditTimeDialedHTon = nullptr;
    TEdit* EditAmtHPause = nullptr;
    TEdit* EditHTonFreeTime = nullptr;
    TEdit* EditHTonFreeToleranz = nullptr;
    TEdit* EditHTonFreeBelCnt = nullptr;
    TEdit* EditHTonBusyTime = nullptr;
    TEdit* EditHTonBusyToleranz = nullptr;
    TEdit* EditHTonBusyCnt = nullptr;

    /// The text of "ErrorStr": every refusal of OK shows it.
    std::string ErrorText;
    /// True once OK has stored and closed.
    bool Stored = false;

private:
    struct TPair;
    void BuildControls();
    /// The first field OK refuses, or null.
    TEdit* FirstRefused() const;
    /// The word's bytes in the packed record.
    unsigned char* Word(int field) const;

    TCfgDocument& doc_;
    TProgramContext& ctx_;
    Global_Fkt& gf_;
    TLtgParaHost host_;
    std::unique_ptr<kit::TPageTexts> texts_;
};
