#pragma once
// The PPP destinations: the tree page with every row of the device type one under the other,
// or one row in a narrow layout embedded in the GSM, UMTS and IP path pages.
#include "core/PppRules.h"
#include "ui/kit/CfgPage.h"

#include <vector>

class TLabel;
class TScrollBox;
class TFramePPP_Ziel;

/// Owns its rows: two lists on screen at once (the external unit's dialog over the IP path
/// page) never share one. Rows 0 to the device type's count are loaded and stored in order,
/// also those an embedded list does not show; the store stops at the first row that refuses.
class TFrame_PPP : public TCfgPage {
public:
    TFrame_PPP(TComponent* owner, ppp::TListKind kind, const TPageArgs& args = {});
    ~TFrame_PPP() override;
    const char* ClassName() const override { return "TFrame_PPP"; }

    void LoadStore(int dir) override;
    /// The narrow layout of an embedded list: mode 3 on the IP path page, 2 on the GSM and
    /// UMTS pages.
    void SetCompactLayout(int mode);
    /// The rows' controls on or off (the path's switch).
    void EnableRows(bool enable);

    ppp::TListKind Kind() const { return kind_; }
    /// The rows made, row n at index n.
    const std::vector<TFramePPP_Ziel*>& Rows() const { return rows_; }
    /// The row an embedded list shows; null for the tree page and for a row the list lacks.
    TFramePPP_Ziel* ShownRow() const;

    TLabel* LabelPPP = nullptr;
    TLabel* LabelZielName = nullptr;
    TLabel* LabelVbDir = nullptr;
    TLabel* LabelProtok = nullptr;
    TLabel* LabelAuth = nullptr;
    TLabel* LabelVbTime = nullptr;
    TLabel* LabelEinwKnt = nullptr;
    TLabel* LabelDns = nullptr;
    TLabel* LabelIP = nullptr;
    TScrollBox* ScrollBoxPPPZiel = nullptr;

private:
    void PlaceRows();

    ppp::TListKind kind_;
    std::vector<TFramePPP_Ziel*> rows_;
    int shown_ = -1;
};
