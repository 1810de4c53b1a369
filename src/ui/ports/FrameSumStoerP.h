#pragma once
// The summary-fault source set: the faults a summary fault output follows, each with its delay.
// On the acknowledge-port page it edits the device's summary fault port; inside a port row whose
// function needs it, the same set of that one port.
#include "ui/kit/KitFrame.h"

#include <array>

class TAdvGroupBox;
class TCheckBox;
class TEdit;
class TGroupBox;
class TLabel;

class TFrameSumStoerP : public kit::TKitFrame {
public:
    /// Mode 1: `CfgData.SumStoerPort` (portIndex plays no part); mode 0: the `SumStoer` block of
    /// port record `portIndex`.
    TFrameSumStoerP(TCfgPage& page, int portIndex, int mode);
    const char* ClassName() const override { return "TFrameSumStoerP"; }

    /// dir 0 shows the record (disabled and hidden controls too); dir 1 stores every field,
    /// shown or not, unless the configuration is read-only.
    void LoadStore(int dir);
    /// Unticks every source and sets every delay to "0".
    void Clear();
    /// 100 pixels more room at the top, for the acknowledge-port page's picture.
    void ShiftDown();
    /// The S1-device source follows the option that reports the S1 device separately; hidden,
    /// it is unticked.
    void UpdateS1Dev();

    int PortIndex() const { return portIndex_; }
    int Mode() const { return mode_; }

    TAdvGroupBox* AdvGroupBox1 = nullptr;
    TGroupBox* GroupBoxPSumm = nullptr;
    TLabel* LabelPSumDelay = nullptr;
    TCheckBox *ChBoxWeg1 = nullptr, *ChBoxWeg2 = nullptr, *ChBoxWeg1u2 = nullptr, *ChBoxNetz = nullptr,
              *ChBoxBatt = nullptr, *ChBoxS1 = nullptr, *CBoxZielRNrTest = nullptr, *ChBoxLan2 = nullptr,
              *ChBoxKey = nullptr, *ChBoxKozDAll = nullptr, *ChBoxS1Dev = nullptr, *ChBoxTfr = nullptr,
              *ChBoxSabo = nullptr, *ChBoxSumRuheLiSt = nullptr;
    TEdit *EditSumDelayWay1 = nullptr, *EditSumDelayWay2 = nullptr, *EditSumDelayWay1u2 = nullptr,
          *EditSumDelayNetz = nullptr, *EditSumDelayBatt = nullptr, *EditSumDelayS1 = nullptr,
          *EditZielRNrTest = nullptr, *EditLan2 = nullptr, *EditKey = nullptr, *EditKozDAll = nullptr,
          *EditS1Dev = nullptr;

    /// The eleven delay edits in the record's order.
    std::array<TEdit*, 11> Delays() const;

private:
    void ApplyDevice();
    void DelayChange(TEdit* edit);

    int portIndex_;
    int mode_;
};
