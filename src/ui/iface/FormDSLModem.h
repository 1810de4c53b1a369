#pragma once
// The external DSL modem of the IP path: its type and its ATM and PPP settings.
#include "vcl/Form.h"

#include <memory>

class Global_Fkt;
class TAdvFormStyler;
class TAdvSmoothPanel;
class TButton;
class TCfgDocument;
class TComboBox;
class TEdit;
class TLabel;
class TProgramContext;

namespace kit {
class TPageTexts;
}

/// Edits `CfgData.DslModem` (all but the modem's address). Store writes it; closing with
/// unstored changes asks. The values stay in range: VPI at most 255, VCI at most 65535, each
/// list value one of its items, also where a damaged file held another.
class TFormDSLModem : public TForm {
public:
    TFormDSLModem(TComponent* owner, TCfgDocument& doc, TProgramContext& ctx, Global_Fkt& gf);
    ~TFormDSLModem() override;
    const char* ClassName() const override { return "TFormDSLModem"; }

    void LoadStore(int dir);
    void UpdateByType(int type);
    void EnableControls(bool enable);
    void ApplyStyle();
    /// The modem type the list shows, stored or not: what the IP path page adapts to.
    int SelectedType() const;

    void CBoxDslModeProtEncapChange(TObject* Sender);
    void CBoxDslTypChange(TObject* Sender);
    void EditVpiChange(TObject* Sender);
    void EditVciChange(TObject* Sender);
    void ButtonStoreClick(TObject* Sender);
    void ButtonOKClick(TObject* Sender);
    void FormClose(TObject* Sender, TCloseAction& Action);

    TAdvSmoothPanel* AdvSmoothPanel1 = nullptr;
    TAdvFormStyler* AdvFormStyler1 = nullptr;
    TLabel* LabelModemTyp = nullptr;
    TLabel* LabelDslModeProtEncap = nullptr;
    TLabel* LabelDslAnnex = nullptr;
    TLabel* LabelAtmEncap = nullptr;
    TLabel* LabelVci = nullptr;
    TLabel* LabelVpi = nullptr;
    TComboBox* CBoxDslTyp = nullptr;
    TComboBox* CBoxDslModeProtEncap = nullptr;
    TComboBox* CBoxDslAnnex = nullptr;
    TComboBox* CBoxAtmEncap = nullptr;
    TEdit* EditVci = nullptr;
    TEdit* EditVpi = nullptr;
    TButton* ButtonOK = nullptr;
    TButton* ButtonStore = nullptr;

private:
    void BuildControls();
    /// The mode rule: PPPoA locks the encapsulation to VC.
    void ModeRule();
    /// The steps every change ends with: the configuration is modified, Store waits.
    void Changed();
    void ClampNumber(TEdit* edit, unsigned max);

    TCfgDocument& doc_;
    TProgramContext& ctx_;
    Global_Fkt& gf_;
    std::unique_ptr<kit::TPageTexts> texts_;
};
