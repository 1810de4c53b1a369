// The conversion center's central-server link: the registration with the server (its password,
// address and module key, which the encrypted user-data file remembers per password and
// address), the server's word that a row's device is connected or gone, the lamp, the list of
// the last server addresses and the watchdog that drops a silent server.
#include "ui/convcenter/FormConversionCenter.h"

#include "convcenter/BatchRules.h"
#include "core/CfgDocument.h"
#include "core/Globalfkt.h"
#include "core/ProgramContext.h"
#include "crypto/SecureWipe.h"
#include "crypto/UsrFile.h"
#include "link/Cfgdatenfkt.h"
#include "rtl/Clock.h"
#include "rtl/Cp1252.h"
#include "rtl/IniFile.h"
#include "rtl/Timer.h"
#include "ui/convcenter/ConvCenterHost.h"
#include "ui/transfer/ConnectionDisplay.h"
#include "ui/transfer/TransferHistory.h"
#include "vcl/Button.h"
#include "vcl/CheckBox.h"
#include "vcl/Edit.h"
#include "vcl/Graphics.h"
#include "vcl/Image.h"
#include "vcl/ImageList.h"
#include "vcl/ListBox.h"
#include "vcl/Panel.h"
#include "vcl/RichEdit.h"

#include <algorithm>

namespace {

/// The numbers of a numeric address and port without leading zeros: 192.168.001.010:0080
/// gives 192.168.1.10:80.
std::string WithoutLeadingZeros(const std::string& address) {
    std::string out, run;
    auto flush = [&] {
        const std::size_t first = run.find_first_not_of('0');
        out += first == std::string::npos ? (run.empty() ? "" : "0") : run.substr(first);
        run.clear();
    };
    for (char c : address) {
        if (c == '.' || c == ':') {
            flush();
            out += c;
        } else {
            run += c;
        }
    }
    flush();
    return out;
}

} // namespace

std::string TFormConversion_Center::ServerAddressListFile() const {
    return host_.Ctx().UserPath + "TCPIPLISTE.ini";
}

bool TFormConversion_Center::ButtonKZVConnectClick(TObject* Sender) {
    if (CfgDaten_KZV != nullptr) {
        WriteLog("ButtonKZVConnect()-> delete CfgDaten_KZV", false);
        DeleteEngine(CfgDaten_KZV);
    }
    if (!ReadMode()) RichEditVerbInfos->Lines().Clear();
    TimerUserRequest->SetInterval(15000);
    if (Sender == ButtonKZVConnect) {
        RemoteWay = 2;
        WayIdx = 0;
        KzvManualConnect = true;
    }
    const std::string key = EditKZVKey->Text();
    const std::string portText = EditKZVPort->Text();
    const long port = !portText.empty() && portText.size() <= 5 && convcenter::IsDigitString(portText)
                          ? std::stol(portText)
                          : 0;
    std::string problem;
    if (EditKZVPwd->Text().empty())
        problem = MsgVerbTxt[9];
    else if (!key.empty() && key.size() != 32)
        problem = MsgVerbTxt[24];
    else if (port < 1 || port > 65535)
        problem = Context().MsgAllgText("MsgIPPortError");
    else if (EditKZVAdr->Text().empty())
        problem = Context().MsgAllgText("MsgIpErrorDatF");
    std::string address = EditKZVAdr->Text() + ":" + portText;
    if (problem.empty() && Global_Fkt::IsNumericIpPortText(address)) {
        if (!Global_Fkt::CheckIpPortText(address, false))
            problem = Context().MsgAllgText("MsgIpErrorDatF");
        else
            address = WithoutLeadingZeros(address);
    }
    if (!problem.empty()) {
        RowProblem = problem;
        Notice(problem);
        if (problem == MsgVerbTxt[24] && Visible() && EditKZVKey->CanFocus()) EditKZVKey->SetFocus();
        return false;
    }
    const std::size_t colon = address.rfind(':');
    EditKZVAdr->SetText(address.substr(0, colon));
    EditKZVPort->SetText(address.substr(colon + 1));
    conn_.KZVState = 1;
    StoreServerAddress();
    UserDataFile(0);
    conn_.Window = this;
    ShowProgress(Text("TxtStepServer"));
    CfgDaten_KZV = MakeEngine(true, 5, address, "", 0, EditKZVPwd->Text(), key);
    return true;
}

void TFormConversion_Center::ButtonKZVDisconnectClick(TObject*) {
    WayIdx = 1;
    if (CfgDaten_KZV != nullptr) {
        conn_.KZVState = 4;
        CfgDaten_KZV->ServerSend(0);
    }
    rtl::Sleep(500);
    TimerKZVKeepAlive->SetEnabled(false);
    AddInfoLine(MsgKZVAbbruch);
    if (CfgDaten_KZV != nullptr && CfgDaten_KZV->Connected != 0) SetState(0);
    if (CfgDaten_KZV != nullptr) {
        CfgDaten_KZV->Connected = 0;
        WriteLog("ButtonKZVDisconnect-> delete CfgDaten_KZV", false);
        DeleteEngine(CfgDaten_KZV);
    }
    conn_.KZVState = 0;
    SetKZV_Objkt(false);
}

void TFormConversion_Center::SetKZV_Objkt(bool registered) {
    WriteLog(std::string("SetKZV_Objkt Sts:") + (registered ? "1" : "0"), false);
    ButtonKZVConnect->SetEnabled(!registered);
    ButtonKZVDisconnect->SetEnabled(registered);
    TPicture picture;
    ImageList->GetBitmap(registered ? 2 : 3, picture);
    ImageLedKzv->Picture() = picture;
}

void TFormConversion_Center::ServerRegistered() {
    RichEditVerbInfos->AddLine(MsgKZVRegOk, clBlue);
    SetKZV_Objkt(true);
    if (KzvManualConnect) {
        KzvManualConnect = false;
        return;
    }
    // The row that waited for the registration is started now.
    if (RunRow() >= 0 && RemoteWay == 2) PostToSelf([this] { StartVerb(); });
}

void TFormConversion_Center::ServerDeviceConnected() {
    RichEditVerbInfos->AddLine(MsgKZVDevConn, clWindowText);
    if (CfgDaten_KZV == nullptr) return;
    CfgDaten_KZV->ServerDevConnected = 1;
    CfgDaten_KZV->Connected = 1;
    host_.SetActiveCfgDaten(CfgDaten_KZV);
    WayIdx = -1;
    TimerDisconnet->SetEnabled(false);
    ShowProgress(Text("TxtStepLogin"));
    SetState(1);
    CfgDaten_KZV->Connect();
}

void TFormConversion_Center::ServerDisconnectReason(int reason) {
    // Reasons 7 to 9 have no text: their line stays empty. A reason beyond the table is
    // logged with its number.
    if (reason >= 0 && reason <= 9) {
        std::string text = KzvDevTrennTxt[reason];
        std::replace(text.begin(), text.end(), '$', '\n');
        AddInfoLine(text);
    } else {
        WriteLog("KZV Trenngrund " + std::to_string(reason), false);
    }
    if (RowProblem.empty() && reason >= 0 && reason < 7 && ReadAttempt) RowProblem = KzvDevTrennTxt[reason];
    // A device session that ends without the operator's disconnect is the row's news, in the
    // window's log and the program's, as a connection lost on a direct way is.
    const bool sessionLost =
        !ReadMode() && !disconnecting_ && CfgDaten_KZV != nullptr && host_.ActiveCfgDaten() == CfgDaten_KZV;
    if (sessionLost) {
        if (RowProblem.empty() && reason >= 0 && reason < 7) RowProblem = KzvDevTrennTxt[reason];
        RowLine(Text("TxtRowNotDone"), true);
    }
    OnServerDeviceDisconnected();
}

void TFormConversion_Center::OnServerDeviceDisconnected() {
    StopTimer();
    VerbAufbau = false;
    // The server has ended the device's connection: a disconnect under way is over, and the
    // server's link, which stays registered, is no device's connection any more, so that no
    // command of a window (the view's stream stop as it closes, say) goes out to nobody.
    disconnecting_ = false;
    if (CfgDaten_KZV != nullptr && host_.ActiveCfgDaten() == CfgDaten_KZV) host_.SetActiveCfgDaten(nullptr);
    host_.Display().HideTransferPanel();
    if (CfgDaten_KZV != nullptr) CfgDaten_KZV->ServerDevConnected = 0;
    SetState(0);
    if (host_.HelpdeskViewShown()) host_.CloseHelpdeskView();
    if (!ReadMode() || SelCount == 0 || RemoteWay != 2) return;
    conn_.ResultWord = 0;
    NextRowAfter(!ReadAttempt);
}

void TFormConversion_Center::ServerLinkLost() {
    // The server's link is gone, with its registration: the lamp goes out.
    WriteLog("KZV Verbindung verloren", false);
    DeleteEngine(CfgDaten_KZV);
    conn_.KZVState = 0;
    SetKZV_Objkt(false);
}

void TFormConversion_Center::ServerLinkLostWithDevice() {
    // No word of the server's can come for the device now: its session ends here, told in the
    // row's line as a connection lost on a direct way is, and the next dial registers anew.
    if (RowProblem.empty()) RowProblem = MsgVerbTxt[15];
    if (!ReadMode() && !disconnecting_) RowLine(Text("TxtRowNotDone"), true);
    OnServerDeviceDisconnected();
    ServerLinkLost();
}

void TFormConversion_Center::TimerKZVKeepAliveTimer(TObject*) {
    TimerKZVKeepAlive->SetEnabled(false);
    WriteLog("KZVKeepAlive Timer", false);
    WriteLog("delete CfgDaten_KZV", false);
    const bool rowOnServer = RemoteWay == 2 && ReadMode() && SelCount > 0;
    ServerLinkLost();
    // A row that waited on the silent server was not read; the run goes on.
    if (rowOnServer) {
        RowProblem = MsgKZVAbbruch;
        NextRowAfter(false);
    }
}

void TFormConversion_Center::RestartServerKeepAlive() {
    TimerKZVKeepAlive->SetEnabled(false);
    TimerKZVKeepAlive->SetEnabled(true);
}

void TFormConversion_Center::SetServerKeepAliveInterval(int seconds) {
    if (seconds > 0) TimerKZVKeepAlive->SetInterval(static_cast<unsigned>(seconds) * 1000 + 20000);
}

// ---- The address list --------------------------------------------------------------------

void TFormConversion_Center::LoadServerAddressList() {
    AuswListe->Items().Clear();
    for (const std::string& entry : transfer::ReadHistoryFile(ServerAddressListFile()))
        AuswListe->Items().Add(rtl::Cp1252ToUtf8(entry));
    if (AuswListe->Items().Count() == 0) {
        EditKZVAdr->SetText("");
        return;
    }
    AuswListe->SetItemIndex(0);
    AuswListeClick(nullptr);
}

void TFormConversion_Center::AuswListeClick(TObject* Sender) {
    const int at = AuswListe->ItemIndex();
    if (at < 0 || at >= AuswListe->Items().Count()) return;
    auto take = [this](const std::string& entry) {
        std::string address, port;
        transfer::SplitAddressEntry(entry, address, port);
        EditKZVAdr->SetText(address);
        EditKZVPort->SetText(port);
    };
    take(AuswListe->Items()[at]);
    const std::string last = rtl::TIniFile(Context().SettingsFileName()).ReadString("System", "KZVAdr", "");
    if (last.find(':') != std::string::npos && Sender != AuswListe) take(last);
    AuswListe->SetVisible(false);
}

void TFormConversion_Center::StoreServerAddress() {
    const std::string entry = EditKZVAdr->Text() + ":" + EditKZVPort->Text();
    std::vector<std::string> entries;
    for (int i = 0; i < AuswListe->Items().Count(); ++i)
        entries.push_back(AuswListe->Items()[i]);
    if (!entries.empty() && entries.front() == entry) return;
    const TCfgDocument& open = host_.Doc();
    if (open.CfgKunde.RufNrCfg != 0) {
        // The device's own address is never taken for a server's.
        const TCfgWegIP& ip = open.CfgData.WegIP;
        const std::string own = std::to_string(ip.OwnAdr[0]) + "." + std::to_string(ip.OwnAdr[1]) + "." +
                                std::to_string(ip.OwnAdr[2]) + "." + std::to_string(ip.OwnAdr[3]) + ":" +
                                std::to_string(ip.TcpRPort);
        const std::string name = rtl::FromRecordText(ip.DHCPName) + ":" + std::to_string(ip.TcpRPort);
        if (entry == own || entry == name) return;
        const std::string fernzu = rtl::FromRecordText(open.CfgKunde.Fernzu);
        const std::string fernzu2 = rtl::FromRecordText(open.CfgKunde.Fernzu2);
        entries.erase(std::remove_if(entries.begin(), entries.end(),
                                     [&](const std::string& e) {
                                         return e == own || e == name || (!fernzu.empty() && e == fernzu) ||
                                                (!fernzu2.empty() && e == fernzu2);
                                     }),
                      entries.end());
    }
    rtl::TIniFile(Context().SettingsFileName()).WriteString("System", "KZVAdr", entry);
    std::vector<std::string> bytes;
    for (const std::string& e : entries)
        bytes.push_back(rtl::Utf8ToCp1252(e));
    transfer::PushHistoryEntry(bytes, rtl::Utf8ToCp1252(entry));
    if (!transfer::WriteHistoryFile(ServerAddressListFile(), bytes))
        WriteLog("ConvTool: Adressliste nicht geschrieben", false);
    AuswListe->Items().Clear();
    for (const std::string& e : bytes)
        AuswListe->Items().Add(rtl::Cp1252ToUtf8(e));
}

// ---- The user-data file of module keys ---------------------------------------------------

bool TFormConversion_Center::LoadUsrEntries(bool* fileRead) {
    if (fileRead != nullptr) *fileRead = false;
    crypto::UsrFileKey key;
    std::string problem;
    if (!crypto::ReadUsrFileKey(Context().SettingsFileName(), key.bytes, problem)) {
        WriteLog("ConvTool: Adressdatei: " + problem, false);
        return false;
    }
    crypto::UsrFileContent content =
        crypto::ReadUsrFile(crypto::UsrFilePath(Context().SettingsFileName()), key.bytes);
    if (content.state != crypto::UsrFileState::Read && content.state != crypto::UsrFileState::NoFile) {
        // Never taken as an empty list: the next store would drop the entries it holds.
        WriteLog("ConvTool: Adressdatei nicht lesbar", false);
        AddInfoLine(content.problem);
        return false;
    }
    for (std::string& e : usrEntries_)
        crypto::SecureWipe(e);
    usrEntries_ = content.entries;
    for (std::string& e : content.entries)
        crypto::SecureWipe(e);
    usrEntriesRead_ = true;
    if (fileRead != nullptr) *fileRead = content.state == crypto::UsrFileState::Read;
    return true;
}

void TFormConversion_Center::UserDataFile(int mode) {
    if (mode == 1) {
        // Without a file (or with an empty one) the key stays as it was typed.
        bool fileRead = false;
        if (!LoadUsrEntries(&fileRead) || !fileRead) return;
        const int at = crypto::FindUsrEntry(usrEntries_, rtl::Utf8ToCp1252(EditKZVPwd->Text()),
                                            rtl::Utf8ToCp1252(EditKZVAdr->Text()),
                                            rtl::Utf8ToCp1252(EditKZVPort->Text()));
        if (at >= 0) {
            EditKZVKey->SetText(
                rtl::Cp1252ToUtf8(crypto::SplitUsrEntry(usrEntries_[static_cast<std::size_t>(at)]).key));
            return;
        }
        // No entry of the file is for this password, address and port (the list ends at its
        // first empty entry): neither the key nor the user of another entry stays.
        EditKZVKey->SetText("");
        DBEditUser->SetText("");
        return;
    }
    // A store reads the file first, so that no entry of it is lost.
    if (!usrEntriesRead_ && !LoadUsrEntries()) return;
    rtl::TIniFile ini(Context().SettingsFileName());
    int cntPos = ini.ReadInteger("UsrData", "CntPos", 0);
    if (cntPos < 0 || cntPos >= crypto::kUsrEntryCount) cntPos = 0;
    if (!EditKZVKey->Text().empty()) {
        crypto::UsrFields fields{rtl::Utf8ToCp1252(EditKZVPwd->Text()), rtl::Utf8ToCp1252(EditKZVAdr->Text()),
                                 rtl::Utf8ToCp1252(EditKZVPort->Text()),
                                 rtl::Utf8ToCp1252(EditKZVKey->Text())};
        std::string why;
        if (crypto::UsrFieldsValid(fields, &why))
            crypto::StoreUsrEntry(usrEntries_, crypto::JoinUsrEntry(fields), cntPos);
        else
            WriteLog("ConvTool: Adressdatei Eintrag nicht gespeichert: " + why, false);
        crypto::SecureWipe(fields.password);
        crypto::SecureWipe(fields.key);
    }
    ini.WriteInteger("UsrData", "CntPos", cntPos);
    crypto::UsrFileKey key;
    std::string problem;
    if (!crypto::ReadUsrFileKey(Context().SettingsFileName(), key.bytes, problem) ||
        !crypto::WriteUsrFile(crypto::UsrFilePath(Context().SettingsFileName()), key.bytes, usrEntries_,
                              &problem)) {
        WriteLog("ConvTool: Adressdatei nicht geschrieben", false);
        AddInfoLine(problem);
    }
}
