#pragma once
// One routine call record of a channel on the routine-call page.
#include "ui/kit/KitFrame.h"

#include <cstdint>
#include <string>
#include <vector>

class TCheckBox;
class TComboBox;
class TEdit;
class TFrameZieleRec;
class TLabel;
class TPanel;

/// Edits record `RecordIndex` of a channel's routine area (0 receiving centres, 1 SMS, 2 voice,
/// 3 e-mail): its trigger (a time of day on chosen weekdays, an interval, the hazard panel or a
/// callback), its destinations with their selector, the area it belongs to, its lead time and
/// the channel's own field (line number and codes, text, announcement). Its bindings follow
/// `RecordIndex`, which the page changes between records 1-2 and 3-4.
///
/// A store first clears an inactive routine (no trigger) of its secondary entries, then checks
/// the stored record (core/RoutineRules.h); a refused store leaves the record as it was.
class TFrame_Routine_Record : public kit::TKitFrame {
public:
    TFrame_Routine_Record(TCfgPage& page, int channel, int recordIndex);
    ~TFrame_Routine_Record() override;
    const char* ClassName() const override { return "TFrame_Routine_Record"; }

    void LoadStore(int dir);
    void EnableControls(bool enable);
    /// After the page changed `RecordIndex`: the title and the selector follow it.
    void BindSelector();
    void UpdateLayout();
    /// The text of the last refused check ("" when the last store passed).
    const std::string& ErrorText() const { return errorText_; }

    // ---- Rules between controls --------------------------------------------------------------
    void ShowChannelPanel();
    /// A time of day and an interval exclude each other.
    void UpdateTimeControls();
    /// Hour and minute of the time of day are both "--" or both set.
    void CoupleTimeCombos(TComboBox* changed, TComboBox* other);
    void AlternationRule(bool marked);
    void HazardPanelRule();
    void WeekdayClick(TCheckBox* box);
    void ClearInactiveRoutine();

    const int Channel;
    /// The record of the channel's area the frame shows, 0 to 3.
    int RecordIndex;

    TPanel* PanelRRuf1 = nullptr;
    TLabel* LabelRoutineTxt = nullptr;
    /// The record number.
    TLabel* LabelRoutine1 = nullptr;
    TCheckBox* ChBoxRRuf1 = nullptr;
    TCheckBox* ChBoxAbs1 = nullptr;
    TCheckBox* ChBoxGMA1 = nullptr;
    TCheckBox* ChBoxAltern1 = nullptr;
    TCheckBox* ChBoxPQuitt1 = nullptr;
    TLabel* LabelAnEine = nullptr;
    TCheckBox* CBoxEine1 = nullptr;
    TLabel* LabelBerAusl = nullptr;
    TComboBox* CoBoxBerNr = nullptr;
    TLabel* LabelAuslZeit1 = nullptr;
    TLabel* LabelInterv1 = nullptr;
    TLabel* LabelTage = nullptr;
    TLabel* LabelStd = nullptr;
    TLabel* LabelMin = nullptr;
    TLabel* Label1 = nullptr;
    TLabel* Label5 = nullptr;
    TLabel* Label6 = nullptr;
    TComboBox* CBoxIntervTage1 = nullptr;
    TComboBox* CBoxAuslZeitStd1 = nullptr;
    TComboBox* CBoxIntervStd1 = nullptr;
    TComboBox* CBoxAuslZeitMin1 = nullptr;
    TComboBox* CBoxIntervMin1 = nullptr;
    TLabel* LabelVorl1 = nullptr;
    TEdit* EditVorl1 = nullptr;
    TPanel* P_W_Tag = nullptr;
    TCheckBox* CheckBox[7] = {};
    TLabel* LabelDestAck = nullptr;
    // The channel's own panel: one of the three exists.
    TPanel* PanelNSLPara = nullptr;
    TLabel* LabelCode = nullptr;
    TEdit* EditSiaMldgArt = nullptr;
    TLabel* LabelRNSLNb1 = nullptr;
    TEdit* EditNslLiNb1 = nullptr;
    TLabel* LabelKwz1 = nullptr;
    TEdit* EditKwz1 = nullptr;
    TPanel* PanelSmsEMailPara = nullptr;
    TLabel* LabelRTxt1 = nullptr;
    TEdit* EditRSMS1 = nullptr;
    TPanel* PanelVoicePara = nullptr;
    TLabel* LabelRVo1 = nullptr;
    TComboBox* CBoxRVoice1 = nullptr;

    TFrameZieleRec* Selector = nullptr;

private:
    void BuildControls();
    void ApplyTexts();
    void Bind();
    void CreateSelector();
    void AfterLoad();
    bool StoreRecord();
    void FillAreaList();
    void FillAnnouncements();
    bool TriggerTimeSet() const;
    bool IntervalSet() const;
    bool LineNumbersShown() const;
    bool CodeWordShown() const;
    bool Sia() const;
    std::string DefaultRoutineCode() const;
    void SiaCodeExit();
    void RewriteDecimal(TEdit* edit);

    bool hasDestinations_ = false;
    bool panelInterface_ = false;
    /// The area each list entry stands for, in list order (255 the whole system first).
    std::vector<long long> offeredAreas_;
    std::string errorText_;
    std::string prefixText_, areaAllText_, smsText_, emailText_;
};
