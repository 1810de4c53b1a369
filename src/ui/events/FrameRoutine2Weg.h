#pragma once
// The fault routine of the second transmission path on the routine-call page.
#include "ui/events/FaultRecordFrame.h"

/// Edits `CfgData.Stoerruf2Weg`: calls to the receiving centres of one path (by device type)
/// in up to four phases with their random intervals, after a delay range. A phase opens once
/// the one before has a duration and an interval; a routine without phases is stored without
/// delay, flags, code and destinations. The store refuses a delay or interval range whose
/// maximum is not above its minimum, a minute above 59 (but the marker 99) and a phase without
/// destinations, each with its message, leaving the record as it was.
class TFrame_Routine2Weg_Record : public TFaultRecordFrame {
public:
    explicit TFrame_Routine2Weg_Record(TCfgPage& page);
    ~TFrame_Routine2Weg_Record() override;
    const char* ClassName() const override { return "TFrame_Routine2Weg_Record"; }

    /// The path whose destinations the slots offer: 0 first path entry, 1 or 2 by device type.
    int PathValue() const;
    /// The phase chain: phase k + 1 opens once phase k is set; later phases of an unset one
    /// go back to "00".
    void UpdatePhases();
    /// Leaving an interval edit: a maximum not above its minimum is refused (unless the pointer
    /// rests on Back), a minimum below 1 empties and locks its maximum.
    bool CheckIntervalRange(int phase, bool quiet);
    /// No phase at all: delay, flags, code and slots go back to none.
    void ResetWhenNoPhase();

protected:
    void FillDestinationLists() override;
    void AfterLoad() override;
    bool StoreRecord() override;
    bool SlotsArranged() const override;

private:
    void WireRules();
    void DelayChange();
    void Refuse(const std::string& allgKey);
    bool anyDestination_ = false;
};
