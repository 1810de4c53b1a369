#pragma once
// The modules a system message reports: one box per extension-module slot.
#include "vcl/Form.h"

#include <cstdint>
#include <memory>

class Global_Fkt;
class TAdvFormStyler;
class TAdvSmoothPanel;
class TButton;
class TCfgDocument;
class TCheckBox;
class TLabel;
class TProgramContext;

namespace kit {
class TPageTexts;
}

/// Shows the fifteen module flags of one system-message record of a channel (0 alarm
/// receiving centre, 1 SMS, 2 voice, 3 e-mail) and stores the ticks; an empty slot is never
/// ticked, so its flag is cleared by the next store.
class TFormS1Dev : public TForm {
public:
    static constexpr int kSlots = 15;

    TFormS1Dev(TComponent* owner, TCfgDocument& doc, TProgramContext& ctx, Global_Fkt& gf, int channel,
               int index);
    ~TFormS1Dev() override;
    const char* ClassName() const override { return "TFormS1Dev"; }

    void LoadFlags();
    void ApplyStyle();
    void ButtonAktivierenClick(TObject* Sender);
    void ButtonAbbruchClick(TObject* Sender);
    void ChBoxOptClick(TObject* Sender);

    TAdvSmoothPanel* AdvSmoothPanel1 = nullptr;
    TAdvFormStyler* AdvFormStyler1 = nullptr;
    TLabel* LabelAllg = nullptr;
    TCheckBox* ChBoxOpt[kSlots] = {};
    TButton* ButtonAktivieren = nullptr;
    TButton* ButtonAbbruch = nullptr;

    int Kanal = 0;
    int SatzIdx = 0;
    /// Set when a button left the dialog with at least one box ticked.
    std::uint8_t DevGewaehlt = 0;

private:
    void BuildControls();
    /// Flag k (1..15) of the record, or null for a channel or record out of range.
    unsigned char* Flag(int k) const;
    bool AnyTicked() const;

    TCfgDocument& doc_;
    TProgramContext& ctx_;
    Global_Fkt& gf_;
    std::unique_ptr<kit::TPageTexts> texts_;
};
