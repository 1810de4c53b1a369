#pragma once
// The interface page: the functions of the serial slots X1, X2, X3X5 and X6, the LED output
// X7, the mains supply, the IP group and the ESPA details.
#include "core/SchnittstRules.h"
#include "ui/kit/CfgPage.h"

#include <array>
#include <string>
#include <vector>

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
/// `CfgData.SchnittstAllg`, the ESPA words of `CfgData.SysErw` and the IP group, each control
/// bound by its catalogue row. Storing rewrites the slot records with their functions'
/// defaults and registers the derived module entries of the panels, ESPA and the IP group.
///
/// A store that is refused (X7 on with no option value) changes nothing: every check runs
/// before the first word is written. A group type the group list does not offer (2, 4 from a
/// file) is kept as it is, and so is a slot whose function its list does not offer.
class TFrame_System_Schnittst : public TCfgPage {
public:
    using TSlot = schnittst::TSlot;
    static constexpr TSlot SlotX1 = schnittst::SlotX1;
    static constexpr TSlot SlotX2 = schnittst::SlotX2;
    static constexpr TSlot SlotX3X5 = schnittst::SlotX3X5;
    static constexpr TSlot SlotX6 = schnittst::SlotX6;

    explicit TFrame_System_Schnittst(TComponent* owner, const TPageArgs& args = {});
    ~TFrame_System_Schnittst() override;
    const char* ClassName() const override { return "TFrame_System_Schnittst"; }

    /// dir 0 fills the page and lays it out for the slots' functions and the group; dir 1
    /// stores it with the bus frames and the status frame.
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

protected:
    /// X7 on with no option value refuses the store before anything is written.
    bool CheckStore() override;
    /// The slot records with their functions' defaults, the words the controls leave to the
    /// functions, the bus frames and the status frame, the derived module entries.
    void AfterStore() override;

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
    schnittst::TFunctions Functions() const;

    void BuildTexts();
    void FillLists();
    void BindRules();
    void LayOutAfterLoad();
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
    bool EspaShown() const;

    void ShowPicture(TImage* image, std::string& shown, const std::string& name);
    void NetzPicture();
    void IpPicture();
    void ShowStatusFrame(TSlot slot, bool show);

    /// The function codes of each slot's list, in item order.
    std::array<std::vector<long long>, schnittst::kSlots> codes_;
    std::array<int, schnittst::kSlots> prevIndex_{-1, -1, -1, -1};
    int prevIndexX7_ = -1;
    std::array<int, schnittst::kSlots> prevGmaTyp_{0, 0, 0, 0};
    std::array<std::string, 3> abiHint_;
    bool inChange_ = false;
    TFrame_System_Schnittst_Erw* erw_[2] = {};
    std::string slotPicture_, netzPicture_, ipPicture_;
};
