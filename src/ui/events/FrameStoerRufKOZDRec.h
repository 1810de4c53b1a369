#pragma once
// One fault-call record on the fault-call page.
#include "ui/events/FaultRecordFrame.h"

#include <string>
#include <vector>

class TComboBox;
class TLabel;

/// Edits record `RecordIndex` of `CfgData.Stoerruf`: the KOZD destination that takes the
/// fault calls, the delay range, four phases that open in order and the destination slots.
/// Without a KOZD destination nothing can be edited and the record is stored empty. A store
/// collects what contradicts itself in `Remarks` (core/FaultCallRules.h) for the page's notice
/// window; the page then keeps the record as it was.
class TFrameStoerRufKOZDRec : public TFaultRecordFrame {
public:
    TFrameStoerRufKOZDRec(TCfgPage& page, int recordIndex);
    ~TFrameStoerRufKOZDRec() override;
    const char* ClassName() const override { return "TFrameStoerRufKOZDRec"; }

    bool KozdChosen() const;
    /// The phase chain: phase edits open in order, the others show "00"; the interval
    /// maxima follow their minima.
    void PhaseChain();
    /// The delay: edited with a KOZD destination, its maximum once it is set.
    void DelayRule();
    void KozdChange();
    /// Leaving an interval or delay edit (unless the pointer rests on Back or a store failed).
    void IntervalExit(int phase);
    void DelayExit();

    /// The record of `CfgData.Stoerruf` shown, 0 to 3; the page pages between 0-1 and 2-3.
    int RecordIndex;
    TLabel* LabelNr = nullptr;
    TComboBox* CoBoxKOZDZiel = nullptr;
    /// The findings of the last store, "   --> " and the message each; empty when none.
    std::vector<std::string> Remarks;

protected:
    void FillDestinationLists() override;
    void AfterLoad() override;
    bool StoreRecord() override;
    bool SlotsArranged() const override;

private:
    bool LeavingChecksQuiet() const;
    void Remark(const std::string& message) { Remarks.push_back("   --> " + message); }
};
