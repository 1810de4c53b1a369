#pragma once
// The helpdesk view's maintenance test page: for the line group or module chosen in the
// helpdesk tree and one destination kind (receiving centre, voice, SMS, e-mail) it lists the
// lines, system messages and routine calls that can be tested, the destinations each reports
// to, and runs the device's test mode: start with the device password, an event test to the
// chosen destination, the result the device reports, and the stop. The view creates it in
// place of its own panels and deletes it when the page is left. The rules that need no
// window are in core/HelpdeskWartung.
#include "core/HelpdeskWartung.h"
#include "vcl/Form.h"

#include <array>
#include <cstdint>
#include <string>

class TFrame_HlpDsk;
class TFHlpDskWartungRecord;
class THelpdeskHost;
class TAdvFormStyler;
class TAdvOfficeRadioButton;
class TAdvSmoothPanel;
class TBitBtn;
class TButton;
class TImage;
class TLabel;
class TListBox;
class TPageControl;
class TPanel;
class TPicture;
class TTabSheet;
class TTimer;

class TFrameHlpDskWart : public TFrame {
public:
    TFrameHlpDskWart(TFrame_HlpDsk& view, THelpdeskHost& host);
    ~TFrameHlpDskWart() override;
    const char* ClassName() const override { return "TFrameHlpDskWart"; }

    // ---- Rows (layout) --------------------------------------------------------------------
    /// The page's entry: rows of the group's node kind, the module number (0 the device) and
    /// the destination kind; nothing when all three are those of the last build.
    void ShowRows(int nodeKind, int modulNr, int destKind);
    /// Start caption and free selection (true), or the stop caption while a test runs.
    void SetOkStoppCaption(bool ok);
    void ResetRowHighlight();
    void DeleteRows();
    void UpdateHeader();
    void ShowPageControls(bool show);
    void EnableSelection(bool enable);
    void SelectFirstRow();
    void UpdateStartButton(bool linesEnabled);
    void SetLineRowLed(int i, const TPicture* picture);
    void SetSysRowLed(int k, const TPicture* picture);
    void RButtonNslClick(TObject* Sender);
    void RButtonVoiceClick(TObject* Sender);
    void RButtonSmsClick(TObject* Sender);
    void RButtonEMailClick(TObject* Sender);
    void PageControlChange(TObject* Sender);
    void ButtonAbbClick(TObject* Sender);

    // ---- Test run ---------------------------------------------------------------------------
    void ButtonOKStoppClick(TObject* Sender);
    /// The result display: running, or the result code (0 not possible, 3 ok, 4 error, 5
    /// stopped, 6 start requested); the selection is free again when not running.
    void ShowTestState(bool running, int result);
    void SendEventTest();
    void ShowTestModeLed(bool on);
    void ButtonSchaltenClick(TObject* Sender);
    void TimerTestTimer(TObject* Sender);
    void FrameResize(TObject* Sender);
    /// The device's answer to the test mode: state (0 stopped, 1 started) and item status
    /// (0 not possible, 1 running, 3 ok, 4 error).
    void ShowInbTestResult(int state, int status);
    /// The device refused the password: the next start asks for it again.
    void PasswordRefused();
    /// The event test words the last SendEventTest filled.
    const std::array<std::uint32_t, 12>& EvtTestParams() const { return evtTestParams_; }

    // ---- Destination lists -------------------------------------------------------------------
    void ShowZieleNsl(int a, int b, int rowType);
    void ShowZieleSms(int a, int b, int rowType);
    void ShowZieleVoice(int a, int b, int rowType);
    void ShowZieleEMail(int a, int b, int rowType);
    void ListBoxZieleClick(TObject* Sender);
    void ListBoxNrAdrClick(TObject* Sender);
    void ListBoxWayClick(TObject* Sender);
    void ListBoxZieleMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void ListBoxNrAdrMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void ListBoxWayMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void ResetResultDisplay();

    // ---- State --------------------------------------------------------------------------------
    std::string MsgText[10];
    hdwart::ZielEntry ZielInfo[hdwart::kZielInfoSize] = {};
    int CurNodeKind = 0, CurModulNr = 0;
    std::uint32_t TestRunning = 0;
    std::uint8_t NoSelRow = 0;
    bool HasLineRows = false, HasSysRows = false, HasRoutRows = false;
    std::string TxtUnbekannt, TxtSabo, TxtBez, TxtEreig, TxtNr, TxtSts;
    int DestKind = 0;
    std::uint32_t SchaltState = 3;
    std::string SelRowNr = "0", SelRowText;
    /// The scrambled device password of the running test; "-1" while none is known.
    std::string TestPassword = "-1";
    std::string WegName[2];
    int SysRowLedKind[20] = {};
    std::string ResultText[10];
    std::string ButtonText[2];
    hdwart::Selection SelInfo;
    TFHlpDskWartungRecord* LiRow[hdwart::kLineSlots] = {};
    TFHlpDskWartungRecord* SysRow[hdwart::kSysSlots] = {};
    TFHlpDskWartungRecord* RoutRow[hdwart::kRoutineSlots] = {};

    // ---- Controls -------------------------------------------------------------------------------
    TAdvSmoothPanel* AdvSmoothPanel1 = nullptr;
    TAdvFormStyler* AdvFormStyler1 = nullptr;
    TLabel* LabelWartung = nullptr;
    TAdvOfficeRadioButton *RButtonNsl = nullptr, *RButtonVoice = nullptr, *RButtonSms = nullptr,
                          *RButtonEMail = nullptr;
    TPageControl* PageControl = nullptr;
    TTabSheet *TabSheetLi = nullptr, *TabSheetSystem = nullptr, *TabSheetRoutine = nullptr;
    TPanel *PanelHeader = nullptr, *Panel1 = nullptr, *Panel3 = nullptr;
    TImage *ImageLedRuhe = nullptr, *ImageLedAusgel = nullptr, *ImageLedSabo = nullptr,
           *ImageLedInaktiv = nullptr;
    TLabel *LabelRuhe = nullptr, *LabelAusgel = nullptr, *LabelSabo = nullptr, *LabelInaktiv = nullptr;
    TLabel *LabelSts = nullptr, *LabelBez = nullptr, *LabelCode = nullptr, *LabelLiNr = nullptr;
    TImage *ImageLedWay1 = nullptr, *ImageLedWay2 = nullptr;
    TLabel *LabelWay1 = nullptr, *LabelWay2 = nullptr;
    /// Fault-call channel marks of path 1 (row 0) and path 2 (row 1).
    TImage* ImageKOZD[2][4] = {};
    TImage* ImageTestAktiv = nullptr;
    TLabel* LabelTextaktiv = nullptr;
    TLabel* LabelNoCfg = nullptr;
    TLabel* LabelZiele = nullptr;
    TListBox *ListBoxWay = nullptr, *ListBoxZiele = nullptr, *ListBoxNrAdr = nullptr;
    TLabel* LabelChange = nullptr;
    TBitBtn* ButtonSchalten = nullptr;
    TLabel *LabelErg = nullptr, *LabelTestErg = nullptr;
    TImage* ImageErg = nullptr;
    TButton *ButtonOKStopp = nullptr, *ButtonAbb = nullptr;
    TLabel *LabelTNr = nullptr, *LabelTLineTxt = nullptr, *LabelTMeldgArt = nullptr, *LabelTCode = nullptr,
           *LabelTLiNr = nullptr;
    TTimer* TimerTest = nullptr;

    TFrame_HlpDsk& View() const { return view_; }
    THelpdeskHost& Host() const { return host_; }

private:
    void BuildLayout();
    void ApplyTexts();
    void PlaceRadios();
    /// A destination kind's radio: the rows of that kind.
    void ChooseDestKind(int destKind);
    void BuildRows(int destKind);
    void ShowDestLists(const hdwart::DestLists& lists);
    /// The line of `clicked` in the other two lists; the result display goes when the
    /// destinations list and `compared` differ.
    void SyncLists(TListBox* clicked, const TListBox* compared);
    /// The destination line chosen in the lists; null when none is.
    const hdwart::ZielEntry* SelectedZiel() const;
    /// The channel of the chosen radio: 0 NSL, 1 SMS, 2 voice, 3 e-mail, -1 none.
    int RadioKind() const;
    /// What `LabelNoCfg` says when the group shows nothing to test: why, and what to do.
    /// `lineCount` is the group's number of lines, -1 for a module that has no test.
    std::string NoTestText(int kind, int lineCount) const;
    /// The line rows the last build made.
    int LineRowsBuilt() const;
    /// A device session is logged in to carry the test.
    bool DeviceConnected() const;
    /// Why the test may not start for the chosen destination, in the user's words.
    std::string RefusalText(hdwart::PathVerdict verdict, const hdwart::ZielEntry& e) const;

    TFrame_HlpDsk& view_;
    THelpdeskHost& host_;
    int zielCount_ = 0;
    std::array<std::uint32_t, 12> evtTestParams_{};
};
