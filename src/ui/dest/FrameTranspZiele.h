#pragma once
// The receiving centres that the messages the hazard panel passes through transparently go to,
// and whether they must be acknowledged: eight destination slots, or three primary and
// secondary pairs while the configuration alternates its centres.
#include "ui/kit/CfgPage.h"

class TCheckBox;
class TFrameZieleRec;
class TLabel;

class TFrameTranspZiele : public TCfgPage {
public:
    explicit TFrameTranspZiele(TComponent* owner, const TPageArgs& args = {});
    const char* ClassName() const override { return "TFrameTranspZiele"; }

    /// The slots for the pair option; the acknowledgement box only with the acknowledge option
    /// (without it every store writes "acknowledged").
    void UpdateLayout() override;

    TLabel* LabelAllg = nullptr;
    TLabel* LabelNak = nullptr;
    TCheckBox* ChBoxNak = nullptr;
    TCheckBox* ChBoxNslOne = nullptr;
    TCheckBox* ChBoxTrfErr = nullptr;
    TFrameZieleRec* Ziele = nullptr;

protected:
    void AfterLoad() override { UpdateLayout(); }
};
