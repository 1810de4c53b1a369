#pragma once
// The interface page: the functions of the serial slots X1, X2, X3X5 and X6, the LED output
// X7, the mains supply, the IP group and the ESPA details.
#include "ui/kit/CfgPage.h"

#include <array>
#include <string>

class TLabel;
class TEdit;
class TComboBox;
class TCheckBox;
class TGroupBox;
class TPanel;
class TButton;
class TImage;
class TFrameGMASts;
class TFrame_System_Schnittst_Erw;

/// Edits the slot records of `CfgData.SchnittstPort` (3 to 6), the mains and X7 words of
/// `CfgData.SchnittstAllg`, the ESPA words of `CfgData.SysErw` and the IP group. Storing
/// rewrites the derived module entries of the panels, ESPA and the IP group.
///
/// A store that is refused (X7 on with no option value) changes nothing: every check runs
/// before the first word is written. A group type the group list does not offer (2, 4 from a
/// file) is kept as it is.
class TFrame_System_Schnittst : public TCfgPage {
public:
    enum TSlot { SlotX1, SlotX2, SlotX3X5, SlotX6, kSlots };

    explicit TFrame_System_Schnittst(TComponent* owner, const TPageArgs& args = {});
    ~TFrame_System_Schnittst() override;
    const char* ClassName() const override { return "TFrame_System_Schnittst"; }

    void LoadStore(int dir) override;
    void EnableControls(bool enable) override;
    void Reload() override;
    /// Once placed, the content group moves onto the host's page panel.
    void AdjustLayout();

    /// The function code of the item a slot combo shows (0 for none).
    int SlotFunction(TSlot slot) const;
    /// True when some line or port of the record is in use.
    bool LinesOrPortsUsed() const;
    /// Asks before lines and ports are reset; Yes resets them.
    bool AskResetLinesPorts();

    // ---- Extension modules -----------------------------------------------------------------
    /// The bus frame of X1 (5) or X3X5 (3).
    TFrame_System_Schnittst_Erw* FrameErw(int bus) const;
    /// With an IP group at most 14 extension modules fit: at 15 or more the count is cut back
    /// (the changed row first, then the last row of both buses) and true returned.
    bool CheckModulCount(TFrame_System_Schnittst_Erw* changed = nullptr, int row = -1);
    /// A row holding a module on one bus is locked on the other.
    void SyncPartnerRow(int row, int item, int bus);
    /// After a module change: the page stored and the page tree rebuilt.
    void ModulesChanged();
    /// Type lists and S/U ML boxes again (the extended options changed).
    void RefreshErwFrames();
    /// The extended options: the module slots offer what the options now allow.
    void ApplyOptions(const TOptionsChange&) override { RefreshErwFrames(); }

    // ---- Pictures --------------------------------------------------------------------------
    /// The picture of the slot area, the mains connection and the IP connection; shown for
    /// device kind 4 only, from Image/<name>.png in the program's data folder.
    void ShowSlotPicture(const std::string& name);
    void ShowNetzPicture(const std::string& name);
    void ShowIpPicture(const std::string& name);
    void AfterCreate(int node) override;

    TGroupBox* GroupBoxAllg = nullptr;
    TGroupBox* GroupBoxCom = nullptr;
    TGroupBox* GroupBoxWeg = nullptr;
    TPanel* PanelEspaDetail = nullptr;
    TPanel* PanelWeg = nullptr;
    TLabel* LabelSystem = nullptr;
    TLabel* LabelNetzTyp = nullptr;
    TLabel* LabelNetzAnschluss = nullptr;
    TLabel* LabelX1 = nullptr;
    TLabel* LabelX2 = nullptr;
    TLabel* LabelX3X5 = nullptr;
    TLabel* LabelX6 = nullptr;
    TLabel* LabelX7 = nullptr;
    TLabel* LabelX7Option = nullptr;
    TLabel* LabelGmaTypX1 = nullptr;
    TLabel* LabelGmaTypX2 = nullptr;
    TLabel* LabelGmaTypX3X5 = nullptr;
    TLabel* LabelGmaTypX6 = nullptr;
    TLabel* LabelBaudRateX1 = nullptr;
    TLabel* LabelBaudRateX2 = nullptr;
    TLabel* LabelBaudRateX3X5 = nullptr;
    TLabel* LabelBaudRateX6 = nullptr;
    TLabel* LabelEspaAllg = nullptr;
    TLabel* LabelEspaTyp = nullptr;
    TLabel* LabelGrpTyp = nullptr;
    TLabel* LabelGrpWay = nullptr;
    TComboBox* CoBoxNetzTyp = nullptr;
    TComboBox* CoBoxAnschluss = nullptr;
    TComboBox* CoBoxX1 = nullptr;
    TComboBox* CoBoxX2 = nullptr;
    TComboBox* CoBoxX3X5 = nullptr;
    TComboBox* CoBoxX6 = nullptr;
    TComboBox* CoBoxX7 = nullptr;
    TComboBox* CoBoxBaudrX1 = nullptr;
    TComboBox* CoBoxBaudrX2 = nullptr;
    TComboBox* CoBoxBaudrX3X5 = nullptr;
    TComboBox* CoBoxBaudrX6 = nullptr;
    TComboBox* CoBoxGmaTypX1 = nullptr;
    TComboBox* CoBoxGmaTypX2 = nullptr;
    TComboBox* CoBoxGmaTypX3X5 = nullptr;
    TComboBox* CoBoxGmaTypX6 = nullptr;
    TComboBox* CoBoxEspaTyp = nullptr;
    TComboBox* CoBoxGrpWay = nullptr;
    TComboBox* CoBoxGrpTyp = nullptr;
    TEdit* EditSigDelay = nullptr;
    TCheckBox* ChBoxAbiStoe = nullptr;
    TCheckBox* ChBoxKOZDVerb = nullptr;
    TCheckBox* ChBoxSVCVerb = nullptr;
    TCheckBox* ChBoxBusPoll = nullptr;
    TCheckBox* ChBoxJQPoll = nullptr;
    TCheckBox* ChBoxEspaDelay = nullptr;
    TButton* ButtonCfg = nullptr;
    TImage* ImageXSt = nullptr;
    TImage* ImageNetz = nullptr;
    TImage* ImageIp = nullptr;
    TFrameGMASts* FrameGMASts = nullptr;

private:
    struct TSlotCtl {
        TComboBox* Fkt;
        TComboBox* Baud;
        TComboBox* GmaTyp;
        TLabel* LabelBaud;
        TLabel* LabelGmaTyp;
        TLabel* Label;
    };
    TSlotCtl Ctl(TSlot slot) const;
    std::array<int, 10>& Codes(TSlot slot) { return codes_[slot]; }

    void BuildTexts();
    void FillLists();
    void FillGmaTypList(TSlot slot);
    void SlotChange(TSlot slot, bool bySender);
    void LayoutSlot(TSlot slot, int function, bool preset);
    void ResolveSlotConflicts(TSlot slot, int function);
    void ClearSlot(TSlot slot);
    void UpdateGroupControls();
    void NetzTypChange(bool bySender);
    void GrpTypChange(bool bySender);
    /// The page host dialog's kind for the group type shown ("" for a type without one).
    std::string GroupDestinationsKind() const;
    /// Enabled for a group type whose destinations page the program has.
    void EnableButtonCfg();
    void ButtonCfgClick();
    void X7Change();
    void ShowEspaDetails(int espaTyp);
    void SigDelayChange();
    void GmaTypChange(TSlot slot);
    void StoreAndRebuild();
    bool Filled() const;
    void Load();
    void Store();
    void RegisterPanelModules();

    void ShowPicture(TImage* image, std::string& shown, const std::string& name);
    void NetzPicture();
    void IpPicture();
    void ShowStatusFrame(TSlot slot, bool show);

    std::array<std::array<int, 10>, kSlots> codes_{};
    std::array<int, 10> grpTypCode_{};
    std::array<int, kSlots> prevIndex_{-1, -1, -1, -1};
    int prevIndexX7_ = -1;
    std::array<int, kSlots> prevGmaTyp_{0, 0, 0, 0};
    std::array<std::string, 3> abiHint_;
    bool inChange_ = false;
    TFrame_System_Schnittst_Erw* erw_[2] = {};
    std::string slotPicture_, netzPicture_, ipPicture_;
};
