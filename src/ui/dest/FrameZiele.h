#pragma once
// The destination page: the eight alarm receiving centres four at a time in columns (path,
// protocol type, identifiers, numbers or addresses, parameters, keys, substitutes), and the
// 32 SMS, voice and e-mail destinations eight at a time on their tabs.
#include "core/ZielSms.h"
#include "ui/dest/ZieleRowHost.h"
#include "ui/kit/CfgPage.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class TButton;
class TCheckBox;
class TComboBox;
class TEdit;
class TFrameEMailRec;
class TFrameSmsRec;
class TFrame_ManuKey;
class TLabel;
class TMaskEdit;
class TPageControl;
class TPanel;
class TTabSheet;
struct TCfgData;
struct TCfgZielNsl;

namespace ziele {
enum class TZielTab : std::uint8_t;
}

/// Edits `CfgData.ZielNsl`, `ZielSms`, `ZielVoice`, `ZielEMail` and the SMS and e-mail device
/// texts of `CfgData.SysAllg`. Only the active tab's records are stored; a tab change, a group
/// button and leaving the page store first, and a refused store keeps the user where he is.
/// Values the page's lists cannot show (a path, a protocol type, an account of a record) are
/// kept as stored.
class TFrame_Ziele : public TCfgPage, private TZieleRowHost {
public:
    static constexpr int kCols = 4;
    static constexpr int kRows = 8;
    /// The message texts of section "Ziele", in this order, each with a blank before it.
    enum TMsg {
        MsgZiel,
        MsgWirdVerwendet,
        MsgIdDesZiels,
        Msg2Weg,
        MsgTelimNotAllow,
        MsgErsatz,
        MsgTelimSysMeld,
        MsgGPRSZielWirdVerwendet,
        MsgZielAnlegen,
        MsgTelimIDFehler,
        MsgNoGateway,
        MsgWirdVerwendetEinzelM,
        MsgZielKeyError,
        MsgZielKeyNrError,
        kMsgCount
    };

    explicit TFrame_Ziele(TComponent* owner, const TPageArgs& args = {});
    ~TFrame_Ziele() override;
    const char* ClassName() const override { return "TFrame_Ziele"; }

    // ---- The roles of every page ---------------------------------------------------------
    void LoadStore(int dir) override;
    void EnableControls(bool enable) override;
    void UpdateLayout() override;
    /// The manual-key frames write their keys first.
    void StorePage() override;
    void Reload() override;
    /// The exit checks of the edit that holds the focus.
    void RunExitChecks() override;

    // ---- State the handlers share ----------------------------------------------------------
    int FirstNsl() const { return firstNsl_; }
    int FirstRow() const { return firstRow_; }
    ziele::TZielTab ActiveTab() const;
    std::uint32_t DevTyp() const;
    std::uint32_t Variant() const;
    /// The path kind of the entry chosen in column c's path list.
    std::uint32_t ColumnKind(int c) const;
    /// Column c's protocol type: an entry of ziele::TTypEntry, -1 when none is chosen.
    int ColumnTyp(int c) const;
    TCfgZielNsl& ColumnRecord(int c) const;
    /// The destination number column c shows.
    int ColumnZielNr(int c) const { return firstNsl_ + c + 1; }
    const std::string& Msg(TMsg m) const { return msgText_[m]; }

    // ---- Receiving-centre columns (FrameZieleColumns.cpp) ------------------------------------
    void CBoxWeg1Change(TObject* Sender);
    void CBoxWeg1Enter(TObject* Sender);
    void CBoxTyp1Change(TObject* Sender);
    void CBoxTyp1Enter(TObject* Sender);
    /// The path-2 fault routine keeps its destinations on its path; true when refused.
    bool CheckStoerruf2WegZiel(int prevItem, int column, int zielNr);
    /// The entry of `combo` whose text is the type of `code`; -1 when the list has none.
    int TypIndexOfCode(int code, const TComboBox* combo) const;
    void UpdateIdFields(int column);
    void FillTypCombo(int column);
    void ShowKozdBox(int column);
    void UpdateKozdLabel();
    /// Whether the page's own rules (the fixed pair of variant 3, the substitutes of device
    /// type 7) let the user change column c's KOZD box; the image may still lock it.
    void SetKozdEnabled(int column, bool enabled);
    /// Each shown KOZD box whose state the image file does not carry shows the state Open gives
    /// back (ticked) and is locked; the others take the state the page's own rules give them.
    void UpdateKozdLocks();
    void UpdateOptionBoxes(int column);
    void ChBoxKozd1Click(TObject* Sender);
    void ChBoxZ1Telim16Click(TObject* Sender);
    /// The trouble displays of a TELIM destination that system messages report to stay on.
    void ChBoxShowTrblClick(TObject* Sender);
    void Button1Click(TObject* Sender);
    void EditNslZ1RNr1KeyPress(TObject* Sender, char& Key);
    void UpdateErsatzControls();
    void FillErsatzCombos(int column);
    int FindErsatzIndex(int zielNr, int column) const;
    bool IsNslZielInUse(const std::string& name, int column, int zielNr);
    void CBoxEr1Enter(TObject* Sender);
    void CBoxEr1Change(TObject* Sender);

    // ---- Path-dependent panels (FrameZielePanels.cpp) ----------------------------------------
    void UpdatePathControls();
    void UpdateTcpPanel(int column);
    void ClearNslNumbers(int column);
    void SetIpDefaults(int column);
    void UpdateCheckModemControls();
    void ShowNumberLabels(bool show, bool idFollows);
    void SplitIpAddresses();
    void JoinIpAddresses();
    /// Whether the column goes over the device's IP path (its list text is the IP path's name).
    bool IsIpEntry(int column) const;
    bool IsGprsEntry(int column) const;
    void ButtonIpParaClick(TObject* Sender);
    void Label33Click(TObject* Sender);
    void ButtonIpTestParaClick(TObject* Sender);
    void CoBoxKeyTypChange(TObject* Sender);
    void FreeManuKeyFrames();
    /// The key parts' columns as wide as their headings need.
    void FitKeyColumns();

    // ---- Names, numbers and times (FrameZieleEntry.cpp) ----------------------------------------
    void EditNslBez1Change(int column);
    void EditNslBez1Exit(TObject* Sender);
    void EditNslBez4Enter(TObject* Sender);
    bool CheckNslZielRemoval(const std::string& name, int column, int zielNr);
    void EditVoiceBez1Exit(TObject* Sender);
    bool CheckVoiceZielRemoval(const std::string& name, int row, int zielNr);
    void CBoxZVoiceEnter(TObject* Sender);
    void CBoxZVoiceChange(TObject* Sender);
    void CBoxWegVoice1Change(int row);
    void EditNslZ1ID1Exit(TObject* Sender);
    void EditNslZ1ID1KeyPress(TObject* Sender, char& Key);
    void EditNslZ1RNr1Enter(TObject* Sender);
    void EditZ1Adr1Blk1KeyDown(TObject* Sender, WORD& Key, TShiftState Shift);
    void EditTryExit(TObject* Sender);
    void EditTestDelayExit(TObject* Sender);
    void MaskEditMaxVbTimeExit(TObject* Sender);
    void ChBoxPollReqClick(int column);
    void EditPollReqIntvChange(int column);
    void EditCheckModemChange(int column);
    void EditVoiceNumberExit(TObject* Sender);

    // ---- Tabs, rows and paging (FrameZiele.cpp) ---------------------------------------------
    void PageControlZieleChanging(TObject* Sender, bool& AllowChange);
    void PageControlZieleChange(TObject* Sender);
    void Button1_8Click(TObject* Sender);
    void PlaceRow(TControl* row, int index);
    void StoreEMailServers() override;
    void RefreshEMailServerCombos() override;
    bool IsEMailServerInUse(int account) const override;

    // ---- SMS tab (FrameZieleSms.cpp) --------------------------------------------------------
    void ShowSmsBlockControls(bool show);
    /// mode 0 (entering the list): the lines the other three lists show are left out and an
    /// empty list takes the first; mode 1: all lines; mode 2 (after loading): the others' lines
    /// left out, the list's own choice kept.
    void FillBlockLineCombo(TComboBox* combo, int mode);
    void CoBoxSpL1Enter(TObject* Sender);
    void EditGateWayKeyPress(TObject* Sender, char& Key);
    void EditGateWayChange();
    void CBoxPovIniChange();
    void SelectProviderOfGateway();

    // ---- Controls ---------------------------------------------------------------------------
    TLabel* LabelZiele = nullptr;
    TPageControl* PageControlZiele = nullptr;
    TTabSheet* TabSheetNSL = nullptr;
    TTabSheet* TabSheetSms = nullptr;
    TTabSheet* TabSheetVoice = nullptr;
    TTabSheet* TabSheetEMail = nullptr;
    TTabSheet* TabSheetHlpDsk = nullptr;
    TButton* Button1 = nullptr;
    TButton* Button2 = nullptr;
    TButton* ButtonIpPara = nullptr;
    TButton* ButtonIpTestPara = nullptr;
    TButton* Button1_8 = nullptr;
    TButton* Button9_16 = nullptr;
    TButton* Button17_24 = nullptr;
    TButton* Button25_32 = nullptr;

    // Receiving-centre tab: captions of the rows, then the columns.
    TLabel* LabelBez = nullptr;
    TLabel* LabelWeg = nullptr;
    TLabel* LabelKozd = nullptr;
    TLabel* LabelTyp = nullptr;
    TLabel* LabelID = nullptr;
    TLabel* LShowWeg = nullptr;
    TLabel* LShowVolt = nullptr;
    TLabel* LabelRufNr = nullptr;
    TLabel* LabelNumber[16] = {};
    TLabel* LabelNr[kCols] = {};
    TLabel* LabelRedund[kCols] = {};
    TComboBox* CBoxEr[kCols] = {};
    TEdit* EditNslBez[kCols] = {};
    TComboBox* CBoxWeg[kCols] = {};
    TCheckBox* ChBoxKozd[kCols] = {};
    TComboBox* CBoxTyp[kCols] = {};
    TCheckBox* ChBoxTelim16[kCols] = {};
    TComboBox* CoBoxEvNb[kCols] = {};
    TCheckBox* ChBoxPortInv[kCols] = {};
    TCheckBox* ChBoxBlockSts[kCols] = {};
    TCheckBox* ChBoxWayChange[kCols] = {};
    /// Identifier edits and their block captions by identifier, then column.
    TEdit* EditId[4][kCols] = {};
    TLabel* LabelIdBlock[4][kCols] = {};
    TCheckBox* ChBoxShowWayTrbl[kCols] = {};
    TCheckBox* ChBoxShowVoltTrbl[kCols] = {};
    /// Call numbers by number, then column.
    TMaskEdit* EditRufNr[4][kCols] = {};
    TPanel* PanelTcp[kCols] = {};
    /// The address rows of a column's panel: the background that draws the separators, and
    /// the blocks by (number x 5 + block), then column.
    TEdit* EditAdrBack[4][kCols] = {};
    TEdit* EditAdrBlk[20][kCols] = {};
    TLabel* LabelCheckModem[kCols] = {};
    TEdit* EditCheckModem[kCols] = {};
    TCheckBox* ChBoxSvcDontWaitFF = nullptr;
    TCheckBox* ChBoxParalleleUebertr = nullptr;

    // The IP parameter panel, one part per column.
    TPanel* PanelIpPara = nullptr;
    TLabel* LabelIpPara = nullptr;
    TLabel* Label33 = nullptr;
    TLabel* LAutoSRufNr = nullptr;
    TLabel* LAutoSTryTime = nullptr;
    TLabel* LAutoSTryDelay = nullptr;
    TComboBox* CoBoxKeyTyp = nullptr;
    TPanel* PanelIP[kCols] = {};
    TLabel* LabelIPNr[kCols] = {};
    TLabel* LabelRouteTime[kCols] = {};
    TEdit* EditRouteTime[kCols] = {};
    TLabel* LabelRouteInt[kCols] = {};
    TEdit* EditRouteInt[kCols] = {};
    TLabel* LabelPollfre[kCols] = {};
    TEdit* EditPollfre[kCols] = {};
    TLabel* LabelToleranz[kCols] = {};
    TEdit* EditToleranz[kCols] = {};
    TMaskEdit* MaskEditMaxVbTime[kCols] = {};
    TCheckBox* ChBoxPollChk[kCols] = {};
    TCheckBox* ChBoxPollReq[kCols] = {};
    TLabel* LabelPollReqIntv[kCols] = {};
    TEdit* EditPollReqIntv[kCols] = {};
    TPanel* PanelAutoS[kCols] = {};
    /// The key-management rows by row, then column.
    TEdit* EditAutoSRufNr[4][kCols] = {};
    TEdit* EditTryTime[4][kCols] = {};
    TEdit* EditVbTime[4][kCols] = {};
    TEdit* EditTryDelay[4][kCols] = {};
    TFrame_ManuKey* ManuKey[kCols] = {};

    // The test-call panel.
    TPanel* PanelIpTestPara = nullptr;
    TLabel* LabelIPTest = nullptr;
    TLabel* Label35 = nullptr;
    TPanel* PanelIPTest[kCols] = {};
    TLabel* LabelIPTestNr[kCols] = {};
    TLabel* LabelIntervall[kCols] = {};
    TEdit* EditTestInt[kCols] = {};
    TLabel* LabelCntStoer[kCols] = {};
    TEdit* EditTestCnt[kCols] = {};
    TLabel* LabelDelay[kCols] = {};
    TEdit* EditTestDelay[kCols] = {};
    TLabel* LabelIntBeiStoe[kCols] = {};
    TEdit* EditTestIntBeiStoe[kCols] = {};

    // Voice tab.
    TLabel* LabelVoiceName = nullptr;
    TLabel* LabelVoiceWeg = nullptr;
    TLabel* LabelVoiceRufNr = nullptr;
    TLabel* LabelDtmf = nullptr;
    TLabel* LabelQuitt = nullptr;
    TLabel* LabelVbTry = nullptr;
    TLabel* LabelVbDelay = nullptr;
    TLabel* LabelRufzeit = nullptr;
    TLabel* LabelVoiceRow[kRows] = {};
    TEdit* EditVoiceBez[kRows] = {};
    TComboBox* CBoxWegVoice[kRows] = {};
    TEdit* EditVoiceRufNr[kRows] = {};
    TEdit* EditVoiceDTMF[kRows] = {};
    TCheckBox* ChBoxQuitt[kRows] = {};
    TEdit* EditVoiceVbTry[kRows] = {};
    TEdit* EditVoiceVbDelay[kRows] = {};
    TEdit* EditRufzeit[kRows] = {};
    TLabel* LabelVoice = nullptr;
    TLabel* LabelVoiceOpen = nullptr;
    TLabel* LabelVoiceClose = nullptr;
    TComboBox* CBoxZVoice = nullptr;
    TComboBox* CBoxOpenVoice = nullptr;
    TComboBox* CBoxCloseVoice = nullptr;

    // SMS tab.
    TLabel* LabelSMSName = nullptr;
    TLabel* LabelSMSWeg = nullptr;
    TLabel* LabelSMSRufNr = nullptr;
    TLabel* LabelSMSSperrZeit = nullptr;
    TLabel* LabelSMSSperrLinie = nullptr;
    TComboBox* CoBoxSpL[4] = {};
    /// The rows of the SMS and the e-mail tab stand on these, in the tab order of the sheet.
    TPanel* PanelSmsRows = nullptr;
    TLabel* LabelDeviceText = nullptr;
    TEdit* EditSMSDeviceText = nullptr;
    TButton* ButtonSmsPara = nullptr;
    TLabel* LabelGateway = nullptr;
    TEdit* EditGateWay = nullptr;
    TLabel* LabelGatewayRufn = nullptr;
    TComboBox* CBoxPovIni = nullptr;

    // E-mail tab.
    TLabel* LabelEMailName = nullptr;
    TLabel* LabelEMailWeg = nullptr;
    TLabel* LabelEMailServer = nullptr;
    TLabel* LabelEMailRufNr = nullptr;
    TPanel* PanelEMailRows = nullptr;
    TLabel* LabelDeviceTextEMail = nullptr;
    TEdit* EditEMailDeviceText = nullptr;

    /// The rows of the SMS and e-mail tabs, made when their tab first shows.
    TFrameSmsRec* SmsRecFrames[kRows] = {};
    TFrameEMailRec* EMailRecFrames[kRows] = {};

    // ---- Members the constructor sets up ----------------------------------------------------
    std::vector<ziele::TGatewayProvider> ProviderTab;
    std::string KeyCodeErrorText;
    std::string TxtRedundanz;
    std::string TxtRedundanz1;
    std::string RufNrEMailAdrText;
    /// The protocol types' texts in the order of ziele::TTypEntry.
    std::array<std::string, 7> TypName;
    /// The path kind of list entries 0 to 2, then the entries of the first and the second path.
    std::array<std::uint32_t, 5> PathKind{0, 1, 0, 0, 1};
    /// The path names behind list entries 0 to 2.
    std::array<std::string, 3> WegName;
    std::uint32_t DefaultWeg = 0;
    std::uint32_t DefaultVoiceWeg = 0;
    bool WegLocked = false;
    bool SmsWegLocked = false;
    bool VoiceWegLocked = false;
    int PrevTypIndex = -1;
    int PrevWegIndex = -1;
    std::array<std::string, kCols> PrevName;
    int SelErsatz = 0;
    std::uint32_t LastErsatz = 0;
    /// The address row (0 to 15) whose blocks form no address; -1 when none.
    int IpInvalidIndex = -1;
    bool GatewayUsed = false;
    /// The last check message of a store (CheckBeforeStore).
    std::string StoreMsg;

private:
    void BuildControls();
    void ReadTexts();
    void ApplyDeviceType();
    void FillPathLists();
    void FillAnnouncementLists();
    void WireHandlers();
    void BindPage();
    void BindNslColumn(int c);
    void BindVoiceRow(int v);
    void BindPageWide();
    /// Loads and stores by tab (FrameZieleExchange.cpp).
    void LoadNsl();
    void LoadVoice();
    void LoadSmsPage();
    /// The store of the active tab and the closing checks, in the order of the page's rules.
    void StoreTab();
    bool StoreNsl();
    bool StoreVoice();
    bool StoreSms();
    bool StoreEMail();
    bool StoreBindings(std::initializer_list<TControl*> controls);
    bool StoreBinding(TControl* control);
    void LoadBinding(TControl* control);
    /// The checks that close a store; false after the message.
    bool CheckBeforeStore();
    void SetButtonStyles(TButton* pressed, std::initializer_list<TButton*> group);
    /// Whether the column shows the second poll interval (a substitute or destination 2 of
    /// variant 3).
    bool SpecialColumn(int c) const;
    bool Ready() const;
    void CreateRows(ziele::TZielTab tab);

    // TZieleRowHost
    std::string BlockLineText(int k) const override;
    std::vector<std::string> PathNames() const override;

    int firstNsl_ = 0;
    int firstRow_ = 0;
    std::array<std::string, kMsgCount> msgText_;
    std::vector<int> typEntries_[kCols];
    /// The record as it was before a store, put back when the store is refused.
    std::unique_ptr<TCfgData> undo_;
    /// The KOZD boxes' enabled state by the page's own rules, and which of them the image locks.
    std::array<bool, kCols> kozdEnabled_{true, true, true, true};
    std::array<bool, kCols> kozdLocked_{};
};
