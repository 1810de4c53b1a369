#pragma once
// The conversion center's window: the device table "ConvCfg.dbf" in a grid that the operator
// searches, sorts and edits, the customer data scan that adds rows for the configuration
// files without one, and the CSV import and export. It stays on top of the main window, whose
// toolbar it reduces while it exists. The connection controls (dial, actions, read mode, the
// central server) are there for the batch run and stay disabled until it exists.
#include "convcenter/DeviceTable.h"
#include "convcenter/DeviceTableStore.h"
#include "vcl/Form.h"

#include <memory>
#include <string>
#include <vector>

class TConvCenterHost;
class TDBGrid;
class TColumn;
class TEdit;
class TButton;
class TLabel;
class TPanel;
class TGroupBox;
class TRichEdit;
class TSpeedButton;
class TPopupMenu;
class TMenuItem;
class TAdvSmoothPanel;
class TAdvOfficeCheckBox;
class TAdvOfficeRadioButton;
class TImage;
class TDeviceGridData;

class TFormConversion_Center : public TForm {
public:
    /// Builds the window, opens (creates, upgrades) the device table and reduces the main
    /// window's toolbar. `programPath` and the host's user folder decide the base folder.
    TFormConversion_Center(TComponent* owner, TConvCenterHost& host);
    ~TFormConversion_Center() override;
    const char* ClassName() const override { return "TFormConversion_Center"; }

    // ---- The table ------------------------------------------------------------------------
    convcenter::TDeviceTable& Table() { return table_; }
    const convcenter::TDeviceTableStore& Store() const { return *store_; }
    /// How the table opened; Refused and WriteFailed leave it read-only.
    convcenter::TTableOpen TableOpenResult() const { return openResult_; }
    /// The record the grid stands on; -1 when there is none.
    int CurrentRecord() const;
    /// Moves the grid to a record; false when the view does not show it.
    bool GotoRecord(int record);
    /// Writes one field of a record as the operator's edit does: the duplicate rule (way and
    /// number, outside read mode, while the main window's pages are ready and the table is not
    /// filtered) refuses with "MsgRecordError"; then the whole table is written. False when
    /// refused or not written; the row keeps its stored text then.
    bool PostField(int record, int field, const std::string& cp1252);
    /// Other rows with the current row's way and number (0: unique).
    int FindDuplicateNumber() const;
    /// Moves to the first row (in the active order) whose fields begin with the non-empty
    /// values; the current row stays when none does.
    void LocateRecord(const std::string& field1, const std::string& field2, const std::string& field3,
                      const std::string& value1, const std::string& value2, const std::string& value3);
    /// The grid and its data set show the table anew (after a change of rows or order).
    void RefreshGrid();

    // ---- Handlers -------------------------------------------------------------------------
    void DBGrid1TitleClick(TColumn* Column);
    void DBGrid1CellClick(TColumn* Column);
    void DBGrid1KeyDown(TObject* Sender, WORD& Key, TShiftState Shift);
    void DBGrid1KeyPress(TObject* Sender, char& Key);
    void DBGrid1ColExit(TObject* Sender);
    /// The edit rules of a column (99: the column argument's own index).
    void SetColumnEditMode(TColumn* column, int index);
    /// The way items that fit the device type; the JQTyp of an empty row shows the four dial ways.
    void SetWegMenuItems();
    void WegItemClick(TObject* Sender);
    void Datei1Click(TObject* Sender);
    void Image1Click(TObject* Sender);
    void DBNavigatorClick(int button);
    void ButtonDatenScanClick(TObject* Sender);
    void DatenScan();
    void ButtonLoadFileClick(TObject* Sender);
    void ButtonExpFileClick(TObject* Sender);
    void ButtonDelInfoClick(TObject* Sender);
    void ButtonHintergrundClick(TObject* Sender);
    void ButtonBeendenClick(TObject* Sender);
    void FormClose(TObject* Sender, TCloseAction& Action);
    void FormResize(TObject* Sender);

    /// A line in the connection log of the window.
    void AddInfoLine(const std::string& text);

    // ---- Members of the window -------------------------------------------------------------
    std::string BasePath;
    std::string RudoAutoStart;
    /// The column whose edit rules were applied last.
    int CurColumn = 0;
    bool InBackground = false;
    /// The read mode of the batch run (its tick box is the batch run's).
    bool ReadMode() const;
    /// The names of the update files offered, at most ten.
    std::vector<std::string> UpdateFiles;
    std::string MsgTxt[20];
    std::string MsgVerbTxt[30];
    std::string KzvDevTrennTxt[10];

    // ---- Controls ------------------------------------------------------------------------
    TAdvSmoothPanel* AdvSmoothPanel1 = nullptr;
    TDBGrid* DBGrid1 = nullptr;
    TPanel* DBNavigator = nullptr;
    TButton* NavButton[8] = {};
    TEdit* EditSurch = nullptr;
    TSpeedButton* Image1 = nullptr;
    TAdvOfficeCheckBox* ChBoxReadModus = nullptr;
    TAdvOfficeCheckBox* ChBoxProvAbfrage = nullptr;
    TButton* ButtonDatenScan = nullptr;
    TButton* ButtonUpdate = nullptr;
    TButton* ButtonLoadFile = nullptr;
    TButton* ButtonExpFile = nullptr;
    TGroupBox* GroupBoxAktion = nullptr;
    TAdvOfficeRadioButton* RadioButtonEmpf = nullptr;
    TAdvOfficeRadioButton* RadioButtonHelpdesk = nullptr;
    TAdvOfficeRadioButton* RadioButtonUpdate = nullptr;
    TAdvOfficeRadioButton* RadioButtonSenden = nullptr;
    TAdvOfficeRadioButton* RadioButtonTerminal = nullptr;
    TButton* ButtonAnwahl = nullptr;
    TButton* ButtonTrennen = nullptr;
    TLabel* LabelVerbInfos = nullptr;
    TRichEdit* RichEditVerbInfos = nullptr;
    TButton* ButtonDelInfo = nullptr;
    TLabel* LabelPwd = nullptr;
    TEdit* DBEditPwd = nullptr;
    TLabel* LabelUser = nullptr;
    TEdit* DBEditUser = nullptr;
    TButton* ButtonHintergrund = nullptr;
    TButton* ButtonBeenden = nullptr;
    TLabel* LabelKZVSts = nullptr;
    TImage* ImageLedKzv = nullptr;
    TLabel* LabelKZVPwd = nullptr;
    TEdit* EditKZVPwd = nullptr;
    TLabel* LabelKZVAdr = nullptr;
    TEdit* EditKZVAdr = nullptr;
    TLabel* LabelKZVPort = nullptr;
    TEdit* EditKZVPort = nullptr;
    TLabel* LabelKZVKey = nullptr;
    TEdit* EditKZVKey = nullptr;
    TButton* ButtonKZVConnect = nullptr;
    TButton* ButtonKZVDisconnect = nullptr;
    TPopupMenu* PopupMenuWeg = nullptr;
    TMenuItem* WegItem[5] = {}; ///< GSM1, ISDN1, IP1, PSTN1, KZV1
    TPopupMenu* PopupMenuUpdate = nullptr;
    TMenuItem* None = nullptr;
    TMenuItem* Datei[10] = {}; ///< Datei1 to Datei10

private:
    void CreateControls();
    void LoadTexts();
    void ListUpdateFiles();
    void OpenTable();
    void SetupGridColumns();
    void SetTabOrder();
    /// Writes the table; tells the operator when it could not.
    bool SaveTable();
    /// The window's text of section "FormConversionCenter".
    std::string Text(const char* key) const;
    /// The language file's texts are code page 1252 in the table and UTF-8 on the controls.
    bool Confirm(const std::string& text);
    void Tell(const std::string& text);
    void WriteLog(const std::string& text, bool onlyTrace);

    TConvCenterHost& host_;
    convcenter::TDeviceTable table_;
    std::unique_ptr<convcenter::TDeviceTableStore> store_;
    convcenter::TTableOpen openResult_ = convcenter::TTableOpen::Opened;
    std::unique_ptr<TDeviceGridData> gridData_;
};
