// The conversion center's record selection: a move to another row opens that row's
// configuration in the main window, the read mode switch, and the update button, which applies
// the row's update file to the open configuration.
#include "ui/convcenter/FormConversionCenter.h"

#include "convcenter/BatchRules.h"
#include "core/CfgDocument.h"
#include "core/ProgramContext.h"
#include "core/UpdateFile.h"
#include "rtl/Cp1252.h"
#include "rtl/Dialogs.h"
#include "rtl/Files.h"
#include "ui/convcenter/ConvCenterHost.h"
#include "vcl/Button.h"
#include "vcl/CheckBox.h"
#include "vcl/DBGrid.h"
#include "vcl/GroupBox.h"
#include "vcl/Panel.h"
#include "vcl/StyledControls.h"

using namespace convcenter;

void TFormConversion_Center::DataSource1DataChange() {
    WriteLog("ConvTool: Data Source: Datensatzwechsel", true);
    TCfgDocument& doc = host_.Doc();
    if (doc.FramesReady == 0) WriteLog("ConvTool: kein Wechsel da Aktiv Controlls false", true);
    if (table_.Filtered()) WriteLog("ConvTool: kein Wechsel da TableConVer->Filtered = True", true);
    if (ReadMode()) {
        WriteLog("ConvTool: Data Source: kein Wechsel wegen Read Modus", true);
        return;
    }
    // The row the user left goes to its place in the order; the grid stays on the new one.
    if (table_.HeldRecord() >= 0 && table_.HeldRecord() != CurrentRecord()) ReleaseEditedRow();
    const int record = CurrentRecord();
    const std::string name = record < 0 ? std::string() : table_.Row(record)[fDateiname];
    // Open_Cfg names the file it opened; a cancelled save question leaves the row of the
    // configuration still open current, and its name.
    if (doc.FramesReady != 0 && !table_.Filtered() && name != CurrentFile) Open_Cfg();
    UpdateActionChoices();
}

void TFormConversion_Center::UpdateActionChoices() {
    const int record = CurrentRecord();
    const bool named = record >= 0 && !table_.Row(record)[fDateiname].empty();
    if (!named) RadioButtonEmpf->SetChecked(true);
    // A row without a customer file can only be received.
    for (TControl* c :
         std::initializer_list<TControl*>{RadioButtonSenden, RadioButtonUpdate, RadioButtonHelpdesk})
        c->SetEnabled(named && !ReadMode());
    GroupBoxAktion->SetEnabled(named || !ReadMode());
}

void TFormConversion_Center::Open_Cfg() {
    TCfgDocument& doc = host_.Doc();
    doc.StoreError = 0;
    const std::string oldName = rtl::Utf8ToCp1252(rtl::FromRecordText(doc.CfgData.Kopf.CfgName));
    host_.StoreFrames();
    if (!host_.QuerySaveCfg(0)) {
        // Nothing was opened: CurrentFile stays the file of the configuration still open.
        WriteLog("ConvTool: Fkt: Open_Cfg Abbruch Speichern", true);
        LocateRecord("Dateiname", "", "", oldName, "", "");
        return;
    }
    const int record = CurrentRecord();
    if (record < 0) return;
    const TDeviceRow& row = table_.Row(record);
    // From here on the main window shows this row's configuration or none.
    CurrentFile = row[fDateiname];
    if (row[fDateiname].empty()) {
        WriteLog("ConvTool: Fkt: Open_Cfg Kein Name", true);
        host_.CloseCfgView();
        SetWegMenuItems();
        return;
    }
    // The row's type names the file's extension; a row without a known type has no file.
    int type = -1;
    for (int t = 0; t < 13; ++t)
        if (rtl::Utf8ToCp1252(Context().TypText[t]) == row[fJQTyp]) type = t;
    const std::string file = type < 0 ? std::string()
                                      : CustomerFile(Context().DataPath, row[fDateiname],
                                                     static_cast<std::uint32_t>(type), Context().TypText);
    if (file.empty() || host_.OpenCfg(file) != 0) {
        host_.CloseCfgView();
        SetWegMenuItems();
        return;
    }
    // The configuration is stored under the row's name from now on.
    const std::string rowName = rtl::Cp1252ToUtf8(row[fDateiname]);
    if (rtl::FromRecordText(doc.CfgData.Kopf.CfgName) != rowName)
        rtl::ToRecordText(doc.CfgData.Kopf.CfgName, rowName);
    host_.ShowOpenedCfg();
    doc.StoreError = 0;
    SetWegMenuItems();
}

void TFormConversion_Center::ChBoxReadModusClick(TObject*) {
    ReleaseEditedRow();
    ReadErrors = 0;
    ReadAttempt = false;
    const bool on = ChBoxReadModus->Checked();
    // The image readers log instead of asking while the batch reads.
    Context().ReadModus = on ? 1 : 0;
    WriteLog(on ? "ConvTool: ChBoxReadModus true" : "ConvTool: ChBoxReadModus false", true);
    if (on) RadioButtonEmpf->SetChecked(true);
    for (TControl* c :
         std::initializer_list<TControl*>{RadioButtonSenden, RadioButtonUpdate, DBNavigator, ButtonDatenScan,
                                          ButtonLoadFile, ButtonExpFile, ButtonUpdate})
        c->SetEnabled(!on && store_->Writable());
    RadioButtonEmpf->SetEnabled(!on);
    RadioButtonHelpdesk->SetEnabled(!on);
    // Multiple selection goes with the mode.
    SetColumnEditMode(DBGrid1->Columns(CurColumn >= 0 && CurColumn < DBGrid1->ColumnCount() ? CurColumn : 0),
                      CurColumn);
}

bool TFormConversion_Center::UpdateNamed(const std::string& name) {
    // The popup's "None" is three blanks: no file.
    return name.find_first_not_of(' ') != std::string::npos;
}

bool TFormConversion_Center::ApplyUpdateFile(TCfgDocument& doc, const std::string& name) {
    if (!UpdateNamed(name)) return false;
    const std::string path = update::UpdateFilePath(BasePath, name);
    if (path.empty()) {
        RowLine(Text("MsgUpdateName") + " " + rtl::Cp1252ToUtf8(name), false);
        return false;
    }
    WriteLog("ConvTool Update laden: " + rtl::Cp1252ToUtf8(name), true);
    const update::TUpdateResult result = update::ApplyUpdateFile(doc, rtl::ToFsPath(path));
    for (const update::TUpdateMessage& m : result.Messages)
        WriteLog("Update " + m.Section + " " + m.Key + ": " + m.Text, false);
    if (!result.Read) {
        RowLine(Text("MsgUpdateNotRead") + " " + rtl::Cp1252ToUtf8(name), false);
        return false;
    }
    for (const update::TUpdateChange& c : result.Changes)
        WriteLog("Update " + c.Section + " " + c.Key + ": " + c.Old + " -> " + c.New, false);
    RowLine(Text("MsgUpdateApplied") + " " + rtl::Cp1252ToUtf8(name) + " (" +
                std::to_string(result.Changes.size()) + ")",
            false);
    return true;
}

void TFormConversion_Center::ButtonUpdateClick(TObject*) {
    const int record = CurrentRecord();
    if (record < 0) return;
    if (!ReadMode() && FindDuplicateNumber() > 0) {
        Tell(MsgTxt[5]);
        return;
    }
    RunRecord = record;
    const std::string name = table_.Row(record)[fUpdate];
    if (!UpdateNamed(name)) {
        Tell(MsgTxt[2]);
        return;
    }
    // As for a send: only the row's own configuration takes the row's update file.
    if (rtl::Utf8ToCp1252(rtl::FromRecordText(host_.Doc().CfgData.Kopf.CfgName)) != table_.Row(record)[fDateiname]) {
        Tell(Text("MsgSendOtherCfg"));
        return;
    }
    if (!Confirm(MsgTxt[3])) return;
    // The update goes to the configuration the main window shows, which the pages then show.
    host_.StoreFrames();
    if (host_.Doc().StoreError != 0) return;
    if (!ApplyUpdateFile(host_.Doc(), name)) {
        Tell(Text("MsgUpdateNotRead") + " " + rtl::Cp1252ToUtf8(name));
        return;
    }
    host_.ReloadPages();
    host_.Doc().SetCfgModified();
}
