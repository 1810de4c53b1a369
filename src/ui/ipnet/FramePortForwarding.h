#pragma once
// The port-forwarding page of the page host dialog: up to five rules, one row each.
#include "ui/kit/CfgPage.h"

#include <vector>

class TAdvGroupBox;
class TButton;
class TFramePortFwdRec;
class TLabel;

/// Edits `CfgData.PortForward`. The rows show the rules in use in record order and are numbered
/// by their place in that list; a store writes them packed to the front (row n into record n)
/// and clears the records behind them. A rule is complete or untouched; a configuration without
/// a rule shows one untouched row. Adding a rule needs the last row complete; deleting one
/// stores the others at once.
class TFramePortForW : public TCfgPage {
public:
    explicit TFramePortForW(TComponent* owner, const TPageArgs& args = {});
    ~TFramePortForW() override;
    const char* ClassName() const override { return "TFramePortForW"; }

    /// 0 makes a row for every rule in use; 1 stores the rows (nothing when one is refused).
    void LoadStore(int dir) override;

    void ButtonNewPortClick(TObject* Sender);
    /// Stores every row but `row` and shows the rules again; a refusal keeps the row.
    void DeleteRow(TFramePortFwdRec* row);

    const std::vector<TFramePortFwdRec*>& Rows() const { return rows_; }

    TLabel* LabelAllg = nullptr;
    TAdvGroupBox* PanelPortfwd = nullptr;
    TLabel* LabelAktiv = nullptr;
    TLabel* LabelPrtkl = nullptr;
    TLabel* LabelPort1 = nullptr;
    TLabel* LabelIpAdr = nullptr;
    TLabel* LabelPort2 = nullptr;
    TButton* ButtonNewPort = nullptr;

private:
    /// Stores the rows, leaving `skipped` out; false (with the message shown) when refused.
    bool StoreRows(const TFramePortFwdRec* skipped);
    TFramePortFwdRec* AddRow(int record);
    void DropRetired();
    void PlaceNewPortButton();
    void AlignHeadings();

    std::vector<TFramePortFwdRec*> rows_;
    /// Rows no rule needs any more, hidden until the next fill deletes them.
    std::vector<TFramePortFwdRec*> retired_;
};
