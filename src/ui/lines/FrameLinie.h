#pragma once
// The line page: the alarm lines of one module node, four at a time, with the header table of
// the lines and the tabs of their routing (receiving centres, security functions, SMS, voice,
// bit patterns, e-mail).
#include "core/FieldId.h"
#include "ui/kit/CfgPage.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class TButton;
class TCheckBox;
class TComboBox;
class TEdit;
class TLabel;
class TPageControl;
class TPanel;
class TTabSheet;
class TAdvGroupBox;
class TLinieSubPages;
struct TCfgData;
namespace lineareas {
struct TShownRow;
}
namespace linemess {
class TMeasurement;
}

/// Edits `CfgData.Linie` and the four routing areas of the shown lines (`LinieNsl`, `LinieSms`,
/// `LinieVoice`, `LinieEMail`), or `CfgData.VirtLinie` on the virtual device page.
///
/// The main window keeps the page once it exists and re-initialises it for the next line node
/// (`Reinit`): the stored lines of the first module stay in the record, the page shows the
/// next module's. Only the active tab's routing rows are exchanged; a tab change stores the
/// page and fills the new tab.
///
/// The sub-pages plug in through `TLinieSubPages` (ui/lines/LinieSubPages.h): the security
/// functions of the rows, the e-mail rows, the voice destination selectors, the bit patterns,
/// the fire-panel line parameters and the virtual-line dialog. Until they are given, their
/// tabs show the rows' numbers only.
class TFrame_Linie : public TCfgPage {
public:
    static constexpr int kRows = 4;
    static constexpr int kSlots = 8;
    enum TTab { TabNsl, TabSecFct, TabSms, TabVoice, TabBitm, TabEMail, kTabs };

    /// `args.Module` is the module slot, `args.Node` the node kind; `singleLine` 0 for the
    /// normal page or the 1-based virtual line of the one-line view.
    TFrame_Linie(TComponent* owner, const TPageArgs& args, int singleLine = 0);
    ~TFrame_Linie() override;
    const char* ClassName() const override { return "TFrame_Linie"; }

    void LoadStore(int dir) override;
    void EnableControls(bool enable) override;
    void Reinit(const TPageArgs& args) override;
    /// Empty rows get their default names; not on the nodes whose texts are fixed (27, 30, 31).
    void PrepareLeave() override;
    void ShowContent(bool show) override;
    /// Stores and checks the stored lines (CheckBeforeStore) when the user changed something;
    /// an untouched page stores and refuses nothing.
    void StorePage() override;
    /// Back: the module's own defaults first, as the page was created with them, then a fill.
    void Reload() override;
    /// The row exit checks while virtual lines are offered; then the tree takes the focus,
    /// except on the measurement nodes (39, 45), whose page keeps it.
    void RunExitChecks() override;
    /// The extended options: the option columns, the line-function lists, the line numbers
    /// and the record's values again, then the security-function tab as it stood.
    void ApplyOptions(const TOptionsChange& change) override;
    /// Another page opens: the sub-pages of the rows go and the page hides.
    void Suspend() override;
    /// The checks of the stored lines: functions that need an output port, areas acting on each
    /// other, an arm release with nothing to report. Sets the store error with its message.
    void CheckBeforeStore();

    /// The sub-pages the page loads, stores and shows with its rows (none: nothing to do).
    void SetSubPages(std::unique_ptr<TLinieSubPages> subPages);
    TLinieSubPages* SubPages() const { return subPages_.get(); }

    /// The level measurement the fire-panel parameters of a measuring module ask the device for.
    linemess::TMeasurement* Measurement() override { return measurement_.get(); }

    // ---- State the sub-pages and tests read ------------------------------------------------
    int Module() const { return module_; }
    int NodeKind() const { return nodeKind_; }
    int SingleLine() const { return singleLine_; }
    /// Record index of the line (or virtual line) of row 1.
    int FirstLine() const { return firstLine_; }
    int RowsShown() const { return rowsShown_; }
    int Group() const { return group_; }
    /// Some shown row has a function that needs the security tab.
    bool SecFktShown() const { return secFktShown_; }
    TTab ActiveTab() const;

    // ---- Operations ---------------------------------------------------------------------
    /// Stores and checks the shown lines, then shows the group whose first line has the
    /// 0-based position `first` in the module. False (old group kept) when refused.
    bool SwitchLineGroup(int first, int mode);
    /// The group buttons' handler.
    void Button1Click(TObject* sender);
    /// Selects the row's type item that matches its output code (free-code or group code).
    void SelectTypeByCode(int row);
    /// The default line text rule; returns the row's text afterwards.
    std::string UpdateDefaultLineText(int row, int reason);
    /// The item index of a function code in the function combos (0 when absent).
    int FunctionCodeToItem(std::uint32_t code) const;
    /// The checks of the active tab after the rows were stored; true = refused, text kept.
    bool CheckActivePage();
    const std::string& LastError() const { return lastError_; }
    /// Rebuilds a row's panel line number list from the numbers still free.
    void OfferFreeGmaLiNr(int row, bool bySender);

    // ---- Sub-pages of the rows ---------------------------------------------------------------
    /// A row's security sub-page beside the row's number on the security tab.
    void PlaceSecFktFrame(TFrame* frame, int row);
    /// A row's e-mail row under the e-mail tab's headings, one row height per row.
    void PlaceEMailRow(TFrame* frame, int row);
    /// After a bit-pattern import: the rows show their lines' names and functions anew.
    void RefreshRowNamesAndFkt();
    /// The function combos of the shown rows show the functions their lines hold.
    void ShowStoredFunctions();

    // ---- Functions and areas (FrameLinieAreas.cpp) -------------------------------------------
    /// The area rule of row `row` (mode 0 its function combo, 1 its area combo): another arming
    /// or blocking line in the area refuses the change, or with areas offered the area choice
    /// moves the line. Returns the message of a refusal; empty when the change stands.
    std::string CheckBlockScharfArea(int row, int mode, bool report);
    /// The switchable and release boxes and the area combos as the functions allow them.
    void UpdateBereichControls();
    /// The function code the row's combo shows.
    std::uint32_t RowFunctionCode(int r) const;
    /// The shown rows with the functions and areas their combos show.
    std::vector<lineareas::TShownRow> ShownRows() const;

    // ---- Line numbers (FrameLinieNumbers.cpp) ------------------------------------------------
    /// Line number 7 of a module with its own numbering: at most two lines, sharing one
    /// routing (mode 1 copies the shown line's routing to the other, mode 2 the other's to the
    /// shown row). False = refused, the number being changed is given back.
    bool CheckSharedLineSeven(int mode);
    /// The number check of a row, run on leaving its number combo or its type combo: a free
    /// number out of range is corrected, the destinations and the address follow it.
    void CBoxVritLi1Exit(TObject* sender);
    /// Line number, text and NSL routing of line `src` copied to line `dst`.
    void CopyLineRouting(int src, int dst);
    /// Shows the NSL settings of line `src` in a row.
    void ShowRowFromLine(int src, int row);
    /// The entry of virtual line n: its number, with ":" and its name once it reports.
    std::string VirtLineText(int n) const;
    /// The list position of a typed free line number: 1 for none, 255 for one above.
    static int FreeNumberPos(const std::string& text);

    // ---- Option columns (also run by the extended-options dialog after a change) -------------
    /// Shows, hides and places the option-dependent columns by the option words and node kind.
    void UpdateOptionColumns();
    /// The line-number column's caption and entries by the line-bundling option.
    void UpdateLineNumberLabels();

    // ---- Controls (row tables, one entry per row) ------------------------------------------
    TAdvGroupBox* PanelSperr1 = nullptr;
    TPanel* PGlobHideLine3 = nullptr;
    TPanel* PGlobHideLine4 = nullptr;
    TLabel* LabelLinien = nullptr;
    TLabel* LabelLiNr = nullptr;
    TLabel* Label10K = nullptr;
    TLabel* LabelNegiert = nullptr;
    TLabel* LabelLiFkt = nullptr;
    TLabel* LabelAbSchaltb = nullptr;
    TLabel* LabelScharf = nullptr;
    TLabel* LabelSirene = nullptr;
    TLabel* LabelEspa = nullptr;
    TLabel* LabelBez = nullptr;
    TLabel* LabelVirtLi = nullptr;
    TLabel* LLiVerz = nullptr;
    TLabel* LabelBereich = nullptr;
    /// Names the shown lines the file would leave out, as the page stands.
    TLabel* LabelNotKept = nullptr;
    TCheckBox* CheckBoxPulse = nullptr;
    TCheckBox* CheckLtgCheck = nullptr;
    TLabel* LabelNr[kRows] = {};
    TComboBox* CoBoxGMALiNr[kRows] = {};
    TComboBox* CBoxRTyp[kRows] = {};
    TCheckBox* ChBoxNeg[kRows] = {};
    TComboBox* CBoxLiFkt[kRows] = {};
    TCheckBox* ChBoxAbs[kRows] = {};
    TCheckBox* ChBoxScharf[kRows] = {};
    TCheckBox* ChBoxSirene[kRows] = {};
    TCheckBox* ChBoxEspa[kRows] = {};
    TEdit* EditLiTxt[kRows] = {};
    TComboBox* CBoxVritLi[kRows] = {};
    TButton* ButtonVirtCfg[kRows] = {};
    TEdit* EditLVerz[kRows] = {};
    TComboBox* CBoxBereich[kRows] = {};

    TPageControl* PageControlLinie = nullptr;
    TTabSheet* TabSheetNSL = nullptr;
    TTabSheet* TabSheetSecFct = nullptr;
    TTabSheet* TabSheetSms = nullptr;
    TTabSheet* TabSheetVoice = nullptr;
    TTabSheet* TabSheetBitm = nullptr;
    TTabSheet* TabSheetEMail = nullptr;

    // NSL tab.
    TPanel* PNSLHideLine3 = nullptr;
    TPanel* PNSLHideLine4 = nullptr;
    TLabel* LabelTyp = nullptr;
    TLabel* LabelCode = nullptr;
    TLabel* LabelNak = nullptr;
    TLabel* LabelAlertInd = nullptr;
    TLabel* LabelNSLAlle = nullptr;
    TLabel* LabelZiele = nullptr;
    TLabel* LabelNslNr[kRows] = {};
    TComboBox* CBoxTyp[kRows] = {};
    TLabel* LabelGerL[kRows] = {};
    TLabel* LabelAdrL[kRows] = {};
    TLabel* LabelR[kRows] = {};
    TEdit* EditCodeAusg[kRows] = {};
    TEdit* EditCodeRuhe[kRows] = {};
    TCheckBox* ChBoxNak[kRows] = {};
    TCheckBox* ChBoxAlertInd[kRows] = {};
    TCheckBox* ChBoxNslOne[kRows] = {};
    TLabel* LabelPrim[kRows] = {};
    TLabel* LabelSek[kRows] = {};
    /// Destination combos and their slot labels by slot, then row.
    TComboBox* CBoxNSLL[kSlots][kRows] = {};
    TLabel* LabelNslSlot[kSlots][kRows] = {};

    // SMS tab.
    TPanel* PSMSHideLine3 = nullptr;
    TPanel* PSMSHideLine4 = nullptr;
    TLabel* LabelSMSText = nullptr;
    TLabel* LabelSmsAusl = nullptr;
    TLabel* LabelSMSNak = nullptr;
    TLabel* LabelSmsAlle = nullptr;
    TLabel* LabelSmsZiele = nullptr;
    TButton* ButtonSmsPara = nullptr;
    TLabel* LabelSmsNr[kRows] = {};
    TEdit* EditSMSText[kRows] = {};
    TComboBox* CBoxSmsAusl[kRows] = {};
    TCheckBox* ChBoxSmsNak[kRows] = {};
    TCheckBox* ChBoxSmsOne[kRows] = {};
    TComboBox* CBoxSmsL[kSlots][kRows] = {};
    TLabel* LabelSmsSlot[kSlots][kRows] = {};

    // Voice tab.
    TPanel* PVoiceHideLine3 = nullptr;
    TPanel* PVoiceHideLine4 = nullptr;
    TLabel* LabelAnsage = nullptr;
    TLabel* LabelVoNak = nullptr;
    TLabel* LabelOnlyOne = nullptr;
    TLabel* LabelVoiceZiele = nullptr;
    TLabel* LabelDestAck = nullptr;
    TLabel* LabelVoiceNr[kRows] = {};
    TComboBox* CBoxVoice[kRows] = {};
    TLabel* LabelVoAusl[kRows] = {};
    TComboBox* CBoxVoAusl[kRows] = {};
    TCheckBox* ChBoxVoNak[kRows] = {};
    TCheckBox* ChBoxOne[kRows] = {};

    // Security functions and e-mail tabs: the row numbers; the rows come from the sub-pages.
    TLabel* LabelSecFkt[kRows] = {};
    TLabel* LabelEMailText = nullptr;
    TLabel* LabelEMailAusl = nullptr;
    TLabel* LabelEMailNak = nullptr;
    TLabel* LabelEMailAlle = nullptr;
    TLabel* LabelEMailZiele = nullptr;

    TButton* Button[8] = {};

private:
    // Construction and re-initialisation (FrameLinie.cpp).
    void Setup(int module, int nodeKind, int singleLine);
    void ReadTexts();
    void FillTypeLists();
    void FillRTypLists();
    void FillLiFktLists();
    void ApplyNodeKind(int& buttons);
    void ResetLayout();
    void SelectGroupLines(int first);
    void UpdateHeaderAndTabs();
    /// Moves the device and its lines behind the title word where the language makes it wider.
    void FitTitle();
    void ShowRows34(int mode);
    void LayoutRows();
    void HideRowsBelowOne();
    /// The voice tab's acknowledgement caption: below the rows, or right of the group buttons.
    void PlaceDestAckCaption(bool besideButtons);
    /// Puts the notice of the lines a save leaves out below the tabs, clear of the buttons.
    void PlaceNotKeptNotice();
    // Node kinds with a layout of their own (FrameLinieKinds.cpp).
    void LayoutFunctionPage();
    void LayoutKind37();
    void UpdateRow4Function(int mode);
    void SetupModulPort(std::uint32_t function);
    void UpdateNslPairs();
    /// The line-number column shows on the tabs where the line numbers are edited.
    void UpdateLineNumberColumn();
    /// The exit rules of every row's type and code edits (a resize, as leaving them would).
    void ValidateAllRows();
    void UpdateRowDeviceLabels();
    void ShowSecFktPage(bool show);
    void SelectStartTab();
    bool SecFktNeeded();
    void TabChanging(bool& allow);
    void TabChange();
    void WireHandlers();
    bool RoutingRows() const;
    bool Bundling() const;
    bool Sia() const;
    int RowLimit() const;

    // Exchange (FrameLinieExchange.cpp).
    void FillRows();
    void StoreRows();
    /// Shows which shown lines a save would leave out: as the record holds them, or, with
    /// `tryStore`, as the rows would store now (tried on the record and taken back).
    void ShowLinesNotKept(bool tryStore);
    bool tryingStore_ = false;
    void BindRows();
    /// The control bound by its catalogue row at line `line`, exchanged while tab `tab` is shown
    /// (kTabs: with every tab).
    kit::TBinding& BindField(TControl* control, fields::TFieldId id, int line, TTab tab = kTabs);
    void BindHeaderRow(int r);
    void BindNslRow(int r);
    void BindSmsRow(int r);
    void BindVoiceRow(int r);
    void LoadDestinations(TComboBox* (&combos)[kSlots][kRows], int kind);
    void StoreDestinations(TComboBox* (&combos)[kSlots][kRows], int kind);
    void StoreUse(int r);
    void AssignLine(int line, int r);
    std::uint32_t ModulArtOfNode() const;
    bool CheckPendingExits();
    void LiFktEnter(int row);
    void LiFktExit(int row);
    void BereichEnter(int row);
    void BereichExit(int row);
    /// The security tab shows while some shown row needs it.
    void RefreshSecFktTab();
    /// The row's function needs a security sub-page.
    bool NeedsSecFktItem(int r) const;
    /// The line function a row's security sub-page follows; 0 where the row has none.
    std::uint32_t SecFktCode(int r) const;
    /// Two lines (or one line with itself) whose area-bound functions act on each other's area.
    struct TCrossing {
        int LineA = -1, AreaA = 0, LineB = -1, AreaB = 0;
    };
    /// The first crossing of the shown rows' sub-pages, else of the record; LineA -1 for none.
    TCrossing CrossedAreas() const;
    /// The refusal of a crossing: the areas, the lines and what to untick.
    std::string CrossingText(const TCrossing& c) const;
    /// The rows whose sub-pages offer the lines' areas show them again.
    void AreasChanged();
    /// The sub-pages show the shown lines (dir 0) or store them (dir 1; false = refused).
    void LoadSubPages();
    bool StoreSubPages();

    // Line numbers (FrameLinieNumbers.cpp).
    bool FreeNumbers() const;
    bool LiNr7Modul() const;
    bool RowUsesSeven(int row) const;
    void RestoreEnteredNumber();
    void CBoxVritLi1Enter(int row);
    /// The "+" button of a row: the row's virtual line is edited, the lists follow its name.
    void ButtonVirtCfg1Click(int row);
    void UpdateAdrLabel(int row);
    /// The line-number checks of a store; true = refused, `lastError_` set.
    bool CheckLineNumbers();
    /// Output ports bound to areas keep only the areas some line still arms or blocks.
    void PortAreasFollowLines();

    // Row rules (FrameLinieRows.cpp).
    void TypChange(TObject* sender);
    void TypExit(int row);
    void CodeAusgExit(int row);
    void CodeRuheExit(int row);
    void PresetEspaByCode(int row, const std::string& code);
    void NslZielChange(int row, int slot);
    void RTypChange(int row, bool bySender);
    void LiFktChange(int row);
    /// The line-check boxes of the function-module kinds follow the module function.
    void ShowLineCheckBoxes(bool byUser);
    /// A change of function that would discard the row's security settings asks first; false
    /// puts the combo back.
    bool ConfirmFunctionChange(int row);
    void LiTxtExit(int row);
    void SmsTextExit(int row);
    void VoiceChange(int row);
    void VoiceExit(int row);
    void FillVoiceLists();
    bool IsDefaultText(int row, const std::string& text) const;
    /// A line's name of word and number 1 to 256: the name of a line that reports nothing, in
    /// the language's word or in "Linie", which files of earlier versions hold.
    bool IsNumberName(const std::string& text) const;
    /// The name an unnamed line shows: the language's word for a line (or virtual line) and
    /// its number.
    std::string NumberName(bool virtualLine, int number) const;
    /// The text of the row's e-mail row; none while the e-mail tab has not made it.
    std::optional<std::string> EMailRowText(int row) const;
    std::string LineDefault(int row) const;
    int RowLineNumber(int row) const;
    void Modified();

    int module_ = 0;
    int nodeKind_ = 0;
    int singleLine_ = 0;
    int firstLine_ = 0;
    int rowsShown_ = 4;
    int group_ = 0;
    int groupFirst_ = 0;
    bool secFktShown_ = false;
    bool inTabChange_ = false;
    std::array<std::uint32_t, 7> rTypCodes_{};
    std::array<std::uint32_t, 15> liFktCodes_{};
    std::vector<std::string> typeCodeA_;
    std::vector<std::string> typeCodeB_;
    std::array<int, kRows> prevType_{255, 255, 255, 255};
    int prevRTyp_ = -1;
    std::string lastError_;
    int lastNumberRow_ = -1;
    int prevNumberPos_ = -1;
    bool exitGuard_ = false;
    int prevFktPos_ = -1;
    int prevAreaPos_ = -1;
    bool areaGuard_ = false;
    /// The group button being handled while its group is shown.
    int clickedGroup_ = -1;
    /// The record as it was before a store, put back when the store is refused.
    std::unique_ptr<TCfgData> undo_;
    std::unique_ptr<linemess::TMeasurement> measurement_;
    std::unique_ptr<TLinieSubPages> subPages_;
    std::string txtGer_;
    std::string txtAdr_;
    std::vector<std::string> ansagen_;
    /// The announcement a combo showed when a key went down in it.
    std::string lastVoiceText_;
};
