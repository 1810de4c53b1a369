#pragma once
// The general system settings page: message channels and their disconnect options, the voice
// channel's call parameters, the DTMF timings, the options and automatic functions, and the
// sixteen default announcements.
#include "ui/kit/CfgPage.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class TButton;
class TCheckBox;
class TComboBox;
class TEdit;
class TGroupBox;
class TLabel;
class TMaskEdit;
class TPanel;

/// Edits `CfgData.SysAllg`, `CfgData.AnsageName`, the four channel enables of `CfgKunde` and
/// the words of `CfgData.Geraet` and `CfgData.SchnittstAllg` that belong to it. It lays itself
/// out by device type and by the extended option words, and keeps its rules between controls:
/// a channel with destinations cannot be switched off, delays stay within 25.5 s, the DTMF
/// timings never stay empty, the tamper message code follows its message type.
///
/// A combo whose stored value has no entry (a code, an announcement that is not in the
/// announcement folder) shows no selection and stores the stored value back.
class TFrame_System_All : public TCfgPage {
public:
    explicit TFrame_System_All(TComponent* owner, const TPageArgs& args = {});
    ~TFrame_System_All() override;
    const char* ClassName() const override { return "TFrame_System_All"; }

    void EnableControls(bool enable) override;
    /// Applies the option words and arranges the groups (after the extended options' OK).
    void UpdateLayout() override;
    /// Refills the page after Back: marks nothing modified.
    void Reload() override;
    /// The exit rules of the delay and code edits, as when the focus leaves them.
    void RunExitChecks() override;

    // ---- Rules between controls ------------------------------------------------------------
    /// The channel rule: a channel with defined destinations stays on; otherwise the page is
    /// stored and the tree rebuilt; the disconnect boxes follow their channels.
    void CBoxMeldungNSLClick(TObject* Sender);
    void CBoxMeldungVoiceClick(TObject* Sender);
    void CBoxMeldungVoiceExit(TObject* Sender);
    void CBoxRetryCntChange(TObject* Sender);
    /// Leaving a delay edit: above "255" gives "255", empty gives its default.
    void MaskEditDelayExit(TObject* Sender);
    void DtmfEditChange(TObject* Sender);
    void AnwahlEditKeyPress(TObject* Sender, char& Key);
    void AnwahlEditChange(TObject* Sender);
    void ButtonVoStandardClick(TObject* Sender);
    void EditVdsCodeChange(TObject* Sender);
    /// Selects the message type of the typed code (or of its group code); an unknown or empty
    /// code becomes "FF" with the first type.
    void EditVdsCodeExit(TObject* Sender);
    void ComboBoxMeldgartChange(TObject* Sender);
    void ShowVdsCodeOfType();
    void ArrangeGroups();
    void ShowTrennenOptions(bool show);

    // ---- Default announcements -------------------------------------------------------------
    /// Lists the WAV files of the common announcement folder in all sixteen combos.
    void FillAnsCombos();
    void ShowAnsDetails(bool full);
    void ButtonDetailsClick(TObject* Sender);
    void CbAnsIDX_M1_FsEnter(TObject* Sender);
    void CbAnsIDX_M1_FsChange(TObject* Sender);
    void ButtonAnsLadenClick(TObject* Sender);
    void ButtonAnsSpeichernClick(TObject* Sender);

    /// Whether the device has a PPP data path (not variant 5, not types 0, 1, 4, 6, 10).
    bool HasPppPath() const;

    TLabel* LabelSystem = nullptr;
    // Message paths.
    TGroupBox* GroupBoxMeldung = nullptr;
    TLabel* LabelMeldung = nullptr;
    TLabel* LabelAnzAnW = nullptr;
    TLabel* LabelTrennen = nullptr;
    TCheckBox* CBoxMeldungNSL = nullptr;
    TCheckBox* CBoxMeldungSMS = nullptr;
    TCheckBox* CBoxMeldungVoice = nullptr;
    TCheckBox* CBoxMeldungEMail = nullptr;
    TEdit* EditAnwahlNsl = nullptr;
    TEdit* EditAnwahlSms = nullptr;
    TEdit* EditAnwahlVoice = nullptr;
    TEdit* EditAnwahlEMail = nullptr;
    TCheckBox* CBoxTrennenL_NSL = nullptr;
    TCheckBox* CBoxTrennenL_SMS = nullptr;
    TCheckBox* CBoxTrennenL_Voice = nullptr;
    TCheckBox* CBoxTrennenL_EMail = nullptr;
    TCheckBox* CBoxTrennenS_NSL = nullptr;
    TCheckBox* CBoxTrennenS_SMS = nullptr;
    TCheckBox* CBoxTrennenS_Voice = nullptr;
    TCheckBox* CBoxTrennenS_EMail = nullptr;
    TCheckBox* CBoxTrennenR_NSL = nullptr;
    TCheckBox* CBoxTrennenR_SMS = nullptr;
    TCheckBox* CBoxTrennenR_Voice = nullptr;
    TCheckBox* CBoxTrennenR_EMail = nullptr;
    TCheckBox* ChBoxTrennenPPP = nullptr;
    // Voice parameters.
    TGroupBox* GroupBoxVoPara = nullptr;
    TLabel* LabelZielWWCnt = nullptr;
    TLabel* LabelRetryCnt = nullptr;
    TLabel* LabelDelayStart = nullptr;
    TLabel* LabelDelayRetry = nullptr;
    TLabel* LabelDelayEinzel = nullptr;
    TLabel* LabelInSek1 = nullptr;
    TComboBox* CBoxZielWWCnt = nullptr;
    TComboBox* CBoxRetryCnt = nullptr;
    TMaskEdit* MaskEditDelayStart = nullptr;
    TMaskEdit* MaskEditDelayRetry = nullptr;
    TMaskEdit* MaskEditDelayEinzel = nullptr;
    // DTMF.
    TPanel* PanelDtmfOptionen = nullptr;
    TGroupBox* GroupBoxDtmf = nullptr;
    TLabel* LabelDtmfEingabePause = nullptr;
    TLabel* LabelDtmfWaitOut = nullptr;
    TLabel* LabelDtmfWaitIn = nullptr;
    TLabel* LabelInSek2 = nullptr;
    TEdit* EditDtmfEingabePause = nullptr;
    TEdit* EditDtmfWaitOut = nullptr;
    TEdit* EditDtmfWaitIn = nullptr;
    TCheckBox* ChBoxUseGsm = nullptr;
    TButton* ButtonVoStandard = nullptr;
    // Options.
    TGroupBox* GroupBoxSysOpt = nullptr;
    TLabel* LabelUeberTragung = nullptr;
    TComboBox* ComboBoxUbertragung = nullptr;
    TLabel* LabelMeldgSabo = nullptr;
    TComboBox* ComboBoxMeldgart = nullptr;
    TLabel* LabelVdsCode = nullptr;
    TEdit* EditVdsCode = nullptr;
    TLabel* LabelWaitQueue = nullptr;
    TComboBox* ComboBoxWaitQueue = nullptr;
    TCheckBox* ChBoxRemRCFreig = nullptr;
    TLabel* LabelFctNslEvtTransmission = nullptr;
    TCheckBox* ChBoxEvtZielPrioOff = nullptr;
    TLabel* LabelFctNslEvtAnz = nullptr;
    TComboBox* CoBoxFctNslEvtAnwahlen = nullptr;
    // Automatic functions.
    TGroupBox* GroupBoxAutoFkt = nullptr;
    TCheckBox* ChBoxWLokal = nullptr;
    TCheckBox* ChBoxWRemote = nullptr;
    // Default announcements, combos and labels in slot order.
    TGroupBox* GroupBoxVoDefault = nullptr;
    TLabel* LabelErg = nullptr;
    TLabel* LabelAllg = nullptr;
    TLabel* LabelFct = nullptr;
    TLabel* LabelDtmf = nullptr;
    TComboBox* AnsCombo[16] = {};
    TLabel* AnsLabel[16] = {};
    TButton* ButtonAnsLaden = nullptr;
    TButton* ButtonAnsSpeichern = nullptr;
    TButton* ButtonDetails = nullptr;

    /// The two-character codes of the message types, parallel to ComboBoxMeldgart's items.
    std::vector<std::string> VdsCodeList;
    /// The image index of the details button: 0 compact view, 1 full view.
    int DetailsImage = 0;

    /// The language keys of the sixteen announcement slots ("AnsIDX_M1_Fs" ...).
    static const std::array<const char*, 16> kAnsKeys;

protected:
    void AfterLoad() override;

private:
    void ApplyDeviceType();
    void WireRules();
    void DefaultAnnouncementFolder();
    /// The combo of slot 1 ("AnsIDX_Dev") has no selection.
    bool AnsDevUnselected() const;
    bool PagesReady() const;
    std::uint32_t DevTyp() const;

    /// The channel rule runs once; re-checking a refused box does not start it again.
    bool inChannelRule_ = false;
};
