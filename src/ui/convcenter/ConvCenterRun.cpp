// The conversion center's batch run: the dial button, the step to the next selected row, the
// connection set-up of one row on its first or second way, and the decision after every
// connection (WM_LINK_ABORT): a received configuration is opened, written into the row,
// updated and stored; a lost connection tries the second way or, in read mode, the next row.
// In read mode nothing waits for the operator: every outcome is a line of the window's log.
#include "ui/convcenter/FormConversionCenter.h"

#include "convcenter/BatchRules.h"
#include "convcenter/DbfCodec.h"
#include "convcenter/ProductionIndex.h"
#include "convcenter/WriteBehind.h"
#include "core/CfgDocument.h"
#include "core/Globalfkt.h"
#include "core/ProgramContext.h"
#include "link/Cfgdatenfkt.h"
#include "link/CfgdatenfktHost.h"
#include "rtl/Clock.h"
#include "rtl/Cp1252.h"
#include "rtl/Dialogs.h"
#include "rtl/EventLoop.h"
#include "rtl/Files.h"
#include "rtl/IniFile.h"
#include "rtl/Timer.h"
#include "ui/convcenter/ConvCenterHost.h"
#include "ui/transfer/ConnectionDisplay.h"
#include "ui/convcenter/ConvCenterRelay.h"
#include "ui/convcenter/ConvEngineHost.h"
#include "vcl/Button.h"
#include "vcl/CheckBox.h"
#include "vcl/DBGrid.h"
#include "vcl/Edit.h"
#include "vcl/GroupBox.h"
#include "vcl/Label.h"
#include "vcl/Panel.h"
#include "vcl/RichEdit.h"
#include "vcl/StyledControls.h"

#include <algorithm>
#include <memory>

using namespace convcenter;

namespace {

/// The way code the helpdesk view compares with the device's paths (0 for a way it does not
/// know).
int WayCodeOf(const std::string& way) {
    if (way == "ISDN") return 1;
    if (way == "GSM") return 3;
    if (way == "IP") return 4;
    if (way == "PSTN") return 5;
    if (way == kServerWay) return 9;
    return 0;
}

} // namespace

// ---- Engines and the running row ---------------------------------------------------------

int TFormConversion_Center::RunRow() const {
    return RunRecord >= 0 && RunRecord < table_.RecordCount() ? RunRecord : -1;
}

const TDeviceRow& TFormConversion_Center::RunRowFields() const {
    static const TDeviceRow kEmpty{};
    const int record = RunRow();
    return record < 0 ? kEmpty : table_.Row(record);
}

void TFormConversion_Center::StoreRunRow(const TDeviceRow& row) {
    const int record = RunRow();
    if (record < 0 || !store_->Writable()) return;
    const TDeviceRow before = table_.Row(record);
    // The table's file made last is still the rows' when nothing but this row changed since.
    const bool imageCurrent = tableImageChanges_ == table_.Changes() && !tableImage_.empty();
    for (int f = 0; f < kFieldCount; ++f)
        table_.SetField(record, f, row[static_cast<std::size_t>(f)]);
    if (WritesBehind()) {
        if (!imageCurrent ||
            !PatchDeviceRecord(tableImage_, static_cast<std::size_t>(record), table_.Row(record)))
            tableImage_ = WriteDeviceTable(table_.Rows());
        tableImageChanges_ = table_.Changes();
        QueueTableWrite();
        RefreshGrid();
        return;
    }
    // The table on disk is what the grid shows: a row that could not be written is put back.
    if (!store_->Save(table_)) {
        for (int f = 0; f < kFieldCount; ++f)
            table_.SetField(record, f, before[static_cast<std::size_t>(f)]);
        RowLine(Text("MsgTableWrite") + " " + store_->TablePath(), true);
    }
    RefreshGrid();
    // The operator's row stays the current one where its new values sort it, as a posted
    // record does: what follows on the connection is the row's.
    GotoRecord(record);
}

// ---- Files written behind a read-mode run ---------------------------------------------------
// An unattended run dials the next device while the last one's table and configuration go to
// the disk: each file is still replaced whole, only later. A crash loses what was queued (the
// last row or two); what is on disk is always a whole file, the old or the new one.

namespace {
// Flushes that overlap share the disk's journal commits: a few rows' files go side by side.
constexpr int kBehindWriters = 4;
// The tags of the writes behind the run: 0 the table, this its index, the others a row's files
// (its record + 1).
constexpr std::uint64_t kIndexTag = ~std::uint64_t{0};
} // namespace

bool TFormConversion_Center::WritesBehind() const {
    return ReadMode() && SelCount > 0;
}

TWriteBehind& TFormConversion_Center::Writer() {
    if (!writer_) {
        // The writer's thread hands its results to the window's thread.
        std::weak_ptr<bool> alive = alive_;
        writer_ = std::make_unique<TWriteBehind>(
            [this, alive] {
                rtl::EventLoop::Get().Post([this, alive] {
                    if (!alive.expired()) CollectWrites();
                });
            },
            kBehindWriters);
    }
    return *writer_;
}

void TFormConversion_Center::QueueTableWrite() {
    // A table that could not be made is not written empty: the run's end writes it again.
    if (tableImage_.empty()) {
        tableBehindFailed_ = true;
        return;
    }
    Writer().Write(store_->TablePath(), tableImage_, 0, true);
    // Its index follows it, made from the same rows on the writer's thread: the run dials on.
    Writer().WriteMade(
        store_->IndexPath(), [rows = table_.Rows()] { return WriteProductionIndex(rows); }, kIndexTag);
}

void TFormConversion_Center::CollectWrites() {
    if (!writer_) return;
    for (const TWriteBehind::TDone& done : writer_->Collect()) {
        if (done.Tag == 0) {
            tableBehindFailed_ = !done.Ok;
            continue;
        }
        if (done.Tag == kIndexTag) {
            indexBehindFailed_ = !done.Ok;
            continue;
        }
        // A copy that was skipped follows a file whose failure was told already.
        if (done.Ok || done.Skipped) continue;
        const int record = static_cast<int>(done.Tag) - 1;
        RowLineOf(record, Text("MsgFileWrite") + " " + rtl::ToFsPath(done.Path));
        if (std::find(failedBehind_.begin(), failedBehind_.end(), record) == failedBehind_.end()) {
            failedBehind_.push_back(record);
            ++ReadErrors;
        }
    }
}

void TFormConversion_Center::FinishWrites() {
    if (!writer_) return;
    writer_->Drain();
    CollectWrites();
    failedBehind_.clear();
    historyBehind_.clear();
    if (!tableBehindFailed_ && !indexBehindFailed_) return;
    tableBehindFailed_ = false;
    indexBehindFailed_ = false;
    if (store_->Save(table_)) return;
    // The disk keeps the previous table: the window shows it, so that nothing it shows is lost
    // unnoticed.
    AddInfoLine(Text("MsgTableWrite") + " " + rtl::ToFsPath(store_->TablePath()));
    Context().WriteLog("ConvTool: " + Text("MsgTableWrite") + " " + store_->TablePath());
    store_->Open(table_);
    RefreshGrid();
}

void TFormConversion_Center::NewDevice() {
    conn_.ReceivedImage.clear();
    deviceGf_.reset();
    // The last device's document is made anew where it stands: a fresh one of its size (more
    // than a megabyte) would come from untouched pages of memory on every row.
    if (device_) {
        std::destroy_at(device_.get());
        std::construct_at(device_.get());
    } else {
        device_ = std::make_unique<TCfgDocument>();
    }
    deviceGf_ = std::make_unique<Global_Fkt>(*device_, Context());
}

Cfg_Daten_Fkt* TFormConversion_Center::MakeEngine(bool server, int linkType, const std::string& address,
                                                  const std::string& fileName, int mode,
                                                  const std::string& password, const std::string& moduleKey) {
    auto relay = std::make_unique<TEngineRelay>(*this);
    relay->Constructing = true;
    auto* engine = new Cfg_Daten_Fkt(server ? ButtonKZVConnect : ButtonAnwahl, relay->Handle(), linkType,
                                     address, fileName, mode, password, TimerCfgData, TimerCtrl,
                                     TimerUserRequest, 0, moduleKey, "", *engineHost_);
    relay->Constructing = false;
    relay->Engine = engine;
    relays_.push_back(std::move(relay));
    return engine;
}

void TFormConversion_Center::DeleteEngine(Cfg_Daten_Fkt*& engine) {
    if (engine == nullptr) return;
    Cfg_Daten_Fkt* gone = engine;
    engine = nullptr;
    if (conn_.ActiveEngine == gone) conn_.ActiveEngine = nullptr;
    if (host_.ActiveCfgDaten() == gone) host_.SetActiveCfgDaten(nullptr);
    if (conn_.CurConn == gone) conn_.CurConn = nullptr;
    if (conn_.ServerConn == gone) conn_.ServerConn = nullptr;
    // The engine may be in the middle of one of its own calls (the abort it sent): it goes
    // once that has returned, its relay with it; meanwhile its messages are dropped.
    std::unique_ptr<TEngineRelay> relay;
    for (auto it = relays_.begin(); it != relays_.end(); ++it)
        if ((*it)->Engine == gone) {
            (*it)->Engine = nullptr;
            relay = std::move(*it);
            relays_.erase(it);
            break;
        }
    retired_.push_back({std::unique_ptr<Cfg_Daten_Fkt>(gone), std::move(relay)});
    PostToSelf([this] { retired_.clear(); });
}

void TFormConversion_Center::PostToSelf(std::function<void()> work) {
    std::weak_ptr<bool> alive = alive_;
    rtl::EventLoop::Get().Post([alive, work = std::move(work)] {
        if (alive.expired()) return;
        work();
    });
}

// ---- Progress and the run's log ------------------------------------------------------------

void TFormConversion_Center::ShowProgress(const std::string& step) {
    const TDeviceRow& row = RunRowFields();
    std::string text;
    if (SelCount > 0) {
        text = Text("TxtRunRow");
        text = Global_Fkt::ReplacePlaceholder(text, "%1", std::to_string(SelIndex));
        text = Global_Fkt::ReplacePlaceholder(text, "%2", std::to_string(SelCount));
        text = Global_Fkt::ReplacePlaceholder(text, "%3", rtl::Cp1252ToUtf8(row[fStandort]));
        text += " - " + step + " - ";
        text += Global_Fkt::ReplacePlaceholder(Text("TxtRunLeft"), "%1", std::to_string(SelCount - SelIndex));
    } else {
        text = rtl::Cp1252ToUtf8(row[fStandort]) + " - " + step;
    }
    progress_ = text;
    stepShown_ = true;
    LabelRunState->SetCaption(text);
    host_.ShowActionText(step);
}

void TFormConversion_Center::RowLine(const std::string& text, bool problem) {
    RowLineOf(RunRow(), problem && !RowProblem.empty() ? text + " (" + RowProblem + ")" : text);
}

void TFormConversion_Center::RowLineOf(int record, const std::string& text) {
    const std::string site =
        record >= 0 && record < table_.RecordCount() ? rtl::Cp1252ToUtf8(table_.Row(record)[fStandort]) : "";
    const std::string line = site + ": " + text;
    AddInfoLine(line);
    Context().WriteLog("ConvTool: " + line);
}

void TFormConversion_Center::UnattendedBox(const std::string& text) {
    // The first box of a failing row names its reason.
    if (RowProblem.empty()) RowProblem = text;
    RowLine(text, false);
}

void TFormConversion_Center::Notice(const std::string& text) {
    if (ReadMode()) {
        UnattendedBox(text);
        return;
    }
    Tell(text);
}

// ---- The dial button and the step to the next row -----------------------------------------

void TFormConversion_Center::ButtonAnwahlClick(TObject*) {
    if (closing_) return;
    ReleaseEditedRow();
    if (VerbAufbau) return AddInfoLine(MsgTxt[18]);
    if (host_.TransferPanelBusy()) return AddInfoLine(MsgVerbTxt[18]);
    // A helpdesk session runs on the engine already: its keep-alive word is set once the
    // session's stream runs (1, and 2 while a keep-alive is out). The server's engine stays
    // linked to the server between devices: only a device connected through it holds a session.
    if (const Cfg_Daten_Fkt* e = CfgDaten_ISDN1 != nullptr ? CfgDaten_ISDN1 : CfgDaten_KZV;
        e != nullptr && e->ConnMode == Cfg_Daten_Fkt::HELPDESK &&
        (e == CfgDaten_KZV ? e->ServerDevConnected : e->Connected) != 0 && e->KeepAliveState != 0 &&
        RadioButtonHelpdesk->Checked())
        return AddInfoLine(MsgVerbTxt[25]);
    if (DBEditPwd->Text().empty()) return Tell(MsgVerbTxt[9]);
    if (DBEditUser->Text().empty()) return Tell(MsgVerbTxt[7]);
    conn_.CallbackPending = false;
    ReadErrors = 0;
    NoNumberRows = 0;
    ReadAttempt = false;
    ledger_.BeginRun();
    RemoteWay = 1;
    WayIdx = 0;
    RowProblem.clear();
    if (ReadMode()) {
        // The run takes the rows selected now, in the grid's order, by their records: a change
        // of order or filter meanwhile does not change which devices are dialled.
        SelRecords.clear();
        for (int position : DBGrid1->SelectedRows())
            if (position >= 0 && position < table_.ViewCount())
                SelRecords.push_back(table_.ViewRecord(position));
        SelCount = static_cast<int>(SelRecords.size());
        SelIndex = 0;
        if (SelCount == 0) {
            // Read mode dials the rows chosen in the grid: there must be one.
            Tell(Text("MsgNoRowChosen"));
            return;
        }
        StartNextDevice(0);
        return;
    }
    SelCount = 0;
    RunRecord = CurrentRecord();
    if (RunRecord < 0) return;
    const TDeviceRow& row = table_.Row(RunRecord);
    std::string way = row[fWeg];
    if (row[fRufnummer].empty() && !row[fRufnummer2].empty()) {
        WayIdx = 1;
        way = row[fWeg2];
    }
    if (way == kServerWay) RemoteWay = 2;
    NewDevice();
    // The fresh document holds nothing to send yet: the last row's prepared send is not this
    // row's, even where the server's link stays up and the set-up is skipped.
    sendPrepared_ = false;
    // A connection that stands takes the action without a new set-up.
    const Cfg_Daten_Fkt* standing = RemoteWay == 2 ? CfgDaten_KZV : CfgDaten_ISDN1;
    if (standing != nullptr && standing->Connected != 0 && !disconnecting_) {
        StartAktion();
        return;
    }
    StartVerb();
}

void TFormConversion_Center::StartNextDevice(int selIndex) {
    if (SelCount == 0 || closing_) return;
    // A row whose attempt is still open was not read.
    if (ReadAttempt) {
        ++ReadErrors;
        ReadAttempt = false;
    }
    int record = -1;
    while (SelIndex < SelCount && selIndex < static_cast<int>(SelRecords.size())) {
        const int candidate = SelRecords[static_cast<std::size_t>(SelIndex)];
        ++SelIndex;
        selIndex = SelIndex;
        if (candidate >= table_.RecordCount()) {
            ++ReadErrors;
            continue;
        }
        const TDeviceRow& row = table_.Row(candidate);
        if (row[fRufnummer].empty() && row[fRufnummer2].empty()) {
            // A row without any number is counted without a call.
            RunRecord = candidate;
            RowProblem.clear();
            RowLine(MsgTxt[1], false);
            ++ReadErrors;
            ++NoNumberRows;
            continue;
        }
        record = candidate;
        break;
    }
    if (record < 0) {
        EndRun();
        return;
    }
    RunRecord = record;
    GotoRecord(record);
    RowProblem.clear();
    ReadAttempt = true;
    const TDeviceRow& row = table_.Row(record);
    RemoteWay = 1;
    WayIdx = 0;
    if (!row[fRufnummer].empty()) {
        if (row[fWeg] == kServerWay) RemoteWay = 2;
    } else {
        WayIdx = 1;
        if (row[fWeg2] == kServerWay) RemoteWay = 2;
    }
    NewDevice();
    StartVerb();
}

void TFormConversion_Center::EndRun() {
    // The summary counts the rows whose files failed behind the run.
    FinishWrites();
    std::string summary;
    if (static_cast<int>(DBGrid1->SelectedRows().size()) != SelCount && SelIndex != SelCount) {
        summary = MsgTxt[17];
    } else if (NoNumberRows == SelCount && SelCount > 0) {
        summary = Text("DataError");
    } else if (ReadErrors != 0) {
        // One row has a text of its own: the count leads a sentence that agrees with it.
        summary = std::to_string(ReadErrors) + " " + (ReadErrors == 1 ? Text("MsgLoadErrorOne") : MsgTxt[15]);
    } else {
        summary = MsgTxt[7];
    }
    AddInfoLine(summary);
    WriteLog("ConvTool: " + summary, true);
    SelCount = 0;
    SelRecords.clear();
    SetState(0);
    progress_ = summary;
    stepShown_ = false;
    LabelRunState->SetCaption(summary);
    if (ChBoxReadModus->Checked()) ChBoxReadModus->SetChecked(false);
    WriteLog("ConvTool: ChBoxReadModus false", true);
}

void TFormConversion_Center::NextRowAfter(bool read) {
    if (read) {
        ReadAttempt = false;
        RowLine(Text("TxtRowRead"), false);
    } else {
        RowLine(Text("TxtRowNotRead"), true);
    }
    WayIdx = 0;
    // The next device is dialled once the engine that ended has left its own call.
    PostToSelf([this] { StartNextDevice(SelIndex); });
}

// ---- The set-up of one row's connection ---------------------------------------------------

void TFormConversion_Center::StartVerb() {
    PostAbort = false;
    if (Context().ServiceCenterMode == 0 || closing_) return;
    ledger_.BeginConnection();
    disconnecting_ = false;
    DeleteEngine(CfgDaten_ISDN1);
    if (CfgDaten_KZV != nullptr && CfgDaten_KZV->Connected == 0) {
        WriteLog("StartVerb()-> delete CfgDaten_KZV", false);
        DeleteEngine(CfgDaten_KZV);
        SetKZV_Objkt(false);
    }
    // The lines of a read-mode run stay: they are the run's record.
    if (!ReadMode()) RichEditVerbInfos->Lines().Clear();
    sendPrepared_ = false;
    const rtl::TIniFile ini(Context().SettingsFileName());
    RudoHost = ini.ReadString("Rudo", "RudoHost", "");
    const std::string prefix = ini.ReadString("Rudo", "Amt", "");
    const int record = RunRow();
    if (record < 0) return;
    const TDeviceRow& row = table_.Row(record);

    auto refuse = [this](const std::string& text) {
        if (!ReadMode()) {
            Tell(text);
            return;
        }
        RowProblem = text;
        LostBranch();
    };
    if (!ReadMode()) {
        for (const auto& [way, number] : {std::pair{fWeg, fRufnummer}, std::pair{fWeg2, fRufnummer2}}) {
            const std::string& w = row[static_cast<std::size_t>(way)];
            if (w != kServerWay && w != "IP" && !IsDigitString(row[static_cast<std::size_t>(number)]))
                return refuse(MsgVerbTxt[2]);
        }
    }
    if (WayIdx < 0) WayIdx = 0;
    const std::string& way = row[WayIdx == 0 ? fWeg : fWeg2];
    const std::string& number = row[WayIdx == 0 ? fRufnummer : fRufnummer2];
    if (way.empty()) return refuse(MsgTxt[1]);
    const TWayTarget target = WayTarget(way, number, prefix);
    if (target.WayKind == TWayTarget::Kind::Refused) {
        const std::string text = target.Refusal == "MsgIPPortError" ? Context().MsgAllgText("MsgIPPortError")
                                 : target.Refusal == "MsgNoWay"     ? MsgTxt[1]
                                                                    : Text(target.Refusal.c_str());
        return refuse(text);
    }
    if (target.WayKind == TWayTarget::Kind::Server) {
        RemoteWay = 2;
        if (CfgDaten_KZV == nullptr) {
            // The row waits for the registration; the registration's answer starts it again.
            if (!ButtonKZVConnectClick(nullptr) && ReadMode()) LostBranch();
            return;
        }
    }
    LinkType = target.LinkType;
    VerbAdresse = target.Address;

    FwFile.clear();
    if (row[fDateiname].empty() && !RadioButtonEmpf->Checked()) RadioButtonEmpf->SetChecked(true);
    if (!ChooseAction()) return;
    PwdScrambled = Global_Fkt::ScrambleText(DBEditPwd->Text());
    const bool dialWay = target.WayKind == TWayTarget::Kind::Dial;
    if (dialWay) {
        // Only the dial-up ways need the dial program.
        if (RudoHost.empty()) return refuse(MsgVerbTxt[5]);
        if (RudoAutoStart == "1") host_.StartStopDialProgram();
        rtl::Sleep(500);
    }
    if (RemoteWay != 2) WriteLog("Verb. Aufbau zu RufNr/Adr:" + VerbAdresse, true);
    ShowProgress(Text("TxtStepDial"));
    if (RemoteWay == 2) {
        conn_.WayCode = WayCodeOf(kServerWay);
        StartAktion();
        return;
    }
    conn_.KZVState = 0;
    conn_.Window = this;
    conn_.WayCode = WayCodeOf(way);
    CfgDaten_ISDN1 =
        MakeEngine(false, LinkType, VerbAdresse, FwFile, static_cast<int>(VerbAktion), PwdScrambled, "");
    conn_.ActiveEngine = CfgDaten_ISDN1;
    host_.SetActiveCfgDaten(CfgDaten_ISDN1);
    if (CfgDaten_ISDN1 == nullptr) return;
    VerbAufbau = true;
    TimerAufbau->SetEnabled(false);
    TimerAufbau->SetEnabled(true);
}

bool TFormConversion_Center::ChooseAction() {
    if (RadioButtonEmpf->Checked()) {
        VerbAktion = Cfg_Daten_Fkt::VOICE_EMPF;
        return true;
    }
    if (RadioButtonSenden->Checked()) {
        if (!PrepareSend()) return false;
        VerbAktion = Cfg_Daten_Fkt::VOICE_SENDEN;
        return true;
    }
    if (RadioButtonUpdate->Checked()) {
        if (!ChooseFirmware()) return false;
        VerbAktion = Cfg_Daten_Fkt::PRG_UPLOAD;
        return true;
    }
    if (RadioButtonHelpdesk->Checked()) {
        VerbAktion = Cfg_Daten_Fkt::HELPDESK;
        // The view stands in place of the pages while the device is dialled; it reads the
        // configuration the main window shows, the row's.
        if (!host_.EnterHelpdesk()) return false;
        host_.ShowHelpdeskSession();
        if (devlink::HelpdeskView* view = host_.Display().Helpdesk()) {
            view->LoadLineFktFlags();
            view->LoadZielTable();
        }
        return true;
    }
    if (RadioButtonTerminal->Checked()) {
        VerbAktion = Cfg_Daten_Fkt::TERMINAL;
        return true;
    }
    return false;
}

// ---- The decision after a connection ------------------------------------------------------

void TFormConversion_Center::CmAbbruch(int reason) {
    if (closing_) return;
    std::string name1 = DeviceGf().InsertWegTypNames("%1");
    std::string name2 = DeviceGf().InsertWegTypNames("%2");
    if (name1 == "IP") name1 = "UMTS";
    if (name2 == "IP") name2 = "UMTS";
    pathNames_[0] = name1;
    pathNames_[1] = name2;
    WriteLog("CmAbbruch()", true);
    StopTimer();
    if (disconnecting_) {
        // The disconnect under way ends the connection and deletes its engine.
        TimerDisconnet->SetEnabled(true);
        if (conn_.ResultWord != kCfgReceived) return;
    }
    // A send the device refused ends here, not with the results of an accepted one.
    if (sendResultPending_) {
        sendResultPending_ = false;
        RowProblem = Context().Text("CfgDatenFkt", "MsgKonfError");
    }
    if (reason == 97) {
        RichEditVerbInfos->AddLine(MsgKVZ_PWD_ERROR, clRed);
        if (CfgDaten_KZV != nullptr) CfgDaten_KZV->Connected = 0;
        if (ReadMode() && RemoteWay == 2) {
            RowProblem = MsgKVZ_PWD_ERROR;
            NextRowAfter(false);
        }
        return;
    }
    if (reason == 96 || reason == 94) {
        host_.Display().HideTransferPanel();
        if (reason == 96 && RowProblem.empty()) RowProblem = Context().Text("CfgDatenFkt", "MsgDeviceError");
    }
    if (conn_.ResultWord == kCfgReceived) {
        ReceivedBranch();
        return;
    }
    const int kind = GsmQueryKind();
    Cfg_Daten_Fkt* query =
        CfgDaten_ISDN1 != nullptr && CfgDaten_ISDN1->ConnMode == Cfg_Daten_Fkt::GSM_PROVIDER ? CfgDaten_ISDN1
        : CfgDaten_KZV != nullptr && CfgDaten_KZV->ConnMode == Cfg_Daten_Fkt::GSM_PROVIDER && reason != 99
            ? CfgDaten_KZV
            : nullptr;
    if (query != nullptr && kind != 255) {
        ProviderAnswer(kind);
        return;
    }
    if (reason == 99) {
        LostBranch();
        return;
    }
    SetState(0);
    if (host_.HelpdeskViewShown()) host_.CloseHelpdeskView();
    if (ReadMode()) {
        // Ended without a configuration (a refused password, a device the engine refused):
        // the row was not read and the run goes on.
        GoOn(false);
        return;
    }
    if (reason == 96) ButtonTrennenClick(nullptr);
    if (reason == 95 && RemoteWay == 2 && CfgDaten_KZV != nullptr) ButtonTrennenClick(nullptr);
    if (!RowProblem.empty()) RowLine(Text("TxtRowNotDone"), true);
}

void TFormConversion_Center::ReceivedBranch() {
    WriteLog("ConvTool: Konfig erhalten", true);
    if (!ledger_.TakeResult(RunRow())) {
        // One connection ends in one result per row: a further configuration changes nothing
        // and the connection ends.
        conn_.TakeReceivedImage();
        RowLine(Text("TxtRowResultAgain"), false);
        if (!ReadMode()) ButtonTrennenClick(nullptr);
        return;
    }
    host_.Display().HideTransferPanel();
    ShowProgress(Text("TxtStepStore"));
    bool ok = OpenReceivedCfg();
    if (!ok) {
        WriteLog("ConvTool: Fehler in Konfig ", true);
        Device().StoreError = 0;
    } else {
        Device().StoreError = 0;
        host_.Doc().FramesReady = 0;
        WriteRowResults("", 1);
        host_.Doc().FramesReady = 1;
        const std::string update = RunRowFields()[fUpdate];
        if (UpdateNamed(update)) ApplyUpdateFile(Device(), update);
        ok = SaveDevice();
    }
    const int kind = GsmQueryKind();
    const int version = VersionNumber(RunRowFields()[fLW_Vers]);
    if (ok && kind != 255 && version >= kProviderQueryFrom && StartProviderQuery(kind)) return;
    FinishRow(ok);
}

void TFormConversion_Center::GoOn(bool read) {
    if (RemoteWay == 2 && CfgDaten_KZV != nullptr && CfgDaten_KZV->ServerDevConnected != 0) {
        // On the server way the next row follows the server's word that the device went.
        if (read) ReadAttempt = false;
        CloseConnection();
        return;
    }
    EndRowConnection();
    NextRowAfter(read);
}

void TFormConversion_Center::FinishRow(bool read) {
    if (ReadMode()) {
        GoOn(read);
        return;
    }
    RowLine(read ? Text("TxtRowRead") : Text("TxtRowNotRead"), !read);
    if (!read) {
        ButtonTrennenClick(nullptr);
        return;
    }
    // The operator's row: the configuration the device sent is shown in the main window, and
    // the device stays connected for the helpdesk on it. The row may have got its customer
    // file just now, which opens the actions of a named row.
    ledger_.StepEnded(RunRow(), VerbAktion);
    CurrentFile.clear();
    Open_Cfg();
    UpdateActionChoices();
    if (RadioButtonHelpdesk->Enabled()) RadioButtonHelpdesk->SetChecked(true);
    if (ledger_.Repeats(RunRow(), ChosenAction())) {
        // What follows would only do again what has just been done on this row.
        RowLine(Text("TxtRowAgain"), false);
        ButtonTrennenClick(nullptr);
        return;
    }
    SetState(1);
    StartAktion();
}

std::uint32_t TFormConversion_Center::ChosenAction() const {
    if (RadioButtonEmpf->Checked()) return Cfg_Daten_Fkt::VOICE_EMPF;
    if (RadioButtonSenden->Checked()) return Cfg_Daten_Fkt::VOICE_SENDEN;
    if (RadioButtonUpdate->Checked()) return Cfg_Daten_Fkt::PRG_UPLOAD;
    if (RadioButtonHelpdesk->Checked()) return Cfg_Daten_Fkt::HELPDESK;
    if (RadioButtonTerminal->Checked()) return Cfg_Daten_Fkt::TERMINAL;
    return 0;
}

void TFormConversion_Center::LostBranch() {
    if (CfgDaten_ISDN1 != nullptr)
        WriteLog(std::string("Abbruch mit DISCONNECT, Var Connect: ") +
                     (CfgDaten_ISDN1->Connected ? "True" : "false"),
                 true);
    else
        WriteLog("Abbruch mit DISCONNECT, CFGDaten nicht mehr geladen", true);
    const TDeviceRow& row = RunRowFields();
    if (RowProblem.empty()) RowProblem = MsgVerbTxt[15];
    if (WayIdx == 0 && !row[fRufnummer2].empty()) {
        const bool ask = !ReadMode() && (RadioButtonSenden->Checked() || RadioButtonUpdate->Checked() ||
                                         RadioButtonHelpdesk->Checked());
        if (!ask || Confirm(MsgTxt[10])) {
            RowLine(Text("TxtRowWay2"), true);
            RowProblem.clear();
            if (row[fWeg2] == kServerWay) RemoteWay = 2;
            WayIdx = 1;
            EndRowConnection();
            PostToSelf([this] { StartVerb(); });
            return;
        }
    }
    if (ReadMode()) {
        WriteLog("Delete Class", true);
        GoOn(false);
        return;
    }
    WayIdx = 0;
    if (RadioButtonUpdate->Checked())
        RadioButtonSenden->SetChecked(true);
    else if (RadioButtonHelpdesk->Enabled())
        RadioButtonHelpdesk->SetChecked(true);
    SetState(0);
    if (CfgDaten_ISDN1 != nullptr) CfgDaten_ISDN1->Connected = 0;
    if (!TimerDisconnet->Enabled()) AddInfoLine(MsgVerbTxt[15]);
    WriteLog(MsgVerbTxt[15], true);
    RowLine(Text("TxtRowNotDone"), true);
    DeleteEngine(CfgDaten_ISDN1);
    // No device is connected any more: the helpdesk view goes, the terminal with its link.
    const bool serverDevice = CfgDaten_KZV != nullptr && CfgDaten_KZV->ServerDevConnected != 0;
    if (!serverDevice) host_.DeleteHelpdeskView();
    host_.Display().HideTransferPanel();
    if (VerbAktion == Cfg_Daten_Fkt::TERMINAL) HlpDskCommand(18);
}

void TFormConversion_Center::EndRowConnection() {
    if (CfgDaten_ISDN1 != nullptr) {
        // The engine leaves first: what its link reports while it hangs up is no longer the
        // row's news.
        Cfg_Daten_Fkt* e = CfgDaten_ISDN1;
        DeleteEngine(CfgDaten_ISDN1);
        if (e->Connected != 0) e->Disconnect();
    }
    VerbAufbau = false;
    TimerAufbau->SetEnabled(false);
    host_.Display().HideTransferPanel();
}

// ---- Disconnect -----------------------------------------------------------------------------

void TFormConversion_Center::ButtonTrennenClick(TObject*) {
    disconnecting_ = true;
    const bool serverDisconnect = ButtonKZVDisconnect->Enabled();
    ButtonKZVDisconnect->SetEnabled(false);
    DisconnectTicks = 15;
    WayIdx = 1;
    VerbAufbau = false;
    TimerAufbau->SetEnabled(false);
    TimerDisconnet->SetEnabled(false);
    TimerDisconnet->SetEnabled(true);
    ButtonTrennen->SetEnabled(false);
    DBNavigator->SetEnabled(!ReadMode() && store_->Writable());
    if (Cfg_Daten_Fkt* e = CfgDaten_ISDN1 != nullptr ? CfgDaten_ISDN1 : CfgDaten_KZV) e->KeepAliveState = 2;
    CloseConnection();
    ButtonKZVDisconnect->SetEnabled(serverDisconnect);
    host_.Display().HideTransferPanel();
}

void TFormConversion_Center::CloseConnection() {
    // The view and the terminal of the connection go with it.
    host_.DeleteHelpdeskView();
    if (VerbAktion == Cfg_Daten_Fkt::TERMINAL) HlpDskCommand(18);
    // A configuration shown read-only stays so: a disconnect unlocks nothing.
    host_.EnableAllFrames(false);
    const bool locked = host_.Doc().CfgKunde.ViewOnly != 0;
    host_.Display().ShowStatusText(1, Context().LockStateText[locked ? 1 : 0]);
    if (RemoteWay == 2 && CfgDaten_KZV != nullptr) {
        // Only the device goes; the registration stays for the next row.
        conn_.KZVState = 4;
        GroupBoxAktion->SetEnabled(!ReadMode());
        CfgDaten_KZV->ServerSend(0);
        return;
    }
    if (CfgDaten_ISDN1 != nullptr) CfgDaten_ISDN1->Disconnect();
    rtl::Sleep(1000);
}
