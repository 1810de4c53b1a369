// OK of the new-customer dialog: the working record becomes a fresh configuration of the
// chosen device type. The record is cleared and then filled in a fixed order, the dialog's own
// values interleaved with the default setters of the service object, because later setters
// read what the earlier steps wrote (device type, variant, board, options).
#include "ui/main/FormKundeNeu.h"

#include "core/Globalfkt.h"
#include "record/CfgRecord.h"
#include "crypto/SecretSettings.h"
#include "crypto/SecureWipe.h"
#include "rtl/Cp1252.h"
#include "rtl/Dialogs.h"
#include "rtl/IniFile.h"
#include "ui/main/Main.h"
#include "vcl/Application.h"
#include "vcl/ComboBox.h"
#include "vcl/Image.h"
#include "vcl/TreeView.h"

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <cstring>
#include <string>

namespace {

// The fields this routine writes, at the places the stored format gives them.
static_assert(offsetof(TCfgSysErw, JQPoll) == 32);
// Each assertion ties a field to its byte offset in the stored image, so a member inserted,
// resized or moved in these structures stops the build instead of silently shifting saved data.
static_assert(offsetof(TCfgSchnittstAllg, NetzTyp) == 0 && offsetof(TCfgSchnittstAllg, NetzAnschluss) == 4);
static_assert(offsetof(TCfgSchnittstAllg, Uebertragung) == 16 &&
              offsetof(TCfgSchnittstAllg, X7Funktion) == 32);
static_assert(offsetof(TCfgSchnittstAllg, X7SigDelay) == 36 &&
              offsetof(TCfgSchnittstAllg, S1GerSeparat) == 48);
static_assert(offsetof(TCfgSchnittstAllg, VdsCode) == 60);
static_assert(offsetof(TCfgSumStoerPort, Weg1) == 0 && offsetof(TCfgSumStoerPort, Weg2) == 4);
static_assert(offsetof(TCfgSumStoerPort, Netz) == 12 && offsetof(TCfgSumStoerPort, Batt) == 16);
static_assert(offsetof(TCfgSumStoerPort, S1) == 20 && offsetof(TCfgSumStoerPort, Tfr) == 24);
static_assert(offsetof(TCfgSumStoerPort, Sabo) == 36);
static_assert(offsetof(TCfgPortAllg, QuittPortFkt) == 0 && offsetof(TCfgPortAllg, PQuittSchaltz) == 4);
static_assert(offsetof(TCfgPortAllg, ZeitBisStoe) == 12);
static_assert(offsetof(TCfgSysAllg, TrennenL_NSL) == 0 && offsetof(TCfgSysAllg, TrennenS_NSL) == 16);
static_assert(offsetof(TCfgSysAllg, TrennenR_NSL) == 32 && offsetof(TCfgSysAllg, TrennenPPP) == 52);
static_assert(offsetof(TCfgModul, Typ) == 12);
static_assert(offsetof(TCfgWegISDN, Protokoll) == 168);
static_assert(offsetof(TCfgWegX31, ChanExt) == 8 && offsetof(TCfgWegX31, ChanInt) == 16);
static_assert(offsetof(TCfgWegGSM, ModemTyp) == 42 && offsetof(TCfgWegGSM, Aktiv) == 46);
static_assert(offsetof(TCfgWegGSM, OpMode) == 50);
static_assert(offsetof(TCfgWegPSTN, Aktiv) == 42);
static_assert(offsetof(TCfgStoerruf, ImageBit6) == 32);
static_assert(offsetof(TCfgPasswort, Valid) == 56 && offsetof(TCfgPasswort, Pwd) == 60);
// The offsets 25, 29 and 33 are four bytes apart and not multiples of four, so this layout carries
// no alignment padding. Dropping the packing of the structure would fail here.
static_assert(offsetof(TCfgPort, Bez) == 4 && offsetof(TCfgPort, Modul) == 25);
static_assert(offsetof(TCfgPort, ModulPos) == 29 && offsetof(TCfgPort, ModulTyp) == 33);
static_assert(offsetof(TCfgPort, Fkt) == 45 && offsetof(TCfgPort, Belegt) == 61);
static_assert(offsetof(TCfgPort, Zeit1) == 85);
static_assert(offsetof(TCfgWegIP, SubAdr) == 4 && offsetof(TCfgWegIP, NtpInterv) == 40);
static_assert(offsetof(TCfgWegIP, NtpServ) == 48 && offsetof(TCfgWegIP, TcpRPort) == 94);
static_assert(offsetof(TCfgWegIP, WanAktiv) == 106 && offsetof(TCfgWegIP, DhcpIP) == 130);
static_assert(offsetof(TCfgWegIP, DhcpNTP) == 134 && offsetof(TCfgWegIP, DhcpDNS) == 138);
static_assert(offsetof(TCfgWegIP, AlarmBox) == 509 && offsetof(TCfgWegIP, LanMask) == 601);
static_assert(offsetof(TCfgWegIP, LanFunction) == 637 && offsetof(TCfgWegIP, LanDhcp) == 653);
static_assert(offsetof(TCfgWegIP, LanPppZiel) == 724 && offsetof(TCfgWegIP, PingRetries) == 736);
static_assert(offsetof(TCfgWegIP, PingRetryDelay) == 740);
static_assert(offsetof(TCfgDslModem, Vci) == 20 && offsetof(TCfgDslModem, Vpi) == 24);
static_assert(offsetof(TCfgDslModem, AtmEncap) == 28 && offsetof(TCfgDslModem, ModeProtEncap) == 32);
static_assert(offsetof(TCfgDslModem, Annex) == 36);
static_assert(offsetof(TCfgPortForward, Active) == 0 && offsetof(TCfgPppZiel, IdelTime) == 141);

// Bit k becomes Sp[k] in FillPasswordRow. 0x1FF6 sets bits 1, 2 and 4 to 12, so of the first 13
// flags just Sp[0] and Sp[3] stay 0.
constexpr std::uint32_t kRightsNoPassword = 0x1FF6;
// Binary 1 1101 0011: Sp[0], Sp[1], Sp[4], Sp[6], Sp[7] and Sp[8] become 1, the other flags 0.
constexpr std::uint32_t kRightsService = 0x1D3;

/// A whole decimal number of settings section [Pwd]; a value that is none is named in a
/// message and the default applies.
int PwdSetting(const rtl::TIniFile& ini, const char* key, int defaultValue) {
    // The default goes in as text, so a missing key takes the same parsing path as a written value
    // and comes back as the default without a message.
    const std::string text = ini.ReadString("Pwd", key, std::to_string(defaultValue));
    int value = 0;
    const char* first = text.data();
    const char* last = first + text.size();
    // std::from_chars accepts a minus sign but no plus sign, so a leading plus is skipped by hand.
    if (first != last && *first == '+') ++first;
    // The number must use up the whole text: "5" gives 5, while "5x", an empty value or one too
    // large for int falls through to the message and the default.
    if (const auto [ptr, ec] = std::from_chars(first, last, value);
        first != last && ec == std::errc{} && ptr == last)
        return value;
    Application->MessageBox("'" + text + "' is not a valid integer value ([Pwd] " + key + ")", "",
                            rtl::MB_OK | rtl::MB_ICONERROR);
    return defaultValue;
}

// Spreads the rights mask over the single flags of a password row, marks the row valid and stores
// the scrambled password. The password comes in as UTF-8 and is converted to code page 1252 first,
// because the scramble works on bytes.
void FillPasswordRow(TCfgPasswort& row, std::uint32_t rights, const std::string& password) {
    for (int k = 0; k <= 12; ++k)
        row.Sp[k] = (rights >> k) & 1u;
    row.Sp[13] = 0;
    row.Valid = 1;
    // The scramble works on the stored bytes; the result goes in as it is.
    const std::string scrambled = Global_Fkt::ScrambleText(rtl::Utf8ToCp1252(password));
    // Clearing the whole field first and copying at most its size less one keeps a terminating
    // zero behind the text. A longer scrambled text is cut.
    std::memset(row.Pwd, 0, sizeof row.Pwd);
    std::memcpy(row.Pwd, scrambled.data(), std::min(scrambled.size(), sizeof row.Pwd - 1));
}

// Called for device types 2, 3, 5, 7 and 9, the same ones that take an IP variant in
// BuildFreshRecord. A new type of that kind has to be added in both places.
void SetWanDefaults(TCfgWegIP& ip) {
    ip.DhcpIP = 1;
    ip.DhcpNTP = 1;
    ip.DhcpDNS = 1;
    ip.TcpRPort = 23;
}

} // namespace

// Turns the three combo box choices into codes, offers a replacement for the two UMTS types and
// hands the result to BuildFreshRecord. No record field is written before that call, and the
// dialog stays open when it returns false.
void TFormKundeNeu::ButtonKndOKClick(TObject*) {
    std::uint32_t t = SelectedType();
    const int ipItem = CBoxIpTyp->ItemIndex();
    // A combo box without a selection reports index -1. The range check turns that, or an index
    // beyond the table, into code 0 instead of reading outside the array.
    std::uint32_t v = ipItem >= 0 && ipItem < 10 ? IpTypeList[ipItem] : 0;
    const int boardItem = CBoxBg->ItemIndex();
    const std::uint32_t b = boardItem >= 0 && boardItem < 2 ? BoardCode[boardItem] : 0;

    if (t == 11 || t == 12) {
        const int answer = Application->MessageBox(UmtsQuestionText, MainForm->Ctx().ProgramTitle,
                                                   rtl::MB_YESNO | rtl::MB_ICONQUESTION);
        if (answer == rtl::IDYES) {
            // Yes replaces type 12 by 7 and type 11 by 3. Both replacements take an IP variant,
            // which 11 and 12 do not, so v has to be chosen anew along with t.
            const std::uint32_t ipType = t == 12 ? 7 : 3;
            for (int i = 0; i < CBoxType->Items().Count(); ++i) {
                // TypeList runs parallel to the rows of CBoxType: entry i is the type code of row
                // i. If the replacement type is not listed, the loop ends without a match and the
                // UMTS type is kept.
                if (TypeList[i] != ipType) continue;
                CBoxType->SetItemIndex(i);
                t = ipType;
                // The lists stay as the UMTS type built them: its first IP type applies.
                v = CBoxIpTyp->Items().Count() > 0 ? IpTypeList[0] : 0;
                break;
            }
        }
    }
    if (!BuildFreshRecord(t, v, b)) return;
    Close();
}

// Builds the whole record for type t, IP variant v and board b, then shows it. Steps that can
// refuse come first; once the pages are closed there is no way back to the previous configuration.
bool TFormKundeNeu::BuildFreshRecord(std::uint32_t t, std::uint32_t v, std::uint32_t b) {
    TMainForm& m = *MainForm;
    // Row 1 gets the service password of the settings file; without a usable one no
    // configuration is made and the open one stays.
    crypto::SecretValue servicePwd =
        crypto::ReadSecretSetting(m.SettingsFileName(), crypto::Secret::NewCfgServicePwd);
    if (!servicePwd.ok) {
        rtl::MsgBox(servicePwd.problem, m.Ctx().ProgramTitle, rtl::MB_OK | rtl::MB_ICONERROR);
        return false;
    }
    Global_Fkt& g = *m.GlobalFkt;
    TCfgData& d = m.Doc().CfgData;
    TCfgKunde& k = m.Doc().CfgKunde;

    // The pages edit this same record, so they are closed before it is cleared. With true the line
    // page goes as well.
    m.CloseFrames(true);
    g.ResetFileFlags();
    record::ClearWorkingBlocks(d, k);

    rtl::ToRecordText(k.SerNo, "----");
    k.DevKind = b;
    if (m.Ctx().IsEspa != 0) d.SysErw.JQPoll = 1;
    rtl::ToRecordText(d.Kopf.CfgName, NoNameText);
    d.Kopf.Gen = kCfgKopfGen;
    d.Kopf.Magic = kCfgKopfMagic;
    d.Geraet.DevTyp = t;
    d.SchnittstAllg.S1GerSeparat = 1;
    d.SumStoerPort.Weg1 = 1;

    // Per device type: second-path fault source, second-path fault call, GSM modem, IP path,
    // fault call on a second-path fault, variant.
    const bool gsmModem = t == 1 || t == 3 || t == 4 || t == 7 || t == 8 || t >= 10;
    // Only these types store the variant. For the others v is dropped and DevSubTyp keeps its
    // cleared value, which the later tests for 3 and 5 rely on.
    const bool ipVariant = t == 2 || t == 3 || t == 5 || t == 7 || t == 9;
    // Type 10 is left out, so its Weg2 stays as the clearing left it.
    if (t != 10) d.SumStoerPort.Weg2 = (t == 0 || t == 6 || t == 9) ? 0 : 1;
    d.Stoerruf2Weg.ImageBit6 = (t == 0 || t == 2 || t == 5 || t == 6) ? 1 : 0;
    if (gsmModem) d.WegGSM.ModemTyp = 3;
    // HasIpPath belongs to the window and not to the record, so clearing the record does not reset
    // it. It is therefore written both ways here, or the previous configuration's value would
    // remain.
    m.HasIpPath = (t == 0 || t == 1 || t == 4 || t == 6 || t == 10) ? 0 : 1;
    // These are the listed types with an IP path except type 9, which keeps OptStoerR unset.
    if (t == 2 || t == 3 || t == 5 || t == 7 || t == 8 || t == 11 || t == 12) k.OptStoerR = 1;
    if (ipVariant) d.Geraet.DevSubTyp = v;
    // Variant 5 takes the IP path away again, so this must follow both lines that set HasIpPath
    // and DevSubTyp. Example: t = 7 with v = 5 sets HasIpPath to 1, stores 5 and ends with
    // HasIpPath 0, while OptStoerR stays 1.
    if (d.Geraet.DevSubTyp == 5) m.HasIpPath = 0;

    d.SumStoerPort.Netz = 1;
    d.SumStoerPort.Batt = 1;
    d.SumStoerPort.S1 = 1;
    d.SumStoerPort.Tfr = 1;
    d.SumStoerPort.Sabo = 1;
    d.Geraet.NewRecordFlag = m.Ctx().SoAktiv ? 0 : 1;
    d.PortAllg.QuittPortFkt = 0;
    d.PortAllg.PQuittSchaltz = 2;
    d.PortAllg.ZeitBisStoe = 240;
    // Reads the variant stored above: variant 3 gives 1, anything else 3.
    d.SchnittstAllg.NetzTyp = d.Geraet.DevSubTyp == 3 ? 1 : 3;
    d.SchnittstAllg.NetzAnschluss = 1;

    g.ReadAnsagenIni();
    g.SetSysAllgDefaults();
    k.OptExtLed = 1;
    k.ViewOnly = 0;
    g.ShowViewOnlyState(false);
    k.Numbering = 1;
    k.FernzuOn = 1;
    k.OptWartHlpdsk = 1;
    g.SetSysMeldDefaults(5);
    // SoAktiv wins when both modes are on: SoFunktion becomes 1, yet the alarm box overrides
    // further down still run, as they test AlarmBox alone.
    if (m.Ctx().SoAktiv)
        k.SoFunktion = 1;
    else if (m.Ctx().AlarmBox)
        k.SoFunktion = 8;

    k.UseNsl = 1;
    d.SysAllg.TrennenL_NSL = 1;
    d.SysAllg.TrennenS_NSL = 1;
    d.SysAllg.TrennenR_NSL = 1;
    d.SysAllg.TrennenPPP = 1;
    d.SchnittstAllg.Uebertragung = 1;
    d.SchnittstAllg.X7SigDelay = 20;
    d.SchnittstAllg.VdsCode = 255;
    d.SchnittstAllg.X7Funktion = 3;
    d.Modul[0].Typ = 1;

    // Type 0 alone also gets a protocol value; types 1, 2 and 8 share just the channel settings.
    if (t == 0 || t == 1 || t == 2 || t == 8) {
        if (t == 0) d.WegISDN.Protokoll = 2;
        d.WegX31.ChanExt = 1;
        d.WegX31.ChanInt = 0;
    }

    TCfgWegIP& ip = d.WegIP;
    rtl::ToRecordText(ip.NtpServ, "0.0.0.0");
    ip.NtpInterv = 1440;
    // Three of the address bytes are written; the last keeps its cleared value. LanMask below is
    // filled the same way.
    ip.SubAdr[0] = ip.SubAdr[1] = ip.SubAdr[2] = 255;

    // Can be true only for the types that store a variant. Of those, 3, 7 and 9 act on it by
    // switching LanDhcp on; 2 and 5 ignore it.
    const bool dialInLan = d.Geraet.DevSubTyp == 5;
    switch (t) {
    case 2:
        SetWanDefaults(ip);
        break;
    case 3:
        if (dialInLan) ip.LanDhcp = 1;
        SetWanDefaults(ip);
        break;
    case 4:
        g.SetWegPSTNDefaults();
        break;
    case 5:
        SetWanDefaults(ip);
        g.SetWegPSTNDefaults();
        break;
    case 6:
        // Type 6 sets the path active itself before asking for the PSTN defaults; types 4 and 5
        // call the same setter without this step.
        d.WegPSTN.Aktiv = 1;
        g.SetWegPSTNDefaults();
        break;
    case 7:
        if (dialInLan) ip.LanDhcp = 1;
        SetWanDefaults(ip);
        d.WegGSM.OpMode = 1;
        break;
    case 8:
        d.WegGSM.OpMode = 1;
        break;
    case 9:
        ip.WanAktiv = 1;
        if (dialInLan) ip.LanDhcp = 1;
        SetWanDefaults(ip);
        break;
    case 10:
        d.WegGSM.Aktiv = 1;
        break;
    case 11:
    case 12:
        d.WegUMTS.OpMode = 1;
        break;
    default:
        break;
    }

    ip.LanMask[0] = ip.LanMask[1] = ip.LanMask[2] = 255;
    ip.LanPppZiel = 255;
    ip.PingRetries = 3;
    ip.PingRetryDelay = 60;

    d.DslModem.Vci = 0;
    d.DslModem.Vpi = 0;
    d.DslModem.AtmEncap = 1;
    d.DslModem.ModeProtEncap = 0;
    d.DslModem.Annex = 1;
    // The default here is all bits set, not zero, so the general clearing is not enough for this
    // block.
    std::memset(&d.StaticRoute, 0xFF, sizeof d.StaticRoute);
    d.PortForward[0].Active = 1;

    g.SetZielDefaults();
    // Runs after SetZielDefaults, so 30 holds whatever that call wrote into these entries.
    for (auto& ppp : d.PppZiel)
        ppp.IdelTime = 30;
    g.SetCentralServerZielDefaults(static_cast<int>(t));
    g.SetRoutineNslDefaults();
    if (m.Ctx().SoAktiv) k.OptLiNr = 1;

    // The path names are fetched this late because the device type and path fields must already
    // stand; the status texts are then made from them.
    std::string firstPath, secondPath;
    g.GetWegTypNames(&firstPath, &secondPath);
    g.SetStatusTxtDefaults(firstPath, secondPath);

    FillPasswordRow(d.Passwort[0], kRightsNoPassword, NoPasswordText);
    FillPasswordRow(d.Passwort[1], kRightsService, servicePwd.value);
    // Row 1 was the last user of the clear text. The string is overwritten at this point, so
    // nothing below may read it.
    crypto::SecureWipe(servicePwd.value);

    g.ResetLinienFrom(0, 0);
    m.EnableCfgMenus(true);
    // FramesReady is raised for this one call and lowered right after it. Keep the three lines
    // together.
    m.Doc().FramesReady = 1;
    g.SetCfgModified();
    m.Doc().FramesReady = 0;
    // The title shows a typed name while the configuration has none, so the old one must be gone
    // before the caption is rebuilt.
    m.TypedCustomerName.clear();
    m.UpdateCaption();

    // Comes after all the defaults, since it takes many of them back, and before the snapshot, so
    // that its values count as part of the new configuration and not as changes by the user.
    if (m.Ctx().AlarmBox) ApplyAlarmBoxOverrides();

    g.CopyMsgFormatTables();
    // What Save later lists as not kept is measured from the new configuration as made here.
    record::TakeSnapshot(d, k, m.Doc().CfgSaved);
    g.BuildTreeView();
    if (m.TreeView != nullptr) {
        // Node 0 is selected first and node 1 after it, with the start picture hidden before each
        // step. A tree with fewer nodes is tolerated, as a null item is skipped.
        for (int node = 0; node < 2; ++node) {
            if (m.ImageMain != nullptr) m.ImageMain->SetVisible(false);
            if (TTreeNode* item = m.TreeView->Items().Item(node)) item->SetSelected(true);
        }
    }
    return true;
}

// Adapts the finished defaults to alarm box operation: WAN path on, two ports set up, fault
// sources and separation flags back to 0. It relies on running last, because BuildFreshRecord sets
// most of these fields to other values.
void TFormKundeNeu::ApplyAlarmBoxOverrides() {
    TMainForm& m = *MainForm;
    TCfgData& d = m.Doc().CfgData;
    m.Doc().CfgKunde.OptWartHlpdsk = 1;
    // Set here for whatever device type was chosen; in the ordinary defaults type 9 alone gets it.
    d.WegIP.WanAktiv = 1;
    d.WegIP.LanFunction = 3;
    for (int r = 0; r < 2; ++r) {
        d.Port[r].Zeit1 = 2;
        d.Port[r].Fkt = 10;
    }
    d.WegIP.AlarmBox.Port = static_cast<std::uint32_t>(m.Ctx().AlarmBoxPort);
    d.WegIP.AlarmBox.MaxVbDauer = 2;

    const std::string portName = m.Ctx().Text("Ports", "StrPortBezAlarmBox");
    for (int r = 0; r < 2; ++r) {
        TCfgPort& p = d.Port[r];
        // Port number and module position count from 0 while the visible name counts from 1: row 0
        // is called the language file's text followed by 1, row 1 the same text followed by 2.
        p.PortNr = static_cast<std::uint32_t>(r);
        p.Modul = 0;
        p.ModulTyp = 1;
        p.ModulPos = static_cast<std::uint32_t>(r);
        p.Belegt = 1;
        // Cut to the field in its stored form, so the number always fits behind the text.
        std::string name = rtl::Utf8ToCp1252(portName) + std::to_string(r + 1);
        if (name.size() > sizeof p.Bez - 1) name.resize(sizeof p.Bez - 1);
        rtl::ToRecordText(p.Bez, rtl::Cp1252ToUtf8(name));
    }

    // Undoes the 1s that BuildFreshRecord gave these fault sources. A source added there needs its
    // line here too if the alarm box is to start without it.
    d.SumStoerPort.Weg1 = 0;
    d.SumStoerPort.Weg2 = 0;
    d.SumStoerPort.Netz = 0;
    d.SumStoerPort.Batt = 0;
    d.SumStoerPort.S1 = 0;
    d.SumStoerPort.Tfr = 0;
    d.SumStoerPort.Sabo = 0;
    d.Stoerruf2Weg.ImageBit6 = 0;
    d.PortAllg.PQuittSchaltz = 0;
    d.PortAllg.ZeitBisStoe = 0;
    d.SchnittstAllg.NetzTyp = 0;
    m.Doc().CfgKunde.UseNsl = 0;
    d.SysAllg.TrennenL_NSL = 0;
    d.SysAllg.TrennenS_NSL = 0;
    d.SysAllg.TrennenR_NSL = 0;
    d.SysAllg.TrennenPPP = 0;
    d.WegIP.PingRetries = 0;
    d.WegIP.PingRetryDelay = 0;
    // This flag lives in the program context, so it is not part of the record or its snapshot.
    m.Ctx().HlpDskChk = 1;

    const rtl::TIniFile settings(m.SettingsFileName());
    // A missing key gives 3 tries and 10 for the lock time. An unusable entry shows its message
    // and takes the same default, so building the record goes on either way.
    d.Geraet.PwdRetries = static_cast<std::uint32_t>(PwdSetting(settings, "Versuche", 3));
    d.Geraet.PwdLockTime = static_cast<std::uint32_t>(PwdSetting(settings, "Sperrzeit", 10));
}
