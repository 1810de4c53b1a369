#pragma once
// One output port on the module port page: its number and address, its function, its name and
// what the function needs (areas, invert, the channel flags, a switching time, the modem
// power-down's delay and path, a summary-fault source set, the acknowledge timing, the JEZ
// function). Some module kinds fix the function and lay the row out their own way.
#include "core/PortRules.h"
#include "ui/kit/KitFrame.h"

#include <cstdint>
#include <string>
#include <vector>

class TAdvSmoothPanel;
class TCheckBox;
class TComboBox;
class TEdit;
class TFrameSumStoerP;
class TFrame_Port;
class TGroupBox;
class TLabel;
class TPanel;
class TRadioButton;

class TFrame_PortRec : public kit::TKitFrame {
public:
    /// Row `rowIndex` of module slot `module` on `page`, editing port record `portIndex`.
    TFrame_PortRec(TFrame_Port& page, int module, int nodeKind, int portIndex, int rowIndex);
    ~TFrame_PortRec() override;
    const char* ClassName() const override { return "TFrame_PortRec"; }

    /// dir 0 shows the record; dir 1 stores the row (nothing in a read-only configuration).
    void LoadStore(int dir);
    /// Whether the controls make the port one in use.
    bool InUse() const;
    /// Whether the file keeps the name shown: the port is saved, or has no name of the user's.
    bool NameKept() const;
    /// What the row would refuse to store, as its message; empty when it stores.
    std::string CheckRow() const;
    /// Re-adapts the row to the options.
    void UpdateLayout();
    /// The layout of the selected function; `user` for the user's change, which also resets
    /// the function's fields when the function differs from the one last chosen.
    void FunctionChange(bool user);
    /// The code of the selected function; the stored code while the list offers none for it.
    std::uint32_t SelectedCode() const;
    /// The function list by the conditions as they are now.
    void BuildPortFunctionList();
    /// Writes the row's panel line and trigger into its record (before a row lists the free
    /// panel lines).
    void StoreTriggers();

    int PortIndex() const { return portIndex_; }
    int RowIndex() const { return rowIndex_; }
    int NodeKind() const { return nodeKind_; }

    TAdvSmoothPanel* AdvSmoothPanel1 = nullptr;
    TGroupBox* PanelPort1_2 = nullptr;
    TLabel *LabelFkt = nullptr, *LabelBez = nullptr, *LabelBereich = nullptr, *LabelInvers = nullptr;
    TLabel *LabelNr1 = nullptr, *LabelGerP1 = nullptr, *LabelAdrP1 = nullptr;
    TComboBox* CoBoxFkt1 = nullptr;
    TEdit* EditPortBez1 = nullptr;
    TComboBox* CoBoxBereich1 = nullptr;
    TCheckBox* CBoxInvers1 = nullptr;
    TPanel* PanelP1 = nullptr;
    TCheckBox *CBoxNSL1 = nullptr, *CBoxSms1 = nullptr, *CBoxDTMF1 = nullptr, *CBoxHlpDsk1 = nullptr,
              *ChBoxAlSim = nullptr;
    TLabel* LabelTime1 = nullptr;
    TEdit* EditPortZeit1 = nullptr;
    /// The modem power-down's delay and path (function 8 only).
    TLabel* NLabel = nullptr;
    TEdit* EditFeld = nullptr;
    TComboBox* CoBoxWeg = nullptr;
    TPanel* PanelBereich = nullptr;
    TLabel* LBereich1 = nullptr;
    TCheckBox* ChBoxP1[16] = {};
    TPanel* PanelQuittPort = nullptr;
    TRadioButton *RButtonPos = nullptr, *RButtonNeg = nullptr;
    TLabel *LTimeQuittPortNeg = nullptr, *LTimeQuittPortPos = nullptr;
    TEdit *EditTimeQuittPortNeg = nullptr, *EditTimeQuittPortPos = nullptr;
    TComboBox *CBoxAusl = nullptr, *CoBoxGMALiNr = nullptr;
    /// The first row of a JEZ or JIZ module: the acknowledge port's function and, with
    /// function 4, its time to fault.
    TComboBox* CoBoxJEZ = nullptr;
    TLabel* LabelJezTime = nullptr;
    TEdit* EditJezTime = nullptr;
    /// The summary-fault source set of rows 0 and 1 of a JVY module.
    TFrameSumStoerP* FrameSum = nullptr;

private:
    void Bind();
    void ApplyNodeKind();
    void ApplyFixedNames();
    void ApplyAcknowledgeNode();
    void ApplyJezRow();
    void JezFunctionChange();
    void AckModeChange();
    void TimeChange();
    void UpdateAlarmSimulation();
    void UpdateAddressLabel();
    void EnableAreaBoxes(bool armingAreas);
    void ClearDisabledAreaBoxes();
    void DisableJavArmedAreas();
    void FillPanelLineNumbers(bool excludeUsed);
    /// The trigger list: none, then each named panel IP destination by its interface number.
    void FillTriggers();
    /// The trigger code chosen, or the stored one where the list cannot show it.
    std::uint32_t TriggerCode() const;
    /// The panel line chosen, or the stored one where the list cannot show it.
    std::uint32_t PanelLine() const;
    /// In a panel group: the summary sources of panel line 1 or 2 show with the row; any other
    /// line has none (the frame is cleared and stored empty).
    void ShowSumStoerFrame(std::uint32_t line);
    void MakeSumFrame();
    void ShowOptions(bool shown);
    void SetNameEdit(int left, int width);
    bool AlSimRow() const;
    bool JuvRelay() const;
    std::uint32_t JezCode() const;
    TFrame_Port& Port() const { return page_; }
    std::string Text(const char* key) const;

    TFrame_Port& page_;
    int module_;
    int nodeKind_;
    int portIndex_;
    int rowIndex_;
    /// The codes the function list offers, in its order.
    std::vector<long long> codes_;
    std::vector<std::uint32_t> triggerCodes_;
    std::uint32_t storedFkt_ = 0;
    /// The function last chosen: a change to another resets the function's fields.
    std::uint32_t lastCode_ = 0;
    bool armingArea_[16] = {};
    bool armedArea_[16] = {};
    std::string defaultName_;
};
