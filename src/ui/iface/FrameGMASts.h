#pragma once
// The hazard-panel status options: seven status conditions of the transmitter passed on to a
// connected panel under the virtual numbers 240 to 246, one switch each, for one panel status
// record. The interface page shows record 0, each row of the panel IP destination page its own.
#include "ui/kit/KitFrame.h"

class TCfgPage;
class TCheckBox;
class TEdit;
class TGroupBox;
class TLabel;
class TWinControl;

/// The switches are bound by the catalogue's status rows, on the record the frame was made for.
class TFrameGMASts : public kit::TKitFrame {
public:
    static constexpr int kRecords = 4;
    static constexpr int kFlags = 7;

    /// The frame of status record `recIdx` (0..3) of the host's document, on `parent` at
    /// (left, top).
    TFrameGMASts(TCfgPage& host, TWinControl* parent, int recIdx, int left, int top);
    const char* ClassName() const override { return "TFrameGMASts"; }

    int RecIdx() const { return recIdx_; }
    /// 0 shows the record, 1 stores the boxes into it (nothing in a read-only view).
    void LoadStore(int dir);
    /// Unchecks every box; the record stays as it is.
    void ClearChecks();
    /// The mains and battery boxes: with `useGiven`, enabled when `given` is not 0; without,
    /// and `given` 0, by the stored mains-fault mode; otherwise unchanged.
    void EnablePowerChecks(bool useGiven, int given);

    TGroupBox* GroupBoxGMASts = nullptr;
    TLabel* LabelVirtNr = nullptr;
    TCheckBox* ChBoxSum = nullptr;
    TCheckBox* ChBoxNak = nullptr;
    TCheckBox* ChBoxMeldBuff = nullptr;
    TCheckBox* ChBoxWegUnKrit = nullptr;
    TCheckBox* ChBoxWegKrit = nullptr;
    TCheckBox* ChBoxNetz = nullptr;
    TCheckBox* ChBoxAkku = nullptr;
    /// The virtual numbers of the conditions (shown, not edited).
    TEdit* EditSum = nullptr;
    TEdit* EditNak = nullptr;
    TEdit* EditMeldBuff = nullptr;
    TEdit* EditWegUnKrit = nullptr;
    TEdit* EditWegKrit = nullptr;
    TEdit* EditNetz = nullptr;
    TEdit* EditAkku = nullptr;

private:
    int recIdx_;
};
