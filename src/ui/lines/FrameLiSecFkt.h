#pragma once
// The security function of one line row: the output ports the function switches and for how
// long, the release time, the areas it arms or blocks, the blocking flag, the camera flag and
// the sabotage reset, the VPN tunnel of a VPN-status line. The line page creates one per row whose function
// needs it.
#include "ui/kit/KitFrame.h"
#include "ui/kit/PageRegistry.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class TButton;
class TControl;
class TCheckBox;
class TComboBox;
class TEdit;
class TLabel;
class TPanel;

/// Edits the security fields of `CfgData.Linie[FirstLine + Row]`, bound in a kit of its own on
/// the line page's document; a port choice also writes the chosen port's record. Slots 0, 1
/// and 2 are the line's first, second and third port.
class TFrame_SecFkt : public kit::TKitFrame {
public:
    static constexpr int kSlots = 3;
    /// A sub-page of line page `page`; `args` name the host the port dialog opens over.
    TFrame_SecFkt(TCfgPage& page, const TPageArgs& args, const std::string& fktText, int firstLine, int row,
                  int fkt, const std::string& lineNrText);
    ~TFrame_SecFkt() override;
    const char* ClassName() const override { return "TFrame_SecFkt"; }

    /// 0 fills the controls from the record, 1 stores them (not in a read-only view).
    void LoadStore(int dir);
    /// Lays the sub-page out for function `fkt`. A user's change to another function than the
    /// record holds frees the line's ports and stores the defaults.
    void SetFunction(int fkt, const std::string& fktText, bool interactive);
    /// The sub-page holds settings other than its defaults.
    bool HasChanges() const;
    void ResetControls();
    /// The port dialog for one slot; returns the slot's new caption (the old one on cancel).
    std::string ChoosePort(int slot);
    /// Frees the slot's port record unless another slot still uses the port.
    void ReleasePort(int slot, bool clearSlot);
    /// Moves the later ports up into an emptied slot (switching point and hold-up).
    std::string CompactPorts(int slot);

    int Row = 0;
    int FirstLine = 0;
    int Fkt = 0;
    int PrevFkt = 0;
    std::string LineNrText;

    TLabel* LabelFkt1 = nullptr;
    TLabel* LabelFreigZeit = nullptr;
    TEdit* EditFreigabe = nullptr;
    TCheckBox* ChBoxFlag = nullptr;
    TCheckBox* ChBoxDisKamera = nullptr;
    TPanel* PanelBereich = nullptr;
    TLabel* LBereich = nullptr;
    std::array<TCheckBox*, 16> AreaBoxes{};
    std::array<TPanel*, kSlots> PortRow{};
    std::array<TLabel*, kSlots> PortLabel{};
    std::array<TButton*, kSlots> PortButton{};
    std::array<TLabel*, kSlots> TimeLabel{};
    std::array<TEdit*, kSlots> TimeEdit{};
    TLabel* LabelSaboRueck = nullptr;
    TEdit* EditSaboRueck = nullptr;
    TLabel* LabelVPN = nullptr;
    TComboBox* CoBoxVPN = nullptr;

private:
    void Build();
    void BindFields();
    void HideFunctionControls();
    /// A hint of section "Linie", "$" as line breaks.
    void Hint(TControl* control, const char* key);
    void TimeExit(int slot, bool bySender);
    std::string PortCaption(int slot) const;
    std::string Text(const char* key) const;
    int Line() const { return FirstLine + Row; }
    bool No16() const { return LineNrText != "16"; }
    TPageArgs args_;
    /// The record the bindings edit: FirstLine + Row, set before every exchange.
    int line_ = 0;
    /// The tunnels `CoBoxVPN` lists, by position.
    std::vector<int> tunnels_;
};
