#pragma once
// The routine-call page: per report channel a tab of two routine records, the page buttons
// for records 1-2 and 3-4, and on the receiving centres' tab the second path's fault routine.
#include "core/SysMeldEvents.h"
#include "ui/kit/CfgPage.h"

class TButton;
class TFrame_Routine2Weg_Record;
class TFrame_Routine_Record;
class TGroupBox;
class TLabel;
class TPageControl;
class TTabSheet;

/// Edits the four routine records of each channel (`CfgData.RoutineNsl` ... `RoutineEMail`) and,
/// with the extended option for it, `CfgData.Stoerruf2Weg`. Only the tab shown is exchanged;
/// leaving it or paging stores it, and a refused store keeps the user on it and leaves every
/// record of the tab as it was. Record frames are made on a tab's first visit and kept.
class TFrame_Routine : public TCfgPage {
public:
    explicit TFrame_Routine(TComponent* owner, const TPageArgs& args = {});
    ~TFrame_Routine() override;
    const char* ClassName() const override { return "TFrame_Routine"; }

    void LoadStore(int dir) override;
    void EnableControls(bool enable) override;
    /// After the extended options: without the fault routine option its record is cleared,
    /// with it the frame is made where the receiving centres' tab shows.
    void UpdateLayout() override;
    void ShowFaultRoutinePanel(bool show);
    int ActiveChannel() const;
    /// The first record shown, 0 or 2.
    int Base() const { return base_; }

    void PageControlRoutineChange(TObject* Sender);
    void PageControlRoutineChanging(TObject* Sender, bool& AllowChange);
    void ButtonErweitert1_2Click(TObject* Sender);

    TLabel* LabelRoutine = nullptr;
    TPageControl* PageControlRoutine = nullptr;
    TTabSheet* TabSheetNSL = nullptr;
    TTabSheet* TabSheetSms = nullptr;
    TTabSheet* TabSheetVoice = nullptr;
    TTabSheet* TabSheetEMail = nullptr;
    TButton* ButtonErweitert1_2 = nullptr;
    TButton* ButtonErweitert3_4 = nullptr;
    /// Marks the place of the fault routine below the tabs.
    TGroupBox* PanelStoerruf = nullptr;

    /// The record frames by channel, first and second; null until their tab was shown.
    TFrame_Routine_Record* Records[sysmeld::kChannels][2] = {};
    TFrame_Routine2Weg_Record* FaultRoutine = nullptr;

private:
    TTabSheet* Sheet(int channel) const;
    void CreateFrames(int channel);
    bool FaultRoutineInUse() const;

    int base_ = 0;
};
