#pragma once
// The remote-access page: for each of the device's paths the callers or peers that may reach
// the device and what they may do there, the remote-access time and the release source.
#include "core/RemoteAccess.h"
#include "ui/kit/CfgPage.h"

#include <array>

class TAdvGroupBox;
class TComboBox;
class TFrame_FernzugaRec;
class TLabel;

/// Edits the remote-access rows of the device's one or two paths (eight rows each, one for
/// the PSTN path), `CfgData.SysAllg.RemoteTime` and the release source. A store checks the
/// rows as stored across a path (the same caller twice, a second row without number but with
/// rights) and switches the routines' callback off when no row asks for one.
///
/// The page owns its rows; they are deleted with it.
class TFrame_FernzugaAllg : public TCfgPage {
public:
    explicit TFrame_FernzugaAllg(TComponent* owner, const TPageArgs& args = {});
    ~TFrame_FernzugaAllg() override;
    const char* ClassName() const override { return "TFrame_FernzugaAllg"; }

    void LoadStore(int dir) override;
    void EnableControls(bool enable) override;
    /// After the customer options changed: the remote-access mode's rules, the remote
    /// destination column and the rows again.
    void UpdateLayout() override;
    /// What the remote-access mode shows and hides, on the page and in every row.
    void ApplyMode();

    /// The rows of path 0 and path 1, by row number; null where no row exists.
    std::array<std::array<TFrame_FernzugaRec*, 8>, 2> Rows{};

    TLabel* LabelFernzugang = nullptr;
    TLabel* LabelRemoteTime = nullptr;
    TComboBox* CBoxRemoteTime = nullptr;
    TLabel* LabelBelg = nullptr;
    TLabel* LabelFreigabeL = nullptr;
    TLabel* LabelFreigLine = nullptr;
    TLabel* LabelFreigabeG = nullptr;
    TComboBox* CBoxFreigabe = nullptr;
    TAdvGroupBox* PanelWay[2] = {};
    // The column headers of each path (path 1's names without a number, path 2's with "2").
    TLabel* LabelWeg[2] = {};
    TLabel* LabelFernSch[2] = {};
    TLabel* LabelRemoteService[2] = {};
    TLabel* LabelMsn[2] = {};
    TLabel* LabelRufNr = nullptr;
    TLabel* LabelRufQuitt[2] = {};
    TLabel* LabelNSL[2] = {};
    TLabel* LabelDTMF[2] = {};
    TLabel* LabelPort[2] = {};
    TLabel* LabelRRuf[2] = {};
    TLabel* LabelPPP = nullptr;
    TLabel* LabelTelnet2 = nullptr;
    TLabel* LabelSerial[2] = {};
    TLabel* LabelQev[2] = {};
    TLabel* LabelGMA[2] = {};
    TLabel* LabelRemoteZiel[2] = {};

protected:
    void AfterLoad() override;

private:
    void CaptionsByFunction();
    void BuildRows();
    void AlignHeaders(int path);
    bool ModeOn() const;
    /// The ISDN rows carry a PPP destination picker.
    bool PppCondition() const;
    void LoadRelease();
    bool StoreRelease(std::string& refusal);

    remote::TPathTable table_;
    remote::TReleaseSource release_;
};
