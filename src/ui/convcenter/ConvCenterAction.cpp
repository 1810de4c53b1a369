// The conversion center's action on a connected device and what it learns: the receive, send
// and firmware update that follow the connect, the checks before a send (the plausibility
// check, the row's numbers and location against the configuration), the received
// configuration opened into the device's document, written into its row and stored, and the
// provider and signal-quality query of a GSM device.
#include "ui/convcenter/FormConversionCenter.h"

#include "cfgimage/Dynaspeicherfkt.h"
#include "cfgimage/ImageResult.h"
#include "convcenter/BatchRules.h"
#include "convcenter/RowResults.h"
#include "convcenter/WriteBehind.h"
#include "core/CfgDocument.h"
#include "core/Globalfkt.h"
#include "core/ProgramContext.h"
#include "legacy/ImageOpen.h"
#include "link/Cfgdatenfkt.h"
#include "link/CfgdatenfktHost.h"
#include "rtl/Cp1252.h"
#include "rtl/Dialogs.h"
#include "rtl/Files.h"
#include "ui/cfgimage/DataCheck.h"
#include "ui/convcenter/ConvCenterHost.h"
#include "ui/transfer/ConnectionDisplay.h"
#include "vcl/Button.h"
#include "vcl/CheckBox.h"
#include "vcl/Edit.h"
#include "vcl/RichEdit.h"
#include "vcl/StyledControls.h"

#include <algorithm>
#include <cstring>

using namespace convcenter;

// ---- The action --------------------------------------------------------------------------

void TFormConversion_Center::StartAktion() {
    // A helpdesk session of the view ends when another action follows on the connection.
    if (host_.HelpdeskViewShown() && !RadioButtonHelpdesk->Checked()) host_.CloseHelpdeskView();
    Cfg_Daten_Fkt* e = RemoteWay == 2 ? CfgDaten_KZV : RemoteWay == 0 ? nullptr : CfgDaten_ISDN1;
    const bool server = RemoteWay == 2 && CfgDaten_KZV != nullptr;
    if (server) {
        conn_.KZVState = 5;
        CfgDaten_KZV->Password = Global_Fkt::ScrambleText(DBEditPwd->Text());
        const TDeviceRow& row = RunRowFields();
        std::string id;
        if (row[fWeg] == kServerWay && WayIdx == 0) id = row[fRufnummer];
        if (row[fWeg2] == kServerWay && WayIdx == 1) id = row[fRufnummer2];
        // The server takes twelve characters of a device id.
        CfgDaten_KZV->ServerDevId = id.substr(0, 12);
        CfgDaten_KZV->ResetDeviceSession();
        conn_.LocalLink = false;
    }
    // The first request: the login on a device that is connected, else the server's device
    // connect, which starts the login when the device is there.
    auto firstRequest = [&](bool logLine) {
        if (e == nullptr) return;
        if (server && CfgDaten_KZV->ServerDevConnected == 0) {
            CfgDaten_KZV->ServerSend(0);
            return;
        }
        if (logLine) WriteLog("--> BCTRL_REQUSER", false);
        e->SendCmd('1', 'A', 0);
    };
    if (RadioButtonEmpf->Checked()) {
        host_.PrepareProgressPanel(5);
        VerbAktion = Cfg_Daten_Fkt::VOICE_EMPF;
        if (e == nullptr) return;
        e->ConnMode = VerbAktion;
        firstRequest(server);
        return;
    }
    if (RadioButtonSenden->Checked()) {
        if (!sendPrepared_ && !PrepareSend()) return;
        host_.PrepareProgressPanel(4);
        VerbAktion = Cfg_Daten_Fkt::VOICE_SENDEN;
        if (e == nullptr) return;
        e->ConnMode = VerbAktion;
        firstRequest(true);
        return;
    }
    if (RadioButtonUpdate->Checked()) {
        if (FwFile.empty() && !ChooseFirmware()) return;
        host_.PrepareProgressPanel(2);
        VerbAktion = Cfg_Daten_Fkt::PRG_UPLOAD;
        if (e == nullptr) return;
        e->FileName = FwFile;
        e->ConnMode = VerbAktion;
        firstRequest(true);
        return;
    }
    if (RadioButtonTerminal->Checked()) {
        VerbAktion = Cfg_Daten_Fkt::TERMINAL;
        if (e != nullptr) e->ConnMode = VerbAktion;
        // Over the server the device's login comes first; elsewhere it stands already.
        if (server) firstRequest(true);
        HlpDskCommand(1);
        return;
    }
    if (RadioButtonHelpdesk->Checked()) StartHelpdesk(e, server);
}

void TFormConversion_Center::StartHelpdesk(Cfg_Daten_Fkt* e, bool server) {
    VerbAktion = Cfg_Daten_Fkt::HELPDESK;
    ShowProgress(MsgVerbTxt[10]);
    host_.ShowHelpdeskSession();
    if (devlink::HelpdeskView* view = host_.Display().Helpdesk()) {
        view->EnableCommandButtons(true);
        view->ShowSessionConnected();
        view->LoadLineFktFlags();
        view->LoadZielTable();
    }
    if (e == nullptr) return;
    e->ConnMode = VerbAktion;
    if (server && CfgDaten_KZV->ServerDevConnected == 0) {
        // The login follows the server's connect; the engine goes on in the helpdesk mode.
        CfgDaten_KZV->ServerSend(0);
        return;
    }
    if (server) WriteLog("--> HDREQ_SYSTEM_INFO", false);
    e->SendHdReq(3, 0, 0);
}

bool TFormConversion_Center::PrepareSend() {
    host_.StoreFrames();
    TCfgDocument& open = host_.Doc();
    if (open.StoreError != 0) return false;
    // Only the row's own configuration goes to the row's device.
    const std::string name = rtl::FromRecordText(open.CfgData.Kopf.CfgName);
    if (rtl::Utf8ToCp1252(name) != RunRowFields()[fDateiname]) {
        Notice(Text("MsgSendOtherCfg"));
        return false;
    }
    CopyConfiguration(open, Device());
    if (!RunDataCheck()) return false;
    // The operator becomes the configuration's last editor (20 characters and the zero).
    char(&user)[sizeof Device().CfgData.Kopf.UserName] = Device().CfgData.Kopf.UserName;
    std::memset(user, 0, 21);
    const std::string editor = rtl::Utf8ToCp1252(DBEditUser->Text()).substr(0, 20);
    std::memcpy(user, editor.data(), editor.size());
    const TImageResult written = Dyna_Speicher_Fkt::WriteCfgImage(Device(), Context(), 0, "");
    if (!written.Ok()) {
        Notice(ImageMessageText(Context(), written));
        return false;
    }
    if (!CheckSendAddresses() || !CheckDeviceIdent()) return false;
    sendPrepared_ = true;
    return true;
}

void TFormConversion_Center::CopyConfiguration(const TCfgDocument& from, TCfgDocument& to) {
    to.CfgData = from.CfgData;
    to.CfgKunde = from.CfgKunde;
    std::copy(std::begin(from.ModulRange), std::end(from.ModulRange), std::begin(to.ModulRange));
    std::copy(std::begin(from.ModulFlags), std::end(from.ModulFlags), std::begin(to.ModulFlags));
    std::copy(std::begin(from.ModulLineCount), std::end(from.ModulLineCount), std::begin(to.ModulLineCount));
    std::copy(std::begin(from.ModulPortCount), std::end(from.ModulPortCount), std::begin(to.ModulPortCount));
    std::copy(std::begin(from.VirtLineEntryIndex), std::end(from.VirtLineEntryIndex),
              std::begin(to.VirtLineEntryIndex));
    to.KeyRecord = from.KeyRecord;
    std::memcpy(to.KeyRecord32, from.KeyRecord32, sizeof to.KeyRecord32);
    std::copy(std::begin(from.ZielIndex), std::end(from.ZielIndex), std::begin(to.ZielIndex));
}

bool TFormConversion_Center::ChooseFirmware() {
    const int version = VersionNumber(RunRowFields()[fLW_Vers]);
    if (!RunRowFields()[fLW_Vers].empty() && version < kFirmwareUpdateFrom) {
        Notice(MsgVerbTxt[19]);
        return false;
    }
    VerbAktion = Cfg_Daten_Fkt::PRG_UPLOAD;
    rtl::FileDialogRequest request;
    request.kind = rtl::FileDialogRequest::Kind::Open;
    request.initialDir = Context().DataPath + "Betriebssoftware";
    request.filter = Context().Text("FileDialog", "FirmwareFiles") + "|*.bin";
    request.defaultExt = "bin";
    std::vector<std::string> files;
    if (!rtl::Dialogs().FileDialog(request, files) || files.empty()) return false;
    if (!rtl::FileExists(rtl::ToFsPath(files.front()))) {
        Notice(MsgVerbTxt[0]);
        return false;
    }
    AddInfoLine(files.front());
    FwFile = rtl::ToFsPath(files.front());
    return true;
}

bool TFormConversion_Center::RunDataCheck() {
    if (dataCheck_ == nullptr) {
        dataCheck_ = new TData_Check(this, *this);
    } else {
        dataCheck_->CheckCfg();
    }
    if (!dataCheck_->ErrorFound) return true;
    // The conversion center sends no configuration with errors: the check shows them and
    // cannot be ignored here.
    dataCheck_->ButtonIgnore->SetVisible(false);
    if (!ReadMode()) dataCheck_->Show();
    // The row's log names the check and its first finding.
    RowProblem = dataCheck_->Caption();
    const TStrings& lines = dataCheck_->REditDataCh->Lines();
    for (int i = 0, shown = 0; i < lines.Count() && shown < 2; ++i)
        if (!lines[i].empty()) {
            RowProblem += (shown++ == 0 ? ": " : " ") + lines[i];
        }
    return false;
}

Global_Fkt* TFormConversion_Center::ConfigurationToCheck() {
    return deviceGf_.get();
}

const TProgramContext& TFormConversion_Center::CheckContext() {
    return Context();
}

void TFormConversion_Center::StorePagesForCheck() {
    host_.StoreFrames();
    if (host_.Doc().StoreError == 0) CopyConfiguration(host_.Doc(), Device());
}

void TFormConversion_Center::TransferDespiteFindings() {
    // Ignore is hidden in the conversion center: there is no send to go on with.
}

void TFormConversion_Center::ShowCheckHelp() {
    host_.StoreFrames();
}

bool TFormConversion_Center::CheckSendAddresses() {
    if (!RadioButtonSenden->Checked()) return true;
    for (const TSendQuestion& q : SendAddressQuestions(RunRowFields(), Device()))
        if (rtl::MsgBox(q.Prefix + Text(q.Key.c_str()), Caption(), rtl::MB_YESNO | rtl::MB_ICONQUESTION) !=
            rtl::IDNO)
            return false;
    return true;
}

bool TFormConversion_Center::CheckDeviceIdent() {
    if (IdentMatches(RunRowFields()[fStandort], Device())) return true;
    // Yes stops here; a box that is closed stops too.
    return rtl::MsgBox(MsgTxt[6], Caption(), rtl::MB_YESNO | rtl::MB_ICONQUESTION) == rtl::IDNO;
}

int TFormConversion_Center::GsmQueryKind() const {
    const TCfgData& d = device_->CfgData;
    return convcenter::GsmQueryKind(d.Geraet.DevTyp, d.WegIP.TcpFct);
}

// ---- What the device told ------------------------------------------------------------------

void TFormConversion_Center::WriteRowResults(const std::string& fileName, int source) {
    const int record = RunRow();
    if (record < 0) return;
    TDeviceRow row = table_.Row(record);
    TDeviceReport report;
    Cfg_Daten_Fkt* e = RemoteWay == 2 ? CfgDaten_KZV : RemoteWay == 0 ? nullptr : CfgDaten_ISDN1;
    const bool up = e != nullptr &&
                    (RemoteWay == 2 ? e->ServerDevConnected != 0 || e->Connected != 0 : e->Connected != 0);
    if (up) {
        report.Major = static_cast<int>(e->FwMajor);
        report.Minor = static_cast<int>(e->FwMinor);
        report.Ident = e->DevTypeText;
        report.Serial = e->DevSerial;
    }
    std::string typText[13], ipTypText[6];
    for (int i = 0; i < 13; ++i)
        typText[i] = rtl::Utf8ToCp1252(Context().TypText[i]);
    for (int i = 0; i < 6; ++i)
        ipTypText[i] = rtl::Utf8ToCp1252(Context().IpTypText[i]);
    TRowTexts texts;
    texts.TypText = typText;
    texts.IpTypText = ipTypText;
    texts.MsgStandortChange = rtl::Utf8ToCp1252(MsgTxt[9]);
    texts.MsgDateiNameZulang = rtl::Utf8ToCp1252(MsgTxt[16]);
    TRowFill fill;
    fill.Kind = source == 2 ? TRowSourceKind::LinkError : TRowSourceKind::Received;
    fill.FileName = fileName;
    fill.ReadMode = ReadMode();
    fill.Report = up ? &report : nullptr;
    fill.AskLocation = [this](const std::string& question) { return Confirm(rtl::Cp1252ToUtf8(question)); };
    const bool newlyNamed = FillRowResults(row, RowSourceOf(Device()), fill, texts);
    WriteLog("Datei in DB (geladen):" + rtl::Cp1252ToUtf8(row[fDateiname]), true);
    StoreRunRow(row);
    if (newlyNamed && table_.Filtered()) {
        table_.SetFilter(RowFilter(table_.Row(record)));
        RefreshGrid();
    }
}

bool TFormConversion_Center::WriteReceivedFile(const std::string& file, std::span<const std::uint8_t> image) {
    if (!WritesBehind())
        return rtl::WriteFileAtomic(file, std::string_view(reinterpret_cast<const char*>(image.data()), image.size()));
    Writer().Write(file, std::string(image.begin(), image.end()), static_cast<std::uint64_t>(RunRow() + 1), true);
    return true;
}

bool TFormConversion_Center::OpenReceivedCfg() {
    const std::vector<std::uint8_t> image = conn_.TakeReceivedImage();
    legacy::TImageOpenSteps steps;
    steps.BeforeLoad = [this](int) { Device().CfgFromDevice = 1; };
    const legacy::TImageOpen open = legacy::OpenImage(DeviceGf(), image, steps);
    Device().CfgFromDevice = 0;
    if (!open.Loaded()) {
        RowProblem = ImageMessageText(Context(), open.Result);
        return false;
    }
    // The serial the device reported, and the module layout of the configuration.
    rtl::ToRecordText(Device().CfgKunde.SerNo, conn_.DeviceSerial.substr(0, 8));
    DeviceGf().BuildTreeView();
    const std::string name = rtl::FromRecordText(Device().CfgData.Kopf.CfgName);
    if (name.empty() || !Global_Fkt::IsSafeAnsageName(rtl::Utf8ToCp1252(name))) {
        // A configuration without a name of its own has no customer file to go to.
        RowProblem = Text("MsgNoCfgName");
        return false;
    }
    return true;
}

bool TFormConversion_Center::SaveDevice() {
    const std::string file = CustomerFile(Context().DataPath, RunRowFields()[fDateiname],
                                          Device().CfgData.Geraet.DevTyp, Context().TypText);
    if (file.empty()) {
        RowProblem = Text("MsgNoCfgName");
        return false;
    }
    if (WritesBehind()) return SaveDeviceBehind(file);
    std::vector<std::uint8_t> image;
    if (!BuildDeviceImage(image)) return false;
    const bool copyDue = HistoryCopyDue();
    if (copyDue && !KeepPreviousFile(file, image)) return false;
    if (!rtl::WriteFileAtomic(rtl::ToFsPath(file), image)) {
        RowProblem = Text("MsgFileWrite") + " " + rtl::ToFsPath(file);
        return false;
    }
    WriteLog("ConvTool: gespeichert " + file, true);
    if (!copyDue) return true;
    const std::string copy = Dyna_Speicher_Fkt::NextHistoryFileName(Device(), Context());
    if (!rtl::WriteFileAtomic(rtl::ToFsPath(copy), image)) {
        RowProblem = Text("MsgFileWrite") + " " + rtl::ToFsPath(copy);
        return false;
    }
    return true;
}

bool TFormConversion_Center::KeepPreviousFile(const std::string& file, const std::vector<std::uint8_t>& image) {
    // A customer file that holds something else (the operator's last save, another device's
    // configuration) would be gone once the received one replaces it: its bytes go into the
    // history first, the copy of what replaces it comes after them.
    std::vector<std::uint8_t> previous;
    if (!rtl::FileExists(rtl::ToFsPath(file)) || !rtl::ReadFileBytes(rtl::ToFsPath(file), previous) ||
        previous == image)
        return true;
    const std::string keep =
        Dyna_Speicher_Fkt::NextHistoryFileName(Device(), Context(), [this](const std::string& name) {
            return std::find(historyBehind_.begin(), historyBehind_.end(), name) != historyBehind_.end();
        });
    if (!rtl::WriteFileAtomic(rtl::ToFsPath(keep), previous)) {
        // Not kept, not replaced: the customer file stays as it was.
        RowProblem = Text("MsgFileWrite") + " " + rtl::ToFsPath(keep);
        return false;
    }
    WriteLog("ConvTool: vorherige Datei in History " + keep, true);
    return true;
}

bool TFormConversion_Center::HistoryCopyDue() {
    if (Context().ServiceCenterMode == 0) return false;
    if (ledger_.TakeHistoryCopy(RunRow())) return true;
    // However often a run stores a row, its history keeps one copy of it per run.
    WriteLog("ConvTool: History-Kopie schon gemacht", false);
    return false;
}

bool TFormConversion_Center::BuildDeviceImage(std::vector<std::uint8_t>& image) {
    // A fresh helper, as for a save from the main window.
    Global_Fkt g(Device(), Context());
    const TImageResult built = Dyna_Speicher_Fkt::BuildCfgImage(g, 0, image);
    if (built.Ok()) return true;
    RowProblem = ImageMessageText(Context(), built);
    return false;
}

bool TFormConversion_Center::SaveDeviceBehind(const std::string& file) {
    std::vector<std::uint8_t> image;
    if (!BuildDeviceImage(image)) return false;
    const std::string bytes(image.begin(), image.end());
    const auto tag = static_cast<std::uint64_t>(RunRow() + 1);
    TWriteBehind& writer = Writer();
    if (HistoryCopyDue()) {
        if (!KeepPreviousFile(file, image)) return false;
        // The copies handed to the writer are not all on disk yet: the number goes above them.
        const std::string copy =
            Dyna_Speicher_Fkt::NextHistoryFileName(Device(), Context(), [this](const std::string& name) {
                return std::find(historyBehind_.begin(), historyBehind_.end(), name) != historyBehind_.end();
            });
        historyBehind_.push_back(copy);
        // The customer file and its history copy hold the same bytes: one job for both.
        writer.WriteWithCopy(file, copy, bytes, tag);
    } else {
        writer.Write(file, bytes, tag);
    }
    WriteLog("ConvTool: gespeichert " + file, true);
    return true;
}

// ---- The provider and signal-quality query ----------------------------------------------

bool TFormConversion_Center::StartProviderQuery(int kind) {
    WriteLog("ConvTool: GSM Qualität abfragen", true);
    Cfg_Daten_Fkt* e = nullptr;
    std::uint8_t force = 0;
    if (CfgDaten_KZV != nullptr && RemoteWay == 2) {
        e = CfgDaten_KZV;
    } else if (CfgDaten_ISDN1 != nullptr) {
        e = CfgDaten_ISDN1;
        force = ChBoxProvAbfrage->Checked() ? 1 : 0;
    }
    if (e == nullptr) return false;
    const std::uint8_t selector = kind == 2 ? 1 : static_cast<std::uint8_t>(kind);
    if (kind == 2) GsmStep = 0;
    SendProviderRequest(*e, selector, force);
    return true;
}

void TFormConversion_Center::SendProviderRequest(Cfg_Daten_Fkt& e, std::uint8_t selector,
                                                 std::uint8_t force) {
    ShowProgress(Text("TxtStepProvider"));
    e.PayloadBuf[0] = selector;
    e.PayloadBuf[1] = force;
    e.ConnMode = Cfg_Daten_Fkt::GSM_PROVIDER;
    e.ProviderPathIsGsm = selector;
    e.SendCmd('2', 'T', 2);
}

void TFormConversion_Center::ProviderAnswer(int kind) {
    WriteLog("Abbruch mit GSM_PROVIDER", false);
    Cfg_Daten_Fkt* e = CfgDaten_KZV != nullptr && RemoteWay == 2 ? CfgDaten_KZV : CfgDaten_ISDN1;
    if (e != nullptr) e->ConnMode = 0;
    if (kind == 2 && GsmStep == 0) {
        // The second way's modem has answered; now the first way's.
        GsmStep = 1;
        if (e != nullptr) {
            SendProviderRequest(*e, 0, e == CfgDaten_KZV ? 0 : (ChBoxProvAbfrage->Checked() ? 1 : 0));
            return;
        }
    }
    const TCfgData& d = Device().CfgData;
    const TModemAnswer second = ModemAnswerOf(d.WegGSM, false);
    const TModemAnswer first = ModemAnswerOf(d.WegUMTS, true);
    const TProviderFields f =
        ProviderFields(kind, second, first, d.WegIP.TcpFct == 2, VersionNumber(RunRowFields()[fLW_Vers]),
                       rtl::Utf8ToCp1252(pathNames_[0]), rtl::Utf8ToCp1252(pathNames_[1]));
    TDeviceRow row = RunRowFields();
    if (f.Quality) row[fGSMQuall] = *f.Quality;
    if (f.Sim1) row[fSimNr1] = *f.Sim1;
    if (f.Sim2) row[fSimNr2] = *f.Sim2;
    StoreRunRow(row);
    GsmStep = 0;
    FinishRow(true);
}
