#pragma once
// The fire-panel parameters of the first line of an extension measuring module's page: the
// terminating resistor, the alarm and quiescent thresholds (or only the panel's 12 V or 24 V),
// the line option, pulse and polarity, and the button that has the connected device measure the
// line's levels. The line page keeps one and points it at the line before every exchange.
#include "core/FieldId.h"
#include "ui/kit/KitFrame.h"

#include <array>
#include <cstdint>
#include <string>

class TAdvSmoothPanel;
class TButton;
class TCheckBox;
class TComboBox;
class TEdit;
class TLabel;
class TRadioButton;
namespace linemess {
class TMeasurement;
}

/// Edits the fire-panel fields of `CfgData.Linie[LineIndex]` (alarm and quiescent threshold,
/// resistor, options, polarity, pulse). With the settings file's "BMARuheFkt" 0 (voltage
/// mode) the alarm value is only 12 or 24, chosen by the two voltage buttons; otherwise both
/// thresholds are typed, each at most what the chosen resistor allows.
class TFrameJEZ_Line_BMA_Para : public kit::TKitFrame {
public:
    /// A frame of the line page `page` for line record `lineIndex`; `measurement` is the page's
    /// level measurement, which the measure button clears and the measurement dialog fills.
    TFrameJEZ_Line_BMA_Para(TCfgPage& page, linemess::TMeasurement& measurement, int lineIndex);
    ~TFrameJEZ_Line_BMA_Para() override;
    const char* ClassName() const override { return "TFrameJEZ_Line_BMA_Para"; }

    /// 0 fills the controls from line `LineIndex`, 1 stores them (nothing in a read-only view).
    /// The store refuses (message, store error) an alarm threshold not above 1.15 times the
    /// quiescent one; the record is then left as it was.
    void LoadStore(int dir);
    /// The measured recommendation into the controls (the measurement dialog's take-over); the
    /// record takes it with the next store.
    void ShowExtModuleMeasResult();

    /// Voltage mode: the alarm value is the panel's 12 V or 24 V.
    bool VoltageMode() const;
    linemess::TMeasurement& Measurement() const { return measurement_; }
    /// The module slot of the line page.
    int Module() const;

    void RadioButton12VClick();
    void ButtonMessClick();
    /// The thresholds against the chosen resistor's maximum (threshold mode).
    void CheckRange();

    /// The line record edited; set by the line page before each exchange.
    int LineIndex = 0;
    /// The resistor code of each item of `CoBoxWiderstand`.
    std::array<std::uint32_t, 3> WiderstandCode{16, 0, 3};

    TAdvSmoothPanel* AdvSmoothPanel1 = nullptr;
    TLabel* LabelAllg = nullptr;
    TButton* ButtonMess = nullptr;
    TButton* ButtonRuhe = nullptr;
    TLabel* LabelAbWiderstand = nullptr;
    TComboBox* CoBoxWiderstand = nullptr;
    TLabel* LabelBMASts = nullptr;
    TRadioButton* RadioButton12V = nullptr;
    TRadioButton* RadioButton24V = nullptr;
    TLabel* LabelAlarm = nullptr;
    TEdit* EditWertAlarm = nullptr;
    TLabel* Label1 = nullptr;
    TLabel* LabelRuhe = nullptr;
    TEdit* EditWertRuhe = nullptr;
    TLabel* Label2 = nullptr;
    TLabel* LabelABOption = nullptr;
    TCheckBox* ChBoxOption1 = nullptr;
    TCheckBox* ChBoxOption2 = nullptr;
    TCheckBox* ChBoxPuls = nullptr;
    TCheckBox* ChBoxPol = nullptr;

private:
    void Bind();
    void ShowRuheControls(bool show);
    /// The resistor list for 12 V (with "none") or for 24 V; the item of `keepText` selected
    /// again, item 0 when the new list lacks it.
    void FillResistors(bool v12, const std::string& keepText);
    /// The item whose code is `code`; -1 when the list has none.
    int ResistorItem(std::uint32_t code) const;
    int ResistorCount() const;
    /// The entry check of a threshold edit after the user's change.
    void EntryCheck(TEdit* edit, bool alarm);
    /// A threshold edit over its field of the line edited, with its entry check.
    void BindThreshold(TEdit* edit, fields::TFieldId id, bool alarm);
    void ApplyStyle();

    linemess::TMeasurement& measurement_;
    std::string msgSchwelleError_;
    std::string msgSchwelleDefault_;
    std::string msgSchwellError_;
    bool checking_ = false;
};
