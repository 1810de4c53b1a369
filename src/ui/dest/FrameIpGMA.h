#pragma once
// The panel IP destinations of the page host dialog: the rows in a scroll box, checked against
// each other before any is stored.
#include "ui/kit/CfgPage.h"

class TFrameIpGma_Ziel;
class TLabel;
class TScrollBox;

class TFrame_IpGMA : public TCfgPage {
public:
    static constexpr int kMaxRows = 4;

    /// `args.Module` rows (1 to 4; the dialog shows one).
    explicit TFrame_IpGMA(TComponent* owner, const TPageArgs& args = {});
    ~TFrame_IpGMA() override;
    const char* ClassName() const override { return "TFrame_IpGMA"; }

    int RowCount() const { return count_; }
    void UpdateLayout() override;
    void EnableControls(bool enable) override;

    /// The dialog's caption.
    TLabel* LabelAllg = nullptr;
    TScrollBox* ScrollBoxZiel = nullptr;
    TFrameIpGma_Ziel* Rows[kMaxRows] = {};

protected:
    void AfterLoad() override;
    /// Two rows of one name, or of one address and port, refuse the store; then each row's own
    /// checks. A refusal leaves the record as it was.
    bool CheckStore() override;
    void AfterStore() override;

private:
    bool CrossCheck();

    int count_;
};
