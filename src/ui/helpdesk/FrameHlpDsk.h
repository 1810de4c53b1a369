#pragma once
// The helpdesk view: the live state of one connected device (lines, ports, areas, the system
// state with mains, battery, clock and the two paths, the signal of the radio paths) and the
// buttons that send the helpdesk commands. Its owner (the main window) creates it when the
// helpdesk is entered and keeps at most one; the view reaches its owner only through its
// THelpdeskHost, and the protocol engine reaches the view through devlink::HelpdeskView.
#include "core/HelpdeskChecks.h"
#include "core/HelpdeskPages.h"
#include "core/HelpdeskReports.h"
#include "link/CfgdatenfktHost.h"
#include "vcl/Form.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class THelpdeskHost;
class TAdvSmoothPanel;
class TButton;
class TCheckBox;
class TComboBox;
class TGroupBox;
class TImage;
class TImageList;
class TLabel;
class TPageControl;
class TPanel;
class TProgressBar;
class TRichEdit;
class TTabSheet;
class TTimer;
class TFormHlpdskDbg;
class TFrameHlpDskWart;
class TEdit;
class TRadioButton;
class TFormHlpDskConfirm;
struct TMessage;

class TFrame_HlpDsk : public TFrame, public devlink::HelpdeskView {
public:
    /// Builds the view in the host's window: texts, colours, signal display, LEDs.
    explicit TFrame_HlpDsk(THelpdeskHost& host);
    ~TFrame_HlpDsk() override;
    const char* ClassName() const override { return "TFrame_HlpDsk"; }
    /// Shown or hidden, the view has the owner place its status bar below it or back under
    /// the tree.
    void SetVisible(bool visible) override;

    /// The view's size. It is as high as the page tree beside it, so that the main window's
    /// status bar follows right below it within the window's height.
    static constexpr int kViewWidth = 919;
    static constexpr int kViewHeight = 630;
    static constexpr int kStatusLeds = 98;
    static constexpr int kLegendLeds = 39;
    /// The neutral picture every reset returns to; 2 green, 3 red, 4 yellow, 5 orange.
    static constexpr int kLedNeutral = 1;

    // ---- The engine's calls -----------------------------------------------------------------
    bool Visible() const override { return TFrame::Visible(); }
    void ShowSystemInfo(const std::uint8_t* report, std::size_t len, int typeCode,
                        const std::string& identityText, const std::string& versionNumber,
                        int identityByte) override;
    void ShowReport(int subCode, const std::uint8_t* payload, std::size_t len) override;
    void ApplyCfgOptions() override;
    void LoadLinePortNames() override;
    void EnableCommandButtons(bool enable) override;
    void ShowSessionConnected() override;
    void ShowReconnectCaption() override;
    void ShowSessionEnded() override;
    void SetVersionThreshold(int version) override { BlockMapVersion = version; }
    void ShowTestErrorMsg(const std::string& text) override;
    void ResetTests(bool resetActiveLed) override;

    // ---- State helpers --------------------------------------------------------------------
    /// The first `count` status LEDs (all when 0) show the neutral picture.
    void ResetStatusLeds(int count);
    void PaintLedLegend();
    /// Gives the owner back its configuration view: tree, picture, panels, timers.
    void RestoreMainView();
    void ShowAreaBlockRows(bool show);
    /// The LED shows picture `index` of the LED list.
    void SetLed(TImage* led, int index) const;
    /// The firmware version as a number (0 when the text is none).
    int FwVersionNumber() const;
    /// The view shows a running session (the disconnect caption).
    bool SessionShown() const;
    /// The command buttons a session enables and its end disables.
    std::array<TButton*, 22> CommandButtons() const;
    /// Every control that sends to the device, disabled.
    void DisableSessionCommands();
    /// The same while no session shows: what a report or a tree click enabled stays off.
    void HoldCommandsWithoutSession();

    // ---- Handlers ---------------------------------------------------------------------------
    void ButtonTrennenClick(TObject* Sender);
    void ButtonAbbruchClick(TObject* Sender);
    void ButtonTerminalClick(TObject* Sender);
    void ButtonClockSetClick(TObject* Sender);
    void ButtonHistorieClick(TObject* Sender);
    void ButtonWarteschlClick(TObject* Sender);
    void ButtonPortClick(TObject* Sender);
    void TimerHlpDskTrafficTimer(TObject* Sender);
    void TimerWartungTimer(TObject* Sender);
    void TimerHlpDskTermTimer(TObject* Sender);

    // ---- Session state ------------------------------------------------------------------------
    std::uint8_t TrafficBlink = 1;
    /// A connected session was shown and its end not yet told in the view's text.
    std::uint8_t SessionEndDue = 0;
    std::uint32_t HdDevTyp = 0;
    std::string FwVersion;
    std::int32_t DevVariant = 0;
    std::uint32_t WayType[2] = {};
    std::uint32_t WayState[2] = {};
    /// 1 when the system state reports the IP path up.
    std::uint32_t IpWayState = 0;
    std::uint8_t LocalLink = 0;
    std::uint8_t AnyPwdRight2 = 0;
    bool KeyTestPossible = false;
    bool MainPictureWasVisible = false;
    std::uint32_t LineVariant = 0;
    std::uint32_t LiFktOption = 0;
    std::uint32_t BlockSingleLines = 0;
    std::uint32_t BlockAllVariant8 = 0;
    std::uint32_t UseChannel[4] = {};
    std::uint32_t ModLineCount[19] = {}, ModPortCount[19] = {};
    std::uint32_t ModLineCountStd[19] = {}, ModPortCountStd[19] = {};
    std::uint32_t ModLineCountAlt[19] = {}, ModPortCountAlt[19] = {};
    std::uint16_t ModulOffBits = 0;
    std::string SessionPassword;
    std::uint8_t SessionPasswordOk = 0;
    std::uint8_t WartOfferShown = 0;
    std::uint8_t GerStatusSeen = 0;
    std::int32_t BlockMapVersion = 431;
    std::int32_t SignalLimit[3] = {};
    std::int32_t SignalBackMode[3] = {};
    std::uint32_t VirtBank = 1;
    std::uint32_t AreaSlot[16] = {};
    /// What the device reported of its lines, ports, virtual lines and areas (lines 1-256,
    /// ports 1-152); presence from the configuration until the device reports its own.
    hdreport::IoTables Io;

    // ---- What the last system status gave ------------------------------------------------
    std::int32_t KeyManuChias = 0, KeyManuAES = 0, KzvState = 0;
    std::uint16_t SimLockBits = 0, PanelIfFaults = 0;
    std::int32_t ModulFlag17 = 0, ModulFlag18 = 0;
    /// Remaining maintenance minutes less one, as the maintenance timer counts them down.
    std::int32_t WartRestMin = 0;
    std::uint8_t WartExtendAsked = 0;
    std::int32_t IpLinkUp = 0;
    /// The second Ethernet interface's link and fault.
    std::int32_t IpIntLinkUp = 0, IpIntFault = 0;
    /// Per path (0, 1): the PPP address and DNS servers, empty when none.
    std::string PppAdr[2], PppDns1[2], PppDns2[2];
    /// The port code of each item of the manual ping's port list: 0 path 1, 1 path 2, 2 LAN.
    std::int32_t IpPortMap[3] = {};
    /// The fault-call connection of each NSL destination.
    struct TKozdZiel {
        std::uint32_t Ok = 0, Used = 0, Weg = 0;
    };
    TKozdZiel KozdZiel[8];
    std::uint16_t ModulState[16] = {}, ModulVers1[16] = {}, ModulVers2[16] = {}, ModulVers3[16] = {};
    // ---- The tree pages and the line panel -----------------------------------------------
    std::int32_t TreeNodeKind = 0, SimLineLimit = 0, FirstLine = 0, FirstPort = 0, LineSimPossible = 0;
    std::int32_t SimBlockedByTree = 0, VirtNodeAdded = 0, GmaVariant = 0;
    /// 1 for a line whose function keeps it out of the tree's colours.
    std::array<std::uint8_t, 256> LineFktFlag{};
    /// Shows the page of the selected tree node (its text without slot, its absolute index,
    /// the line group of the line/port layout).
    void ShowTreeNodePage(const std::string& nodeText, int nodeIndex, int groupIndex);
    void ShowLinePanel(int nodeIndex, int virtOffset, int groupIndex);
    /// The remote-access lamp from the configuration's remote-access rows.
    void ShowRemoteCfgLed();
    /// The reduced view of the alarm-box variant; applied again after every page switch, which
    /// shows some of what it hides.
    void ApplyAlarmBoxLayout();
    void EnableLinePortButtons(bool enable);
    void EnableGroupButtons(bool enable);
    /// The helpdesk tree's node pictures from the device state (kind 3 only).
    void ShowTreeNodeStates(int kind);
    /// Absolute index of the helpdesk tree's selected node (0 when none).
    int SelectedNodeIndex() const;
    /// The modules' nodes and counts the system information gave.
    hdpage::ModuleTree Modules;
    /// The last system status decoded (for the pages that show its details).
    hdreport::StatusSystem LastStatus;
    std::vector<std::string> LineName, PortName;
    TFormHlpdskDbg* DebugDialog = nullptr;
    /// The maintenance test page while it is shown.
    TFrameHlpDskWart* WartFrame = nullptr;

    // ---- The maintenance test page and the module upload ---------------------------------
    bool MaintenanceTestFailed() override;
    void EnableModuleUpload(bool enable) override;
    bool UploadServesJiz() const override;
    devlink::FlexEventSelection FlexEvent() const override;
    /// Shows the page in place of the view's groups (made once), or hides and deletes it.
    void ShowWartTestPage(bool show);
    void ButtonWartTestClick(TObject* Sender);
    /// The remote-debug dialog, made once and shown again.
    void ButtonDebugClick(TObject* Sender);
    /// The module firmware upload of the selected module node.
    void ButtonJEZUploadClick(TObject* Sender);
    /// Line row i of the page takes the picture of line LED i.
    void RefreshWartLineLed(int i);
    /// The page's system-message rows take the pictures of the LEDs they mirror.
    void RefreshWartSysLeds();
    /// The LED a system-message row of that kind mirrors (nullptr for none).
    const TImage* WartSysLed(int kind) const;
    /// The page's fault-call marks as the view shows its own.
    void ShowWartKozd();
    /// The device's answer to the page's test mode.
    void ShowWartTestReport(const std::uint8_t* report, std::size_t len);
    /// The place of the page.
    TPanel* PanelGround = nullptr;
    /// The LEDs no page has taken to its place yet: hidden, so they have no widgets.
    TPanel* PanelLedStore = nullptr;

    // ---- Texts ------------------------------------------------------------------------------
    std::string TxtTrennen, TxtVerb, TxtAlleEin, TxtAlleAus, TxtTreeRoot;
    std::string WayTypeName[8];
    std::string StatusText[6];
    std::string ErrorText[15];
    std::string PortLedText[2];

    // ---- Controls ---------------------------------------------------------------------------
    TImageList* ImageListLed = nullptr;
    /// The helpdesk tree's pictures: 0 empty, 1 grey, 2 green, 3 red, 4 blue, 5 yellow.
    TImageList* ImageListLEDTree = nullptr;
    TAdvSmoothPanel* AdvSmoothPanel1 = nullptr;
    TLabel *LabelHlpDsk = nullptr, *LabelDeviceType = nullptr, *LabelDeviceTypeWert = nullptr;
    TLabel *LabelKunde = nullptr, *LabelKundeWert = nullptr, *LabelKonfiguriert = nullptr,
           *LabelKonfiguriertWert = nullptr;
    TLabel *LabelSerialNr = nullptr, *LabelSerialNrWert = nullptr, *LabelTime = nullptr,
           *LabelTimeWert = nullptr;
    TLabel* LabelWartungAktiv = nullptr;
    TPageControl* PageControl1 = nullptr;
    TTabSheet *TabSheet1 = nullptr, *TabSheet2 = nullptr;
    TGroupBox *GroupBoxSystem = nullptr, *GroupBoxBereich = nullptr, *GroupBoxLine = nullptr,
              *GroupBoxPorts = nullptr;
    TLabel *LabelNetzSpg = nullptr, *LabelBattSpg = nullptr, *LabelClock = nullptr, *LabelALWarte = nullptr,
           *LabelHw = nullptr, *LabelSaboaktiv = nullptr, *LabelWeg1 = nullptr, *LabelWeg2 = nullptr,
           *LabelGsmSig = nullptr, *LabelSts = nullptr, *LabelProv = nullptr, *LabelUmtsSig = nullptr,
           *LabelUmtsSts = nullptr, *LabelUmtsProv = nullptr, *LabelBerH = nullptr, *LabelBlocken = nullptr,
           *LabelStsVbCheck = nullptr;
    TProgressBar *PanelRed = nullptr, *PanelYellow = nullptr, *PanelGreen = nullptr;
    TProgressBar *PanelUmtsRed = nullptr, *PanelUmtsYellow = nullptr, *PanelUmtsGreen = nullptr;
    TButton *ButtonClockSet = nullptr, *ButtonNetzSpgStoer = nullptr, *ButtonBattSpgStoer = nullptr,
            *ButtonIsdnStoer = nullptr, *Button2WegStoer = nullptr, *ButtonWart = nullptr,
            *ButtonSaboRueck = nullptr, *ButtonWarteSDel = nullptr, *ButtonWarteschl = nullptr,
            *ButtonDetails1Weg = nullptr, *ButtonDetails2Weg = nullptr, *ButtonDetailsSystem = nullptr,
            *ButtonVPNSts = nullptr, *ButtonSigTest = nullptr, *ButtonUmtsSigTest = nullptr;
    TButton *ButtonTrennen = nullptr, *ButtonAbbruch = nullptr, *ButtonTerminal = nullptr,
            *ButtonHistorie = nullptr, *ButtonAsInBTest = nullptr, *ButtonASKeyChange = nullptr,
            *ButtonSim = nullptr, *ButtonSysCheck = nullptr, *ButtonErstAuslDel = nullptr,
            *ButtonDebug = nullptr, *ButtonWartTest = nullptr, *ButtonModemInfos = nullptr,
            *ButtonJEZUpload = nullptr, *ButtonBL16 = nullptr;
    TPanel* PanelHistButton = nullptr;
    TLabel* LabelHistAktion = nullptr;
    TButton *ButtonHistError = nullptr, *ButtonHistServ = nullptr, *ButtonHistSystem = nullptr,
            *ButtonHistAll = nullptr;
    TPanel *PanelLineBu1_2 = nullptr, *PanelLineBu3_8 = nullptr, *PanelLineBu9_15 = nullptr;
    TPanel *PanelLineLed2_8 = nullptr, *PanelLineLed9_15 = nullptr, *PanelLineLed16 = nullptr;
    TPanel *PanelPortLed3 = nullptr, *PanelPortLed4 = nullptr, *PanelPortLed5_8 = nullptr,
           *PanelPort9_10 = nullptr;
    TButton *ButtonVirt1 = nullptr, *ButtonVirt2 = nullptr;
    TLabel* LabelJEZVers = nullptr;
    TPanel* PanelDetailWeg = nullptr;
    TRichEdit* RichEditHlpDsk = nullptr;
    TCheckBox* CheckBox1 = nullptr;
    TTimer *TimerHlpDskTraffic = nullptr, *TimerWartung = nullptr, *TimerKeyChange = nullptr,
           *TimerLedFremd = nullptr, *TimerBeep = nullptr, *TimerHlpDskTerm = nullptr;

    // Control tables: index 0 is the first control named.
    TButton* PortButton[10] = {};
    TImage* LineLed[16] = {};
    TButton* LineBlockButton[15] = {};
    TButton* AreaButton[16] = {};
    TButton* AreaUnblockButton[16] = {};
    TImage* AreaLed[16] = {};
    TLabel* LineAreaLabel[16] = {};
    TLabel* AreaLineLabel[16] = {};
    TLabel* AreaAddrLabel[16] = {};
    TLabel* PortInvLabel[10] = {};
    TLabel* LineNoLabel[16] = {};
    TLabel* LineTxtLabel[16] = {};
    TLabel* PortTxtLabel[10] = {};
    TImage* PortLed[10] = {};
    /// The status LEDs in the order ResetStatusLeds counts them.
    TImage* StatusLed[kStatusLeds] = {};
    TImage* LegendLed[kLegendLeds] = {};

    // The system status's further controls (paths, central server, VPN, key, IP, signal).
    TLabel *LabelISDN = nullptr, *Label2Weg = nullptr, *Label2Weg1 = nullptr, *LabelVbStoer = nullptr,
           *LabelVbStoer1 = nullptr, *LabelKZV = nullptr, *Labelgeblockt1 = nullptr, *LabelVpn = nullptr,
           *LabelKey = nullptr, *LabelAlarmBox = nullptr, *LabelLinkUp = nullptr;
    TLabel *LabelIpAdr = nullptr, *LabelIpSub = nullptr, *LabelIpGate1 = nullptr, *LabelIpGate2 = nullptr,
           *LabelIpDns1 = nullptr, *LabelIpDns2 = nullptr, *LabelIpNtp = nullptr, *LabelIpMac = nullptr,
           *LabelIPMacTxt = nullptr;
    TLabel *L_dBm = nullptr, *L_dbm_Sts = nullptr, *LabelinProz = nullptr, *LUmts_dBm = nullptr,
           *LUmts_dbm_Sts = nullptr, *LabelUmtsInProz = nullptr;
    TPanel *PanelGsmSig = nullptr, *PanelUmtsSig = nullptr;
    TImage *ImageKZV = nullptr, *ImageVpn = nullptr;
    TLabel *LabelIntLink = nullptr, *LIntIp = nullptr, *LIntSub = nullptr, *LIntGate = nullptr,
           *LIntMac = nullptr;
    TComboBox *CoBoxVPN = nullptr, *CoBoxIpPort = nullptr;
    TImage* KozdLed[2][4] = {};
    TLabel* KozdLabel[2][4] = {};
    std::string TxtStoe, TxtEntStoe, TxtWartEin, TxtWartAus, TxtVpnEin, TxtVpnAus, TxtLinkUp, TxtLinkDown,
        TxtMode, TxtGsmSig, TxtGprsSig, TxtCentre;

    /// Decodes a system status and shows it; a short or foreign report is refused whole.
    void ShowStatusSystem(const std::uint8_t* report, std::size_t len);
    /// The second Ethernet interface's state; a short or foreign report is refused whole.
    void ShowStatusIpDev(const std::uint8_t* report, std::size_t len);
    /// Applies a line, port or area report; a short or foreign report is refused whole.
    void ShowStatusGer(const std::uint8_t* report, std::size_t len);
    /// The fault-call LEDs of both paths from KozdZiel.
    void ShowKozdStatus();
    /// With keep 0: path 1's or 2's fault-call LEDs and state LED grey.
    void ResetKozdLeds(int path, int keep);
    void StoreModuleVersions(const hdreport::StatusSystem& s);

    /// The status LED of that name (nullptr when none).
    TImage* Led(const std::string& name) const;

    // ---- Commands, check pages, key change and path details -------------------------------
    /// Builds the check pages, the path detail panel and the command buttons' handlers.
    void BuildCheckParts();
    void ApplyCheckTexts();
    void Dispatch(TMessage& message) override;
    void LoadLineFktFlags() override;
    /// The fault-call destinations of the working configuration.
    void LoadZielTable() override;

    // Commands (the password prompt's and the direct ones).
    void ButtonHistErrorClick(TObject* Sender);
    void ButtonWarteSDelClick(TObject* Sender);
    void ButtonErstAuslDelClick(TObject* Sender);
    void ButtonSaboRueckClick(TObject* Sender);
    void ButtonWartClick(TObject* Sender);
    void ButtonBL1Click(TObject* Sender);
    void ButtonBer0Click(TObject* Sender);
    void ButBlockAufh0Click(TObject* Sender);
    void ButtonIsdnStoerClick(TObject* Sender);
    void Button2WegStoerClick(TObject* Sender);
    void ButtonSimClick(TObject* Sender);
    void ButtonSigTestClick(TObject* Sender);
    void ButtonUmtsSigTestClick(TObject* Sender);
    void ButtonVPNStsClick(TObject* Sender);
    void ButtonCloseClick(TObject* Sender);
    void CheckBox1Click(TObject* Sender);
    void TimerLedFremdTimer(TObject* Sender);
    void TimerBeepTimer(TObject* Sender);
    /// The maintenance countdown's extension question (a tick of TimerWartung).
    void AskMaintenanceExtension();
    /// Closes the open question box of this view, if any.
    void CloseConfirmDialog();
    /// The maintenance extension question, closable by the device's report: the modal result.
    int Confirm(const std::string& text, bool withNo);
    void LoadConsoleRight();
    /// Runs a device password function through the prompt (or without it where record 0
    /// grants `right` over a local link); false when it was cancelled.
    bool PromptFunction(int mode, int number, const std::string& s1, const std::string& s2,
                        const std::string& s3, int right, std::string* password = nullptr);
    std::uint8_t ConsoleRight = 0;
    std::uint8_t WartTestRight = 0;
    TFormHlpDskConfirm* ConfirmForm = nullptr;
    TButton *ButtonHistErstaus = nullptr, *ButtonHistPort = nullptr, *ButtonHistWaySts = nullptr,
            *ButtonHistEventAll = nullptr, *ButtonHistEventLine = nullptr, *ButtonAsKey = nullptr,
            *ButtonEreignisSp = nullptr, *ButtonClose = nullptr;
    TEdit* EditHistAnz = nullptr;
    TLabel* LabelHistAnz = nullptr;

    // The system check page.
    void ButtonSysCheckClick(TObject* Sender);
    void ButtonTestStartClick(TObject* Sender);
    void ButtonTestEndeClick(TObject* Sender);
    void ButtonSchliessenClick(TObject* Sender);
    void ButtonBackHelpdeskClick(TObject* Sender);
    void ButtonAlleClick(TObject* Sender);
    void ChBoxPingIPZielClick(TObject* Sender);
    void ChBoxPingAlleZieleClick(TObject* Sender);
    void ChBoxIpPingArdClick(TObject* Sender);
    void EditPingLenChange(TObject* Sender);
    void CBoxZiel1Change(TObject* Sender);
    void ShowSystemTestResult(const std::uint8_t* report, std::size_t len);
    int SysCheckNextStep(int send);
    void EnableSystemTestControls(bool enable);
    void ResetSysCheckLeds();
    void ResetActiveTestLed();
    void CheckAllSystemTests(bool checked);
    // The commissioning page and the key change.
    void ButtonAsInBTestClick(TObject* Sender);
    void ButtonInBStartClick(TObject* Sender);
    void ButtonInBEndeClick(TObject* Sender);
    void ButtonInbAbbClick(TObject* Sender);
    void ButtonASKeyChangeClick(TObject* Sender);
    void TimerKeyChangeTimer(TObject* Sender);
    void ButtonInbAlleClick(TObject* Sender);
    void ChBoxInBZieleClick(TObject* Sender);
    void ChBoxInBAlleZieleClick(TObject* Sender);
    void CBoxInbZiel1Change(TObject* Sender);
    void ShowInbTestResult(const std::uint8_t* report, std::size_t len);
    void InbNextStep(int unused);
    void EnableInbTestControls(bool enable);
    void ResetInbLeds();
    void CheckAllInbTests(bool checked);
    void SetInbOptionsLocked(bool lock);
    /// The system check button's rule after a commissioning step.
    void ApplySysCheckButtonRule();
    /// A check page lies where the tabs' groups and the path details show: they hide while it
    /// shows and come back as the tab says when it goes.
    void ShowCheckPage(TPanel* page, bool show);
    // The destination lists of both pages.
    void ShowKonfigZiele(const std::uint8_t* report, std::size_t len);
    /// The summary window at the end of a run.
    void ShowRunSummary();
    TImage* ActiveTestLed = nullptr;
    std::uint8_t TestItemActive = 0, TestStopUser = 0, InbActive = 0;
    std::int32_t ZielNrIdx = 0, TestErrorCnt = 0, InbItem = 0;
    std::vector<std::string> ZielErrorList;
    std::int32_t ZielErrorCnt = 0;
    /// The destination list of the last series (the table both pages' lists index) and the
    /// system check page's copy of the commissioning page's.
    hdcheck::ZielSeries Ziele;
    std::array<hdcheck::ZielEntry, hdcheck::ZielSeries::kEntries> ZielTabSave{};
    TPanel *PanelSysCheck = nullptr, *PanelInbetrieb = nullptr, *PanelIPPara1 = nullptr, *Panel5 = nullptr,
           *Panel7 = nullptr;
    TCheckBox *ChBoxIpLink = nullptr, *ChBoxIpDhcp = nullptr, *ChBoxIpAdrKonf = nullptr,
              *ChBoxIpGateWay = nullptr, *ChBoxIpDns = nullptr, *ChBoxIpNtp = nullptr,
              *ChBoxIpPingArd = nullptr, *ChBoxPingIPZiel = nullptr, *ChBoxPingAlleZiele = nullptr;
    TCheckBox* CBoxZ1R[4] = {};
    TImage* ImageZiel1R[4] = {};
    TLabel* LPingR[4] = {};
    TLabel *LPingGateway = nullptr, *LPingDns = nullptr, *LPingNtp = nullptr, *LPingManu = nullptr;
    TComboBox *CBoxZiel1 = nullptr, *CBoxInbZiel1 = nullptr;
    /// The manual ping's address: four octets in one frame.
    TPanel* Edit4 = nullptr;
    TEdit* EditPingLen = nullptr;
    TEdit* EditManuIP[4] = {};
    TButton *ButtonAlle = nullptr, *ButtonTestStart = nullptr, *ButtonTestEnde = nullptr,
            *ButtonSchliessen = nullptr, *ButtonBackHelpdesk = nullptr;
    TLabel *LabelIpAdr1 = nullptr, *LabelIpSub1 = nullptr, *LabelIpGate1a = nullptr, *LabelIpNtp1 = nullptr,
           *LabelIpMac1 = nullptr, *LabelIpDNS1a = nullptr, *LabelIpDNS2a = nullptr;
    TCheckBox *ChBoxKey = nullptr, *ChBoxRoutine = nullptr, *ChBoxWeg1 = nullptr, *ChBoxWeg2 = nullptr,
              *ChBoxNetz = nullptr, *ChBoxBatt = nullptr, *ChBoxVoq = nullptr, *ChBoxInBZiele = nullptr,
              *ChBoxInBAlleZiele = nullptr;
    TCheckBox* CBoxInbZ1R[4] = {};
    TImage* ImageInbZ1Nr[4] = {};
    TImage* ImageRout[4] = {};
    /// Per fault event (path 1, path 2, mains, battery): its two phase LEDs and its three mode
    /// buttons (fault, current state, ok).
    TImage* ImageEvtIdx[4][2] = {};
    TRadioButton* RButtonSto[4] = {};
    TRadioButton* RButtonAkt[4] = {};
    TRadioButton* RButtonOK[4] = {};
    TButton *ButtonInbAlle = nullptr, *ButtonInBStart = nullptr, *ButtonInBEnde = nullptr,
            *ButtonInbAbb = nullptr;
    TLabel *LabelKey1 = nullptr, *LabelKeyAvail = nullptr;

    // The path details (the panel of one path, its IP data and the console's pages).
    void ButtonDetails1WegClick(TObject* Sender);
    void ButtonDetails2WegClick(TObject* Sender);
    void ButtonDetailsSystemClick(TObject* Sender);
    void ButtonModemInfosClick(TObject* Sender);
    void ButtonIpParaCloseClick(TObject* Sender);
    void ShowWayDetails(int path);
    void UpdateWayDetailTitles();
    void RequestConsolePage(char page);
    /// The second Ethernet interface's address display, after each of its reports.
    void ShowIpDevDetails(bool dhcp);
    /// Its lamp on the system page, beside the device's IP path.
    void PlaceIpDevLed();
    /// The IP data panel's layout after the status report's addresses, and their copies on the
    /// IP check page.
    void ShowIpParaLayout();
    /// The panel interfaces' LEDs of the system page.
    void ShowPanelInterfaceLeds(const hdreport::StatusSystem& s);
    void LoadGmaLabel();
    void LoadWartTestRight();
    void ArrangeTestButtons(bool enable);
    /// The key change of a commissioning run, from a status report; true when it ended the
    /// report's display.
    bool ShowKeyChange(const hdreport::StatusSystem& s);
    std::int32_t DetailPath = 0;
    std::uint8_t FirmwareRefused = 0;
    TPanel *Panel1Weg = nullptr, *Panel2Weg = nullptr, *PanelIPPara = nullptr, *PanelIpIntPara = nullptr,
           *PanelPPP = nullptr;
    TButton *ButtonBack = nullptr, *ButtonIpParaClose = nullptr;
    TLabel *LabelWayDetails1 = nullptr, *LabelWayDetails2 = nullptr, *LabelPPPAdr = nullptr,
           *LabelPPPDns1 = nullptr, *LabelPPPDns2 = nullptr, *LabelPPPDns1Txt = nullptr,
           *LabelPPPDns2Txt = nullptr, *LabelIntMac = nullptr, *LableIntGate = nullptr;
    TImage* ImageSysGma[4] = {};
    TLabel* LabelSysGma[4] = {};

private:
    void BuildLayout();
    void ApplyTexts();
    void ApplySignalDisplay();
    void ShowLinePortStates();
    void BuildStatusControls();
    void ApplyStatusTexts();
    void ShowPaths(const hdreport::StatusSystem& s, int version);
    void ShowSignals(const hdreport::StatusSystem& s, int version);
    void ShowSignalPanel(const hdreport::SignalLook& look, bool umts, std::uint8_t mode);
    void ShowIpData(const hdreport::StatusSystem& s);
    void ShowCentralServerAndVpn(const hdreport::StatusSystem& s);
    void RefuseReport(int code, std::size_t len);
    void BuildHelpdeskTree();
    THelpdeskHost& host_;
};
