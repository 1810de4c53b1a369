#pragma once
// What the fault-call record frame and the second path's fault routine frame share: one record
// of the fault-call layout with four phases of a duration and an interval range, a delay range
// in seconds or minutes, a line number, a code word or SIA code and eight destination slots.
#include "core/FaultCallRules.h"
#include "ui/kit/KitFrame.h"

#include <string>
#include <vector>

class TAdvGroupBox;
class TButton;
class TCheckBox;
class TComboBox;
class TEdit;
class TLabel;

class TFaultRecordFrame : public kit::TKitFrame {
public:
    ~TFaultRecordFrame() override;

    /// dir 0 shows the record, dir 1 stores it (nothing in a read-only configuration); a
    /// refused store leaves the record as it was.
    void LoadStore(int dir);
    /// Visibility by the options and the arrangement of the slots.
    void UpdateLayout();
    /// Primary and secondary pairs (slots 7 and 8 hidden and stored empty) or eight slots.
    void ArrangeDestCombos();

    // ---- Handlers ------------------------------------------------------------------------------
    void ButtonSekMinClick();
    void CodeWordChange();
    void SiaCodeExit();
    void PadTwoDigits(TEdit* edit);

    TAdvGroupBox* AdvGroupBox1 = nullptr;
    TLabel* LabelStoe2Weg = nullptr;
    TLabel* LabelDauer = nullptr;
    TLabel* Label2WayStd = nullptr;
    TLabel* Label2WayMin = nullptr;
    TLabel* LabelInterv = nullptr;
    TLabel* LabelMini1 = nullptr;
    TLabel* LabelMaximum1 = nullptr;
    TLabel* LabelVerz = nullptr;
    TLabel* LabelMini2 = nullptr;
    TLabel* LabelMaximum2 = nullptr;
    TLabel* LabelPhase[faultcall::kPhases] = {};
    TEdit* EditStd[faultcall::kPhases] = {};
    TEdit* EditMin[faultcall::kPhases] = {};
    TEdit* EditIntv[faultcall::kPhases] = {};
    TEdit* EditIntvBis[faultcall::kPhases] = {};
    TEdit* EditDelay = nullptr;
    TEdit* EditDelayBis = nullptr;
    /// Shows the delay's unit; a click switches it.
    TButton* ButtonSekMin = nullptr;
    TLabel* LabelStoeRNb = nullptr;
    TEdit* EditStoeRNb = nullptr;
    TLabel* LabelKwz3 = nullptr;
    TEdit* EditKwz3 = nullptr;
    TLabel* LabelCode = nullptr;
    TEdit* EditSiaMldgArt = nullptr;
    TLabel* LabelAnEine2 = nullptr;
    TCheckBox* CBoxEine3 = nullptr;
    /// The acknowledgement flag; never shown.
    TCheckBox* ChBoxPQuitt = nullptr;
    TLabel* LabelZieleRoutine2 = nullptr;
    TLabel* LabelPrim2 = nullptr;
    TLabel* LabelSek2 = nullptr;
    /// The slot lists in slot order and their number labels.
    TComboBox* CBoxR2WegZ[8] = {};
    TLabel* LabelSlot[8] = {};

protected:
    /// A frame of record `record` of the fault-call layout (moved by `*window` where given).
    TFaultRecordFrame(TCfgPage& page, bool secondPath, const int* window);
    /// Builds the controls and their bindings; the derived frame's constructor calls it first.
    void Build();

    // ---- What the two frames do differently ----------------------------------------------------
    /// Rebuilds the destination lists from the destinations as they are now.
    virtual void FillDestinationLists() = 0;
    /// After the bindings filled the frame: the enabling rules.
    virtual void AfterLoad() = 0;
    /// Stores the record; false when refused (its message told).
    virtual bool StoreRecord() = 0;
    /// Whether the slot lists offer destinations at all: without, the slots are kept.
    bool SlotsOffered() const;
    /// The option that arranges the slots (the fault calls' or the second path's).
    virtual bool SlotsArranged() const = 0;

    const faultcall::TRows& Rows() const { return rows_; }
    bool Sia() const;
    bool SoAktiv() const;
    std::string DefaultRoutineCode() const;
    /// The phases and the delay as their edits read.
    faultcall::TPhases ShownPhases() const;
    /// The nineteen value edits in the order of the record: phases' hour, minute, interval
    /// minimum, then the delay, the line number, the phases' interval maxima, the delay maximum.
    std::vector<TEdit*> ValueEdits() const;
    /// Every value edit padded to two digits (the line number too), as a store leaves them.
    void PadValueEdits();
    /// The destination number list position `pos` stands for; the choices of the slot lists.
    void OfferSlots(const std::vector<long long>& numbers, const std::vector<std::string>& names);
    /// A slot whose number names no destination offered shows "----------".
    void EmptyUnknownSlots();
    /// The text of "no destination".
    static constexpr const char* kNone = "----------";

    const bool secondPath_;
    const int* window_;
    /// While a rule sets texts of other edits, their change rules keep still.
    bool inRule_ = false;

private:
    void BuildControls();
    void Bind();
    std::string textMinutes_, textSeconds_;
    faultcall::TRows rows_;
    /// The code word's text as it was loaded, without the special-function mode: a store keeps the
    /// stored word unless the frame cleared it.
    std::string loadedCodeWord_;
};
