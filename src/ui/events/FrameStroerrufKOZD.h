#pragma once
// The fault-call page: two fault-call records at a time, paged between records 1-2 and 3-4, and
// the notice window that lists what a store found.
#include "ui/kit/CfgPage.h"

class TButton;
class TFormCheckCfgBeforStore;
class TFrameStoerRufKOZDRec;
class TGroupBox;
class TLabel;

/// Edits records 0 to 3 of `CfgData.Stoerruf`. Storing stores both records shown; when either
/// contradicts itself the page lists the findings of both in its notice window, keeps the user
/// on the page and leaves the records as they were; a store without findings removes the
/// window.
class TFrameStroerrufKOZD : public TCfgPage {
public:
    explicit TFrameStroerrufKOZD(TComponent* owner, const TPageArgs& args = {});
    ~TFrameStroerrufKOZD() override;
    const char* ClassName() const override { return "TFrameStroerrufKOZD"; }

    void LoadStore(int dir) override;
    void UpdateLayout() override;

    /// The page buttons: store, then show records 1-2 or 3-4.
    void ButtonPairClick(TObject* Sender);
    /// The notice window of the last store with findings; null when the last store had none.
    TFormCheckCfgBeforStore* NoticeWindow() const { return notice_; }

    TLabel* LabelStorrufKOZD = nullptr;
    TGroupBox* PanelRec = nullptr;
    TFrameStoerRufKOZDRec* Rec1 = nullptr;
    TFrameStoerRufKOZDRec* Rec2 = nullptr;
    TButton* Button1_2 = nullptr;
    TButton* Button3_4 = nullptr;

private:
    void ShowFindings();
    TFormCheckCfgBeforStore* notice_ = nullptr;
};
