#pragma once
// One row of the system-message page: one event of one channel in the set the page shows.
#include "vcl/Form.h"

#include <string>

class TButton;
class TCheckBox;
class TComboBox;
class TEdit;
class TFrame_SysMeldg;

namespace kit {
class TPageKit;
}

/// Edits one event (core/SysMeldEvents.h) of a channel in the record of the page's current set:
/// whether it is reported, its delay, and by channel its line number and code words (receiving
/// centres), its text (SMS, e-mail) or its announcement (voice). Its controls are bound in the
/// channel's kit, moved by the page's set; the row adds the rules between them. The
/// remote-reset event has a row that is never shown and binds nothing.
class TFrame_SysMeldEvent : public TFrame {
public:
    TFrame_SysMeldEvent(TFrame_SysMeldg& page, kit::TPageKit& kit, int channel, int event, const int* set);
    ~TFrame_SysMeldEvent() override;
    const char* ClassName() const override { return "TFrame_SysMeldEvent"; }

    /// After the channel's bindings filled the row: the defaults an unticked SIA row shows, the
    /// reset row's choice, the check box's offer (`destinations`: the channel has some) and the
    /// enabling of the row's fields.
    void AfterLoad(bool destinations);
    /// Before the channel stores: an unticked row goes back to its event's defaults, and the
    /// SIA codes are completed as on leaving their edits.
    void ResetUnchecked();
    void CompleteCodes();
    /// The layout that follows the option words.
    void UpdateLayout();
    /// The row's fields are enabled exactly when the event is ticked.
    void EnableRowControls();
    bool Ticked() const;
    /// The row is shown on the page.
    bool Shown() const;

    // ---- Handlers ----------------------------------------------------------------------------
    void ChBoxEventClick(TObject* Sender);
    void ButtonS1CfgClick(TObject* Sender);
    void EditEvMeldArtKeyPress(TObject* Sender, char& Key);
    void EditEvMeldArtChange(TObject* Sender);
    void EditEvMeldArtExit(TObject* Sender);
    void EditEvMeldArtRuheExit(TObject* Sender);
    void CoBoxResetRChange(TObject* Sender);
    void CoBoxVoiceEventEnter(TObject* Sender);
    void CoBoxVoiceEventChange(TObject* Sender);

    TCheckBox* ChBoxEvent = nullptr;
    TComboBox* CoBoxDelayEvent = nullptr;
    /// Receiving centres: the line number; SMS and e-mail: the text.
    TEdit* EditTextEvent = nullptr;
    TComboBox* CoBoxVoiceEvent = nullptr;
    TEdit* EditEvMeldArt = nullptr;
    TEdit* EditEvMeldArtRuhe = nullptr;
    TComboBox* CoBoxResetR = nullptr;
    TCheckBox* CBoxBlocksts = nullptr;
    TButton* ButtonS1Cfg = nullptr;

    const int Channel;
    const int Event;
    /// The caption key: the event's, or for interface faults that of the interface fitted.
    std::string EventKey;
    bool ResetRow = false;
    bool RevisionRow = false;

private:
    void BuildControls();
    void Bind();
    void ApplyCaption();
    /// What the device allows of the event's check box, whatever the destinations.
    bool DeviceAllows() const;
    /// Why the box is greyed for a setting elsewhere, in the user's words; "" when it is not.
    std::string OffReason(bool destinations) const;
    bool Sia() const;
    int Set() const { return *set_; }

    TFrame_SysMeldg& page_;
    kit::TPageKit& kit_;
    const int* set_;
    bool destinations_ = false;
};
