#pragma once
// The system-message page: per report channel a tab of eleven event rows and a destination
// selector for one of four sets, the set buttons, and ready-made code words for the path and
// interface faults of the receiving centres.
#include "core/SysMeldEvents.h"
#include "ui/kit/CfgPage.h"

#include <array>
#include <memory>
#include <string>

class TButton;
class TCheckBox;
class TComboBox;
class TEdit;
class TFrameZieleRec;
class TFrame_SysMeldEvent;
class TLabel;
class TPageControl;
class TTabSheet;

/// Edits `CfgData.SysMeldNsl`, `SysMeldSms`, `SysMeldVoice` and `SysMeldEMail`. Only the tab
/// shown is exchanged with the record, in the set shown: leaving the tab, choosing another set
/// or storing the page stores that tab, and a refused store keeps the user on it. The store
/// first gives every unticked event its defaults, then checks the set against its
/// destinations (core/SysMeldCheck.h); a refused store leaves the record as it was.
class TFrame_SysMeldg : public TCfgPage {
public:
    explicit TFrame_SysMeldg(TComponent* owner, const TPageArgs& args = {});
    ~TFrame_SysMeldg() override;
    const char* ClassName() const override { return "TFrame_SysMeldg"; }

    void LoadStore(int dir) override;
    void EnableControls(bool enable) override;
    void UpdateLayout() override;

    /// The page's default SIA code of an event: part 0 alarm, 1 restore.
    const std::string& DefaultCode(int part, int event) const;
    /// The message-type lists show the entry whose code the rows' code fields hold.
    void SyncMeldArtCombos();
    /// The message-type list of a receiving-centre event follows the event's tick.
    void EnableMeldArtCombo(int event, bool enable);
    /// The set shown, 0 to 3.
    int CurrentSet() const { return set_; }
    /// The channel of the tab shown.
    int ActiveChannel() const;
    /// The bindings of a channel's tab; null for a channel not in use.
    const kit::TBindings* ChannelBindings(int channel) const;
    /// The page's store message of the last refused destination check.
    const std::string& StoreMessage() const { return storeMessage_; }

    // ---- Handlers ----------------------------------------------------------------------------
    void PageControlLinieChange(TObject* Sender);
    void PageControlLinieChanging(TObject* Sender, bool& AllowChange);
    /// The set buttons: store the tab, then show the pressed button's set.
    void Button1Click(TObject* Sender);
    void ComboBoxWeg1StoerChange(TObject* Sender);

    TLabel* LabelSystemMeld = nullptr;
    TPageControl* PageControlLinie = nullptr;
    TTabSheet* TabSheetNSL = nullptr;
    TTabSheet* TabSheetSMS = nullptr;
    TTabSheet* TabSheetVoice = nullptr;
    TTabSheet* TabSheetEMail = nullptr;
    // Column labels of the tabs.
    TLabel* LabelAuslNsl = nullptr;
    TLabel* LabelZeitNsl = nullptr;
    TLabel* LabelLineNsl = nullptr;
    TLabel* LabelMeldart = nullptr;
    TLabel* LabelMeld = nullptr;
    TLabel* LabelAuslSms = nullptr;
    TLabel* LabelZeitSms = nullptr;
    TLabel* LabelSmsTxt = nullptr;
    TLabel* LabelAuslVoice = nullptr;
    TLabel* LabelZeitVoice = nullptr;
    TLabel* LabelVoice = nullptr;
    TLabel* LabelDestAck = nullptr;
    TLabel* LabelAuslEmail = nullptr;
    TLabel* LabelZeitEMail = nullptr;
    TLabel* LabelEMailTxt = nullptr;
    /// The set number on each tab.
    TLabel* LabelNrNsl = nullptr;
    TLabel* LabelNrSms = nullptr;
    TLabel* LabelNrVo = nullptr;
    TLabel* LabelNrEMail = nullptr;
    /// Ready-made code words of the path faults and the interface fault.
    TComboBox* ComboBoxWeg1Stoer = nullptr;
    TComboBox* ComboBoxWeg2Stoer = nullptr;
    TComboBox* ComboBoxS1Stoer = nullptr;
    TLabel* LabelQuitt1 = nullptr;
    TCheckBox* ChBoxPQuitt1 = nullptr;
    /// Says that the tab's channel has no destination yet, while its rows are off for that.
    TLabel* LabelKeineZiele = nullptr;
    TLabel* LabelSatz = nullptr;
    TButton* Button1 = nullptr;
    TButton* Button2 = nullptr;
    TButton* Button3 = nullptr;
    TButton* Button4 = nullptr;

    /// The rows by channel and event, and the selectors by channel (made on the tab's first
    /// visit); null for a channel not in use.
    TFrame_SysMeldEvent* Rows[sysmeld::kChannels][sysmeld::kEvents] = {};
    TFrameZieleRec* Selector[sysmeld::kChannels] = {};

private:
    void BuildEventRows(int channel);
    void PlaceEventRow(int channel, int event);
    void CreateSelector(int channel);
    void ResetUncheckedRows(int channel);
    void ShowSet(int set);
    TTabSheet* Sheet(int channel) const;
    /// The kit of a channel's bindings; each tab loads and stores on its own.
    kit::TPageKit& ChannelKit(int channel) const { return *channelKit_[static_cast<std::size_t>(channel)]; }

    int set_ = 0;
    std::string storeMessage_;
    sysmeld::TDefaultCodes defaults_;
    std::array<std::unique_ptr<kit::TPageKit>, sysmeld::kChannels> channelKit_;
};
